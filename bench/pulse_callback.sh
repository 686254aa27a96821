#!/bin/sh
# The device callback of the real program as a user runs it: build/dashwell on a private
# PulseAudio server (a null sink, as in pulse_figures.sh) and an Xvfb display, "Тесно на
# диапазоне (QRM)" chosen in "Установки" › "Условия на диапазоне…" and pile-ups turned on at
# activity 6 in "Установки" › "Пайлап…" from the keyboard (XTest keys), then ROUNDS calls of CQ
# (F1, 30 unless told) GAP seconds apart (4 unless told), the callers answering each. The program's
# timing probe (DASHWELL_PROBE) times every callback on its own thread (CPU time, and by the
# clock); printed: the count, the 99th and 99.9th percentiles and the worst, as % of the period.
# Goal: the worst callback at most 5 % of the period. BUILD names the build folder; MONITOR=<file>
# records what leaves the sink there (raw 16-bit mono, 8000 per second), to hear the callers by.
set -e
top=$(cd "$(dirname "$0")/.." && pwd)
bin="$top/${BUILD:-build}/dashwell"
if [ ! -x "$bin" ] || ! command -v pulseaudio >/dev/null || ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
    echo "pulse_callback: needs $bin, pulseaudio, Xvfb and xdotool; skipped"
    exit 0
fi
rounds=${ROUNDS:-30}
gap=${GAP:-4}
run=$(mktemp -d)
server=""
xvfb=""
app=""
trap 'for p in $app $server $xvfb; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done; rm -rf "$run"' EXIT INT TERM
export HOME="$run" XDG_RUNTIME_DIR="$run" XDG_CONFIG_HOME="$run/config"
pulseaudio -n --daemonize=no --exit-idle-time=-1 \
    --load="module-null-sink sink_name=dashwell_bench" \
    --load="module-native-protocol-unix socket=$run/native auth-anonymous=1" \
    --log-target=file:"$run/pulse.log" >/dev/null 2>&1 &
server=$!
export PULSE_SERVER="unix:$run/native"
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl set-default-sink dashwell_bench
display=:$((90 + $$ % 9))
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY="$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

cd "$top"
SDL_AUDIODRIVER=pulseaudio DASHWELL_PROBE="$run/probe.txt" "$bin" >"$run/out.txt" 2>&1 &
app=$!
for _ in $(seq 200); do xdotool search --onlyvisible --name Dashwell >/dev/null 2>&1 && break; sleep 0.05; done
window=$(xdotool search --onlyvisible --name Dashwell | head -1)
focus() { xdotool windowfocus --sync "$window"; sleep 0.2; }
focus
# The conditions: the dialog opens on its preset list at "Чистый эфир"; QRM is six down.
xdotool key alt Right Down Down Down Down Down Down Down Down Return
sleep 0.5
xdotool search --onlyvisible --name '^Условия$' >/dev/null || { echo "pulse_callback: no conditions dialog" >&2; exit 1; }
xdotool key Down Down Down Down Down Down
sleep 0.3
xdotool key Escape
sleep 0.3
focus
# Pile-ups on at activity 6.
xdotool key alt Right Down Down Down Down Down Down Down Down Down Return
sleep 0.5
xdotool search --onlyvisible --name '^Пайлап$' >/dev/null || { echo "pulse_callback: no pile-up dialog" >&2; exit 1; }
xdotool key space Tab ctrl+a
xdotool type 6
sleep 0.2
xdotool key Return
sleep 0.3
focus
monitor=""
if [ -n "$MONITOR" ]; then
    parec -d dashwell_bench.monitor --raw --format=s16le --rate=8000 --channels=1 >"$MONITOR" &
    monitor=$!
fi
for _ in $(seq "$rounds"); do
    xdotool key F1
    sleep "$gap"
done
sleep 1
[ -z "$monitor" ] || kill "$monitor"
echo "pulse_callback: $rounds CQs with QRM and a pile-up of 6, sounds started: $(grep -c '^voice' "$run/probe.txt" || true)"
grep '^callbacks' "$run/probe.txt" | tail -1 | awk '{
    printf "  %s callbacks of %.1f ms: CPU time p99 %s %%, p99.9 %s %%, worst %s %% of the period\n", $2, $4 / 1e6, $7, $9, $11
    printf "  by the clock: p99 %s %%, p99.9 %s %%, worst %s %% (goal: worst CPU at most 5 %%)\n", $14, $16, $18 }'
