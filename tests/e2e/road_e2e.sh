#!/usr/bin/env bash
# End-to-end test of the main road: the real game in its own Xvfb plays a two-player round
# with keys from xdotool. Set-up (two players, default rounds, names, ships), the Stop
# edge rule from the menu, both players steer into the top right corner until player 2
# catches player 1, the catch screen with its fanfare, and the next round from the start
# positions. Usage: road_e2e.sh PROGRAM E2E_TOOL
set -uo pipefail

program=$1
tool=$2
source "$(dirname "$0")/e2e_lib.sh"

key() { xdotool key --window "$window" "$@"; }
type_text() { xdotool type --window "$window" "$1"; }

readonly green=00A800 magenta=A800A8

# =====================================================================================
step "set-up of a two-player game"
write_audio_config wave
start_program || exit 1
sleep 1.5
key space          # leaves the title screen
sleep 0.5
key 2              # two players
sleep 0.3
key Return         # five rounds
sleep 0.5
type_text Ace; key Return
sleep 0.5
key Return         # the first ship
sleep 0.5
type_text Bo; key Return
sleep 0.5
key Right; sleep 0.3; key Return

# The first frame: the turn frame round player 1's ship at its start position (340, 160).
step "first frame"
expect_pixels 337 157 "$green"  338 158 "$green"  374 194 "$green"

# =====================================================================================
step "Stop from the menu, then both ships steered into the top right corner"
sleep 0.5          # keys within a quarter second of the round's start are dropped
key Escape
expect_pixels 500 285 FC54FC   # the menu's frame
key s; sleep 0.3
key j; sleep 0.5
key Right          # player 1 flies right and stops at x 1005 after about 4 s
sleep 0.5
key Up             # player 2 flies up and stops at y 63
sleep 4.8
key Up             # player 1, stopped at the right edge, goes up to the corner (1005, 65)
sleep 1.0
key Right          # player 2 flies right into player 1

# The catch screen: player 2's frames round both ships, player 2's badge stretched.
step "catch screen"
expect_pixels 1003 80 "$magenta"  530 300 "$magenta"
sleep 1.0          # the fanfare plays while the screen waits

# =====================================================================================
step "next round"
key Return
# Positions reset; the ship just caught (player 1) steers first.
expect_pixels 337 157 "$green"
kill "$app_pid" 2>/dev/null
wait "$app_pid" 2>/dev/null
app_pid=""

step "the catch fanfare in the sound"
"$tool" wav "$work/out.wav" >"$work/wav.txt" || fail "wave file unreadable"
cat "$work/wav.txt"
# 349, 523 and 784 Hz for 2, 2 and 4 ticks: one sound of 0.44 s averaging about 610 Hz.
awk '/^sound/ { split($3, l, "="); split($4, f, "=");
       if (l[2] > 0.40 && l[2] < 0.50 && f[2] > 550 && f[2] < 670) found = 1 }
     END { exit found ? 0 : 1 }' "$work/wav.txt" || fail "no catch fanfare in the sound"

[ "$failures" -eq 0 ] && echo "PASS" || { echo "$failures failure(s)"; exit 1; }
