#!/usr/bin/env bash
# Makes the README's pictures from the renders of the last `make test`: a few screens, scaled down and with
# fewer colours so that the repository stays small. Run it after `make test`; it writes docs/screens/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
renders="$root/build/debug/test-output"
out="$root/docs/screens"
if [ ! -d "$renders/screens" ]; then
    echo "No renders in $renders: run 'make test' first." >&2
    exit 1
fi
mkdir -p "$out"

# name of the picture, then the renders to take it from, the first that exists
shrink() {
    local name=$1
    shift
    for render in "$@"; do
        if [ -f "$renders/screens/$render" ]; then
            convert "$renders/screens/$render" -resize 960x -strip -colors 192 "PNG8:$out/$name"
            return
        fi
    done
    echo "missing render for $name: $*" >&2
    exit 1
}

# The end-to-end evening's windows first, the screens' own tests otherwise.
shrink step2-lots.png evening/admin-prepare.png prepare/lots-complete.png
shrink step2-products.png prepare/products-list.png
shrink step3-play.png evening/admin-play.png play/playing.png
shrink hall-game.png evening/hall-game.png hall/game-dark.png
shrink hall-intermission.png evening/hall-intermission.png hall/intermission.png

# The first page of a voucher sheet, from the PDF the documents' tests write.
voucher=$(mktemp -d)
trap 'rm -rf "$voucher"' EXIT
vouchers=$(find "$renders/evening" -name '*bons de lot.pdf' 2>/dev/null | head -1)
pdftoppm -png -r 60 -f 1 -l 1 "${vouchers:-$renders/documents/vouchers-strips-0.pdf}" "$voucher/page"
convert "$voucher"/page*.png -strip -colors 128 "PNG8:$out/voucher.png"
du -ch "$out"/*.png | tail -1
