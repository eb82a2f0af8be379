#!/usr/bin/env bash
# End-to-end test of the game's screens in the real window: the title, the set-up of three
# players with names and ships, the chaser choice, the menu with setting changes, a short
# two-player game played to its catch and the results screen, then "Lopeta" and the end
# prompt. Screenshots are checked at each screen; the game-over jingle is looked for in
# the sound OpenAL Soft writes with its wave backend. Last, a copy of the program without
# its title picture, and one whose first ship sheet is a link to nothing, meet the error
# screen, name the picture on standard error and end with exit code 3.
# Usage: screens_e2e.sh PROGRAM E2E_TOOL
set -uo pipefail

program=$1
tool=$2
source "$(dirname "$0")/e2e_lib.sh"
complete_program=$program

# picture_pixel (e2e_lib): pictures are drawn at 240, 60.

# cell_has ROW COLUMN RRGGBB: some pixel of the text cell has the colour (last screenshot).
cell_has() {
  "$tool" has "$work/shot.rgb" "$screen_width" $((($2 - 1) * 8)) $((($1 - 1) * 16)) 8 16 "$3"
}
type_name() { xdotool type --delay 80 "$1"; key Return; }
# finish_error_screen COLOUR: the error screen's message and then its end prompt in the
# text colour last set, one key for each, and the program ends with exit code 3.
finish_error_screen() {
  sleep 1; shot
  cell_has 1 1 "$1" || fail "no message at row 1"
  key x
  sleep 0.5; shot
  cell_has 45 1 "$1" || fail "no end prompt on row 45"
  key x
  wait_exit 5
  [ "$exit_code" = 3 ] || fail "exit code after the error screen: $exit_code"
}

white=FCFCFC
green=00A800
magenta=FC54FC

# =====================================================================================
step "title screen"
write_audio_config wave
start_program || exit 1
expect_pixels 340 160 "$(picture_pixel title.png 100 100)" 100 100 000000 20 || exit 1

step "player count and rounds"
key x
wait_pixel 340 160 000000 5
key 3
sleep 0.3
key 1                     # one round, shown for half a second

step "names and ships of three players"
type_name Ann
wait_pixel 488 358 "$green" 5              # player 1's box round slot 1
key Return
type_name Bob
wait_pixel 488 358 A800A8 5
key Right
wait_pixel 538 358 A800A8 5                # the box moved to slot 2
key Return
type_name Cid
wait_pixel 488 358 00A8A8 5
key Return

step "chaser choice"
background=$(picture_pixel selvano.png 60 40)
expect_pixels 574 349 FFFFFF 300 100 "$background" 240 300 "$white" || exit 1
key Right
wait_pixel 624 349 FFFFFF 5
[ "$(pixel 574 349)" = FFFFFF ] && fail "the box did not leave player 1"

step "menu over the chaser choice: settings"
key Escape
wait_pixel 500 285 "$magenta" 5
shot
cell_has 20 68 "$green" || fail "no green J of Jatka"
cell_has 21 68 "$white" && fail "Aloita alusta shown before any round started"
cell_has 25 81 "$green" && fail "Bounce already green"
key b
sleep 0.4; shot
cell_has 25 81 "$green" || fail "Bounce not green after b"
cell_has 25 76 "$green" && fail "Wrap still green after b"
key s plus plus            # edge rule Stop, fastest speed
sleep 0.4; shot
cell_has 25 88 "$green" || fail "Stop not green after s"

step "back to the choice, then to the set-up of two players"
key j
wait_pixel 624 349 FFFFFF 5
key Escape
wait_pixel 500 285 "$magenta" 5
key v
wait_pixel 500 285 000000 5
key 2
sleep 0.3
key 1
type_name Ann
wait_pixel 488 358 "$green" 5
key Return
type_name Bob
wait_pixel 488 358 A800A8 5
key Right Return

step "a two-player round to its catch"
wait_pixel 300 100 "$background" 5
sleep 1
# Stop keeps the ships at the edges: player 1 flies right, player 2 up, then player 1
# up into the top right corner and player 2 right into it.
key Right; sleep 0.5
key Up; sleep 2.5
key Up; sleep 0.5
key Right
sleep 3
step "catch screen, then the results"
key x
expect_pixels 500 285 "$magenta" 100 100 000000 240 300 "$white" 1100 300 000000 || exit 1
sleep 3                    # the jingle begins after its two seconds of rest

step "menu after the game: no Jatka; Lopeta and the end prompt"
key space
wait_pixel 503 320 000000 5
sleep 0.4; shot
cell_has 20 68 "$green" && fail "Jatka shown after the game"
cell_has 21 68 "$green" || fail "no Aloita alusta after the game"
sleep 4                    # let the jingle finish
key l
sleep 0.5; shot
cell_has 45 1 "$green" || fail "no end prompt in green on row 45"
key space
wait_exit 5
[ "$exit_code" = 0 ] || fail "exit code after the end prompt: $exit_code"

"$tool" wav "$work/out.wav" >"$work/wav.txt" || fail "wave file unreadable"
cat "$work/wav.txt"
# The jingle ends on a long C (523 Hz, 1.75 s).
awk '/^sound/ { split($3, l, "="); split($4, f, "=");
                if (l[2] > 1.5 && f[2] > 510 && f[2] < 536) found = 1 }
     END { exit found ? 0 : 1 }' "$work/wav.txt" || fail "no long C of the game-over jingle"

# =====================================================================================
step "a missing title picture: the error screen, one line on standard error, exit code 3"
use_program_without title.png
start_program || exit 1
for _ in $(seq 100); do grep -q '^Error 258' "$work/stderr" && break; sleep 0.05; done
grep -qx "Error 258 (Invalid handle): a picture that failed to load was used: $(dirname "$program")/title.png (missing)" \
  "$work/stderr" || fail "standard error: $(cat "$work/stderr")"
finish_error_screen FFFFFF

# =====================================================================================
step "a first ship sheet that links to nothing: no ship, the error screen naming it, exit code 3"
program=$complete_program
use_program_without alukset/a1.png
ln -s a0.png "$(dirname "$program")/alukset/a1.png"
start_program || exit 1
expect_pixels 340 160 "$(picture_pixel title.png 100 100)" || exit 1
key x
wait_pixel 340 160 000000 5
key 2
sleep 0.3
key 1
type_name Ann
wait_pixel 638 358 "$green" 5              # the box at slot 1 of an empty row
key Return
type_name Bob
wait_pixel 638 358 A800A8 5
key Return
for _ in $(seq 100); do grep -q '^Error' "$work/stderr" && break; sleep 0.05; done
grep -qx "Error 5 (Illegal function call): a picture that was not found was drawn: $(dirname "$program")/alukset/a1.png (missing)" \
  "$work/stderr" || fail "standard error: $(cat "$work/stderr")"
finish_error_screen A800A8                   # in player 2's colour, as last set

[ "$failures" = 0 ] && echo "PASS" || { echo "$failures failure(s)"; exit 1; }
