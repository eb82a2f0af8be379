#!/usr/bin/env bash
# End-to-end test of windowed mode under openbox on a 1920 x 1080 display when another
# client has set the root window's desktop properties to hostile values: a current desktop
# of 4294967295 (Xlib hands it over as -1), the same with an empty work area, and current
# desktop 2 with a work area listed for desktop 0 only. Each time the Alt+Enter cycle ends
# in windowed mode with the screen standing in for the unknown work area: the game's own
# size, frame and all on the screen. Meant for the AddressSanitizer build: a report ends
# the program, and anything on its standard error fails the test.
# Usage: wm_properties_e2e.sh PROGRAM E2E_TOOL
set -uo pipefail

program=$1
tool=$2
screen_size=1920x1080
source "$(dirname "$0")/e2e_lib.sh"
# LeakSanitizer finds blocks of Mesa's driver at exit, after the driver has been unloaded
# (its frames cannot even be named); the unit tests check the game's own code for leaks.
export ASAN_OPTIONS="detect_leaks=0:${ASAN_OPTIONS:-}"

start_window_manager openbox || exit 1

# why_not CHECK: polls the check for up to 10 s until it prints nothing; fails with what it
# printed last, or at once with the program's standard error when the program has ended.
why_not() {
  local why=""
  for _ in $(seq 100); do
    if ! kill -0 "$app_pid" 2>/dev/null; then
      fail "the program ended: $(head -n 20 "$work/stderr")"
      exit 1
    fi
    why=$($1)
    [ -z "$why" ] && return 0
    sleep 0.1
  done
  fail "$why"
  return 1
}
is_full_screen() {
  xprop -id "$window" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_FULLSCREEN
}
full_screen() { is_full_screen || echo "not full screen"; }
# Windowed at the game's size (1280 x 720 fits the screen less the frame), frame and all
# on the screen.
windowed() {
  is_full_screen && echo "full screen"
  local x y w h left right top bottom
  read -r x y w h <<<"$(client_area)"
  read -r left right top bottom <<<"$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null |
    sed -n 's/.*= *//p' | tr -d ',')"
  [ "$w $h" = "1280 720" ] || echo "client area ${w}x$h at $x,$y"
  [ -n "$bottom" ] && [ $((x - left)) -ge 0 ] && [ $((y - top)) -ge 0 ] &&
    [ $((x + w + right)) -le 1920 ] && [ $((y + h + bottom)) -le 1080 ] ||
    echo "client area ${w}x$h at $x,$y with frame '$left $right $top $bottom' is off the screen"
}
# The root properties as this test set them: openbox rewrites them only on its own changes.
props() {
  xprop -root _NET_CURRENT_DESKTOP _NET_WORKAREA | sed 's/.*= //' | tr -d ' ' | paste -sd' '
}

write_audio_config null
start_program || exit 1
why_not full_screen || exit 1
for hostile in "4294967295 0,0,1920,1080,0,0,1920,1080,0,0,1920,1080,0,0,1920,1080" \
               "4294967295 0,0,0,0" "2 0,0,1000,600"; do
  read -r desktop areas <<<"$hostile"
  step "current desktop $desktop, work areas $areas"
  xprop -root -f _NET_CURRENT_DESKTOP 32c -set _NET_CURRENT_DESKTOP "$desktop"
  xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "$areas"
  # From the stretched mode: smoothed, square pixels, square smoothed, then windowed.
  focus "$window"
  key alt+Return alt+Return alt+Return
  [ "$(props)" = "$hostile" ] || fail "the root properties are $(props) before windowed mode"
  key alt+Return
  why_not windowed
  echo "windowed: $(xwininfo -id "$window" | grep -E 'Absolute|Width|Height' | tr -s ' \n' ' ')"
  [ "$(props)" = "$hostile" ] || fail "the root properties are $(props) in windowed mode"
  # Another size by hand, which openbox restores when full screen ends: only the game's own
  # sizing gives the next windowed mode its size.
  timeout 10 xdotool windowsize --sync "$window" 640 360
  focus "$window"
  key alt+Return
  why_not full_screen
done

"$tool" close "$window"
wait_exit 10
[ "$exit_code" = 0 ] || fail "exit code after closing the window: $exit_code"
[ -s "$work/stderr" ] && fail "standard error: $(head -n 20 "$work/stderr")"
[ "$failures" -eq 0 ] && echo "PASS" || { echo "$failures failure(s)"; exit 1; }
