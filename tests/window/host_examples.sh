#!/usr/bin/env bash
# Runs a host example (examples/sdl_host or examples/opengl_host) on a virtual X server and reads
# its window's pixels: the program's scene where no widget is, bevel's panel over it, a click on a
# bevel button reaching the button, and the scene still moving behind a message box opened from
# the panel.
# Usage: host_examples.sh path/to/sdl_host-or-opengl_host
set -uo pipefail
program=${1:?usage: host_examples.sh path/to/host-example}
source "$(dirname "$0")/xvfb_session.sh"

need_tools Xvfb xdotool xdpyinfo import convert
start_xvfb 1024x768
start_app "$program"
wait_for_ready

# The colour of window pixel $1,$2 in the window's screenshot $3.
pixel() { convert "$3" -format "%[hex:p{$1,$2}]" info:; }
shot() { import -window "$window" "$tmp/$1.png" 2>/dev/null; }

# The panel's opaque black face where the scene is behind it; the scene's background colour
# where nothing of bevel is (the top right corner, which no moving shape reaches).
panel_and_scene() {
  shot first || return 1
  panel=$(pixel 200 300 "$tmp/first.png")
  scene=$(pixel 630 5 "$tmp/first.png")
  [[ $panel == 000000 && $scene != 000000 ]]
}
wait_for 30 panel_and_scene || fail "panel $panel (expected 000000), scene $scene"

# A click on "Click me" reaches the button through the host's events.
xdotool mousemove --window "$window" 75 212 click 1 || fail "xdotool could not click"
clicked() { grep -q "^clicked 1$" "$tmp/app.log"; }
wait_for 30 clicked || fail "the click on the bevel button did not reach it"

# With a message box open, two screenshots some frames apart differ in the scene.
xdotool mousemove --window "$window" 180 212 click 1 || fail "xdotool could not click"
input_taken
read_ready
start=$frames
shot before || fail "no screenshot"
more() { read_ready && ((frames >= start + 10)); }
wait_for 30 more || fail "the program stopped presenting frames behind the box"
shot after || fail "no screenshot"
a=$(convert "$tmp/before.png" -crop 640x120+0+0 +repage rgb:- | md5sum)
b=$(convert "$tmp/after.png" -crop 640x120+0+0 +repage rgb:- | md5sum)
[[ $a != "$b" ]] || fail "the scene stood still behind the message box"
grep -q "^box closed$" "$tmp/app.log" && fail "the box closed by itself"
echo "PASS: $(basename "$program"): scene and panel on screen, click reached the button, scene moves behind the box"
