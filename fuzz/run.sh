#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets with clang (coverage, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each for a bounded time on its seeds and regressions, several at once.
# Usage: fuzz/run.sh [SECONDS_EACH] [TARGET...]    (default: 20 seconds, every target)
# New inputs the fuzzer finds go to build-fuzz/fuzz-work/<target>/corpus, never into the
# committed seeds; a failing input is kept there as crash-*, oom-* or timeout-*.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true
case "$seconds" in '' | *[!0-9]*) echo "fuzz/run.sh: seconds must be a whole number, not '$seconds'" >&2; exit 2 ;; esac
build=${CB_FUZZ_BUILD_DIR:-build-fuzz}

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi
for t in "${targets[@]}"; do
  [ -d "fuzz/corpus/$t" ] || { echo "fuzz/run.sh: no target '$t' (see fuzz/corpus/)" >&2; exit 2; }
done

echo "== fuzz build ($build) =="
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCB_FUZZ=ON -DCB_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzz_all >/dev/null

# One target: the fuzzer's own log goes to a file; the summary line to standard output.
run_one() {
  local t=$1 seconds=$2 build=$3
  local work="$build/fuzz-work/$t"
  mkdir -p "$work/corpus"
  rm -f "$work"/crash-* "$work"/oom-* "$work"/timeout-* "$work"/leak-*
  local args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=1536 -print_final_stats=1
              -artifact_prefix="$work/" "$work/corpus" "fuzz/corpus/$t")
  [ -d "fuzz/regressions/$t" ] && args+=("fuzz/regressions/$t")
  [ -f "fuzz/dict/$t.dict" ] && args+=(-dict="fuzz/dict/$t.dict")
  case "$t" in png | jpeg | page_import) args=(-max_len=32768 "${args[@]}") ;; esac
  local status=0 scratch
  scratch=$(mktemp -d /dev/shm/cb-fuzz-XXXXXX 2>/dev/null || mktemp -d)
  CB_FUZZ_SCRATCH="$scratch" "$build/fuzz/fuzz_$t" "${args[@]}" </dev/null >"$work/log.txt" 2>&1 || status=$?
  rm -rf "$scratch"
  local runs
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log.txt" | tail -1)
  local found
  found=$(ls "$work"/crash-* "$work"/oom-* "$work"/timeout-* "$work"/leak-* 2>/dev/null | head -1 || true)
  if [ "$status" -eq 0 ] && [ -z "$found" ]; then
    printf '%-14s %12s inputs  ok\n' "$t" "${runs:-?}"
  else
    printf '%-14s %12s inputs  FAILED: %s (log: %s)\n' "$t" "${runs:-?}" "${found:-exit $status}" "$work/log.txt"
    return 1
  fi
}
export -f run_one

jobs=$(nproc)
[ "$jobs" -gt ${#targets[@]} ] && jobs=${#targets[@]}
echo "== fuzzing ${#targets[@]} targets, ${seconds} s each, $jobs at a time =="
status=0
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$seconds" "$build" || status=$?
if [ "$status" -ne 0 ]; then
  echo "fuzz: a target failed. Reproduce with $build/fuzz/fuzz_<target> <input>; once mended, copy the input"
  echo "into fuzz/regressions/<target>/ so every ./test replays it."
  exit 1
fi
echo "fuzz: every target ran clean"
