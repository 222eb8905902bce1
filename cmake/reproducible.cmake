# What makes two builds of one commit give the same bytes, wherever they run: the
# source and build directories mapped out of what is compiled. Included from the top
# CMakeLists.txt before any target, so that the options below reach every one of
# them. No time goes into a program: the packages' time is decided when they are made
# (cmake/release-time.cmake), so that a commit configures and builds nothing again.
#
# The directories are mapped out of the debug information (and out of __FILE__): a
# file is named as it lies in the source tree, src/roster/reader.cpp, and the
# directory it was compiled in is ".". GCC takes the last map that matches, so the
# build directory, which may lie inside the source tree, comes second. The link sees
# them too: with link-time optimisation the debug information is written there.
set(ROSTER_PREFIX_MAPS
    -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
    -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:${ROSTER_PREFIX_MAPS}>")
add_link_options(${ROSTER_PREFIX_MAPS})
