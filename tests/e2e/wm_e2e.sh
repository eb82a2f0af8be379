#!/usr/bin/env bash
# End-to-end test of the game's window under a real window manager (openbox, or metacity)
# on a 1280 x 720 display: full screen at the start; the window manager takes full screen
# away (windowed mode, the largest size with the screen's aspect that fits below the title
# bar, wholly on the screen) and gives it back (the stretched mode); then a whole Alt+Enter
# cycle, checking after each press the window's state, geometry and picture; then rounds
# of the window manager's remove and a whole cycle, each press stepping the cycle once
# (metacity made a window that covered the screen full screen again by itself). The
# picture is the still set-up screen, compared with a full-screen screenshot of it. A
# second run on a 1600 x 1000 display (the script calling itself with that screenshot)
# checks that windowed mode there shows the screen pixel for pixel at 1280 x 720.
# Nothing may reach standard error.
# Usage: wm_e2e.sh PROGRAM E2E_TOOL [WINDOW_MANAGER [FULL_SCREEN_SHOT.rgb]]
set -uo pipefail

program=$1
tool=$2
manager=${3:-openbox}
reference=${4:-}
[ -n "$reference" ] && screen_size=1600x1000 || screen_size=1280x720
source "$(dirname "$0")/e2e_lib.sh"
screen_height=${screen_size#*x}
readonly game_width=1280 game_height=720

# metacity runs headless as it is, without a session manager or D-Bus.
start_window_manager "$manager" || exit 1

# The window's full-screen state (full or windowed) and the window manager's frame round
# it (left right top bottom); client_area (e2e_lib) gives its client area.
state() {
  xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN && echo full ||
    echo windowed
}
extents() {
  xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ',' | grep . ||
    echo 0 0 0 0
}

# full_screen_geometry: why the window does not cover the screen, or nothing.
full_screen_geometry() {
  [ "$(state)" = full ] || { echo "state $(state)"; return; }
  [ "$(client_area)" = "0 0 $screen_width $screen_height" ] || echo "client area $(client_area)"
}
# The work area of the first desktop (x y width height): the screen less the panels.
work_area() { xprop -root _NET_WORKAREA | sed -n 's/.*= *//p' | tr -d ',' | cut -d' ' -f1-4; }
# windowed_geometry: why the window is not windowed mode's size and place, or nothing: not
# full screen; the frame wholly in the work area; the game's aspect kept (to the pixel);
# and the largest such size that fits (1:1 where the game fits).
windowed_geometry() {
  [ "$(state)" = windowed ] || { echo "state $(state)"; return; }
  read -r x y w h <<<"$(client_area)"
  read -r left right top bottom <<<"$(extents)"
  read -r area_x area_y area_w area_h <<<"$(work_area)"
  local room_w=$((area_w - left - right)) room_h=$((area_h - top - bottom))
  if [ $((x - left)) -lt "$area_x" ] || [ $((y - top)) -lt "$area_y" ] ||
     [ $((x + w + right)) -gt $((area_x + area_w)) ] ||
     [ $((y + h + bottom)) -gt $((area_y + area_h)) ]; then
    echo "client area $x $y $w $h with frame $left $right $top $bottom is outside the" \
         "work area $area_x $area_y $area_w $area_h"
  elif [ "$room_w" -ge $game_width ] && [ "$room_h" -ge $game_height ]; then
    [ "$w $h" = "$game_width $game_height" ] || echo "client area ${w}x$h, not 1:1"
  else
    # The exact aspect of the largest fit lies between the width's and the height's floor.
    local diff=$((w * game_height - h * game_width))
    [ "${diff#-}" -lt $game_width ] || echo "client area ${w}x$h does not keep the aspect"
    [ "$w" -eq "$room_w" ] || [ "$h" -eq "$room_h" ] ||
      echo "client area ${w}x$h is not the largest in the room ${room_w}x$room_h"
  fi
}
# wait_for WHAT CHECK: polls the check until it prints nothing.
wait_for() {
  local why=""
  for _ in $(seq 100); do
    why=$($2)
    [ -z "$why" ] && return 0
    sleep 0.1
  done
  fail "$1: $why"
  return 1
}
# shows_reference X Y W H: the screenshot shows the still set-up screen scaled into that
# rectangle (pixel for pixel at the game's size). Polls: the window may still be redrawing.
shows_reference() {
  for _ in $(seq 20); do
    shot && "$tool" scaled "$work/shot.rgb" "$screen_width" "$@" "$reference" \
      $game_width $game_height >"$work/scaled.txt" 2>&1 && return 0
    sleep 0.1
  done
  fail "the set-up screen is not shown in $*: $(head -n3 "$work/scaled.txt" | tr '\n' ' ')"
  return 1
}
# shows_windowed: the client area shows the whole set-up screen, and the window is still
# windowed after that screenshot (a window manager may put full screen back by itself).
shows_windowed() {
  shows_reference $(client_area)
  local why
  why=$(windowed_geometry)
  [ -z "$why" ] || fail "windowed mode did not last: $why"
}
# no_errors: the program wrote nothing to standard error.
no_errors() {
  [ -s "$work/stderr" ] && fail "standard error: $(head -n3 "$work/stderr" | tr '\n' ' ')"
}

title_pixel=$(picture_pixel title.png 100 100)
write_audio_config null

if [ -n "$reference" ]; then
  # ===================================================================================
  step "windowed mode on a 1600 x 1000 display shows the game 1:1"
  start_program || exit 1
  wait_for "full screen at the start" full_screen_geometry || exit 1
  wait_pixel 425 223 "$title_pixel" || exit 1   # stretched: the screen image's 340, 160
  key space
  key alt+Return alt+Return alt+Return alt+Return
  wait_for "windowed mode" windowed_geometry
  shows_windowed
  "$tool" close "$window"
  wait_exit 2
  no_errors
  [ "$failures" -eq 0 ] && echo "PASS" || { echo "$failures failure(s)"; exit 1; }
  exit 0
fi

# =====================================================================================
step "full screen at the start"
start_program || exit 1
wait_for "full screen at the start" full_screen_geometry || exit 1
wait_pixel 340 160 "$title_pixel" || exit 1
key space
wait_pixel 340 160 000000 5 || exit 1
# The set-up screen stands still: two screenshots alike make the reference.
reference="$work/set-up.rgb"
for _ in $(seq 50); do
  shot && cmp -s "$work/shot.rgb" "$reference" 2>/dev/null && break
  cp "$work/shot.rgb" "$reference"
done
cmp -s "$work/shot.rgb" "$reference" || fail "the set-up screen does not stand still"

# =====================================================================================
step "the window manager takes full screen away and gives it back"
wmctrl -i -r "$window" -b remove,fullscreen
wait_for "windowed after the window manager's remove" windowed_geometry
shows_windowed
echo "windowed: client area $(client_area), frame $(extents)"
wmctrl -i -r "$window" -b add,fullscreen
wait_for "full screen after the window manager's add" full_screen_geometry
shows_reference 0 0 "$screen_width" "$screen_height"

# Moved partly off the screen while windowed, the window comes back from full screen
# wholly inside the work area. metacity keeps a window that fits on the screen wholly on
# it, so there the move cannot be made.
if [ "$manager" != metacity ]; then
  step "back from full screen inside the work area"
  wmctrl -i -r "$window" -b remove,fullscreen
  wait_for "windowed after the window manager's remove" windowed_geometry
  timeout 10 xdotool windowmove --sync "$window" 300 200
  moved() { read -r x y _ <<<"$(client_area)"; [ "$x" -ge 250 ] && [ "$y" -ge 150 ] || echo "at $x $y"; }
  wait_for "the window moved by hand" moved
  wmctrl -i -r "$window" -b add,fullscreen
  wait_for "full screen after the window manager's add" full_screen_geometry
  wmctrl -i -r "$window" -b remove,fullscreen
  wait_for "windowed inside the work area" windowed_geometry
  shows_windowed
  wmctrl -i -r "$window" -b add,fullscreen
  wait_for "full screen after the window manager's add" full_screen_geometry
fi

# =====================================================================================
# From the stretched mode: smoothed, square pixels, square smoothed (all full screen and
# 1:1 on this display), windowed, and stretched again.
# press_for MODE [picture]: one Alt+Enter, then the window in that mode's state and place;
# the picture is checked in windowed mode, and with `picture` in full screen too.
press_for() {
  focus "$window"
  key alt+Return
  if [ "$1" = windowed ]; then
    wait_for "$1" windowed_geometry
    shows_windowed
  else
    wait_for "$1" full_screen_geometry
    [ "${2:-}" = picture ] && shows_reference 0 0 "$screen_width" "$screen_height"
  fi
}
step "the Alt+Enter cycle"
for mode in stretched-smooth square-pixels square-smooth windowed stretched; do
  press_for "$mode" picture
done

# The window manager's change is followed: the next Alt+Enter goes on from windowed mode,
# and each press steps the cycle once, whatever the window manager sends back. metacity
# once put full screen back by itself after a press for windowed mode (when the window
# asked to cover the screen), so it plays more rounds.
rounds=1
[ "$manager" = metacity ] && rounds=3
for round in $(seq $rounds); do
  step "round $round: Alt+Enter after the window manager took full screen away"
  wmctrl -i -r "$window" -b remove,fullscreen
  wait_for "windowed after the window manager's remove" windowed_geometry
  shows_windowed
  for mode in stretched stretched-smooth square-pixels square-smooth windowed; do
    press_for "$mode"
  done
  press_for "stretched after Alt+Enter" picture
done
"$tool" close "$window"
wait_exit 2
[ "$exit_code" = 0 ] || fail "exit code after closing the window: $exit_code"
no_errors

# =====================================================================================
bash "$0" "$program" "$tool" "$manager" "$reference" || failures=$((failures + 1))

[ "$failures" -eq 0 ] && echo "PASS" || { echo "$failures failure(s)"; exit 1; }
