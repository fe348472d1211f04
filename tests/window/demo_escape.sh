#!/usr/bin/env bash
# Runs bevel-demo on a virtual X server, checks that its full-screen window covers the screen
# and bears the program's title, presses Escape and expects the program to end with code 0.
# Usage: demo_escape.sh path/to/bevel-demo
set -uo pipefail
demo=${1:?usage: demo_escape.sh path/to/bevel-demo}
source "$(dirname "$0")/xvfb_session.sh"

need_tools Xvfb xdotool xdpyinfo
screen=1024x768
start_xvfb $screen
start_app "$demo"
wait_for_ready

geometry=$(xdotool getwindowgeometry "$window" | awk '/Geometry:/ {print $2}')
[[ $geometry == "$screen" ]] || fail "the full-screen window is $geometry, not $screen"
title=$(xdotool getwindowname "$window")
[[ $title == bevel-demo ]] || fail "the window is called '$title', not 'bevel-demo'"

escape_ends_app
echo "PASS: bevel-demo filled the $screen screen, titled, and ended with code 0 on Escape"
