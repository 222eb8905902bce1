# Run by CPack's External generator once the install is staged (cmake/windows-package.cmake):
# builds the MSI of the staged programs with packaging/make-msi.py and names it to
# CPack, which copies it beside the zip and writes its .sha256. The version is
# CPack's, so that `cpack -D CPACK_PACKAGE_VERSION=...` makes the same files into an
# MSI of another version (the upgrade test does).

set(programs ${CPACK_ROSTER_SHIPPED_FILES})
list(TRANSFORM programs PREPEND ${CPACK_TEMPORARY_DIRECTORY}/)
set(msi ${CPACK_TEMPORARY_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.msi)
execute_process(
  COMMAND ${CPACK_ROSTER_PYTHON} ${CPACK_ROSTER_MAKE_MSI} --output ${msi}
          --version ${CPACK_PACKAGE_VERSION} --epoch ${CPACK_ROSTER_SOURCE_DATE_EPOCH}
          --upgrade-code ${CPACK_ROSTER_MSI_UPGRADE_CODE}
          --manufacturer "${CPACK_PACKAGE_VENDOR}"
          --description "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}"
          ${programs}
  COMMAND_ERROR_IS_FATAL ANY)
set(CPACK_EXTERNAL_BUILT_PACKAGES ${msi})
