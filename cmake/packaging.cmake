# The packages: install rules and CPack's configuration for this system's release
# (cmake/linux-package.cmake: the .tar.gz and the .deb; cmake/windows-package.cmake:
# the zip and the MSI), with the tools they are made with. Included from the top
# CMakeLists.txt, after the shipped programs' targets, when ROSTER_PACKAGING is on;
# without the tools the packages are left out (cmake/optional-parts.cmake), and
# ROSTER_PACKAGES says whether they are made.

# The packaging scripts run under Debian's Python, which finds Debian's python3-olefile
# (packaging/make-msi.py) whichever python3 comes first on PATH.
roster_need_program(packages CPACK_ROSTER_PYTHON python3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
# The user guides' HTML pages, which every package holds (cmake/user-guides.cmake).
roster_need(packages EXISTS /usr/lib/python3/dist-packages/markdown/__init__.py
            "Python-Markdown" python3-markdown)
if(WIN32)
  roster_need_program(packages ROSTER_WIXL wixl wixl)
  roster_need_program(packages ROSTER_MSIBUILD msibuild msitools)
  roster_need(packages EXISTS /usr/lib/python3/dist-packages/olefile/__init__.py
              "Python's olefile" python3-olefile)
else()
  roster_need_program(packages ROSTER_GZIP gzip gzip)
  roster_need_program(packages ROSTER_DPKG dpkg dpkg)
  roster_need_program(packages CPACK_ROSTER_STRIP_NONDETERMINISM strip-nondeterminism
                      strip-nondeterminism)
endif()
roster_part_found(ROSTER_PACKAGES packages "the packages and their tests")
if(NOT ROSTER_PACKAGES)
  return()
endif()

# The packages' time, decided as each is made (cmake/cpack-time.cmake), and what CPack
# leaves to the machine that packs, set right after each package is made
# (cmake/cpack-normalize.cmake).
set(CPACK_ROSTER_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/cpack-time.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/cpack-normalize.cmake)
set(CPACK_ROSTER_SORT_ARCHIVE ${PROJECT_SOURCE_DIR}/packaging/sort-archive.py)

# Names the files of this build's release, one a line in release-files.txt, relative
# to the build directory: every shipped program (with its debug file on Windows) and
# each package given, with its .sha256. scripts/check-reproducible.py compares them
# between two builds.
function(roster_name_release_files)
  set(files)
  foreach(program IN LISTS ROSTER_SHIPPED_PROGRAMS)
    list(APPEND files $<TARGET_FILE_NAME:${program}>)
    if(WIN32)
      list(APPEND files $<TARGET_FILE_NAME:${program}>.debug)
    endif()
  endforeach()
  foreach(package IN LISTS ARGN)
    list(APPEND files ${package} ${package}.sha256)
  endforeach()
  list(JOIN files "\n" lines)
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/release-files.txt CONTENT "${lines}\n")
endfunction()

if(WIN32)
  include(cmake/windows-package.cmake)
else()
  include(cmake/linux-package.cmake)
endif()
