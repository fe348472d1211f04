#!/usr/bin/env bash
# The docs.pictures test: draws every picture of docs/ as the code draws it now and fails when
# one differs from the committed file, saying how to bring them up to date.
# Usage: check_pictures.sh COMPARE_PROGRAM OUT_DIR BEVEL_DEMO BEVEL_GALLERY UNICODE BEVEL_GUIDE_PICTURES
set -euo pipefail
compare=$1 out=$2
shift 2
root=$(cd "$(dirname "$0")/../.." && pwd)
"$root/tests/docs/draw_pictures.sh" "$out" "$@"
if ! "$compare" "$root/docs" "$out"; then
  echo "The pictures under docs/ are not what the code draws now (drawn ones: $out)."
  echo "Bring them up to date with: scripts/screenshot"
  exit 1
fi
