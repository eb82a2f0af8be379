#!/usr/bin/env bash
# Measures what the real program costs on the screens players leave on longest: the title
# with its still picture and with the credits scrolling, two players before the first
# steer, eight players steering, and the results screen once the comet has passed. For
# each: the whole process's CPU as % of one core (from /proc/PID/stat), the texture uploads
# per second and how many of them were new pictures. The program runs under its own Xvfb,
# driven with xdotool; the uploads are counted from outside by upload_counter.so.
# Build the program as players get it (Release), with tests and benchmarks on for the
# helpers, e.g.:
#   cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DSELVANO_DESKTOP=ON
#   cmake --build build-release --target measure_desktop
# or call it directly: measure_desktop.sh PROGRAM E2E_TOOL UPLOAD_COUNTER [SECONDS [PRESSES]]
# SECONDS is the length of each measuring window (default 5). PRESSES Alt+Enter go to the
# program after it starts (default 0): 1 measures the smoothed stretched mode, 2 square
# pixels, and so on; as Alt is a key press that ends the title's first still picture, the
# still title is then measured when it stands again after the credits. A row that was to
# be still but got new pictures says so. Figures are noisy on a busy machine: run it more
# than once.
set -uo pipefail

real_program=$(realpath "$1")
tool=$2
counter_library=$(realpath "$3")
window_seconds=${4:-5}
mode_presses=${5:-0}
program=""  # set below, once e2e_lib.sh has made the work folder
source "$(dirname "$0")/../tests/e2e/e2e_lib.sh"

# Only the program loads the counter: the screenshot and key tools must not.
counter_file="$work/uploads"
program="$work/counted_program"
cat >"$program" <<EOF
#!/bin/sh
UPLOAD_COUNTER_FILE='$counter_file' LD_PRELOAD='$counter_library' exec '$real_program' "\$@"
EOF
chmod +x "$program"
write_audio_config null

folder=$(dirname "$real_program")
picture_pixel() { convert "$folder/$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6; }
type_name() { xdotool type --delay 80 "$1"; key Return; }
counters() { od -An -t u8 -w32 -N 32 "$counter_file" 2>/dev/null || echo 0 0 0 0; }
readonly hz=$(getconf CLK_TCK)

rows=()
# The display mode to measure in, from the game's start mode on.
choose_mode() {
  local _
  for _ in $(seq "$mode_presses"); do key alt+Return; done
}
# measure LABEL SECONDS [still]: one row of the table over a window of that many seconds.
# With `still` the screen is meant to stand still: a new picture in the window is said in
# the row, so that it never passes for what its label says.
measure() {
  local label=$1 seconds=$2 still=${3:-} ticks0 ticks1 c0 c1
  ticks0=$(cpu_ticks "$app_pid"); read -r -a c0 <<<"$(counters)"
  sleep "$seconds"
  ticks1=$(cpu_ticks "$app_pid"); read -r -a c1 <<<"$(counters)"
  if [ -n "$still" ] && [ $((c1[1] - c0[1])) -ne 0 ]; then
    label="$label (NOT still: $((c1[1] - c0[1])) new pictures)"
  fi
  rows+=("$(awk -v l="$label" -v t=$((ticks1 - ticks0)) -v hz="$hz" -v s="$seconds" \
      -v u=$((c1[0] - c0[0])) -v n=$((c1[1] - c0[1])) -v ns=$((c1[2] - c0[2])) 'BEGIN {
    counter = 100 * ns / 1e9 / s
    printf "| %s | %.1f | %.1f | %.1f | %.1f |", l, 100 * t / hz / s - counter, u / s, n / s, counter
  }')")
  echo "${rows[-1]}"
}

# wait_still SECONDS: until no new picture has come for half a second (or the time is up):
# the title's picture standing alone again after the credits.
wait_still() {
  local end=$((SECONDS + $1)) last now changed=$EPOCHREALTIME
  last=$(counters | awk '{print $2}')
  while [ $SECONDS -lt "$end" ]; do
    sleep 0.05
    now=$(counters | awk '{print $2}')
    if [ "$now" != "$last" ]; then last=$now; changed=$EPOCHREALTIME; continue; fi
    awk -v a="$changed" -v b="$EPOCHREALTIME" 'BEGIN { exit !(b - a >= 0.5) }' && return
  done
}

# steer_for SECONDS: every player in turn steers left or right (odd players right, even
# left), so the eight ships fly along their own rows and the chaser catches nobody. Keys
# closer than a quarter second to the last accepted one would be dropped.
steer_for() {
  local end=$((SECONDS + $1)) direction=Right
  while [ $SECONDS -lt "$end" ]; do
    key "$direction"
    [ "$direction" = Right ] && direction=Left || direction=Right
    sleep 0.4
  done
}

readonly menu_frame=FC54FC
player_colors=(00A800 A800A8 00A8A8 A80000 A85400 5454FC FC5454 FCFC54)

# ===================================================================================
step "run 1: title, two players before the first steer, results after the comet"
start_program || exit 1
expect_pixels 340 160 "$(picture_pixel title.png 100 100)" || exit 1
# The picture stands alone for four seconds, then the credits scroll (about 14 s) and the
# picture stands alone again. Alt+Enter's Alt is a key press and ends the first still
# picture: in another mode the still picture is the one after the credits.
if [ "$mode_presses" = 0 ]; then
  sleep 0.5                         # past the first frame's drawing in the window
  measure "title, still picture" 3 still
  sleep 1
  measure "title, credits scrolling" "$window_seconds"
else
  choose_mode
  sleep 1
  measure "title, credits scrolling" "$window_seconds"
  wait_still 20
  measure "title, still picture" 2.5 still
fi

key space
wait_pixel 340 160 000000 5
key 2
sleep 0.3
key 1                               # one round, so the first catch ends the game
type_name Ann
wait_pixel 488 358 "${player_colors[0]}" 5
key Return
type_name Bob
wait_pixel 488 358 "${player_colors[1]}" 5
key Right Return
background=$(picture_pixel selvano.png 60 40)
wait_pixel 300 100 "$background" 5 || exit 1
sleep 1
measure "2 players, ships still" "$window_seconds"

# Stop keeps the ships at the edges: both meet in the top right corner.
key Escape
wait_pixel 500 285 "$menu_frame" 5
key s; sleep 0.3
key j; sleep 0.5
key Right; sleep 0.5
key Up; sleep 4.8
key Up; sleep 1.0
key Right
wait_pixel 1003 80 "${player_colors[1]}" 10 || exit 1   # the catch screen
sleep 1
key x
wait_pixel 500 285 "$menu_frame" 5 || exit 1             # the results panel
sleep 34                            # the comet takes about half a minute to cross
measure "results, after the comet" "$window_seconds"
kill "$app_pid"; wait_exit 5

# ===================================================================================
step "run 2: eight players steering"
start_program || exit 1
expect_pixels 340 160 "$(picture_pixel title.png 100 100)" || exit 1
choose_mode
key space
wait_pixel 340 160 000000 5
key 8
sleep 0.3
key Return                          # the default number of rounds
for p in 1 2 3 4 5 6 7 8; do
  type_name "P$p"
  wait_pixel 488 358 "${player_colors[p - 1]}" 5 || exit 1
  key Return
done
wait_pixel 449 349 FFFFFF 5 || exit 1   # the chaser choice's box round player 1
key Return
wait_pixel 300 100 "$background" 5 || exit 1
sleep 0.5
steer_for $((window_seconds + 5)) &
steering=$!
sleep 3.5                           # every ship has been steered once
measure "8 players, steering" "$window_seconds"
wait "$steering"
kill "$app_pid"; wait_exit 5

echo
echo "| screen | CPU % of one core | uploads/s | new pictures/s | counter's own CPU % |"
echo "|---|---|---|---|---|"
printf '%s\n' "${rows[@]}"
[ "$failures" = 0 ] || { echo "$failures failure(s) while driving the program"; exit 1; }
