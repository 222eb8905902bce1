# The zip for Windows users: roster.exe, a README.txt for them and the example
# roster, which sits beside the program as input.txt so that the unpacked folder runs
# as it is. The developer README.md stays in the source tree.

install(TARGETS roster RUNTIME DESTINATION .)
install(FILES examples/input.txt DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME roster)
set(CPACK_PACKAGE_VENDOR roster)
set(CPACK_PACKAGE_FILE_NAME roster-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Reads input.txt and prints the student roster")
set(CPACK_PACKAGE_CHECKSUM SHA256)

# Plain text with CR LF line ends, which every Windows editor shows as lines, made
# from a source kept with LF; it names the folder that the zip unpacks into.
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows-README.txt.in README.txt @ONLY
               NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/README.txt DESTINATION .)

include(CPack)
