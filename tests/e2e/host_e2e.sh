#!/usr/bin/env bash
# End-to-end test of the desktop host: runs the host's test program in its own Xvfb
# (1280 x 720, so a full-screen frame maps 1:1 onto the screenshot), presses keys with
# xdotool, checks screenshot pixels, the sound OpenAL Soft writes with its wave backend,
# and the exit codes. Polls for pixels instead of sleeping fixed times. The deadlines for the
# program's end are generous: under ThreadSanitizer on a busy machine an end took 2.6 s.
# Usage: host_e2e.sh PROGRAM E2E_TOOL
set -uo pipefail

program=$1
tool=$2
source "$(dirname "$0")/e2e_lib.sh"

# press KEY RRGGBB: the key, then the indicator box in the middle shows what was read.
press() {
  xdotool key "$1"
  wait_pixel 640 360 "$2" || echo "    (after key $1)"
}

# =====================================================================================
step "pattern, keys, modes, panel, tone, close"
write_audio_config wave
start_program || exit 1

# Full screen, stretched: the 1280 x 720 frame lands 1:1 on the display. The far corner is
# waited for first: the start-up window, before it covers the display, shows the frame's
# top-left corner as well.
expect_pixels 1279 719 FFFFFF  10 10 FF0000  1270 10 00FF00  10 710 0000FF  1270 710 FFFFFF \
              640 360 000000  0 0 FF0000  1279 0 00FF00  0 719 0000FF

# Idle: a static screen, automatic presentation off.
ticks_per_second=$(getconf CLK_TCK)
before=$(cpu_ticks "$app_pid")
sleep 3
after=$(cpu_ticks "$app_pid")
echo "idle CPU: $(awk -v t=$((after - before)) -v hz="$ticks_per_second" 'BEGIN{printf "%.1f", 100 * t / hz / 3}')% of one core"

# Keys arrive as the game's codes: the box shows byte 1 as red, byte 2 as green.
press a 610040
press shift+a 410040
press ctrl+c 630040          # Ctrl with a letter gives the letter
press Return 0D0040
press Escape 1B0040
press BackSpace 080040
press Tab 090040
press Up 004840
press Left 004B40
press Right 004D40
press Down 005040
press Home 004740
press End 004F40
press Prior 004940
press Next 005140
press Insert 005240
press Delete 005340
press F1 003B40
press F10 004440
press F11 008540
press F12 008640
press plus 2B0040
press minus 2D0040
press 5 350040

# Shift alone ends a wait for a key and queues nothing: 's' waits, Shift wakes it, then
# 'w' counts the keys waiting after 2 s (none).
xdotool key s
sleep 0.2
xdotool key shift
wait_pixel 640 360 112233
xdotool key w
wait_pixel 640 360 EE00EE 6

# A flood of keys while the program does not read: at most 15 wait.
xdotool key w
sleep 0.2
xdotool key --delay 10 $(printf 'b %.0s' $(seq 40))
wait_pixel 640 360 EE0FEE 8

# The error panel: keys answer it and do not reach the program.
panel_body=(540 390 D4D4D4)  # grey, left of the text, between its lines
xdotool key e
wait_pixel "${panel_body[@]}" 5
press y 500150
xdotool key e
wait_pixel "${panel_body[@]}" 5
press Escape 500050
xdotool key e
wait_pixel "${panel_body[@]}" 5
press Return 500150
sleep 0.2
expect_pixels 640 360 500150   # the answering keys never reached the program

# Alt+Enter cycles the display modes. A 4:3 screen image shows the difference.
press m 000000
# Pixels across the edge between red and green, where the 960 columns meet at 4/3 scale.
edge_pixels() { local x; for x in 638 639 640 641 642; do printf '%s ' "$(pixel $x 10)"; done; }
blended() { edge_pixels | tr ' ' '\n' | grep -qvE '^(FF0000|00FF00|)$'; }
expect_pixels 630 10 FF0000  650 10 00FF00  1279 719 FFFFFF     # stretched, sharp edge
blended && fail "blended colours without smoothing: $(edge_pixels)"
xdotool key alt+Return                                          # stretched smoothed
for _ in $(seq 30); do shot; blended && break; done
blended || fail "no smoothing at the colour edge: $(edge_pixels)"
xdotool key alt+Return                                          # square pixels: bars
expect_pixels 80 360 000000  1200 10 000000  170 10 FF0000  1110 710 FFFFFF
xdotool key alt+Return                                          # square pixels smoothed
expect_pixels 80 360 000000  170 10 FF0000
xdotool key alt+Return               # windowed: the 960 x 720 frame 1:1, nothing beyond
wait_pixel 960 10 000000             # full screen left (the window takes its size a tick later)
expect_pixels 20 20 FF0000  1270 710 000000  479 10 FF0000  480 10 00FF00  959 719 FFFFFF \
              960 10 000000
focus "$window"
xdotool key alt+Return                                          # stretched again
expect_pixels 1270 710 FFFFFF  10 10 FF0000  640 360 000000     # no Enter reached the program
press m 000000
expect_pixels 10 10 FF0000  1270 710 FFFFFF

# A tone of half a second at 440 Hz, then the window is closed as a window manager would.
press t 740040
sleep 1
"$tool" close "$window"
wait_exit 15
[ "$exit_code" = 0 ] || fail "exit code after closing the window: $exit_code"
cat "$work/stdout"
"$tool" wav "$work/out.wav" >"$work/wav.txt" || fail "wave file unreadable"
cat "$work/wav.txt"
awk '/^sound/ {
       split($3, l, "="); split($4, f, "=");
       if (l[2] > 0.45 && l[2] < 0.55 && f[2] > 430 && f[2] < 450) found = 1
     }
     END { exit found ? 0 : 1 }' "$work/wav.txt" || fail "no half-second tone of 440 Hz in the sound"

# =====================================================================================
step "key-to-frame latency without screenshots"
start_program && {
  wait_pixel 10 10 FF0000
  for k in $(printf 'a b %.0s' $(seq 15)); do xdotool key "$k"; sleep 0.1; done
  xdotool key q
  wait_exit 15
  [ "$exit_code" = 0 ] || fail "exit code after q: $exit_code"
  cat "$work/stdout"
}

step "Alt+F4 stops"
start_program && {
  wait_pixel 10 10 FF0000
  xdotool key alt+F4
  wait_exit 15
  [ "$exit_code" = 0 ] || fail "exit code after Alt+F4: $exit_code"
}

step "closing the window during a wait for a key"
start_program && {
  wait_pixel 10 10 FF0000
  xdotool key s
  sleep 0.2
  "$tool" close "$window"
  wait_exit 15
  [ "$exit_code" = 0 ] || fail "exit code after closing mid-wait: $exit_code"
}

step "the program ends when its routine ends"
start_program && {
  wait_pixel 10 10 FF0000
  xdotool key q
  wait_exit 15
  [ "$exit_code" = 0 ] || fail "exit code after the routine ended: $exit_code"
}

step "a critical failure: its panel, then the end with a failure code"
start_program && {
  wait_pixel 10 10 FF0000
  xdotool key k
  wait_pixel 555 360 D4D4D4 5   # the panel's body, left of its text
  grep -q "Critical Error #2" "$work/stderr" || fail "no critical error on stderr"
  xdotool key Return
  wait_exit 15
  [ "$exit_code" = 1 ] || fail "exit code after a critical failure: $exit_code"
}

step "no audio device: exit code 111 before any window"
write_audio_config no-such-backend
"$program" >"$work/stdout" 2>"$work/stderr"
code=$?
[ "$code" = 111 ] || fail "exit code without an audio device: $code"
# OpenAL Soft prints its own lines first; the last one says what to do.
tail -n1 "$work/stderr" | grep -q 'start a sound server (PulseAudio or PipeWire) or connect a working ALSA device' ||
  fail "the last line without an audio device: $(tail -n1 "$work/stderr")"

step "no display: a failure code, no hang"
write_audio_config wave
timeout 10 env -u DISPLAY "$program" >"$work/stdout" 2>"$work/stderr"
code=$?
[ "$code" = 1 ] || fail "exit code without a display: $code"

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "all end-to-end checks passed"
