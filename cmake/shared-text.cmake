# The passages that the user guides and the Windows README.txt both say, written once
# in each language, in doc/user-guide.md and doc/user-guide.ru.md, each between a line
# "<!-- shared: NAME -->" and a line "<!-- /shared -->", in plain text that reads the
# same with Markdown and without (tests/docs/test_docs.py keeps them so).
# roster_read_shared_text sets PREFIX_NAME, with '-' made '_', to each passage of the
# guide, for configure_file.

function(roster_read_shared_text guide prefix)
  file(READ ${guide} rest)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${guide})
  set(opening "<!-- shared: ")
  string(LENGTH "${opening}" opening_length)
  while(TRUE)
    string(FIND "${rest}" "${opening}" start)
    if(start EQUAL -1)
      break()
    endif()
    math(EXPR start "${start} + ${opening_length}")
    string(SUBSTRING "${rest}" ${start} -1 rest)
    string(FIND "${rest}" " -->\n" name_end)
    string(SUBSTRING "${rest}" 0 ${name_end} name)
    math(EXPR body_start "${name_end} + 5")
    string(SUBSTRING "${rest}" ${body_start} -1 rest)
    string(FIND "${rest}" "\n<!-- /shared -->" body_end)
    if(body_end EQUAL -1)
      message(FATAL_ERROR "${guide}: the passage ${name} has no end")
    endif()
    string(SUBSTRING "${rest}" 0 ${body_end} body)
    string(SUBSTRING "${rest}" ${body_end} -1 rest)
    string(REPLACE "-" "_" variable "${prefix}_${name}")
    set(${variable} "${body}" PARENT_SCOPE)
  endwhile()
endfunction()
