#!/usr/bin/env bash
# Installs what is missing (apt-get, through install-deps.sh test), then builds and tests
# in stages: the test build (RelWithDebInfo, build/test) with its unit, scenario and audio
# tests and then its end-to-end tests; a build under AddressSanitizer and
# UndefinedBehaviorSanitizer (build/sanitize) that runs the unit and scenario tests again
# and an end-to-end test of the desktop program under hostile window-manager properties;
# one under ThreadSanitizer (build/tsan) that runs them, the audio tests and the desktop
# host's end-to-end test; a minute of fuzzing the picture loader (build/fuzz); and the BMP
# decoder under valgrind's memcheck (build/memcheck). Every stage runs even when another
# failed, except those needing a build that failed; a summary ends the run, and the exit
# status is non-zero when any stage did not pass. JOBS or CMAKE_BUILD_PARALLEL_LEVEL
# limits the parallelism; all cores by default.
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test || exit
jobs="${JOBS:-${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}}"

stages=()
declare -A outcome took

# stage NAME [after STAGE] COMMAND...: runs COMMAND as the stage NAME. With `after STAGE` it
# runs only when STAGE passed and is skipped otherwise. The command's steps are chained
# with && (errexit does not reach inside a tested command).
stage() {
  local name=$1 needed=""
  shift
  if [ "$1" = after ]; then needed=$2; shift 2; fi
  stages+=("$name")
  if [ -n "$needed" ] && [ "${outcome[$needed]:-}" != passed ]; then
    outcome[$name]="skipped ($needed did not pass)"
    return
  fi
  echo "=== $name"
  local start=$SECONDS
  if "$@"; then outcome[$name]=passed; else outcome[$name]=FAILED; fi
  took[$name]=$((SECONDS - start))
}

# build FOLDER CMAKE_OPTION...: configures FOLDER and builds everything in it.
build() {
  local folder=$1
  shift
  cmake -S . -B "$folder" "$@" && cmake --build "$folder" -j"$jobs"
}

stage build build build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DSELVANO_DESKTOP=ON -DSELVANO_TESTS=ON -DSELVANO_BENCH=ON
stage tests after build ctest --test-dir build/test --output-on-failure --no-tests=error -j"$jobs" -LE e2e
# The end-to-end tests run the real program against the clock: one at a time, so that a
# loaded machine does not starve them.
stage e2e after build ctest --test-dir build/test --output-on-failure --no-tests=error -L e2e

# The desktop is built too, for the unit tests of its parts and for one end-to-end test
# of its own (label e2e-asan): the program reading hostile window-manager properties, run
# alone as in the e2e stage.
sanitize_tests() {
  ctest --test-dir build/sanitize --output-on-failure --no-tests=error -j"$jobs" \
        -L 'unit|scenario' &&
    ctest --test-dir build/sanitize --output-on-failure --no-tests=error -L '^e2e-asan$'
}
stage sanitize-build build build/sanitize -DCMAKE_BUILD_TYPE=Debug -DSELVANO_SANITIZE=ON \
      -DSELVANO_DESKTOP=ON -DSELVANO_TESTS=ON -DSELVANO_BENCH=OFF
stage sanitize-tests after sanitize-build sanitize_tests

# The game, window, housekeeping and sound threads share the frame exchange, the keys and
# the sound queue: under ThreadSanitizer the unit, scenario and audio tests run, then, alone
# as in the e2e stage, the desktop host's end-to-end test with the real window thread,
# housekeeping thread and OpenAL Soft mixer. The long random plays are left to the other
# passes: under ThreadSanitizer each takes minutes, and they run the same threads as the
# shorter scenarios. Mesa's software renderer draws on the window thread itself
# (LP_NUM_THREADS=0): its own worker threads hand fences over through atomics TSan cannot
# see in the uninstrumented driver, which it reported as races on the fences' mutexes.
# Nothing is suppressed. Reports go to files, shown at the end: the end-to-end scripts
# keep the program's output to themselves.
tsan_tests() {
  local reports=$PWD/build/tsan/reports
  rm -rf "$reports" && mkdir -p "$reports" || return
  local -x LP_NUM_THREADS=0
  local -x TSAN_OPTIONS="halt_on_error=1 log_path=$reports/report ${TSAN_OPTIONS:-}"
  ctest --test-dir build/tsan --output-on-failure --no-tests=error -j"$jobs" \
        -L 'unit|scenario|audio' -E LongPlay &&
    ctest --test-dir build/tsan --output-on-failure --no-tests=error -R '^e2e_host$'
  local status=$?
  if compgen -G "$reports/report.*" >/dev/null; then
    cat "$reports"/report.*
    status=1
  fi
  return "$status"
}
stage tsan-build build build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSELVANO_TSAN=ON \
      -DSELVANO_DESKTOP=ON -DSELVANO_TESTS=ON -DSELVANO_BENCH=OFF
stage tsan-tests after tsan-build tsan_tests

stage fuzz env JOBS="$jobs" scripts/fuzz-images.sh 60
# After the fuzzing, so that the BMP files it kept are checked too.
stage memcheck-bmp env JOBS="$jobs" scripts/memcheck-bmp.sh

echo
echo "Summary:"
status=0
for name in "${stages[@]}"; do
  printf '  %-16s %s%s\n' "$name" "${outcome[$name]}" "${took[$name]:+ (${took[$name]} s)}"
  [ "${outcome[$name]}" = passed ] || status=1
done
exit "$status"
