#!/usr/bin/env bash
# Runs the BMP decoder under valgrind's memcheck, which sees a value read from memory that
# was never written: the unit tests of picture files (every kind of BMP fixture, the
# palette rules, broken and absurd files; not the pictures of the largest size, which
# take long there and take no path the small ones miss) and every BMP among the fuzz
# seeds, the hostile files and the inputs the fuzzer kept (build/fuzz/corpus, when there).
# Builds the two programs unoptimised in build/memcheck/. Any error valgrind reports fails
# the run.
# Usage: scripts/memcheck-bmp.sh
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}}"

cmake -S . -B build/memcheck -DCMAKE_BUILD_TYPE=Debug -DSELVANO_DESKTOP=OFF -DSELVANO_TESTS=ON \
      -DSELVANO_BENCH=OFF >/dev/null
cmake --build build/memcheck --target unit_tests decode_files -j"$jobs"

memcheck=(valgrind --tool=memcheck --error-exitcode=99 --track-origins=yes --quiet)
echo "memcheck: the picture file tests"
"${memcheck[@]}" build/memcheck/tests/unit_tests \
  --gtest_filter='BmpFiles.*:ImageFiles.*:-BmpFiles.TheLargestPicturesWithinTheLimitsLoad' --gtest_brief=1

# Files are told by their first bytes, as the loader tells them: the fuzzer's have no names.
list=build/memcheck/bmp-files
: >"$list"
for folder in tests/fuzz/seeds tests/data/hostile build/fuzz/corpus; do
  [ -d "$folder" ] || continue
  find "$folder" -maxdepth 1 -type f -print0 |
    while IFS= read -r -d '' file; do
      if cmp -s -n 2 "$file" <(printf BM); then printf '%s\0' "$file" >>"$list"; fi
    done
done
echo "memcheck: $(tr -cd '\0' <"$list" | wc -c) BMP files"
xargs -0 -r "${memcheck[@]}" build/memcheck/tests/decode_files <"$list" >build/memcheck/decoded.txt
echo "memcheck: no errors"
