#!/usr/bin/env bash
# A screen that waits while idle, in a real window on a virtual X server: at rest it presents no
# frames; a key shows in the first frame after it; WakeScreen from another thread is drawn in the
# frame after the wake; a tooltip shows after its delay with the pointer still, in a frame of its
# own rather than after a run of frames.
# Usage: idle_window.sh path/to/bevel-idle-probe
set -uo pipefail
probe=${1:?usage: idle_window.sh path/to/bevel-idle-probe}
source "$(dirname "$0")/xvfb_session.sh"

need_tools Xvfb xdotool xdpyinfo
start_xvfb 1024x768
start_app "$probe" --windowed --idle-wait
wait_for_ready

# At rest: the frame count stays where it is for a whole second.
at_rest() {
  read_ready || return 1
  local before=$frames
  sleep 1
  read_ready && ((frames == before))
}
wait_for 20 at_rest || fail "the program kept presenting frames with nothing to show"

logged() { grep -q "^$1$" "$tmp/app.log"; }

read_ready
xdotool key a || fail "xdotool could not send A"
next=$((frames + 1))
wait_for 10 logged "frame [0-9]* keys 1" || fail "the key never showed"
logged "frame $next keys 1" || fail "the key did not show in the first frame after it ($next)"
wait_for 20 at_rest || fail "no rest after the key"

xdotool key w || fail "xdotool could not send W"
wait_for 10 logged "frame [0-9]* news 1" || fail "the news never showed"
woke=$(sed -n 's/^woke after frame \([0-9]*\)$/\1/p' "$tmp/app.log")
[[ -n $woke ]] || fail "the thread did not report its wake"
logged "frame $((woke + 1)) news 1" || fail "the news did not show in the frame after the wake"
wait_for 20 at_rest || fail "no rest after the news"

# The button is at (10, 10) to (110, 40) on the canvas, which fills the window.
xdotool mousemove --window "$window" 50 25 || fail "xdotool could not move the pointer"
wait_for 10 logged "frame [0-9]* tip 1" || fail "the tooltip never showed"
moved=$(sed -n 's/^frame \([0-9]*\) pointer 50 25$/\1/p' "$tmp/app.log")
tip=$(sed -n 's/^frame \([0-9]*\) tip 1$/\1/p' "$tmp/app.log")
[[ -n $moved ]] || fail "the pointer move was not seen"
# The frame that saw the pointer arrive, at most one that repeated it, then the tip's own.
((tip - moved <= 2)) || fail "the tip came $((tip - moved)) frames after the move, not by its deadline"
wait_for 20 at_rest || fail "no rest after the tooltip"

escape_ends_app
echo "PASS: at rest no frames; a key, a wake and a tooltip each drawn in the frame they are due"
