# Installing on Linux, and the two packages made from what is installed: a .tar.gz of
# the installed tree and a .deb. Included from the top CMakeLists.txt after the
# shipped programs' targets. `cmake --install` puts the shipped programs in bin/, the
# user guides, the example roster and the copyright in share/doc/roster/ and their manual
# pages, compressed as man and Debian expect them, in share/man/man1/ and, in Russian,
# share/man/ru/man1/, all under the prefix chosen. Included from cmake/packaging.cmake, which has found the tools.

include(GNUInstallDirs)

# Directories as Debian wants them, whatever the umask of the machine that packs.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# A compressed copy of a text, made when CMake configures (the source is watched, so
# a change to it configures again); -n leaves the name and the time out, so that the
# same text always gives the same bytes.
function(roster_gzip source target)
  execute_process(COMMAND ${ROSTER_GZIP} -9 -n -c INPUT_FILE ${source} OUTPUT_FILE ${target}
                  COMMAND_ERROR_IS_FATAL ANY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
endfunction()

# The release date, written once: that of the changelog's latest entry (its sign-off
# line, "Wed, 23 Dec 2026 12:00:00 +0000"), which every manual page carries.
file(STRINGS packaging/changelog ROSTER_SIGN_OFF REGEX "^ -- " LIMIT_COUNT 1)
string(REGEX MATCH ", ([0-9][0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) " ROSTER_SIGN_OFF
       "${ROSTER_SIGN_OFF}")
set(ROSTER_MONTHS Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND ROSTER_MONTHS "${CMAKE_MATCH_2}" ROSTER_MONTH)
if(NOT ROSTER_SIGN_OFF OR ROSTER_MONTH LESS 0)
  message(FATAL_ERROR "packaging/changelog: no date in the latest entry's sign-off line")
endif()
math(EXPR ROSTER_MONTH "${ROSTER_MONTH} + 1")
string(LENGTH "${ROSTER_MONTH}" ROSTER_MONTH_DIGITS)
if(ROSTER_MONTH_DIGITS EQUAL 1)
  set(ROSTER_MONTH 0${ROSTER_MONTH})
endif()
set(ROSTER_RELEASE_DATE ${CMAKE_MATCH_3}-${ROSTER_MONTH}-${CMAKE_MATCH_1})

# The shipped manual pages in each language, English in the build directory and in
# man/, the others in a folder of their language (ru/PAGE, man/ru/): each made from
# doc/PAGE.in, which holds every language (packaging/manual_page.py), and filled in
# with the project's version and the release date; the tests render the uncompressed
# ones. The section is the page's suffix.
set(ROSTER_MANUAL_LANGUAGES en ru)
foreach(page IN LISTS ROSTER_SHIPPED_MANUAL_PAGES)
  string(REGEX MATCH "[0-9]$" section ${page})
  foreach(language IN LISTS ROSTER_MANUAL_LANGUAGES)
    if(language STREQUAL "en")
      set(folder "")
    else()
      set(folder ${language}/)
    endif()
    file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/${folder})
    execute_process(COMMAND ${CPACK_ROSTER_PYTHON} ${PROJECT_SOURCE_DIR}/packaging/manual_page.py
                            ${PROJECT_SOURCE_DIR}/doc/${page}.in ${language}
                            ${PROJECT_BINARY_DIR}/${folder}${page}.in
                    COMMAND_ERROR_IS_FATAL ANY)
    configure_file(${PROJECT_BINARY_DIR}/${folder}${page}.in ${folder}${page} @ONLY)
    roster_gzip(${PROJECT_BINARY_DIR}/${folder}${page} ${PROJECT_BINARY_DIR}/${folder}${page}.gz)
    install(FILES ${PROJECT_BINARY_DIR}/${folder}${page}.gz
            DESTINATION ${CMAKE_INSTALL_MANDIR}/${folder}man${section})
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/doc/${page}.in
               ${PROJECT_SOURCE_DIR}/packaging/manual_page.py)
endforeach()
roster_gzip(${PROJECT_SOURCE_DIR}/packaging/changelog ${PROJECT_BINARY_DIR}/changelog.gz)

install(TARGETS ${ROSTER_SHIPPED_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Stripped (--strip, and in the packages) as Debian strips: the compilers' notes in
# .comment go too.
foreach(program IN LISTS ROSTER_SHIPPED_PROGRAMS)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\"
        COMMAND_ERROR_IS_FATAL ANY)
    endif()")
endforeach()
# The user guides in both languages, as Markdown and as HTML pages
# (cmake/user-guides.cmake); roster-check --guide names the page of its language.
include(${PROJECT_SOURCE_DIR}/cmake/user-guides.cmake)
install(FILES ${ROSTER_USER_GUIDES} ${ROSTER_USER_GUIDE_PAGES} examples/input.txt
              packaging/copyright ${PROJECT_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(ROSTER_MAINTAINER
    "Seed 0e950913 maintainers <maintainers@users.noreply.c-seed-0e950913.example>"
    CACHE STRING "The Maintainer field of the .deb")

set(CPACK_GENERATOR TGZ DEB)
set(CPACK_PACKAGE_NAME roster)
set(CPACK_PACKAGE_VENDOR roster)
set(CPACK_PACKAGE_FILE_NAME roster-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "print the student roster read from input.txt")
set(CPACK_PACKAGE_DESCRIPTION [[
roster reads a roster of students from the Windows-1251 text file input.txt
in the current directory, four lines per student, and prints the number of
records read and one labelled block per student: surname, first name,
patronymic, course, group and five exam grades. Then it waits for Enter.
.
roster-check tells, line by line, how roster will read such a file and what
to change, converts a roster saved as UTF-8 or UTF-16 into Windows-1251, and
makes input.txt from a spreadsheet's table saved as CSV, and a table from
input.txt. Both programs come with a user guide and manual pages in English
and in Russian; for Windows they come as a zip and as an MSI.]])
set(CPACK_PACKAGE_CHECKSUM SHA256)
# The program is installed stripped; the build's own roster keeps its debug
# information, with which a report's location is turned into a source line.
set(CPACK_STRIP_FILES ON)

# The architecture is asked of dpkg here, as CPack would, so that the .deb's name is
# known when the build names its release files.
execute_process(COMMAND ${ROSTER_DPKG} --print-architecture OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ROSTER_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Linked statically: the program needs no package at all, not even the C library.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# lintian is told that the static link of every program is meant.
list(TRANSFORM ROSTER_SHIPPED_PROGRAMS REPLACE "^.+$" "roster: statically-linked-binary [usr/bin/\\0]"
     OUTPUT_VARIABLE ROSTER_STATIC_LINK_OVERRIDES)
list(JOIN ROSTER_STATIC_LINK_OVERRIDES "\n" ROSTER_STATIC_LINK_OVERRIDES)
configure_file(packaging/lintian-overrides.in lintian-overrides @ONLY)
set(CPACK_ROSTER_LINTIAN_OVERRIDES ${PROJECT_BINARY_DIR}/lintian-overrides)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/deb-extras.cmake)

roster_name_release_files(${CPACK_PACKAGE_FILE_NAME}.tar.gz
  ${CPACK_PACKAGE_NAME}_${PROJECT_VERSION}_${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}.deb)
include(CPack)
