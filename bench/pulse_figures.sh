#!/bin/sh
# Figures of the whole program on a PulseAudio server, as a desktop user hears it: a private
# user-mode server with a null sink (nothing is played on this machine's speakers), the program
# on an Xvfb display playing into it, keys sent with XTest. Prints the key-to-sound latency to
# the first sample recorded from the sink's monitor, and the idle load of the program and of the
# sound server before and after the quiet device has been closed. KEYS sets how many F1 presses.
# BUILD names the build folder (build by default; `make bench` gives build/benchmarks).
set -e
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-build}
if [ ! -x "$top/$build/bench/e2e_figures" ] || ! command -v pulseaudio >/dev/null || ! command -v parec >/dev/null; then
    echo "pulse_figures: needs $build/bench/e2e_figures, pulseaudio and parec; skipped"
    exit 0
fi
run=$(mktemp -d)
server=""
trap 'if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; fi; rm -rf "$run"' EXIT INT TERM
# The server's own folders, away from any session's.
export HOME="$run" XDG_RUNTIME_DIR="$run" XDG_CONFIG_HOME="$run/config"
pulseaudio -n --daemonize=no --exit-idle-time=-1 \
    --load="module-null-sink sink_name=dashwell_bench" \
    --load="module-native-protocol-unix socket=$run/native auth-anonymous=1" \
    --log-target=file:"$run/pulse.log" >/dev/null 2>&1 &
server=$!
for _ in $(seq 50); do PULSE_SERVER="unix:$run/native" pactl info >/dev/null 2>&1 && break; sleep 0.1; done
PULSE_SERVER="unix:$run/native" pactl set-default-sink dashwell_bench
cd "$top"
"$build"/bench/e2e_figures --pulse "unix:$run/native" dashwell_bench "$server" "${KEYS:-30}"
