# Shared by the end-to-end scripts; source it after setting `program` (the executable
# to test) and `tool` (the e2e_tool helper). It starts a private Xvfb of 1280 x 720 (a
# full-screen frame maps 1:1 onto screenshots; set `screen_size`, e.g. 1600x1000, first
# for another), points OpenAL Soft at a config in a temporary folder, and offers:
# start_program, focus, wait_exit, key, shot, pixel, shows_text, wait_text, codes,
# picture_pixel, use_program_without, wait_pixel, expect_pixels, write_audio_config,
# start_window_manager, client_area, cpu_ticks, fail, step. `failures` counts failures.

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
wm_pid=""
failures=0

cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
step() { echo "--- $*"; }
# Keys to the focused window, as a player presses them one after another.
key() { xdotool key --delay 60 "$@"; }

# ---- Display: Xvfb picks a free display number itself.
screen_size=${screen_size:-1280x720}
screen_width=${screen_size%x*}
Xvfb -displayfd 3 -screen 0 "${screen_size}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
if [ ! -s "$work/display" ]; then
  echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1
fi
export DISPLAY=":$(head -n1 "$work/display")"

# ---- Sound: OpenAL Soft writes the mixed output to a file.
write_audio_config() {  # $1 = driver
  cat >"$work/alsoft.conf" <<EOF
[general]
drivers = $1
sample-type = int16
[wave]
file = $work/out.wav
EOF
}
export ALSOFT_CONF="$work/alsoft.conf"

# ---- A window manager
# start_window_manager NAME: starts it on the display (it ends with the test) and waits
# until it names its supporting window on the root window.
start_window_manager() {
  "$1" >"$work/$1.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.05
  done
  echo "$1 did not start"; cat "$work/$1.log"; return 1
}
# client_area: the window's client area as x y width height on the screen.
client_area() {
  xwininfo -id "$window" 2>/dev/null |
    awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
         /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
}

# ---- The program
start_program() {
  rm -f "$work/out.wav"
  "$program" >"$work/stdout" 2>"$work/stderr" &
  app_pid=$!
  window=""
  # The window exists before it is mapped, and focusing an unmapped window fails (keys
  # would then go to the root window): wait until it is visible and really has the focus.
  # The deadline is in seconds, not in rounds, and generous: under ThreadSanitizer on a
  # busy machine the window took over 10 s to come.
  local start=$SECONDS
  while [ $((SECONDS - start)) -lt 30 ]; do
    window=$(xdotool search --onlyvisible --name '^Untitled$' 2>/dev/null | head -n1)
    [ -n "$window" ] && break
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.05
  done
  if [ -z "$window" ]; then
    if kill -0 "$app_pid" 2>/dev/null; then
      fail "no window named Untitled"
    else
      wait "$app_pid"
      fail "the program ended (exit code $?) before its window came: $(tail -n3 "$work/stderr" | tr '\n' ' ')"
      app_pid=""
    fi
    return 1
  fi
  focus "$window"
}

# focus WINDOW: gives the window the focus and waits until it has it. xdotool's own --sync
# waits without end for a focus that never comes (a window being remapped, say): each try
# is bounded, and the whole wait too.
focus() {
  local start=$SECONDS
  while [ $((SECONDS - start)) -lt 20 ]; do
    timeout 2 xdotool windowfocus --sync "$1" 2>/dev/null
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
    sleep 0.05
  done
  fail "the window $1 never took the focus"; return 1
}

# Waits up to $1 seconds for the program to end; sets exit_code (or "hung").
wait_exit() {
  local limit=$1
  exit_code="hung"
  for _ in $(seq $((limit * 20))); do
    if ! kill -0 "$app_pid" 2>/dev/null; then
      wait "$app_pid"
      exit_code=$?
      app_pid=""
      return
    fi
    sleep 0.05
  done
  kill -9 "$app_pid" 2>/dev/null
  wait "$app_pid" 2>/dev/null
  app_pid=""
}

shot() { import -window root -depth 8 "rgb:$work/shot.rgb" 2>/dev/null; }
pixel() { "$tool" pixel "$work/shot.rgb" "$screen_width" "$1" "$2"; }
# shows_text X Y RRGGBB CODE...: the last screenshot shows the font's glyphs of the byte
# codes in that colour in the cells from X, Y on (screen pixels of the cells' top left).
shows_text() { "$tool" text "$work/shot.rgb" "$screen_width" "$@"; }

# wait_text SECONDS X Y RRGGBB CODE...: polls screenshots until shows_text holds.
wait_text() {
  local limit=$1 start=$SECONDS
  shift
  while :; do
    shot && shows_text "$@" >"$work/text.txt" && return 0
    if [ $((SECONDS - start)) -ge "$limit" ]; then
      fail "glyphs $* not shown: $(head -n3 "$work/text.txt" | tr '\n' ' ')"
      return 1
    fi
  done
}
# codes TEXT: the byte codes of an ASCII text, for shows_text.
codes() { printf '%s' "$1" | od -An -tu1; }
# The colour of a pixel of one of the program's pictures, as RRGGBB.
# use_program_without FILE: from now on the program runs from a copy of its folder that
# lacks FILE (a picture, say), so that its load fails.
use_program_without() {
  local copy="$work/without-${1//\//-}"
  cp -r "$(dirname "$program")" "$copy" && rm "$copy/$1" && program="$copy/$(basename "$program")"
}
picture_pixel() { convert "$(dirname "$program")/$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6; }

# wait_pixel X Y RRGGBB [seconds]: polls screenshots until the pixel has that colour.
wait_pixel() {
  local x=$1 y=$2 want=$3 limit=${4:-10} got="" start=$SECONDS
  while :; do
    shot && got=$(pixel "$x" "$y")
    [ "$got" = "$want" ] && return 0
    if [ -n "$app_pid" ] && ! kill -0 "$app_pid" 2>/dev/null; then
      fail "the program ended while waiting for pixel $x,$y to be $want"
      exit 1
    fi
    if [ $((SECONDS - start)) -ge "$limit" ]; then
      fail "pixel $x,$y is $got, expected $want"
      return 1
    fi
  done
}
# expect_pixels X Y RRGGBB ...: the pixels of one screenshot (taken after the first matches).
expect_pixels() {
  wait_pixel "$1" "$2" "$3" || return 1
  shift 3
  while [ $# -ge 3 ]; do
    local got
    got=$(pixel "$1" "$2")
    [ "$got" = "$3" ] || fail "pixel $1,$2 is $got, expected $3"
    shift 3
  done
}
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
