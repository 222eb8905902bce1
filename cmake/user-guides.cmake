# The user guides as the packages ship them: each doc/user-guide*.md as it is, and as
# an HTML page made from it when the programs are built (packaging/guide_html.py,
# with Debian's python3-markdown, which cmake/packaging.cmake looks for), which opens
# by a double click. Included by the package files of each system; sets
# ROSTER_USER_GUIDES to the Markdown files and ROSTER_USER_GUIDE_PAGES to the pages
# made in the build directory.

set(ROSTER_USER_GUIDES ${PROJECT_SOURCE_DIR}/doc/user-guide.md
    ${PROJECT_SOURCE_DIR}/doc/user-guide.ru.md)
set(ROSTER_GUIDE_HTML ${PROJECT_SOURCE_DIR}/packaging/guide_html.py)

set(ROSTER_USER_GUIDE_PAGES)
foreach(guide IN LISTS ROSTER_USER_GUIDES)
  get_filename_component(name ${guide} NAME)
  string(REGEX REPLACE "[.]md$" ".html" name ${name})
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/${name}
    COMMAND ${CPACK_ROSTER_PYTHON} ${ROSTER_GUIDE_HTML} ${guide} ${PROJECT_BINARY_DIR}/${name}
    DEPENDS ${guide} ${ROSTER_GUIDE_HTML}
    COMMENT "Making the user guide's page ${name}" VERBATIM)
  list(APPEND ROSTER_USER_GUIDE_PAGES ${PROJECT_BINARY_DIR}/${name})
endforeach()
add_custom_target(user_guide_pages ALL DEPENDS ${ROSTER_USER_GUIDE_PAGES})
