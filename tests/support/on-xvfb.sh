#!/usr/bin/env bash
# Runs a command on a private Xvfb display of its own (96 dpi), so a test meets a real X server as a user's
# desktop gives it. -displayfd lets Xvfb pick a free display itself, which keeps parallel tests apart.
# LUDORA_XVFB_SCREEN sets the screen's size and depth (default 1920x1080x24).
set -uo pipefail
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 "${LUDORA_XVFB_SCREEN:-1920x1080x24}" -dpi 96 -nolisten tcp -noreset \
    3>"$work/display" 2>"$work/log" &
server=$!
stop() {
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    rm -rf "$work"
}
trap stop EXIT
for _ in $(seq 200); do
    [ -s "$work/display" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.05
done
if [ ! -s "$work/display" ]; then
    echo "Xvfb did not start:" >&2
    cat "$work/log" >&2
    exit 1
fi
export DISPLAY=":$(head -n 1 "$work/display")"
export QT_QPA_PLATFORM=xcb
"$@"
