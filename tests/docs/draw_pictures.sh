#!/usr/bin/env bash
# Draws every picture of docs/ headless into OUT_DIR, laid out as docs/ is: demo.png and
# gallery.png (the README's, from tests/e2e/readme.script and gallery_readme.script), unicode.png
# (the unicode example's last frame), images/theme-*.png (the gallery's picture in the dark and
# high-contrast themes and with the sample skin) and the other images/*.png (docs/widgets.md's,
# from bevel-guide-pictures). scripts/screenshot copies them into docs/; the docs.pictures test
# compares them with docs/.
# Usage: draw_pictures.sh OUT_DIR BEVEL_DEMO BEVEL_GALLERY UNICODE BEVEL_GUIDE_PICTURES
set -euo pipefail
(($# == 5)) || {
  echo "usage: draw_pictures.sh OUT_DIR BEVEL_DEMO BEVEL_GALLERY UNICODE BEVEL_GUIDE_PICTURES" >&2
  exit 2
}
out=$1 demo=$2 gallery=$3 unicode=$4 guide=$5
root=$(cd "$(dirname "$0")/../.." && pwd)
e2e=$root/tests/e2e

rm -rf "$out"
mkdir -p "$out/images" "$out/.scratch"
scratch=$(cd "$out/.scratch" && pwd)
# The programs write their screenshots into the working folder.
run() { (cd "$scratch" && timeout 60 "$@" >/dev/null) || { echo "failed: $*" >&2; exit 1; }; }

run "$demo" --headless --script "$e2e/readme.script"
mv "$scratch/demo.png" "$out/demo.png"
run "$gallery" --headless --script "$e2e/gallery_readme.script"
mv "$scratch/gallery.png" "$out/gallery.png"
for theme in dark high-contrast "$root/assets/themes/blue-skin.theme"; do
  run "$gallery" --headless --theme "$theme" --script "$e2e/gallery_readme.script"
  mv "$scratch/gallery.png" "$out/images/theme-$(basename "$theme" .theme).png"
done
run "$unicode" --headless "$out/unicode.png"
# The file requester's picture shows the folder it browses, made under TMPDIR: /tmp, as in the
# committed picture, whatever TMPDIR the caller has.
TMPDIR=/tmp run "$guide" "$out/images"
rm -rf "$scratch"
