# Run by CPack once it has made a package, before it copies the package into the
# build directory and writes its .sha256 (CPACK_POST_BUILD_SCRIPTS). CPack takes the
# modes of the .deb's own members (debian-binary, control.tar.gz, data.tar.gz) from
# the files it wrote, so from the umask of whoever packs: strip-nondeterminism gives
# them Debian's 0644, owner root and the release time, as dpkg-deb would.

if(CPACK_GENERATOR STREQUAL "DEB")
  foreach(package IN LISTS CPACK_PACKAGE_FILES)
    # The ar handler is one that strip-nondeterminism runs only when asked.
    execute_process(COMMAND ${CPACK_ROSTER_STRIP_NONDETERMINISM} --normalizers=+ar --type ar
                            --timestamp ${CPACK_ROSTER_SOURCE_DATE_EPOCH} ${package}
                    COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
endif()
