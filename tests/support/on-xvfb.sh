#!/usr/bin/env bash
# Runs a command on a private Xvfb display of its own (96 dpi), so a test meets a real X server as a user's
# desktop gives it. -displayfd lets Xvfb pick a free display itself, which keeps parallel tests apart.
# LUDORA_XVFB_SCREEN sets the screen's size and depth (default 1920x1080x24).
# LUDORA_XVFB_MONITORS cuts the screen into displays, as a laptop with a projector has them: space-separated
# NAME=WIDTHxHEIGHT+X+Y, the first one the primary display (e.g. "Portable=1440x900+0+0
# Projecteur=1920x1080+1440+0" on a 3360x1080 screen).
# LUDORA_XVFB_WM=openbox runs the command under that window manager, which frames and places the windows.
set -uo pipefail
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 "${LUDORA_XVFB_SCREEN:-1920x1080x24}" -dpi 96 -nolisten tcp -noreset \
    3>"$work/display" 2>"$work/log" &
server=$!
manager=
stop() {
    [ -n "$manager" ] && kill "$manager" 2>/dev/null && wait "$manager" 2>/dev/null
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

# A monitor's size in millimetres at 96 dpi, which RandR asks for.
millimetres() { echo $(($1 * 254 / 960)); }
# The first monitor takes over Xvfb's one output, whose own monitor would otherwise span the whole screen.
primary='*'
output=screen
for monitor in ${LUDORA_XVFB_MONITORS:-}; do
    name=${monitor%%=*}
    geometry=${monitor#*=}
    if ! [[ $geometry =~ ^([0-9]+)x([0-9]+)(\+[0-9]+\+[0-9]+)$ ]]; then
        echo "not a monitor: $monitor" >&2
        exit 1
    fi
    width=${BASH_REMATCH[1]}
    height=${BASH_REMATCH[2]}
    if ! xrandr --setmonitor "$primary$name" \
        "$width/$(millimetres "$width")x$height/$(millimetres "$height")${BASH_REMATCH[3]}" "$output" >/dev/null; then
        echo "Xvfb refused the monitor $monitor" >&2
        exit 1
    fi
    primary=
    output=none
done

case "${LUDORA_XVFB_WM:-}" in
"") ;;
openbox)
    openbox --sm-disable >"$work/manager.log" 2>&1 &
    manager=$!
    # The manager is ready once it names itself on the root window.
    for _ in $(seq 200); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        kill -0 "$manager" 2>/dev/null || break
        sleep 0.05
    done
    if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
        echo "openbox did not start:" >&2
        cat "$work/manager.log" >&2
        exit 1
    fi
    ;;
*)
    echo "unknown window manager: $LUDORA_XVFB_WM" >&2
    exit 1
    ;;
esac
"$@"
