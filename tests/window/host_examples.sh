#!/usr/bin/env bash
# Runs a host example (examples/sdl_host or examples/opengl_host) on a virtual X server and reads
# its window's pixels: the program's scene where no widget is, bevel's panel over it, a click on a
# bevel button reaching the button, and the scene still moving behind a message box opened from
# the panel. Given an antialiased font, the edges of text drawn straight over the scene blend with
# it.
# Usage: host_examples.sh path/to/sdl_host-or-opengl_host [FONT.bmf]
set -uo pipefail
program=${1:?usage: host_examples.sh path/to/host-example [FONT.bmf]}
font=${2:-}
source "$(dirname "$0")/xvfb_session.sh"

need_tools Xvfb xdotool xdpyinfo import convert
start_xvfb 1024x768
if [[ -n $font ]]; then start_app "$program" --font "$font"; else start_app "$program"; fi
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

# The label at (250, 12) lies on the scene's plain background. Its glyphs' edge pixels are
# neither the background nor the ink (the pixel farthest from the background) but a blend of
# the two: every channel between theirs.
if [[ -n $font ]]; then
  counts=$(convert "$tmp/first.png" -crop 160x20+250+10 +repage -depth 8 txt:- | awk '
    function between(x, a, z) { return (x >= a && x <= z) || (x <= a && x >= z) }
    NR > 1 {
      v = $2; gsub(/[()]/, "", v); split(v, c, ",")
      n++; r[n] = c[1] + 0; g[n] = c[2] + 0; b[n] = c[3] + 0
    }
    END {
      br = r[1]; bg = g[1]; bb = b[1]  # the top left corner: background
      far = 1; best = 0
      for (i = 1; i <= n; i++) {
        d = (r[i] - br) ^ 2 + (g[i] - bg) ^ 2 + (b[i] - bb) ^ 2
        if (d > best) { best = d; far = i }
      }
      for (i = 1; i <= n; i++) {
        if (r[i] == br && g[i] == bg && b[i] == bb) continue
        if (r[i] == r[far] && g[i] == g[far] && b[i] == b[far]) { ink++; continue }
        if (between(r[i], br, r[far]) && between(g[i], bg, g[far]) && between(b[i], bb, b[far]))
          blend++
        else
          other++
      }
      printf "%d %d %d\n", ink, blend, other
    }')
  read -r ink blend other <<<"$counts"
  echo "label over the scene: $ink ink, $blend blended, $other other pixels"
  ((ink > 0 && blend >= 10 && other == 0)) ||
    fail "label over the scene: $ink ink, $blend blended and $other other pixels"
fi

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
