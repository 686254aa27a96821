#!/bin/sh
# The window's start-up and idle cost, measured on the real program under Xvfb:
#   start-up: from starting build/dashwell until its window is mapped on the X server, against
#             a bare Qt label window (build/bench/startup_bare_window) started the same way in
#             the same run, the two taken in turn (RUNS runs each, 9 unless told); min, median
#             and max of each, and the ratio of the medians (goal: at most 1.5);
#   idle:     CPU time the process uses over 10 s while it waits, no sound, as a share of
#             one core (utime + stime from /proc).
# Goals: start-up within 1.5 times the bare window's, idle under 1 % of one core.
# BEFORE=<another build's dashwell> times that program too, in turn with the two in the same
# run, for a before / after on equal terms.
set -e
top=$(cd "$(dirname "$0")/.." && pwd)
bin="$top/${BUILD:-build}/dashwell" # BUILD: build by default, `make bench` gives build/benchmarks
bare="$top/${BUILD:-build}/bench/startup_bare_window"
if [ ! -x "$bin" ] || [ ! -x "$bare" ] || ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
    echo "window_startup: needs $bin, $bare, Xvfb and xdotool; skipped"
    exit 0
fi
runs=${RUNS:-9}
before=${BEFORE:-}
if [ -n "$before" ] && [ ! -x "$before" ]; then echo "window_startup: BEFORE=$before is no program" >&2; exit 1; fi

display=:$((80 + $$ % 9))
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
app=""
trap 'kill $app $xvfb 2>/dev/null || true' EXIT INT TERM
export DISPLAY="$display" SDL_AUDIODRIVER=dummy
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
cd "$top"

now_us() { date +%s%6N; }
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# Starts $1, waits until a window named $2 is mapped; sets took to the time in ms (to 0.1 ms).
# The program is left running as $app.
start_once() {
    start=$(now_us)
    "$1" >/dev/null 2>&1 &
    app=$!
    tries=0
    until xdotool search --onlyvisible --name "$2" >/dev/null 2>&1; do
        tries=$((tries + 1))
        [ "$tries" -lt 20000 ] || { echo "window_startup: no window after 20 s" >&2; exit 1; }
    done
    shown=$(now_us)
    took=$(awk -v d="$((shown - start))" 'BEGIN { printf "%.1f", d / 1000 }')
}
stop() {
    kill "$app"
    wait "$app" 2>/dev/null || true
    app=""
}
summary() { # name, times
    echo "$2" | tr ' ' '\n' | sed '/^$/d' | sort -n | awk -v name="$1" '
        { a[NR] = $1 } END { printf "  %-22s min %6.1f  median %6.1f  max %6.1f ms\n", name, a[1], a[int((NR + 1) / 2)], a[NR] }'
}
median() { echo "$1" | tr ' ' '\n' | sed '/^$/d' | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

# One of each first, unmeasured, so that both start from a warm disk cache.
start_once "$bare" 'Bare label window'; stop
start_once "$bin" 'Dashwell'; stop
[ -z "$before" ] || { start_once "$before" 'Dashwell'; stop; }
trainer=""
baseline=""
earlier=""
for run in $(seq "$runs"); do
    start_once "$bare" 'Bare label window'
    baseline="$baseline $took"
    stop
    if [ -n "$before" ]; then
        start_once "$before" 'Dashwell'
        earlier="$earlier $took"
        stop
    fi
    start_once "$bin" 'Dashwell'
    trainer="$trainer $took"
    [ "$run" -lt "$runs" ] && stop
done
echo "start-up to a mapped window, $runs runs each:"
summary "dashwell" "$trainer"
summary "bare Qt label window" "$baseline"
awk -v t="$(median "$trainer")" -v b="$(median "$baseline")" \
    'BEGIN { printf "  ratio of the medians %.2f (goal: at most 1.5)\n", t / b }'
if [ -n "$before" ]; then
    summary "BEFORE" "$earlier"
    awk -v t="$(median "$earlier")" -v b="$(median "$baseline")" \
        'BEGIN { printf "  BEFORE: ratio of the medians %.2f\n", t / b }'
fi

sleep 2 # let it settle
hz=$(getconf CLK_TCK)
before=$(ticks "$app")
sleep 10
after=$(ticks "$app")
awk -v d="$((after - before))" -v hz="$hz" 'BEGIN { printf "idle CPU over 10 s: %.2f %% of one core (goal < 1 %%)\n", 100 * d / hz / 10 }'
stop
