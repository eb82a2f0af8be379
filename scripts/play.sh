#!/usr/bin/env bash
# Installs what playing needs (when something is missing), builds the game in its own
# folder, build/play (Release), and starts it. JOBS or CMAKE_BUILD_PARALLEL_LEVEL limits
# the parallel compiles; all cores by default.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh play
jobs="${JOBS:-${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}}"
cmake -S . -B build/play -DCMAKE_BUILD_TYPE=Release -DSELVANO_DESKTOP=ON -DSELVANO_TESTS=OFF -DSELVANO_BENCH=OFF >/dev/null
cmake --build build/play -j"$jobs" --target selvanozirpa selvano_assets
exec build/play/selvanozirpa/selvanozirpa
