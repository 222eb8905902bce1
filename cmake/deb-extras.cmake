# Run by CPack once the project is installed into a package's tree, before the
# package is made: only the .deb gets lintian's overrides, since they mean nothing
# to an install under another prefix or to the .tar.gz.

if(CPACK_GENERATOR STREQUAL "DEB")
  set(overrides ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/share/lintian/overrides)
  file(MAKE_DIRECTORY ${overrides})
  file(CHMOD ${overrides} ${overrides}/.. DIRECTORY_PERMISSIONS
       OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  file(COPY_FILE ${CPACK_ROSTER_LINTIAN_OVERRIDES} ${overrides}/roster)
  file(CHMOD ${overrides}/roster PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()
