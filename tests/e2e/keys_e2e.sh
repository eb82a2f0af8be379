#!/usr/bin/env bash
# End-to-end test of the keys the program handles itself and of the letters above ASCII:
# Pause on the scrolling credits and during play (the game stands still, the next key
# only ends the pause; a key and Pause pressed at once act in that order), a name typed
# with ä and ö shown with the font's glyphs 132 and 148, Ctrl+Break on the title and on
# the error screen (the same end as Alt+F4), and on the error screen keys without a code
# (ø, Caps Lock) and keys pressed during a pause.
# Usage: keys_e2e.sh PROGRAM E2E_TOOL
set -uo pipefail

program=$1
tool=$2
source "$(dirname "$0")/e2e_lib.sh"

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

# Both keys of a batch are waiting when the window thread next reads its keys.
batch() { "$tool" keys "$window" "$@"; }

step "Pause then a key, in one batch: the key only ends the pause"
batch Pause space
sleep 0.5; shot
[ "$(pixel 340 160)" = "$title_pixel" ] || fail "the key after Pause left the title"
keep_shot
sleep 0.3; shot
same_shots && fail "the credits did not scroll on after Pause and a key"

step "a key then Pause, in one batch: the game pauses and keeps the key"
batch space Pause
sleep 0.3; shot; keep_shot
sleep 1.5; shot
same_shots || fail "the credits moved: the key ended the pause that came after it"
key x                      # ends the pause; the space before the pause ends the credits
# The set-up's first question.
wait_pixel 340 160 000000 5 || { fail "the key before Pause was lost"; exit 1; }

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

# =====================================================================================
# On the error screen every key press counts, one without a code too (ø has no code-page
# 437 form; freeglut never reports Caps Lock or Menu), but a key pressed during a pause
# belongs to the pause. Row 45 then shows the end prompt, and the next press ends the
# program with the error screen's exit code.
prompt_row_y=704
on_error_screen() {
  start_program || return 1
  wait_text 5 0 0 FFFFFF $(codes "Ohjelmassa on virhe.")
}
shows_prompt() { shows_text 0 $prompt_row_y FFFFFF $(codes "Press any key") >/dev/null; }
wait_prompt() { wait_text 5 0 $prompt_row_y FFFFFF $(codes "Press any key"); }
# ends_after KEY: KEY ends the program with the error screen's exit code.
ends_after() {
  key "$1"
  wait_exit 2
  [ "$exit_code" = 3 ] || fail "$1 at the end prompt: exit code $exit_code"
}

step "ø twice on the error screen ends the program"
on_error_screen || exit 1
key oslash
wait_prompt || exit 1
ends_after oslash

step "Caps Lock, then Menu, on the error screen"
on_error_screen || exit 1
key Caps_Lock
wait_prompt || exit 1
ends_after Menu
xdotool key Caps_Lock        # off again for what follows

step "Pause, Shift, x on the error screen leave the message waiting"
on_error_screen || exit 1
key Pause shift x
sleep 0.5; shot
shows_prompt && fail "Shift or x during the pause ended the error screen's wait"
key oslash
wait_prompt || exit 1
sleep 0.3
kill -0 "$app_pid" 2>/dev/null || fail "one key after the pause ended the program"
ends_after x

step "the end prompt waits through a pause: Pause, ø, Shift, x keep it"
on_error_screen || exit 1
key space
wait_prompt || exit 1
key Pause oslash shift x
sleep 1
kill -0 "$app_pid" 2>/dev/null || fail "keys during the pause ended the program"
ends_after oslash

[ "$failures" -eq 0 ] && echo "PASS" || { echo "$failures failure(s)"; exit 1; }
