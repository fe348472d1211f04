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
start_xvfb() {
  timeout 120 Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
  pids+=($!)
  wait_for 10 test -s "$tmp/display" || fail "Xvfb did not start"
  DISPLAY=:$(<"$tmp/display")
  export DISPLAY
  export SDL_VIDEODRIVER=x11
  unset WAYLAND_DISPLAY
  wait_for 10 xdpyinfo >/dev/null 2>&1 || fail "Xvfb on $DISPLAY accepts no connections"
}

# Starts `$@` in the background under a time limit, output in $tmp/app.log; sets app_pid.
start_app() {
  timeout 60 "$@" >"$tmp/app.log" 2>&1 &
  app_pid=$!
  pids+=("$app_pid")
}

# Waits for the window titled "bevel" to be shown; sets window.
wait_for_window() {
  window=$(timeout 10 xdotool search --sync --onlyvisible --name '^bevel$' 2>/dev/null | head -n 1)
  [[ -n $window ]] || fail "no bevel window appeared within 10 s"
}

app_ended() { ! kill -0 "$app_pid" 2>/dev/null; }

# Presses Escape in the window and expects the program to end with code 0 within 5 s.
escape_ends_app() {
  xdotool key --window "$window" Escape || fail "xdotool could not send Escape"
  wait_for 5 app_ended || fail "the program still runs 5 s after Escape"
  local status=0
  wait "$app_pid" || status=$?
  ((status == 0)) || fail "the program ended with code $status after Escape"
}
