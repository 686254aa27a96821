#!/bin/sh
# The window's start-up and idle cost, measured on the real program under Xvfb:
#   start-up: from starting build/dashwell until its window is mapped on the X server
#             (five runs; the trainer's start-up callbook is loaded by then);
#   idle:     CPU time the process uses over 10 s while it waits, no sound, as a share of
#             one core (utime + stime from /proc).
# Goals: start-up under 0.5 s, idle under 1 % of one core.
set -e
top=$(cd "$(dirname "$0")/.." && pwd)
bin="$top/${BUILD:-build}/dashwell" # BUILD: build by default, `make bench` gives build/benchmarks
if [ ! -x "$bin" ] || ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
    echo "window_startup: needs $bin, Xvfb and xdotool; skipped"
    exit 0
fi

display=:$((80 + $$ % 9))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
app=""
trap 'kill $app $xvfb 2>/dev/null || true' EXIT INT TERM
export DISPLAY="$display" SDL_AUDIODRIVER=dummy
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
cd "$top"

now_ms() { date +%s%3N; }
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

times=""
for run in 1 2 3 4 5; do
    start=$(now_ms)
    "$bin" 2>/dev/null &
    app=$!
    tries=0
    until xdotool search --onlyvisible --name 'Dashwell' >/dev/null 2>&1; do
        tries=$((tries + 1))
        [ "$tries" -lt 4000 ] || { echo "window_startup: no window after 20 s"; exit 1; }
        sleep 0.005
    done
    shown=$(now_ms)
    times="$times $((shown - start))"
    if [ "$run" -lt 5 ]; then
        kill "$app"
        wait "$app" 2>/dev/null || true
    fi
done
echo "start-up to a shown window, ms (5 runs):$times"
echo "$times" | tr ' ' '\n' | sed '/^$/d' | sort -n | awk '{ a[NR] = $1 } END { printf "  median %d ms, worst %d ms (goal < 500 ms)\n", a[int((NR + 1) / 2)], a[NR] }'

sleep 2 # let it settle
hz=$(getconf CLK_TCK)
before=$(ticks "$app")
sleep 10
after=$(ticks "$app")
awk -v d="$((after - before))" -v hz="$hz" 'BEGIN { printf "idle CPU over 10 s: %.2f %% of one core (goal < 1 %%)\n", 100 * d / hz / 10 }'
kill "$app"
wait "$app" 2>/dev/null || true
