# The release time: the one time that goes into a release file (archive entries, the
# .deb's members and control files, the MSI's summary and cabinet). It is the
# environment's SOURCE_DATE_EPOCH when that is set, otherwise the time of the
# commit checked out, and it is decided when the packages are made, never when
# CMake configures: a commit changes the packages' time without configuring or
# building anything again.
#
# Included (by cmake/cpack-time.cmake), it gives roster_release_time(). Run as a
# script, it prints the time for the source tree SOURCE_DIR:
#   cmake -DSOURCE_DIR=DIR -P cmake/release-time.cmake

# Sets out to the release time of the source tree in source_dir. Where neither the
# environment nor git gives one (a tree without its history), the present time
# stands in, and the packages differ from build to build: said as a warning.
function(roster_release_time out source_dir)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(time "$ENV{SOURCE_DATE_EPOCH}")
  else()
    find_program(ROSTER_GIT git)
    if(ROSTER_GIT)
      execute_process(COMMAND ${ROSTER_GIT} log -1 --format=%ct
                      WORKING_DIRECTORY ${source_dir}
                      OUTPUT_VARIABLE time OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
  endif()
  if(NOT time MATCHES "^[0-9]+$")
    string(TIMESTAMP time "%s" UTC)
    message(WARNING "Neither SOURCE_DATE_EPOCH nor a git commit of ${source_dir} gives the "
                    "packages their time: they take the present time and differ from build "
                    "to build.")
  endif()
  set(${out} ${time} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  roster_release_time(time ${SOURCE_DIR})
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${time})
endif()
