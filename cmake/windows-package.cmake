# What Windows users get, from one install: the zip, which unpacks into a folder
# holding the shipped programs, the user guides as HTML pages, a README.txt for them
# and the example roster (as input.txt, so that the folder runs as it is), and the
# MSI, which installs the same files into Program Files\roster, puts that folder on
# PATH and the guide into the Start menu (cmake/windows-msi.cmake). The developer
# README.md stays in the source tree.

# Directories as every machine makes them, whatever the umask of the one that packs.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS ${ROSTER_SHIPPED_PROGRAMS} RUNTIME DESTINATION .)
install(FILES examples/input.txt DESTINATION .)

# `cpack --preset windows` runs both generators (CMakePresets.json); a test that
# makes one package names its generator.
set(CPACK_GENERATOR ZIP External)
set(CPACK_PACKAGE_NAME roster)
set(CPACK_PACKAGE_VENDOR "roster developers")
set(CPACK_PACKAGE_FILE_NAME roster-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Reads input.txt and prints the student roster")
set(CPACK_PACKAGE_CHECKSUM SHA256)

# The user guides as HTML pages beside the programs, which open by a double click.
include(${PROJECT_SOURCE_DIR}/cmake/user-guides.cmake)
install(FILES ${ROSTER_USER_GUIDE_PAGES} DESTINATION .)

# README.txt: the passages that the user guides share with it, Russian first, then
# English, in the order that suits a folder of programs (cmake/shared-text.cmake).
# UTF-8 with a byte-order mark, which Notepad on every Windows 10 and 11 takes as
# UTF-8 whatever the language for non-Unicode programs (without the mark, Notepad
# before Windows 10 1903 reads the text in that language's code page, and Windows-1251
# shows wrong letters wherever that language is not written in Cyrillic), and CR LF
# line ends, which every Windows editor shows as lines; made from a source kept with
# LF.
include(${PROJECT_SOURCE_DIR}/cmake/shared-text.cmake)
roster_read_shared_text(${PROJECT_SOURCE_DIR}/doc/user-guide.md ROSTER_SHARED_EN)
roster_read_shared_text(${PROJECT_SOURCE_DIR}/doc/user-guide.ru.md ROSTER_SHARED_RU)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows-README.txt.in README.txt.lf @ONLY)
# The mark goes in front, and the line ends are made CR LF once the passages are in:
# configure_file leaves those of the values it puts in as they are.
string(ASCII 239 187 191 ROSTER_UTF8_BOM)
file(READ ${CMAKE_CURRENT_BINARY_DIR}/README.txt.lf ROSTER_README)
file(CONFIGURE OUTPUT README.txt.marked CONTENT "${ROSTER_UTF8_BOM}${ROSTER_README}" @ONLY)
configure_file(${CMAKE_CURRENT_BINARY_DIR}/README.txt.marked README.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/README.txt DESTINATION .)

# The MSI: CPack's External generator stages the install and hands it to
# cmake/windows-msi.cmake, which builds the package with msitools and names it back
# to CPack, which puts it beside the zip with its .sha256.
set(CPACK_EXTERNAL_ENABLE_STAGING ON)
set(CPACK_EXTERNAL_PACKAGE_SCRIPT ${PROJECT_SOURCE_DIR}/cmake/windows-msi.cmake)
# Never changed: every version of roster's MSI carries it, and Windows Installer
# removes an installed version with this code before it installs a later one.
set(CPACK_ROSTER_MSI_UPGRADE_CODE 10AB8A11-AC94-46A4-9FCB-BF8D51AAE1AF)
set(CPACK_ROSTER_MAKE_MSI ${PROJECT_SOURCE_DIR}/packaging/make-msi.py)
# What the MSI says in each language: its Start menu entries (the guide's, which
# roster-check opens in the language it speaks) and its refusal of a downgrade.
set(CPACK_ROSTER_MSI_TEXTS ${PROJECT_SOURCE_DIR}/packaging/msi-texts.json)

roster_name_release_files(${CPACK_PACKAGE_FILE_NAME}.zip ${CPACK_PACKAGE_FILE_NAME}.msi)
include(CPack)
