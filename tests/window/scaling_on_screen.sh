#!/usr/bin/env bash
# The scale modes on screens of several sizes: bevel-window-probe paints every canvas pixel in a
# colour that names it; bevel-scaling-check reads the whole screen capture and checks where the
# canvas is and what every screen pixel shows; clicks must report the canvas pixel shown under
# the pointer. Runs the cases of one screen size, on one virtual X server.
# Usage: scaling_on_screen.sh path/to/bevel-window-probe path/to/bevel-scaling-check WxH
set -uo pipefail
probe=${1:?usage: scaling_on_screen.sh PROBE CHECK SCREEN}
check=${2:?usage: scaling_on_screen.sh PROBE CHECK SCREEN}
only=${3:?usage: scaling_on_screen.sh PROBE CHECK SCREEN}
source "$(dirname "$0")/xvfb_session.sh"
need_tools Xvfb xdotool xdpyinfo import convert

# screen     canvas     probe options                  where the canvas lands: x y w h
cases=(
  "1024x768  800x600   --scale-mode=integer            112 84 800 600"
  "1024x768  800x600   --scale-mode=sharp              0 0 1024 768"
  "1024x768  800x600   --scale-mode=fit                0 0 1024 768"
  "1024x768  800x600   -                               0 0 1024 768"
  "1920x1080 800x600   --scale-mode=integer            560 240 800 600"
  "1920x1080 800x600   --scale-mode=sharp              240 0 1440 1080"
  "1920x1080 800x600   --scale-mode=fit                240 0 1440 1080"
  "2560x1440 800x600   --scale-mode=integer            480 120 1600 1200"
  "2560x1440 800x600   --scale-mode=sharp              320 0 1920 1440"
  "2560x1440 800x600   --scale-mode=fit                320 0 1920 1440"
  "2560x1440 800x600   --windowed,--scale=2            480 120 1600 1200"
  "1024x768  800x600   --windowed                      112 84 800 600"
  "1920x1080 1280x720  --scale-mode=sharp              0 0 1920 1080"
  "2560x1440 1280x720  --scale-mode=integer            0 0 2560 1440"
  "1920x1080 1920x1080 -                               0 0 1920 1080"
  "1024x768  1920x1080 --scale-mode=integer            0 96 1024 576"
)

# The canvas pixel (column or row) whose image covers the centre of screen pixel $1, for a canvas
# of $4 pixels placed at $2 for $3 screen pixels; clamped to the canvas off its edges.
canvas_at() {
  local p=$1 at=$2 extent=$3 size=$4
  ((p < at)) && { echo 0; return; }
  local c=$(((2 * (p - at) + 1) * size / (2 * extent)))
  echo $((c < size ? c : size - 1))
}

start_xvfb "$only"
for entry in "${cases[@]}"; do
  read -r screen canvas options x y w h <<<"$entry"
  [[ $screen == "$only" ]] || continue
  args=(--coordinates --canvas "$canvas")
  [[ $options != - ]] && IFS=, read -r -a more <<<"${options//=/,}" && args+=("${more[@]}")
  mode=sharp
  [[ $options =~ scale-mode=([a-z]+) ]] && mode=${BASH_REMATCH[1]}
  what="$canvas on $screen, $options"
  start_app "$probe" "${args[@]}"
  wait_for_ready

  # The probe presents its one picture again and again; a capture after two more frames shows it.
  input_taken
  import -window root -define png:compression-level=0 "$tmp/screen.png" 2>/dev/null ||
    fail "$what: no screen capture"
  "$check" "$tmp/screen.png" "${canvas%x*}" "${canvas#*x}" "$mode" "$x" "$y" "$w" "$h" ||
    fail "$what: the screen does not show the canvas as expected"

  # Clicks in the corners of the canvas, near its middle and beyond its top left corner (on the
  # black bars, if any) report the canvas pixel shown there, or the nearest.
  read -r cw ch <<<"${canvas/x/ }"
  for point in "$x $y" "$((x + w - 1)) $((y + h - 1))" "$((x + w / 2 + 1)) $((y + h / 3))" \
    "$((x > 0 ? x - 1 : 0)) $((y > 0 ? y - 1 : 0))"; do
    read -r px py <<<"$point"
    expected="$(canvas_at "$px" "$x" "$w" "$cw") $(canvas_at "$py" "$y" "$h" "$ch")"
    xdotool mousemove "$px" "$py" click 1
    reported() { grep -q "^click $expected$" "$tmp/app.log"; }
    wait_for 30 reported || fail "$what: a click at ($px, $py) did not report canvas $expected"
  done
  escape_ends_app
  echo "ok: $what"
done
echo "PASS: on $only, every scale mode placed the canvas, showed its pixels and mapped the pointer"
