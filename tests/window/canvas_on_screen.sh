#!/usr/bin/env bash
# Runs the window probe full screen on a 1280x800 virtual X server, where the 800x600 canvas is
# scaled by 4/3 to 1067x800 and letter-boxed with black bars of 107 pixels left and right.
# Checks the colours that reach the screen and the canvas positions that clicks report.
# Usage: canvas_on_screen.sh path/to/bevel-window-probe
set -uo pipefail
probe=${1:?usage: canvas_on_screen.sh path/to/bevel-window-probe}
source "$(dirname "$0")/xvfb_session.sh"

need_tools Xvfb xdotool xdpyinfo import convert
start_xvfb 1280x800
start_app "$probe"
wait_for_ready

# Screen points and the colours expected there: the middles of the four quadrants and of the
# two bars.
points=("373,200" "907,200" "373,600" "907,600" "50,400" "1230,400")
expected="FF0000 00FF00 0000FF C86432 000000 000000"
seen=
screen_shows_canvas() {
  import -window root "$tmp/screen.png" 2>/dev/null || return 1
  local point format=
  for point in "${points[@]}"; do format+="%[hex:p{$point}] "; done
  seen=$(convert "$tmp/screen.png" -format "${format% }" info:)
  [[ $seen == "$expected" ]]
}
wait_for 30 screen_shows_canvas || fail "colours at ${points[*]}: $seen, expected $expected"

# screen x, y → canvas position the probe reports for a left click there.
clicks=(
  "375 201 201 151" # inside the canvas: the pixels whose images cover the screen pixel centres
  "20 401 0 301"    # on the left bar: clamped to the canvas edge
  "1260 10 799 7"   # on the right bar
)
for entry in "${clicks[@]}"; do
  read -r x y cx cy <<<"$entry"
  xdotool mousemove "$x" "$y" click 1
  reported() { grep -q "^click $cx $cy$" "$tmp/app.log"; }
  wait_for 30 reported || fail "a click at screen ($x, $y) did not report canvas ($cx, $cy)"
done

escape_ends_app
echo "PASS: the canvas reached the screen scaled and letter-boxed, clicks mapped to canvas pixels"
