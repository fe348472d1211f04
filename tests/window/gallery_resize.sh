#!/usr/bin/env bash
# bevel-gallery --resizable in a window on a virtual X server: the window is resized with xdotool,
# and the window's pixels must then be exactly the gallery laid out for the new size, as a
# headless run of the same steps draws it; a click where the layout moved a scroll bar must reach
# that bar, the status line saying so.
# Usage: gallery_resize.sh path/to/bevel-gallery
set -uo pipefail
gallery=${1:?usage: gallery_resize.sh path/to/bevel-gallery}
source "$(dirname "$0")/xvfb_session.sh"
need_tools Xvfb xdotool xdpyinfo import compare

# At 640x480 the Inputs page's scroll bars wrap below its first group: the horizontal bar lies
# at (10, 268), 200 x 14, where at 800x600 there is nothing. (630, 440) is empty at that size.
readonly w=640 h=480 bar_x=150 bar_y=275 rest_x=630 rest_y=440

# The same steps headless: the reference pictures.
cat >"$tmp/reference.script" <<SCRIPT
resize $w $h
move $rest_x $rest_y
wait 3
screenshot $tmp/reflowed.png
click $bar_x $bar_y
wait
move $rest_x $rest_y
wait 3
screenshot $tmp/clicked.png
SCRIPT
timeout 60 "$gallery" --headless --resizable --script "$tmp/reference.script" >"$tmp/headless.log" 2>&1 ||
  fail "the headless reference run failed"
changed=$(compare -metric AE "$tmp/reflowed.png" "$tmp/clicked.png" null: 2>&1)
[[ $changed != 0 ]] || fail "headless, the click at ($bar_x, $bar_y) changed nothing"

# Waits for a few frames, so that a change reached the canvas, was laid out and drawn.
frames_pass() { input_taken; input_taken; }

# The window's pixels equal the reference picture $1 (named $2 in messages).
same_as() {
  import -window "$window" -define png:compression-level=0 "$tmp/window.png" 2>/dev/null ||
    fail "no capture of the window"
  local differ
  differ=$(compare -metric AE "$tmp/window.png" "$1" null: 2>&1)
  [[ $differ == 0 ]] || {
    cp "$tmp/window.png" "$tmp/window-$2.png" 2>/dev/null
    fail "$2: the window differs from the headless picture in $differ pixels"
  }
}

start_xvfb 1024x768
start_app "$gallery" --windowed --resizable --no-idle-wait
wait_for_ready
geometry() { xdotool getwindowgeometry "$window" | awk '/Geometry:/ {print $2}'; }
[[ $(geometry) == 800x600 ]] || fail "the window opened at $(geometry), not 800x600"

xdotool windowsize --sync "$window" "$w" "$h" || fail "xdotool could not resize the window"
resized() { [[ $(geometry) == "${w}x$h" ]]; }
wait_for 30 resized || fail "the window is $(geometry) after resizing, not ${w}x$h"
xdotool mousemove --window "$window" "$rest_x" "$rest_y" || fail "xdotool could not move the pointer"
frames_pass
same_as "$tmp/reflowed.png" reflowed

xdotool mousemove --window "$window" "$bar_x" "$bar_y" click 1 || fail "xdotool could not click"
frames_pass
xdotool mousemove --window "$window" "$rest_x" "$rest_y"
frames_pass
same_as "$tmp/clicked.png" clicked

escape_ends_app
echo "PASS: resized to ${w}x$h, the gallery reflowed as laid out headless and the moved bar took the click"
