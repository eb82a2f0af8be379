#!/usr/bin/env bash
# Builds the picture loader's fuzz target with clang (libFuzzer, ASan, UBSan) in
# build/fuzz/ and runs it for a fixed time over the seeds: the game's own pictures, small
# PNG, BMP and JPEG files, and the hostile files. A crash, an input slower than the
# timeout or memory over the limit fails the run (the input lands in build/fuzz/artifacts).
# Then every input kept is run once more to name the slowest.
# Usage: scripts/fuzz-images.sh [seconds, default 60]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
jobs="${JOBS:-${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}}"

CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSELVANO_FUZZ=ON \
      -DSELVANO_DESKTOP=OFF -DSELVANO_TESTS=OFF -DSELVANO_BENCH=OFF >/dev/null
cmake --build build/fuzz --target image_fuzz -j"$jobs"

fuzzer=build/fuzz/tests/fuzz/image_fuzz
corpus=build/fuzz/corpus
mkdir -p "$corpus" build/fuzz/artifacts
seeds=(tests/fuzz/seeds tests/data/hostile assets assets/alukset)
log=build/fuzz/fuzz.log
echo "Fuzzing the picture loader for ${seconds} s (log: $log)"
status=0
"$fuzzer" -max_total_time="$seconds" -rss_limit_mb=512 -timeout=2 -print_final_stats=1 \
          -artifact_prefix=build/fuzz/artifacts/ "$corpus" "${seeds[@]}" >"$log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  tail -n 60 "$log"
  echo "Fuzzing failed (status $status); the input is in build/fuzz/artifacts/"
  exit "$status"
fi
grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$log"

# The slowest inputs of all kept and seeded, each run once on its own.
find "$corpus" "${seeds[@]}" -maxdepth 1 -type f -print0 |
  xargs -0 "$fuzzer" 2>&1 | sed -nE 's/^Executed (.*) in ([0-9]+) ms$/\2 ms \1/p' | sort -n | tail -n 3 |
  sed 's/^/slowest: /'
