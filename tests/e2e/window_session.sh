#!/usr/bin/env bash
# A session in the real full-screen window on a virtual X server, as a person would have it:
# xdotool clicks and types, ImageMagick's import looks at the X display. The 1024×768 screen
# shows the 800×600 canvas scaled by 1.28 with nearest-neighbour sampling (--scale-mode fit), so
# that every canvas pixel has a screen pixel of its own colour to check, and every click also
# proves the pointer mapping. (The default sharp scaling softens one screen pixel at each
# canvas pixel's edge; tests/window/scaling_on_screen.sh checks it.)
# The session is recorded with --record and replayed headless, which must end in the same state.
# Usage: window_session.sh path/to/bevel-demo output-folder
set -uo pipefail

demo=${1:?usage: window_session.sh path/to/bevel-demo output-folder}
out=${2:?usage: window_session.sh path/to/bevel-demo output-folder}
readonly screen=1024x768
source "$(dirname "$0")/../window/xvfb_session.sh"

need_tools Xvfb xdotool xdpyinfo import convert
rm -rf "$out"
mkdir -p "$out"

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

# Clicks canvas pixel ($1, $2) on the display, and waits until the program has read the click,
# so that the next input falls into a later frame.
click() {
  xdotool mousemove "$(screen_x "$1")" "$(screen_y "$2")" click 1
  input_taken
}

# Expects canvas pixel ($1, $2) to show colour $3 within 30 s; $4 says what it is, and the
# capture is kept as $5.png.
expect_display() {
  wait_for 30 display_shows "$1" "$2" "$3" ||
    fail "$4: canvas pixel ($1, $2) is $(display_pixel "$1" "$2"), not $3"
  cp "$out/display.png" "$out/$5.png"
}

start_xvfb $screen
app_limit=240 start_app "$demo" --scale-mode fit --record "$out/session.script"
wait_for_ready
geometry=$(xdotool getwindowgeometry "$window" | awk '/Geometry:/ {print $2}')
[[ $geometry == "$screen" ]] || fail "the full-screen window is $geometry, not $screen"

readonly black=0,0,0 green=0,255,0 mark=255,100,100 face=200,200,200
expect_display 20 365 $face "the first frame: the Test Alerts button" first-frame

for _ in 1 2 3 4 5; do click 84 84; done # the left half of "Int:": 10 more each time
click 404 4                              # "Check 1"
click 100 4                              # "Text entry 1", then typing into it
xdotool type '!'
input_taken
expect_display 405 349 $green "the green bar, 50 high" spinner
expect_display 405 350 $black "above the green bar" spinner
expect_display 403 3 $mark "the mark of Check 1" spinner

xdotool key F1 # the Test Dialog menu opens at the pointer, (100, 4)
input_taken
expect_display 112 27 $face "the menu's first button" menu
click 160 26         # "Test Dialog"
click 230 180        # its number, 50 + 10
click 300 435        # OK
expect_display 405 359 $green "the green bar, 60 high" dialog
expect_display 405 360 $black "above the green bar" dialog

escape_ends_app

# The recording, replayed headless with a screenshot one frame before its final Escape.
recording="$out/session.script"
[[ $(tail -n 1 "$recording") == "key escape" ]] || fail "the recording does not end in Escape"
sed -e '$i screenshot replay.png' -e '$i wait' "$recording" >"$out/replay.script"
(cd "$out" && timeout 60 "$demo" --headless --script replay.script) >"$tmp/replay.log" 2>&1 ||
  fail "the headless replay failed"
for check in "405 359 $green" "405 360 $black" "403 3 $mark"; do
  read -r x y want <<<"$check"
  got=$(pixel "$out/replay.png" "$x" "$y")
  [[ $got == "$want" ]] || fail "the replay's pixel ($x, $y) is $got, not $want"
done
echo "PASS: a scaled full-screen session of clicks and keys, ended by Escape, replayed headless"
