#!/usr/bin/env bash
# A short tour of bevel-demo --keyboard in a real window on a virtual X server, with xdotool keys
# only: Tab and Shift+Tab move the focus ring, Space checks a box, Enter presses a button, and an
# Escape that answers a box is used up there instead of ending the program.
# Usage: window_keyboard.sh path/to/bevel-demo output-folder
set -uo pipefail

demo=${1:?usage: window_keyboard.sh path/to/bevel-demo output-folder}
out=${2:?usage: window_keyboard.sh path/to/bevel-demo output-folder}
source "$(dirname "$0")/../window/xvfb_session.sh"

need_tools Xvfb xdotool xdpyinfo import convert
rm -rf "$out"
mkdir -p "$out"

# Sends the keys (xdotool names), one at a time, each read by the program before the next.
keys() {
  local key
  for key in "$@"; do
    xdotool key "$key" || fail "xdotool could not send $key"
    input_taken
  done
}

# True when window pixel ($1, $2) shows colour $3 now; keeps the capture.
window_shows() {
  import -window "$window" "$out/window.png" 2>/dev/null || return 1
  local p="p{$1,$2}"
  [[ $(convert "$out/window.png" -format \
    "%[fx:round(255*$p.r)],%[fx:round(255*$p.g)],%[fx:round(255*$p.b)]" info:) == "$3" ]]
}

# Expects window pixel ($1, $2) to show colour $3 within 15 s; $4 says what it is.
expect_window() {
  wait_for 15 window_shows "$1" "$2" "$3" || fail "$4: pixel ($1, $2) is not $3"
  cp "$out/window.png" "$out/$5.png"
}

start_xvfb 1024x768
start_app "$demo" --windowed --keyboard
wait_for_ready

readonly ring=0,128,255 mark=255,100,100 face=200,200,200 black=0,0,0
keys Tab Tab Tab space # Text entry 1, Text entry 2, Check 1: checked
expect_window 403 3 $mark "the mark of Check 1" checked
expect_window 399 4 $ring "the focus ring left of Check 1" checked
keys shift+Tab Tab Tab Tab # back to Text entry 2, then Check 1, Check 2, Test Alerts
expect_window 50 359 $ring "the focus ring over Test Alerts" alerts-focused
keys Return # "Test Alerts pressed"
expect_window 303 290 $face "the first box" first-box
keys Escape Return Return Return Right Return # answered by Escape, which is used up there
expect_window 303 290 $face "the last box, \"no\"" last-box
keys Return
expect_window 303 290 $black "the main screen again" done
escape_ends_app
echo "PASS: keys alone move the focus, check, press and answer in a real window"
