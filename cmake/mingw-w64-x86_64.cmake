# Cross-builds roster.exe for 64-bit Windows with Debian's mingw-w64 (POSIX threads, which GoogleTest needs).
# The tests run the results under Wine.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ROSTER_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ROSTER_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ROSTER_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${ROSTER_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ROSTER_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every program built here is run through Wine: the tests that CMake runs itself
# and gtest_discover_tests when it lists the unit tests.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)

# The compiler's own runtime (libstdc++, libgcc, winpthread) is linked into every
# program, so that each needs no DLL beyond the system's.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
