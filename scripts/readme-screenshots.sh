#!/usr/bin/env bash
# Makes the README's pictures from the grabs of the whole evening that the last `make test` took of the real
# windows: a few turns, scaled down and with fewer colours so that the repository stays small. Run it after
# `make test`; it writes docs/screens/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
renders="$root/build/debug/test-output"
out="$root/docs/screens"
if [ ! -d "$renders/screens" ]; then
    echo "No renders in $renders: run 'make test' first." >&2
    exit 1
fi
mkdir -p "$out"

# name of the picture, then the turn of the end-to-end evening it is taken from (NN-<turn>-<window>.png): the
# README shows the windows as the application builds them, nothing painted alone.
shrink() {
    local name=$1 turn=$2
    local grabs=("$renders"/screens/evening/[0-9][0-9]-"$turn".png)
    if [ ! -f "${grabs[0]}" ]; then
        echo "missing grab for $name: evening/NN-$turn.png" >&2
        exit 1
    fi
    convert "${grabs[0]}" -resize 960x -strip -colors 192 "PNG8:$out/$name"
}

shrink step1-night.png night-loto-created-admin
shrink step2-lots.png prepare-lots-admin
shrink step2-products.png prepare-products-admin
shrink step3-play.png game-admin
shrink step4-prize-giving.png prize-giving-admin
shrink hall-game.png game-hall
shrink hall-intermission.png intermission-hall

# The first page of a voucher sheet, from the PDF the documents' tests write.
voucher=$(mktemp -d)
trap 'rm -rf "$voucher"' EXIT
vouchers=$(find "$renders/evening" -name '*bons de lot.pdf' 2>/dev/null | head -1)
pdftoppm -png -r 60 -f 1 -l 1 "${vouchers:-$renders/documents/vouchers-strips-0.pdf}" "$voucher/page"
convert "$voucher"/page*.png -strip -colors 128 "PNG8:$out/voucher.png"
du -ch "$out"/*.png | tail -1
