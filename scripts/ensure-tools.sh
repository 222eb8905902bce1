#!/usr/bin/env bash
# Installs with apt-get whatever the build and the tests need and the machine lacks.
# The only place that installs anything.
# Usage: scripts/ensure-tools.sh KIND... (default: build)
#   build    what building and running roster needs: a compiler, CMake and Ninja
#   linux    the linux preset: build, its tests and its packages
#   asan     the asan preset: build, the tests and g++'s sanitizer runtimes
#   fuzz     the fuzz preset: clang with libFuzzer
#   windows  the windows preset: mingw-w64, Wine, its tests and its packages
#   release  the reproducibility check: the packages of both presets, compared
#   bench    bench/
#   tables   the spreadsheets' makers: tests/fixtures/workbook/, bench/workbook.sh
#   compare  scripts/compare-builds.py --strace
#   pages    the user guides' pages looked at as a reader sees them: Chromium's
#            screenshots and prints, and pdftoppm for the prints' pages
set -euo pipefail

want=("$@")
[ ${#want[@]} -gt 0 ] || want=(build)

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

# The groups of tools that the kinds share.
build_tools() {
  need cmake cmake
  need ninja ninja-build
  need g++ g++
  need /usr/lib/x86_64-linux-gnu/libc.a libc6-dev  # the programs are linked statically
  need iconv libc-bin  # run-example.sh shows the program's Windows-1251 on a terminal
  linux_zlib
}
linux_zlib() {  # the workbook reader's deflate, linked statically
  need /usr/include/zlib.h zlib1g-dev
  need /usr/lib/x86_64-linux-gnu/libz.a zlib1g-dev
}
test_tools() {  # what every preset's tests need, whichever system they are built for
  need python3 python3
  need msgfmt gettext  # roster-check's catalogue is checked with gettext's own tools
}
linux_test_tools() {
  test_tools
  need /usr/include/gtest/gtest.h libgtest-dev
  need objdump binutils  # the check of failure locations after linking
  need git git  # the bench's patches are checked with git apply (tests/bench)
}
guide_page_tools() {  # the user guides' HTML pages in every package (cmake/user-guides.cmake)
  need /usr/bin/python3 python3
  need /usr/lib/python3/dist-packages/markdown/__init__.py python3-markdown
}
linux_package_tools() {  # the .deb and the .tar.gz (cmake/packaging.cmake)
  need /usr/bin/python3 python3
  need gzip gzip
  need dpkg dpkg
  # CPack's .deb gets Debian's modes for its own members (cmake/cpack-normalize.cmake).
  need strip-nondeterminism strip-nondeterminism
  guide_page_tools
}
windows_package_tools() {  # the MSI: msitools, and olefile for Debian's Python
  need /usr/bin/python3 python3
  need wixl wixl
  need msibuild msitools
  need /usr/lib/python3/dist-packages/olefile/__init__.py python3-olefile
  guide_page_tools
}

for kind in "${want[@]}"; do
  case "$kind" in
    build)
      build_tools
      ;;
    linux)
      build_tools
      linux_test_tools
      linux_package_tools
      # The packages' tests: the .deb is checked by lintian, the manual page
      # rendered with groff.
      need lintian lintian
      need groff groff-base
      ;;
    asan)  # g++'s AddressSanitizer and UBSan runtimes, which come with its libgcc
      build_tools
      linux_test_tools
      install_missing
      gcc_major=$(g++ -dumpversion | cut -d. -f1)
      need_runtime g++ libasan.so "libgcc-$gcc_major-dev"
      need_runtime g++ libubsan.so "libgcc-$gcc_major-dev"
      ;;
    fuzz)  # clang with libFuzzer and its sanitizer runtimes, in clang's resource directory
      need cmake cmake
      need ninja ninja-build
      need clang++ clang
      linux_zlib
      install_missing
      clang_major=$(clang++ -dumpversion | cut -d. -f1)
      need "$(clang++ -print-resource-dir)/lib/linux/libclang_rt.fuzzer-x86_64.a" \
        "libclang-rt-$clang_major-dev"
      ;;
    windows)  # roster.exe: mingw-w64 and GoogleTest's sources to build it, Wine to test it
      need cmake cmake
      need ninja ninja-build
      need x86_64-w64-mingw32-g++-posix g++-mingw-w64-x86-64-posix
      need /usr/x86_64-w64-mingw32/lib/libz.a libz-mingw-w64-dev  # zlib, linked statically
      need /usr/src/googletest/CMakeLists.txt googletest
      need wine wine
      need /usr/lib/wine/wine64 wine64
      test_tools
      windows_package_tools
      # The MSI test installs on a Russian machine: Wine takes its system locale, and
      # the charset of its file names, from a Russian locale that the C library has.
      need /usr/share/i18n/locales/ru_RU locales
      install_missing --no-install-recommends
      locale -a | grep -qx 'ru_RU.utf8' || localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
      ;;
    release)  # both presets' packages, built twice from clones and compared
      build_tools
      linux_package_tools
      windows_package_tools
      need git git
      # diffoscope without the hundreds of tools it recommends: it explains these
      # files with binutils, libarchive, msiinfo and zipinfo.
      need zipinfo unzip
      need diffoscope diffoscope-minimal
      install_missing --no-install-recommends
      ;;
    bench)  # bench/: the floor and the timer are C; callgrind counts instructions;
      # fast_paths.sh patches copies of the tree
      build_tools
      need cc gcc
      need valgrind valgrind
      need taskset util-linux
      need patch patch
      ;;
    tables)  # openpyxl and odfpy for Debian's Python, and LibreOffice Calc without its GUI
      need /usr/lib/python3/dist-packages/openpyxl/__init__.py python3-openpyxl
      need /usr/lib/python3/dist-packages/odf/__init__.py python3-odf
      need soffice libreoffice-calc-nogui
      ;;
    compare)  # scripts/compare-builds.py --strace
      need strace strace
      ;;
    pages)  # the developer guide's "Looking at the pages"
      need chromium chromium
      need pdftoppm poppler-utils
      ;;
    *) echo "ensure-tools: unknown kind $kind" >&2; exit 2 ;;
  esac
done

install_missing
