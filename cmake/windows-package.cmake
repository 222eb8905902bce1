# The zip for Windows users: roster.exe, the README and the example roster, which
# sits beside the program as input.txt so that the unpacked folder runs as it is.

install(TARGETS roster RUNTIME DESTINATION .)
install(FILES README.md DESTINATION .)
install(FILES examples/input.txt DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME roster)
set(CPACK_PACKAGE_VENDOR roster)
set(CPACK_PACKAGE_FILE_NAME roster-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Reads input.txt and prints the student roster")
set(CPACK_PACKAGE_CHECKSUM SHA256)
include(CPack)
