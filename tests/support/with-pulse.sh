#!/usr/bin/env bash
# Runs a command beside a PulseAudio server of its own, with one null sink "nullsink": what the command plays there
# and records from its monitor, no other test plays into. PULSE_SERVER points the command's clients at it.
set -uo pipefail
work=$(mktemp -d)
chmod 700 "$work"
mkdir -m 700 -p "$work/runtime" "$work/state"
PULSE_RUNTIME_PATH="$work/runtime" PULSE_STATE_PATH="$work/state" \
    pulseaudio --daemonize=no -n --exit-idle-time=-1 --log-target=file:"$work/pulse.log" \
    --load="module-native-protocol-unix socket=$work/native" --load="module-null-sink sink_name=nullsink" \
    >/dev/null 2>&1 &
server=$!
export PULSE_SERVER="unix:$work/native"
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
"$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
rm -rf "$work"
exit "$status"
