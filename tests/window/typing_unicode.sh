#!/usr/bin/env bash
# Types letters of several scripts into a real window on a virtual X server and checks that
# each reaches NextTypedChar as one code point.
# Usage: typing_unicode.sh path/to/bevel-typing-probe
set -uo pipefail
probe=${1:?usage: typing_unicode.sh path/to/bevel-typing-probe}
source "$(dirname "$0")/xvfb_session.sh"

need_tools Xvfb xdotool xdpyinfo
start_xvfb 640x480
start_app "$probe"
wait_for_ready

# To type a character that the keyboard map lacks, xdotool maps it onto a spare key for the
# length of one command; a program that reads the key while the map changes may see nothing.
# So each character is typed, followed by a full stop that keeps the map a while longer, until
# it arrives (at most three times). xdotool cannot type beyond the first plane.
typed() { grep -q "^typed $1$" "$tmp/app.log"; }
for entry in "a U+0061" "é U+00E9" "Ж U+0416" "Ω U+03A9" "€ U+20AC"; do
  read -r char code <<<"$entry"
  for attempt in 1 2 3; do
    xdotool type --delay 150 "$char." || fail "xdotool could not type $char"
    wait_for 5 typed "$code" && break
  done
  typed "$code" || fail "$char did not arrive as $code"
done
others=$(grep -v -E '^typed U\+(0061|00E9|0416|03A9|20AC|002E)$' "$tmp/app.log")
[[ -z $others ]] || fail "unexpected output: $others"

escape_ends_app
echo "PASS: typed characters of four scripts arrived as code points"
