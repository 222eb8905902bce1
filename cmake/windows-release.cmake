# roster.exe as it is released: a version resource and an application manifest built
# in, and, as for every shipped program, the debug information moved out into
# roster.exe.debug beside it, so that the program is stripped and a report's location
# can still be turned into a source line (README, Windows). Included from the top
# CMakeLists.txt after the shipped programs' targets.

enable_language(RC)

# The version is written once, in project(): the resource takes it from there.
set(ROSTER_VERSION_PARTS ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR}
    ${PROJECT_VERSION_PATCH} ${PROJECT_VERSION_TWEAK})
list(TRANSFORM ROSTER_VERSION_PARTS REPLACE "^$" "0")
list(JOIN ROSTER_VERSION_PARTS "," ROSTER_VERSION_NUMBERS)
set(ROSTER_DESCRIPTION "Prints the student roster read from input.txt")
set(ROSTER_MANIFEST ${PROJECT_SOURCE_DIR}/cmake/roster.exe.manifest)
configure_file(${PROJECT_SOURCE_DIR}/cmake/roster.rc.in ${PROJECT_BINARY_DIR}/roster.rc @ONLY)
target_sources(roster PRIVATE ${PROJECT_BINARY_DIR}/roster.rc)
set_source_files_properties(${PROJECT_BINARY_DIR}/roster.rc PROPERTIES
  OBJECT_DEPENDS ${ROSTER_MANIFEST})

# Every build of a shipped program is the released one: the tests run what the
# packages hold. The debug link names PROGRAM.exe.debug, where a debugger and
# addr2line find the symbols and lines again. objcopy writes a new PE time stamp into
# both files: SOURCE_DATE_EPOCH makes it the release time (cmake/reproducible.cmake).
foreach(program IN LISTS ROSTER_SHIPPED_PROGRAMS)
  set(objcopy ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${ROSTER_SOURCE_DATE_EPOCH}
      ${CMAKE_OBJCOPY})
  add_custom_command(TARGET ${program} POST_BUILD
    COMMAND ${objcopy} --only-keep-debug $<TARGET_FILE:${program}> $<TARGET_FILE:${program}>.debug
    COMMAND ${objcopy} --strip-all --add-gnu-debuglink=$<TARGET_FILE:${program}>.debug
            $<TARGET_FILE:${program}>
    WORKING_DIRECTORY $<TARGET_FILE_DIR:${program}>
    VERBATIM)
endforeach()
