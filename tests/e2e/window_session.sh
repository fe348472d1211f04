#!/usr/bin/env bash
# A session in the real full-screen window on a virtual X server, as a person would have it:
# xdotool clicks and types, ImageMagick's import looks at the X display. The 1024×768 screen
# shows the 800×600 canvas scaled by 1.28, so every click also proves the pointer mapping.
# The session is recorded with --record and replayed headless, which must end in the same state.
# Usage: window_session.sh path/to/bevel-demo output-folder
set -uo pipefail

demo=${1:?usage: window_session.sh path/to/bevel-demo output-folder}
out=${2:?usage: window_session.sh path/to/bevel-demo output-folder}
readonly skip=77 # the test's SKIP_RETURN_CODE
readonly screen=1024x768

for tool in Xvfb xdotool xdpyinfo import convert; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/install-deps installs it)"
    exit $skip
  fi
done

rm -rf "$out"
mkdir -p "$out"
xvfb_pid=
demo_pid=
cleanup() {
  [[ -n $demo_pid ]] && kill "$demo_pid" 2>/dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

fail() {
  echo "FAIL: $*"
  for log in "$out"/*.log; do
    [[ -s $log ]] && { echo "--- $(basename "$log"):"; cat "$log"; }
  done
  exit 1
}

# Polls `$@` every 0.1 s for at most $1 seconds; true as soon as it succeeds.
wait_for() {
  local seconds=$1
  shift
  local i
  for ((i = 0; i < seconds * 10; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# "r,g,b" of pixel ($2, $3) of image $1.
pixel() {
  local p="p{$2,$3}"
  convert "$1" -format "%[fx:round(255*$p.r)],%[fx:round(255*$p.g)],%[fx:round(255*$p.b)]" info:
}

# The screen pixel at the centre of canvas pixel ($1, $2): scaled by 1.28.
screen_x() { echo $((($1 * 128 + 64) / 100)); }
screen_y() { echo $((($1 * 128 + 64) / 100)); }

# "r,g,b" of canvas pixel ($1, $2) in the last capture of the display.
display_pixel() { pixel "$out/display.png" "$(screen_x "$1")" "$(screen_y "$2")"; }

# True when canvas pixel ($1, $2) shows colour $3 on the X display now; keeps the capture.
display_shows() {
  import -window root "$out/display.png" 2>/dev/null || return 1
  [[ $(display_pixel "$1" "$2") == "$3" ]]
}

# Clicks canvas pixel ($1, $2) on the display.
click() {
  xdotool mousemove "$(screen_x "$1")" "$(screen_y "$2")" click 1
  sleep 0.2 # at 60 frames a second, a later click falls into a later frame
}

# Expects canvas pixel ($1, $2) to show colour $3 within 5 s; $4 says what it is, and the
# capture is kept as $5.png.
expect_display() {
  wait_for 5 display_shows "$1" "$2" "$3" ||
    fail "$4: canvas pixel ($1, $2) is $(display_pixel "$1" "$2"), not $3"
  cp "$out/display.png" "$out/$5.png"
}

# Every process runs under `timeout`, so nothing outlives the test even if it is killed hard.
# Xvfb picks a free display number itself and writes it to fd 3 once it listens.
timeout 100 Xvfb -displayfd 3 -screen 0 ${screen}x24 -nolisten tcp \
  3>"$out/display" 2>"$out/xvfb.log" &
xvfb_pid=$!
wait_for 10 test -s "$out/display" || fail "Xvfb did not start"
DISPLAY=:$(<"$out/display")
export DISPLAY
export SDL_VIDEODRIVER=x11
unset WAYLAND_DISPLAY
wait_for 10 xdpyinfo >/dev/null 2>&1 || fail "Xvfb on $DISPLAY accepts no connections"

(cd "$out" && exec timeout 80 "$demo" --record session.script) >"$out/demo.log" 2>&1 &
demo_pid=$!

window=$(timeout 10 xdotool search --sync --onlyvisible --name '^bevel$' 2>/dev/null | head -n 1)
[[ -n $window ]] || fail "no bevel window appeared within 10 s"
geometry=$(xdotool getwindowgeometry "$window" | awk '/Geometry:/ {print $2}')
[[ $geometry == "$screen" ]] || fail "the full-screen window is $geometry, not $screen"

readonly black=0,0,0 green=0,255,0 mark=255,100,100 face=200,200,200
expect_display 20 365 $face "the first frame: the Test Alerts button" first-frame

for _ in 1 2 3 4 5; do click 84 84; done # the left half of "Int:": 10 more each time
click 404 4                              # "Check 1"
click 100 4                              # "Text entry 1", then typing into it
xdotool type --delay 100 '!'
expect_display 405 349 $green "the green bar, 50 high" spinner
expect_display 405 350 $black "above the green bar" spinner
expect_display 403 3 $mark "the mark of Check 1" spinner

xdotool key F1 # the Test Dialog menu opens at the pointer, (100, 4)
expect_display 112 27 $face "the menu's first button" menu
click 160 26         # "Test Dialog"
click 230 180        # its number, 50 + 10
click 300 435        # OK
expect_display 405 359 $green "the green bar, 60 high" dialog
expect_display 405 360 $black "above the green bar" dialog

xdotool key Escape
demo_ended() { ! kill -0 "$demo_pid" 2>/dev/null; }
wait_for 5 demo_ended || fail "bevel-demo still runs 5 s after Escape"
wait "$demo_pid"
status=$?
demo_pid=
((status == 0)) || fail "bevel-demo exited with code $status"

# The recording, replayed headless with a screenshot one frame before its final Escape.
recording="$out/session.script"
[[ $(tail -n 1 "$recording") == "key escape" ]] || fail "the recording does not end in Escape"
sed -e '$i screenshot replay.png' -e '$i wait' "$recording" >"$out/replay.script"
(cd "$out" && timeout 60 "$demo" --headless --script replay.script) >"$out/replay.log" 2>&1 ||
  fail "the headless replay failed"
for check in "405 359 $green" "405 360 $black" "403 3 $mark"; do
  read -r x y want <<<"$check"
  got=$(pixel "$out/replay.png" "$x" "$y")
  [[ $got == "$want" ]] || fail "the replay's pixel ($x, $y) is $got, not $want"
done
echo "PASS: a scaled full-screen session of clicks and keys, ended by Escape, replayed headless"
