#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSELVANO_DESKTOP=ON -DSELVANO_TESTS=OFF -DSELVANO_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" --target selvanozirpa selvano_assets
exec build/selvanozirpa/selvanozirpa
