# The shipped programs as they are released: a version resource and an application
# manifest built into each, and the debug information moved out into PROGRAM.exe.debug
# beside it, so that the program is stripped and a report's location can still be
# turned into a source line (the user guide's "From a location to a source line").
# Included from the top CMakeLists.txt after the shipped programs' targets.

enable_language(RC)

# The version is written once, in project(): the resources take it from there.
set(ROSTER_VERSION_PARTS ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR}
    ${PROJECT_VERSION_PATCH} ${PROJECT_VERSION_TWEAK})
list(TRANSFORM ROSTER_VERSION_PARTS REPLACE "^$" "0")
list(JOIN ROSTER_VERSION_PARTS "," ROSTER_VERSION_NUMBERS)
set(ROSTER_MANIFEST ${PROJECT_SOURCE_DIR}/cmake/roster.exe.manifest)

# A program's resources: what Explorer shows under Properties, Details, with the
# description given in English and in Russian, and the manifest that all the programs
# share.
function(roster_add_resources program description description_ru)
  set(ROSTER_PROGRAM_FILE ${program}${CMAKE_EXECUTABLE_SUFFIX})
  set(ROSTER_DESCRIPTION ${description})
  set(ROSTER_DESCRIPTION_RU ${description_ru})
  configure_file(${PROJECT_SOURCE_DIR}/cmake/roster.rc.in ${PROJECT_BINARY_DIR}/${program}.rc @ONLY)
  target_sources(${program} PRIVATE ${PROJECT_BINARY_DIR}/${program}.rc)
  set_source_files_properties(${PROJECT_BINARY_DIR}/${program}.rc PROPERTIES
    OBJECT_DEPENDS ${ROSTER_MANIFEST})
endfunction()
roster_add_resources(roster "Prints the student roster read from input.txt"
                     "Выводит список студентов из файла input.txt")
roster_add_resources(roster-check "Tells what roster will make of a roster file"
                     "Проверяет, как roster прочитает список студентов")

# Every build of a shipped program is the released one: the tests run what the
# packages hold. The debug link names PROGRAM.exe.debug, where a debugger and
# addr2line find the symbols and lines again. The PE time stamp of both files is 0:
# the linker writes none, and objcopy keeps it (-p), so that no time goes into a
# program and the same sources always link into the same bytes.
foreach(program IN LISTS ROSTER_SHIPPED_PROGRAMS)
  target_link_options(${program} PRIVATE -Wl,--no-insert-timestamp)
  add_custom_command(TARGET ${program} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} -p --only-keep-debug $<TARGET_FILE:${program}>
            $<TARGET_FILE:${program}>.debug
    COMMAND ${CMAKE_OBJCOPY} -p --strip-all --add-gnu-debuglink=$<TARGET_FILE:${program}>.debug
            $<TARGET_FILE:${program}>
    WORKING_DIRECTORY $<TARGET_FILE_DIR:${program}>
    VERBATIM)
endforeach()
