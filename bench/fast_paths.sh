#!/usr/bin/env bash
# What each fast path buys in wall time. Builds the bench preset of this tree as it
# is, and once more for each patch given (by default each in bench/fast-paths/,
# which takes one fast path of the tree away and leaves its slow path, which holds
# the whole rule, to do all the work; those in bench/fast-paths/add-back/ each put
# one that the tree does without back onto it), then times every build in the same
# rounds (bench/bench.py --baseline): each one against the whole tree, and two
# copies of the whole tree against it for the noise.
# Usage: bash bench/fast_paths.sh [--sizes 30,10000,1000000] [--to file,pipe,pipe-apart]
#                                 [--cpu N] [--reader-cpu M] [--rounds SIZE=N,...]
#                                 [--jobs J] [--tmp DIR] [--baseline NAME=EXE]... [PATCH...]
# --baseline: another build timed in the same rounds too, such as an older one.
# --cpu: the CPU that the timed runs are pinned to, so that the builds can run on
# others (taskset -c 0-11 bash bench/fast_paths.sh --cpu 14 --reader-cpu 13);
# --reader-cpu the one of a pipe's reader that has a CPU of its own. --rounds sets
# the rounds of a size (21 or more: fewer gave false gains of 2 to 3%). The
# variants are built J at a time (--jobs, by default 4).
# A set of fast paths is measured as one patch that takes them all away (lean.patch,
# say), beside the patches that take each away alone.
# A build is named after its patch, an add-back's with "with-" in front. The
# patches apply to the tree as it is committed and edited now; one that no longer
# applies stops the script. Takes about an hour at the three sizes and the three
# destinations with a dozen patches.
set -euo pipefail
cd "$(dirname "$0")/.."

options=()
others=()
jobs=4
while [ $# -gt 0 ]; do
  case "$1" in
    --sizes | --to | --cpu | --reader-cpu | --rounds | --tmp) options+=("$1" "$2"); shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --baseline) others+=(--baseline "$2"); shift 2 ;;
    *) break ;;
  esac
done
patches=("$@")
[ ${#patches[@]} -gt 0 ] || patches=(bench/fast-paths/*.patch)

bash scripts/ensure-tools.sh linux bench >&2
work=build/fast-paths
rm -rf "$work"
mkdir -p "$work"

# Every program timed is a copy made alike: a program fresh from the linker starts
# measurably slower than a copy of it (some 40 microseconds here, a tenth of a run
# at 30 students), and that would pass for a difference of the builds.
cmake --preset bench >/dev/null
cmake --build --preset bench --target roster >/dev/null
cp build/bench/roster "$work/roster"
baselines=()
for copy in itself-a itself-b; do
  cp build/bench/roster "$work/$copy"
  baselines+=(--baseline "$copy=$work/$copy")
done

# Each variant: the tracked files as they are now, one patch on them, built alone,
# jobs at a time. Warnings are no errors here: a fast path taken away leaves
# helpers unused.
build_variant() {
  local patch=$1 name tree
  name=$(basename "$patch" .patch)
  case "$patch" in */add-back/*) name="with-$name" ;; esac
  tree="$work/$name"
  mkdir -p "$tree"
  git ls-files -z | tar --null --ignore-failed-read -T - -cf - 2>/dev/null | tar -xf - -C "$tree"
  patch -s -p1 -d "$tree" < "$patch"
  cmake -S "$tree" --preset bench -DROSTER_WERROR=OFF >/dev/null
  cmake --build "$tree/build/bench" --target roster -j2 >/dev/null
  cp "$tree/build/bench/roster" "$work/$name.roster"
  echo "built $name" >&2
}
export -f build_variant
export work
printf '%s\0' "${patches[@]}" | xargs -0 -n1 -P "$jobs" bash -c 'build_variant "$0"'
for patch in "${patches[@]}"; do
  name=$(basename "$patch" .patch)
  case "$patch" in */add-back/*) name="with-$name" ;; esac
  [ -x "$work/$name.roster" ] || { echo "fast_paths: $name did not build" >&2; exit 1; }
  baselines+=(--baseline "$name=$work/$name.roster")
done

python3 bench/bench.py --roster "$work/roster" "${baselines[@]}" "${others[@]}" "${options[@]}"
