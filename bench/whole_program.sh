#!/bin/sh
# Figures of the whole program on the real binary (start-up, idle load, key-to-sound latency,
# the dialogue's waits as heard). Needs the build's dashwell (BUILD: build by default, `make bench`
# gives build/benchmarks); CONTACTS sets how many contacts to work.
cd "$(dirname "$0")/.."
build=${BUILD:-build}
if [ ! -x "$build"/bench/e2e_figures ]; then
    echo "$build/bench/e2e_figures not built (needs the window)"
    exit 0
fi
"$build"/bench/e2e_figures "${CONTACTS:-10}"
