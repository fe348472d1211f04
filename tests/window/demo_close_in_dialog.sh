#!/usr/bin/env bash
# Runs bevel-demo full screen on an 800x600 virtual X server (the canvas at scale 1), opens a
# dialog with the mouse, asks the window to close as a window manager's close button does, and
# expects the dialog to cancel and the program to end with code 0.
# Usage: demo_close_in_dialog.sh path/to/bevel-demo path/to/bevel-window-close
set -uo pipefail
demo=${1:?usage: demo_close_in_dialog.sh path/to/bevel-demo path/to/bevel-window-close}
close=${2:?usage: demo_close_in_dialog.sh path/to/bevel-demo path/to/bevel-window-close}
source "$(dirname "$0")/xvfb_session.sh"

need_tools Xvfb xdotool xdpyinfo import convert
start_xvfb 800x600

# Whether the screen shows colour $3 (RRGGBB) at ($1, $2).
screen_shows() {
  import -window root "$tmp/screen.png" 2>/dev/null || return 1
  [[ $(convert "$tmp/screen.png" -format "%[hex:p{$1,$2}]" info:) == "$3" ]]
}

# dialog, the click that opens it, a point and colour that show it is open
cases=(
  "file-requester 350 516 100 300 404040" # "Load": the list's background
  "popup-menu 510 5 503 12 C8C8C8"        # the button list's menu: its face
)
for entry in "${cases[@]}"; do
  read -r name click_x click_y probe_x probe_y colour <<<"$entry"
  rm -f "$tmp/ready" # the last program's frames
  app_limit=120 start_app "$demo"
  wait_for_ready
  xdotool mousemove "$click_x" "$click_y" click 1 || fail "$name: xdotool could not click"
  input_taken
  wait_for 30 screen_shows "$probe_x" "$probe_y" "$colour" || fail "$name: the dialog did not open"
  "$close" "$window" || fail "$name: could not send the close request"
  wait_for 30 app_ended || fail "$name: the program still runs 30 s after the close request"
  status=0
  wait "$app_pid" || status=$?
  ((status == 0)) || fail "$name: the program ended with code $status"
done
echo "PASS: a close request cancelled the file requester and the popup menu, and the program ended"
