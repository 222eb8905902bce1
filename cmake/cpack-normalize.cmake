# Run by CPack once it has made a package, before it copies the package into the
# build directory and writes its .sha256 (CPACK_POST_BUILD_SCRIPTS): what CPack 3.25
# takes from the machine that packs is set here to what every machine gives.
# - A .tar.gz or a .zip lists its entries in the order the file system hands them
#   to CPack: packaging/sort-archive.py puts them in the order of their names.
# - A .deb's own members (debian-binary, control.tar.gz, data.tar.gz) get their modes
#   from the umask: strip-nondeterminism gives them Debian's 0644, owner root and
#   the release time, as dpkg-deb would. Its ar handler runs only when asked for.

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(CPACK_GENERATOR MATCHES "^(TGZ|ZIP)$")
    execute_process(COMMAND ${CPACK_ROSTER_PYTHON} ${CPACK_ROSTER_SORT_ARCHIVE} ${package}
                    COMMAND_ERROR_IS_FATAL ANY)
  elseif(CPACK_GENERATOR STREQUAL "DEB")
    execute_process(COMMAND ${CPACK_ROSTER_STRIP_NONDETERMINISM} --normalizers=+ar --type ar
                            --timestamp ${CPACK_ROSTER_SOURCE_DATE_EPOCH} ${package}
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
