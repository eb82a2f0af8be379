#!/usr/bin/env bash
# Builds the unit and scenario tests with ThreadSanitizer in build-tsan/ and runs them: the
# game, window and sound threads share the frame exchange and the sound queue. The long
# random plays are left to the other passes: under ThreadSanitizer each takes minutes, and
# they run the same threads as the shorter scenarios.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"

cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSELVANO_TSAN=ON \
      -DSELVANO_DESKTOP=OFF -DSELVANO_TESTS=ON -DSELVANO_BENCH=OFF >/dev/null
cmake --build build-tsan -j"$jobs"
TSAN_OPTIONS="halt_on_error=1 ${TSAN_OPTIONS:-}" \
  ctest --test-dir build-tsan --output-on-failure -j"$jobs" -L 'unit|scenario' -E 'LongPlay'
