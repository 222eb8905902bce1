#!/usr/bin/env bash
# Installs with apt-get whatever the build and the tests need and the machine lacks.
# Usage: scripts/ensure-tools.sh [linux] [asan] [fuzz] [windows]   (default: linux)
set -euo pipefail

want=("$@")
[ ${#want[@]} -gt 0 ] || want=(linux)

missing=()
need() { # need <command or file> <package>
  if [[ "$1" == /* ]]; then [ -e "$1" ] || missing+=("$2")
  else command -v "$1" >/dev/null 2>&1 || missing+=("$2"); fi
}

for kind in "${want[@]}"; do
  case "$kind" in
    linux)
      need cmake cmake
      need ninja ninja-build
      need g++ g++
      need python3 python3
      need iconv libc-bin
      need /usr/include/gtest/gtest.h libgtest-dev
      need /usr/lib/x86_64-linux-gnu/libc.a libc6-dev
      need nm binutils
      ;;
    asan)  # g++'s AddressSanitizer and UBSan runtimes
      need /usr/lib/x86_64-linux-gnu/libasan.so.8 libasan8
      need /usr/lib/x86_64-linux-gnu/libubsan.so.1 libubsan1
      ;;
    fuzz)  # clang with libFuzzer and its sanitizer runtimes
      need clang++ clang
      need /usr/lib/llvm-14/lib/clang/14.0.6/lib/linux/libclang_rt.fuzzer-x86_64.a libclang-rt-14-dev
      ;;
    windows)  # roster.exe: mingw-w64 and GoogleTest's sources to build it, Wine to test it
      need x86_64-w64-mingw32-g++-posix g++-mingw-w64-x86-64-posix
      need /usr/src/googletest/CMakeLists.txt googletest
      need wine wine
      need /usr/lib/wine/wine64 wine64
      ;;
    *) echo "ensure-tools: unknown kind $kind" >&2; exit 2 ;;
  esac
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}" >/dev/null
fi
