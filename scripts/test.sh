#!/usr/bin/env bash
# Installs what is missing (apt-get, through install-deps.sh), builds everything and runs
# all tests: the normal build, then the unit and scenario tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer and under ThreadSanitizer, then fuzzes
# the picture loader for a minute.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs="$(nproc)"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DSELVANO_DESKTOP=ON -DSELVANO_TESTS=ON -DSELVANO_BENCH=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs" -LE e2e
# The end-to-end tests run the real program against the clock: one at a time, so that a
# loaded machine does not starve them.
ctest --test-dir build --output-on-failure -L e2e

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DSELVANO_SANITIZE=ON \
      -DSELVANO_DESKTOP=OFF -DSELVANO_TESTS=ON -DSELVANO_BENCH=OFF
cmake --build build-sanitize -j"$jobs"
ctest --test-dir build-sanitize --output-on-failure -j"$jobs" -L 'unit|scenario'

# ---- ThreadSanitizer: the unit and scenario tests (build-tsan/).
JOBS="$jobs" scripts/tsan-tests.sh

# ---- The picture loader's fuzz target, 60 s over the seeds and hostile files (build-fuzz/).
JOBS="$jobs" scripts/fuzz-images.sh 60
