# Sourced by scripts/test.sh: a private runtime, config and home folder, a null sound sink and a
# French speech-dispatcher set-up, so tests never touch the user's folders or need a display.
# Call headless_stop when done.
HEADLESS_DIR=$(mktemp -d); chmod 700 "$HEADLESS_DIR"
export HOME="$HEADLESS_DIR/home"; mkdir -p "$HOME"
export XDG_RUNTIME_DIR="$HEADLESS_DIR/run"; mkdir -m 700 -p "$XDG_RUNTIME_DIR"
export XDG_CONFIG_HOME="$HEADLESS_DIR/config"; mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher"
export XDG_DATA_HOME="$HEADLESS_DIR/data"; mkdir -p "$XDG_DATA_HOME"
export XDG_CACHE_HOME="$HEADLESS_DIR/cache"; mkdir -p "$XDG_CACHE_HOME"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export LC_ALL=C.UTF-8
cat > "$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'CONF'
LogLevel 1
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "fr"
CONF
# One speech-dispatcher for the whole run, started before any client: clients that spawn their own at the same
# moment race for its socket, and an utterance sent to the one that loses never ends.
if command -v speech-dispatcher >/dev/null; then
    speech-dispatcher -d -t 0 -l 1 -C "$XDG_CONFIG_HOME/speech-dispatcher" -L "$HEADLESS_DIR" >/dev/null 2>&1 || true
    for _ in $(seq 50); do [ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ] && break; sleep 0.1; done
fi
HEADLESS_PULSE_PID=
if command -v pulseaudio >/dev/null; then
    pulseaudio --daemonize=no -n --exit-idle-time=-1 --log-target=file:"$HEADLESS_DIR/pulse.log" \
        --load="module-native-protocol-unix" --load="module-null-sink sink_name=nullsink" >/dev/null 2>&1 &
    HEADLESS_PULSE_PID=$!
    for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
fi
headless_stop() {
    local pid
    pid=$(cat "$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid" 2>/dev/null || true)
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null && sleep 0.5 && kill -9 "$pid" 2>/dev/null
    fi
    if [ -n "$HEADLESS_PULSE_PID" ]; then
        kill "$HEADLESS_PULSE_PID" 2>/dev/null
    fi
    wait 2>/dev/null
    rm -rf "$HEADLESS_DIR"
    return 0
}
