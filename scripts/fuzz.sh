#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build (cmake -DCRUMBWARDEN_FUZZ=ON with clang) for a while from
# its seed corpus in tests/fuzz/corpus, and prints each one's executions. New inputs go to a
# scratch folder, never into the committed corpus. Fails at the first target that finds a crash.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-fuzz"
seconds=60
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    *) echo "usage: $0 [--build DIR] [--seconds N]" >&2; exit 2 ;;
  esac
done

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
for target in "$build"/tests/fuzz/*_fuzz; do
  name="$(basename "$target")"
  mkdir -p "$scratch/$name"
  log="$scratch/$name.log"
  if ! "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -artifact_prefix="$scratch/" \
      "$scratch/$name" "$root/tests/fuzz/corpus/$name" > "$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "$name: crashed; the input is in $scratch (kept)" >&2
    trap - EXIT
    exit 1
  fi
  runs="$(grep -o 'Done [0-9]* runs' "$log" | grep -o '[0-9]*' || echo '?')"
  echo "$name: $runs executions in ${seconds}s, no crash"
done
