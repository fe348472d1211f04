#!/usr/bin/env bash
# What the window system gives the editing widgets, in a real window on a virtual X server:
# modifiers held with keys and with a click, wheel steps, and the system clipboard (a copy that
# another X client reads, pasted into a second field). bevel-editing-probe prints each change of
# its widgets. The session is recorded, and replayed headless it must print the same changes.
# Usage: editing_window.sh path/to/bevel-editing-probe path/to/bevel-clipboard-read
set -uo pipefail
probe=${1:?usage: editing_window.sh path/to/bevel-editing-probe path/to/bevel-clipboard-read}
reader=${2:?usage: editing_window.sh path/to/bevel-editing-probe path/to/bevel-clipboard-read}
source "$(dirname "$0")/xvfb_session.sh"

need_tools Xvfb xdotool xdpyinfo
start_xvfb 1024x768
recording=$tmp/session.script
start_app "$probe" --windowed --record "$recording"
wait_for_ready

# The last line the probe printed for $1 ("first-text", "list-top", ...).
last_told() { grep "^$1 " "$tmp/app.log" | tail -n 1; }
told_now() { [[ $(last_told "$1") == "$1 $2" ]]; }
# Expects the probe's $1 to be $2; $3 says what should have made it so.
expect() {
  wait_for 30 told_now "$1" "$2" || fail "$3: the probe's last '$1' line is '$(last_told "$1")'"
}

# Clicks window pixel ($1, $2) and waits until the program has read the click.
click_at() {
  xdotool mousemove --window "$window" "$1" "$2" click 1 || fail "xdotool could not click"
  input_taken
}
# Holds modifier key $1 while xdotool does the rest ($2...), as a person holds it: it goes down
# and comes up in frames of their own, so that every frame between has it held.
holding() {
  local key=$1
  shift
  xdotool keydown "$key" || fail "xdotool could not press $key"
  input_taken
  xdotool "$@" || fail "xdotool could not do: $*"
  input_taken
  xdotool keyup "$key" || fail "xdotool could not release $key"
  input_taken
}
# Turns the wheel over window pixel ($1, $2): button $3 is a step up (4) or down (5). The
# pointer comes first, in a frame of its own: a widget knows the pointer is over it from the
# frame before.
wheel_at() {
  xdotool mousemove --window "$window" "$1" "$2" || fail "xdotool could not move the pointer"
  input_taken
  xdotool click "$3" || fail "xdotool could not turn the wheel"
  input_taken
}

expect first-text "hello world" "the first frame"
click_at 200 14 # the first field, right of its text: the caret at the end
holding shift key Left Left Left Left Left
expect first-selection "world" "Shift+Left five times"
holding ctrl key c
got=$(timeout 20 "$reader" 2>"$tmp/reader.log") || fail "no other program could read the clipboard"
[[ $got == "world" ]] || fail "another program read '$got' from the clipboard, not 'world'"
click_at 200 34 # the second field
holding ctrl key v
expect second-text "world" "Ctrl+V in the second field"
holding ctrl key a
expect second-selection "world" "Ctrl+A in the second field"

click_at 11 14 # the first field's start
expect first-selection "" "a click in the first field"
holding shift mousemove --window "$window" 200 14 click 1
expect first-selection "hello world" "a Shift+click at the first field's end"

wheel_at 50 80 5
expect list-top 3 "a wheel step down over the list"
wheel_at 50 80 5
expect list-top 6 "another step down"
wheel_at 50 80 4
expect list-top 3 "a step up"
wheel_at 300 100 5
expect area-top 3 "a wheel step down over the text area"

xdotool mousemove --window "$window" 40 210 click 1 || fail "xdotool could not click Quit"
wait_for 30 app_ended || fail "the probe still runs 30 s after Quit"
status=0
wait "$app_pid" || status=$?
((status == 0)) || fail "the probe ended with code $status"

# The recording, replayed headless, goes through the same changes.
grep -qx "shift+press left" "$recording" || fail "the recording has no Shift+click: $(cat "$recording")"
timeout 60 "$probe" --headless --script "$recording" >"$tmp/replay.log" 2>&1 ||
  fail "the headless replay failed"
changes='^(first|second|list|area)-'
if ! diff <(grep -E "$changes" "$tmp/app.log") <(grep -E "$changes" "$tmp/replay.log") \
  >"$tmp/differences.log"; then
  cp "$recording" "$tmp/recording.log"
  fail "the replay went through other changes than the window session"
fi
echo "PASS: modifiers, the wheel and the system clipboard in a real window, replayed headless"
