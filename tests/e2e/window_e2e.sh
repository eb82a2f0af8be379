#!/usr/bin/env bash
# End-to-end test of the game's window on a 1600 x 1000 display, larger than the game's
# screen: windowed mode (the fourth Alt+Enter) shows the 1280 x 720 screen pixel for
# pixel, and a window destroyed by another X client (xdotool windowclose, windowkill)
# ends the program within 2 s as closing the window does, with no more than a line on
# standard error.
# Usage: window_e2e.sh PROGRAM E2E_TOOL
set -uo pipefail

program=$1
tool=$2
screen_size=1600x1000
source "$(dirname "$0")/e2e_lib.sh"

geometry() { xdotool getwindowgeometry --shell "$window" | grep -E '^(X|Y|WIDTH|HEIGHT)=' | tr '\n' ' '; }
# wait_geometry "X=.. Y=.. WIDTH=.. HEIGHT=.. ": polls the window's place and size.
wait_geometry() {
  for _ in $(seq 100); do
    [ "$(geometry)" = "$1" ] && return 0
    sleep 0.05
  done
  fail "window geometry $(geometry), expected $1"
}
# Full screen stretches 1280 x 720 over 1600 x 1000: this screen pixel shows the screen
# image's pixel 340, 160.
readonly stretched_x=425 stretched_y=223
title_pixel=$(picture_pixel title.png 100 100)
write_audio_config null

# =====================================================================================
step "windowed mode shows the game 1:1"
start_program || exit 1
wait_pixel $stretched_x $stretched_y "$title_pixel" || exit 1
wait_geometry "X=0 Y=0 WIDTH=1600 HEIGHT=1000 "
key alt+Return alt+Return alt+Return alt+Return
wait_geometry "X=0 Y=0 WIDTH=1280 HEIGHT=720 "
# The title picture at 240, 60, its pixels unscaled; nothing of the game beyond 1280 x 720.
expect_pixels 340 160 "$title_pixel" \
              240 60 "$(picture_pixel title.png 0 0)" \
              1039 659 "$(picture_pixel title.png 799 599)" \
              640 360 "$(picture_pixel title.png 400 300)" \
              641 361 "$(picture_pixel title.png 401 301)" \
              1300 100 000000  100 800 000000 || exit 1
# The version "1.0" in its cells (row 39, column 122), glyph for glyph.
shows_text 968 608 FCFCFC $(codes "1.0") || fail "the version text is not shown 1:1"
focus "$window"
key alt+Return
wait_geometry "X=0 Y=0 WIDTH=1600 HEIGHT=1000 "
wait_pixel $stretched_x $stretched_y "$title_pixel" || exit 1
"$tool" close "$window"
wait_exit 2
closed_with=$exit_code
[ "$closed_with" = 0 ] || fail "exit code after closing the window: $closed_with"

# =====================================================================================
# destroy HOW SCREEN: the window destroyed by xdotool (windowclose or windowkill) on the
# set-up screen (nothing changes on screen) or during the scrolling credits.
destroy() {
  step "xdotool $1 on the $2"
  start_program || return 1
  wait_pixel $stretched_x $stretched_y "$title_pixel" || return 1
  if [ "$2" = set-up ]; then
    key space
    wait_pixel $stretched_x $stretched_y 000000 5 || return 1
  else
    key shift                # the credits begin to scroll
    sleep 0.3
  fi
  xdotool "$1" "$window"
  wait_exit 2
  echo "exit code $exit_code"
  [ "$exit_code" = "$closed_with" ] ||
    fail "xdotool $1 on the $2: exit code $exit_code, closing the window gives $closed_with"
  # At most the one line that says why (the lost connection, or the X error a request on
  # the window met before its DestroyNotify came in); nothing from what closes the dead
  # connection.
  local why="The connection to the X server was lost|X error: .*; the game window is gone"
  if grep -Evx "$why" "$work/stderr" | grep -q . || [ "$(wc -l <"$work/stderr")" -gt 1 ]; then
    fail "xdotool $1 on the $2: standard error: $(tr '\n' '|' <"$work/stderr")"
  fi
  return 0
}
destroy windowclose set-up
destroy windowclose credits
destroy windowkill set-up
destroy windowkill credits

[ "$failures" -eq 0 ] && echo "PASS" || { echo "$failures failure(s)"; exit 1; }
