# What makes two builds of one commit give the same bytes, wherever and whenever
# they run. Included from the top CMakeLists.txt before any target, so that the
# compile and link options below reach every one of them.
#
# ROSTER_SOURCE_DATE_EPOCH is the one time that goes into a release file (archive
# entries, the .deb's control files, the MSI's summary and cabinet): SOURCE_DATE_EPOCH
# when the environment sets it, otherwise the time of the last commit. It is decided
# here, when CMake configures, and nowhere else; each commit configures again.

find_package(Git QUIET)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ROSTER_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
elseif(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE ROSTER_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                  ERROR_QUIET)
  # A commit moves the reflog of HEAD: the epoch follows without a manual configure.
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --absolute-git-dir
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE ROSTER_GIT_DIR OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  foreach(marker HEAD logs/HEAD)
    if(ROSTER_GIT_DIR AND EXISTS ${ROSTER_GIT_DIR}/${marker})
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ROSTER_GIT_DIR}/${marker})
    endif()
  endforeach()
endif()
if(NOT ROSTER_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  string(TIMESTAMP ROSTER_SOURCE_DATE_EPOCH "%s" UTC)
  message(WARNING "Neither SOURCE_DATE_EPOCH nor a git commit gives this build its time: "
                  "the packages take the present time and differ from build to build.")
endif()
message(STATUS "Release time (SOURCE_DATE_EPOCH): ${ROSTER_SOURCE_DATE_EPOCH}")

# The source and build directories are mapped out of the debug information (and out
# of __FILE__): a file is named as it lies in the source tree, src/roster/reader.cpp,
# and the directory it was compiled in is ".". GCC takes the last map that matches,
# so the build directory, which may lie inside the source tree, comes second. The
# link sees them too: with link-time optimisation the debug information is written
# there.
set(ROSTER_PREFIX_MAPS
    -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
    -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:${ROSTER_PREFIX_MAPS}>")
add_link_options(${ROSTER_PREFIX_MAPS})

# The packages' times (cmake/cpack-time.cmake), and what CPack leaves to the machine
# that packs, set right after each package is made (cmake/cpack-normalize.cmake).
# The packaging scripts run under Debian's Python, which finds Debian's python3-olefile
# (packaging/make-msi.py) whichever python3 comes first on PATH.
set(CPACK_ROSTER_SOURCE_DATE_EPOCH ${ROSTER_SOURCE_DATE_EPOCH})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/cpack-time.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/cpack-normalize.cmake)
set(CPACK_ROSTER_SORT_ARCHIVE ${PROJECT_SOURCE_DIR}/packaging/sort-archive.py)
find_program(CPACK_ROSTER_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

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
