# shellcheck shell=bash
# Shared by the window tests (sourced): a virtual X server of their own, bounded waits, and
# clean-up on every exit path. Every process runs under `timeout`, so nothing outlives a test
# even when the test itself is killed hard.

readonly skip=77 # the tests' SKIP_RETURN_CODE

tmp=$(mktemp -d)
pids=()
cleanup() {
  ((${#pids[@]})) && kill "${pids[@]}" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# Skips the test unless every named program is installed.
need_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed (scripts/install-deps installs it)"
      exit $skip
    fi
  done
}

# Fails the test, showing the logs of the processes it ran.
fail() {
  echo "FAIL: $*"
  local log
  for log in "$tmp"/*.log; do
    [[ -s $log ]] && { echo "--- $(basename "$log"):"; cat "$log"; }
  done
  exit 1
}

# Runs `$2...` every 0.1 s until it succeeds (true) or $1 seconds have passed (false).
wait_for() {
  local end=$((SECONDS + $1 + 1))
  shift
  while ((SECONDS < end)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# Starts Xvfb with a screen of size $1 (WxH) on a free display and points DISPLAY at it.
# Xvfb picks the display number itself and writes it to fd 3 once it listens.
# A test may start one after another; each ends the one before.
start_xvfb() {
  [[ -n ${xvfb_pid:-} ]] && kill "$xvfb_pid" 2>/dev/null
  rm -f "$tmp/display"
  timeout 300 Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
  xvfb_pid=$!
  pids+=("$xvfb_pid")
  wait_for 30 test -s "$tmp/display" || fail "Xvfb did not start"
  DISPLAY=:$(<"$tmp/display")
  export DISPLAY
  export SDL_VIDEODRIVER=x11
  unset WAYLAND_DISPLAY
  wait_for 30 xdpyinfo >/dev/null 2>&1 || fail "Xvfb on $DISPLAY accepts no connections"
}

# Starts `$@` in the background under a time limit of $app_limit seconds (default 180), output
# in $tmp/app.log; sets app_pid. The program reports its frames in $tmp/ready (see wait_for_ready).
start_app() {
  rm -f "$tmp/ready"
  BEVEL_READY_FILE="$tmp/ready" timeout "${app_limit:-180}" "$@" >"$tmp/app.log" 2>&1 &
  app_pid=$!
  pids+=("$app_pid")
}

app_ended() { ! kill -0 "$app_pid" 2>/dev/null; }

# The window backend rewrites $BEVEL_READY_FILE after every presented frame as "WINDOW FRAMES".
# True when it holds such a line; sets window and frames.
read_ready() {
  local line
  line=$(cat "$tmp/ready" 2>/dev/null) || return 1
  [[ $line =~ ^([0-9]+)\ ([0-9]+)$ ]] || return 1
  window=${BASH_REMATCH[1]}
  frames=${BASH_REMATCH[2]}
}

# Waits until the program has presented its first frame and its window has the keyboard focus:
# from then on, keys and clicks reach it. Sets window.
wait_for_ready() {
  ready_or_ended() { read_ready || app_ended; }
  wait_for 90 ready_or_ended || fail "the program presented no frame within 90 s"
  read_ready || fail "the program ended before it presented a frame"
  ((window != 0)) || fail "the program did not report its X window"
  timeout 10 xdotool windowfocus --sync "$window" ||
    fail "the window $window did not take the keyboard focus"
}

# After input has been sent (xdotool returns once the X server has it): waits until the program
# has presented two more frames, the first of which took the input in and the second read it.
input_taken() {
  read_ready || fail "the program stopped reporting its frames"
  local seen=$frames
  more_frames() { read_ready && ((frames >= seen + 2)); }
  wait_for 30 more_frames || fail "the program presented no new frame within 30 s"
}

# Presses Escape (the window has the focus) and expects the program to end with code 0.
escape_ends_app() {
  xdotool key Escape || fail "xdotool could not send Escape"
  wait_for 30 app_ended || fail "the program still runs 30 s after Escape"
  local status=0
  wait "$app_pid" || status=$?
  ((status == 0)) || fail "the program ended with code $status after Escape"
}
