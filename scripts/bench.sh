#!/usr/bin/env bash
# Builds the benchmarks in Release and runs each at 10,000, 100,000 and 1,000,000 cookies.
#   scripts/bench.sh                          configures and builds in build-bench
#   scripts/bench.sh --release-build DIR      uses a Release build folder of your own
#   scripts/bench.sh --sizes "10000 100000"   other cookie counts
# The generated stores are kept in the build folder's bench-data, which must not be on tmpfs:
# commit timings there say nothing of a disk.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-bench"
sizes="10000 100000 1000000"
own_build=true

while [ $# -gt 0 ]; do
  case "$1" in
    --release-build) build="$(cd "${2:?--release-build wants a folder}" && pwd)"; own_build=false; shift 2 ;;
    --sizes) sizes="${2:?--sizes wants a list of cookie counts}"; shift 2 ;;
    *) echo "usage: $0 [--release-build DIR] [--sizes \"N ...\"]" >&2; exit 2 ;;
  esac
done

if $own_build; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCRUMBWARDEN_BUILD_TOOLS=OFF >/dev/null
fi
if [ "$(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$build/CMakeCache.txt")" != Release ]; then
  echo "bench: $build is not a Release build" >&2
  exit 1
fi
benches="load_bench removal_bench verdict_bench"
# The view switch and the window's phases are timed through Qt, so they exist only in a build with the GUI.
if grep -q '^CRUMBWARDEN_BUILD_GUI:BOOL=ON' "$build/CMakeCache.txt"; then
  benches="load_bench view_switch_bench window_bench removal_bench verdict_bench"
fi
# shellcheck disable=SC2086
cmake --build "$build" -j 2 --target $benches

data="$build/bench-data"
mkdir -p "$data"
if [ "$(stat -f -c %T "$data")" = tmpfs ]; then
  echo "bench: $data is on tmpfs; removal timings there would mean nothing" >&2
  exit 1
fi

for cookies in $sizes; do
  for bench in $benches; do
    echo
    "$build/bench/$bench" --cookies "$cookies" --dir "$data"
  done
done
