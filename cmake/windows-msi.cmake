# Run by CPack's External generator once the install is staged (cmake/windows-package.cmake):
# builds the MSI of the staged files (the programs, the user guides, README.txt and
# the example input.txt, the zip's very files) with packaging/make-msi.py and names it
# to CPack, which copies it beside the zip and writes its .sha256. The version is
# CPack's, so that `cpack -D CPACK_PACKAGE_VERSION=...` makes the same files into an
# MSI of another version (the upgrade test does).

# In the order of their names, whatever the file system's.
file(GLOB files LIST_DIRECTORIES false ${CPACK_TEMPORARY_DIRECTORY}/*)
list(SORT files)
set(msi ${CPACK_TEMPORARY_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.msi)
list(REMOVE_ITEM files ${msi})
execute_process(
  COMMAND ${CPACK_ROSTER_PYTHON} ${CPACK_ROSTER_MAKE_MSI} --output ${msi}
          --version ${CPACK_PACKAGE_VERSION} --epoch ${CPACK_ROSTER_SOURCE_DATE_EPOCH}
          --upgrade-code ${CPACK_ROSTER_MSI_UPGRADE_CODE}
          --manufacturer "${CPACK_PACKAGE_VENDOR}"
          --description "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}"
          --texts ${CPACK_ROSTER_MSI_TEXTS}
          ${files}
  COMMAND_ERROR_IS_FATAL ANY)
set(CPACK_EXTERNAL_BUILT_PACKAGES ${msi})
