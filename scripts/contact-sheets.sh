#!/usr/bin/env bash
# Lays the renders the tests wrote side by side, one contact sheet per area, so that a whole area is looked at in
# one picture:  scripts/contact-sheets.sh [SCREENS_DIR] [OUT_DIR]
# SCREENS_DIR defaults to build/debug/test-output/screens, OUT_DIR to build/debug/test-output/contact-sheets.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
screens=${1:-$root/build/debug/test-output/screens}
out=${2:-$root/build/debug/test-output/contact-sheets}
command -v montage >/dev/null || { echo "montage (imagemagick) is not installed" >&2; exit 1; }
[ -d "$screens" ] || { echo "no renders under $screens: run the tests first" >&2; exit 1; }
mkdir -p "$out"
# Each render is shrunk on its own first: ImageMagick's resource policy refuses to hold dozens of 4K pictures at once.
thumbs=$(mktemp -d)
trap 'rm -rf "$thumbs"' EXIT
font=$(fc-match -f '%{file}' 'DejaVu Sans' 2>/dev/null || true)
for area in "$screens"/*/; do
    name=$(basename "$area")
    shopt -s nullglob
    files=("$area"*.png)
    shopt -u nullglob
    [ ${#files[@]} -gt 0 ] || continue
    rm -f "$thumbs"/*.png
    printf '%s\0' "${files[@]}" |
        xargs -0 -P "$(nproc)" -I{} sh -c 'convert "$1" -thumbnail 640x400 "$2/$(basename "$1")"' _ {} "$thumbs"
    montage ${font:+-font "$font"} -label '%t' -pointsize 14 -geometry 640x400+6+6 -tile 3x -background '#dddddd' \
        "$thumbs"/*.png "$out/$name.png"
    echo "$out/$name.png (${#files[@]} renders)"
done
