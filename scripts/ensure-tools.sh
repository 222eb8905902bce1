#!/usr/bin/env bash
# Installs with apt-get whatever the build and the tests need and the machine lacks.
# The only place that installs anything.
# Usage: scripts/ensure-tools.sh [linux] [asan] [fuzz] [windows] [release] [bench] [compare]
#        (default: linux)
set -euo pipefail

want=("$@")
[ ${#want[@]} -gt 0 ] || want=(linux)

missing=()
need() { # need <command or file> <package>
  if [[ "$1" == /* ]]; then [ -e "$1" ] || missing+=("$2")
  else command -v "$1" >/dev/null 2>&1 || missing+=("$2"); fi
}

install_missing() { # install_missing [apt-get install options]
  [ ${#missing[@]} -gt 0 ] || return 0
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "$@" "${missing[@]}" >/dev/null
  missing=()
}

# A runtime library as the compiler finds it: -print-file-name answers the bare name
# when it has none. Asked of the compiler itself, so that no version is written here.
need_runtime() { # need_runtime <compiler> <file> <package>
  local found
  found=$("$1" -print-file-name="$2" 2>/dev/null || true)
  [[ "$found" == /* && -e "$found" ]] || missing+=("$3")
}

for kind in "${want[@]}"; do
  case "$kind" in
    linux)
      need cmake cmake
      need ninja ninja-build
      need g++ g++
      need python3 python3
      need iconv libc-bin
      need msgfmt gettext  # roster-check's catalogue is checked with gettext's own tools
      need /usr/include/gtest/gtest.h libgtest-dev
      need /usr/lib/x86_64-linux-gnu/libc.a libc6-dev
      need objdump binutils  # the check of failure locations after linking
      need git git  # the bench's patches are checked with git apply
      # The packages and their tests: the .deb is unpacked and checked by lintian,
      # the manual page rendered with groff.
      need gzip gzip
      need dpkg-deb dpkg
      need lintian lintian
      need groff groff-base
      # CPack's .deb gets Debian's modes for its own members (cmake/deb-members.cmake).
      need strip-nondeterminism strip-nondeterminism
      ;;
    asan)  # g++'s AddressSanitizer and UBSan runtimes, which come with its libgcc
      need g++ g++
      install_missing
      gcc_major=$(g++ -dumpversion | cut -d. -f1)
      need_runtime g++ libasan.so "libgcc-$gcc_major-dev"
      need_runtime g++ libubsan.so "libgcc-$gcc_major-dev"
      ;;
    fuzz)  # clang with libFuzzer and its sanitizer runtimes, in clang's resource directory
      need clang++ clang
      install_missing
      clang_major=$(clang++ -dumpversion | cut -d. -f1)
      need "$(clang++ -print-resource-dir)/lib/linux/libclang_rt.fuzzer-x86_64.a" \
        "libclang-rt-$clang_major-dev"
      ;;
    windows)  # roster.exe: mingw-w64 and GoogleTest's sources to build it, Wine to test it
      need x86_64-w64-mingw32-g++-posix g++-mingw-w64-x86-64-posix
      need /usr/src/googletest/CMakeLists.txt googletest
      need wine wine
      need /usr/lib/wine/wine64 wine64
      ;;
    release)  # the MSI (msitools; olefile for Debian's Python) and the reproducibility check
      need wixl wixl
      need msibuild msitools
      need /usr/lib/python3/dist-packages/olefile/__init__.py python3-olefile
      need git git
      # diffoscope without the hundreds of tools it recommends: it explains these
      # files with binutils, libarchive, msiinfo and zipinfo.
      need zipinfo unzip
      need diffoscope diffoscope-minimal
      install_missing --no-install-recommends
      ;;
    bench)  # bench/: the floor and the timer are C; callgrind counts instructions;
      # fast_paths.sh patches copies of the tree
      need cc gcc
      need valgrind valgrind
      need taskset util-linux
      need patch patch
      ;;
    compare)  # scripts/compare-builds.py --strace
      need strace strace
      ;;
    *) echo "ensure-tools: unknown kind $kind" >&2; exit 2 ;;
  esac
done

install_missing
