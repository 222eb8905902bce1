# roster.exe's tests, run under Wine: the unit tests as one program, every end-to-end
# test as on Linux, and the cases that only a Windows program has (test_windows.py).
# Included from tests/CMakeLists.txt after the end-to-end tests are defined.

# Starts roster.exe without a standard stream, holds a file locked, or debugs it;
# reads its version resource and its manifest.
add_executable(roster_host windows/roster_host.cpp)
target_link_libraries(roster_host PRIVATE version)  # GetFileVersionInfoA

# One Wine session for all the tests: started before the first, stopped after the last.
set(ROSTER_WINE_ENV "WINEDEBUG=-all" "WINEPREFIX=${CMAKE_BINARY_DIR}/wine")
set(ROSTER_WINE_SESSION ${CMAKE_CURRENT_SOURCE_DIR}/windows/wine_session.sh)
add_test(NAME wine.start COMMAND sh ${ROSTER_WINE_SESSION} start)
add_test(NAME wine.stop COMMAND sh ${ROSTER_WINE_SESSION} stop)
set_tests_properties(wine.start PROPERTIES FIXTURES_SETUP wine)
set_tests_properties(wine.stop PROPERTIES FIXTURES_CLEANUP wine)
set_tests_properties(wine.start wine.stop PROPERTIES ENVIRONMENT "${ROSTER_WINE_ENV}")

add_test(NAME unit.all COMMAND roster_unit_tests)  # CMake puts the emulator in front

add_test(NAME e2e.Windows
  COMMAND ${Python3_EXECUTABLE} -m unittest -v test_windows
  WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/e2e)
set_tests_properties(e2e.Windows PROPERTIES
  ENVIRONMENT "ROSTER_EXE=$<TARGET_FILE:roster>;${ROSTER_REFERENCE_ENV};PYTHONDONTWRITEBYTECODE=1;ROSTER_VERSION=${PROJECT_VERSION};ROSTER_OBJDUMP=${CMAKE_OBJDUMP};ROSTER_ADDR2LINE=${CMAKE_ADDR2LINE}")

list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " ROSTER_EMULATOR)
get_property(ROSTER_TESTS DIRECTORY PROPERTY TESTS)
list(REMOVE_ITEM ROSTER_TESTS wine.start wine.stop)
foreach(test IN LISTS ROSTER_TESTS)
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT ${ROSTER_WINE_ENV}
    "ROSTER_EMULATOR=${ROSTER_EMULATOR}" "ROSTER_HOST=$<TARGET_FILE:roster_host>")
  # A program that crashes under Wine hands itself to Wine's debugger, which can keep
  # the test's pipes open: end such a run instead of waiting for ever.
  set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 600)
endforeach()
