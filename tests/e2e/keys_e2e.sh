#!/usr/bin/env bash
# End-to-end test of the keys the program handles itself and of the letters above ASCII:
# Pause on the scrolling credits and during play (the game stands still, the next key
# only ends the pause), a name typed with ä and ö shown with the font's glyphs 132 and
# 148, and Ctrl+Break on the title and on the error screen (the same end as Alt+F4).
# Usage: keys_e2e.sh PROGRAM E2E_TOOL
set -uo pipefail

program=$1
tool=$2
source "$(dirname "$0")/e2e_lib.sh"

key() { xdotool key --delay 60 "$@"; }
same_shots() { cmp -s "$work/before.rgb" "$work/shot.rgb"; }
keep_shot() { cp "$work/shot.rgb" "$work/before.rgb"; }

green=00A800
title_pixel=$(picture_pixel title.png 100 100)
write_audio_config null

# =====================================================================================
step "Pause on the scrolling credits"
start_program || exit 1
wait_pixel 340 160 "$title_pixel" || exit 1
key shift                  # ends the still title: the credits begin to scroll
sleep 0.5; shot; keep_shot
sleep 0.3; shot
same_shots && fail "the credits do not scroll"
key Pause
sleep 0.3; shot; keep_shot
sleep 1.5; shot
same_shots || fail "the credits moved during the pause"

step "the key after Pause only ends the pause"
key space
sleep 0.5; shot
[ "$(pixel 340 160)" = "$title_pixel" ] || fail "the key that ended the pause left the title"
keep_shot
sleep 0.3; shot
same_shots && fail "the credits did not scroll on after the pause"
key space
wait_pixel 340 160 000000 5          # the set-up's first question

step "a name typed with ä and ö"
key 2
sleep 0.3
key Return                 # five rounds
sleep 0.5
key adiaeresis odiaeresis Return
# "äö, valitse itsellesi alus." in player 1's colour, centred on row 21 from column 66.
wait_text 5 520 320 "$green" 132 148 $(codes ", valitse") || exit 1
key Return                 # the first ship
sleep 0.5
xdotool type --delay 80 Bo
key Return
sleep 0.5
key Right Return

step "Pause during play"
expect_pixels 337 157 "$green" || exit 1    # the turn frame round player 1's ship
sleep 0.5                  # keys within a quarter second of the round's start are dropped
key Right                  # player 1 flies right
sleep 0.5
key Pause
sleep 0.3; shot; keep_shot
sleep 1.0; shot
same_shots || fail "the ships moved during the pause"
key Escape                 # ends the pause; the game never sees it (it would open the menu)
sleep 0.5; shot
same_shots && fail "the ships stand still after the pause"
[ "$(pixel 500 285)" = FC54FC ] && fail "the key that ended the pause opened the menu"

step "Ctrl+Break during play"
key ctrl+Pause
wait_exit 2
[ "$exit_code" = 0 ] || fail "exit code after Ctrl+Break during play: $exit_code"

# =====================================================================================
# stop_on SCREEN KEYS: the program's exit code when KEYS are pressed on that screen
# (the title, or the error screen of a program folder without title.png).
stop_on() {
  stopped_with=none
  start_program || return 1
  if [ "$1" = title ]; then
    wait_pixel 340 160 "$title_pixel" || return 1
  else
    wait_text 5 0 0 FFFFFF $(codes "Ohjelmassa on virhe.") || return 1
  fi
  key "$2"
  wait_exit 2
  echo "$1, $2: exit code $exit_code"
  [ "$exit_code" = hung ] && fail "$2 on the $1 screen: still running after 2 s"
  stopped_with=$exit_code
}

step "Ctrl+Break on the title, as Alt+F4"
stop_on title alt+F4; alt_f4=$stopped_with
stop_on title ctrl+Pause
[ "$stopped_with" = "$alt_f4" ] || fail "Ctrl+Break on the title: $stopped_with, Alt+F4: $alt_f4"
[ "$stopped_with" = 0 ] || fail "exit code after Ctrl+Break on the title: $stopped_with"

step "Ctrl+Break on the error screen, as Alt+F4"
use_program_without title.png
stop_on error alt+F4; alt_f4=$stopped_with
stop_on error ctrl+Pause
[ "$stopped_with" = "$alt_f4" ] || fail "Ctrl+Break on the error screen: $stopped_with, Alt+F4: $alt_f4"

[ "$failures" -eq 0 ] && echo "PASS" || { echo "$failures failure(s)"; exit 1; }
