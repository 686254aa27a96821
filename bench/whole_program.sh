#!/bin/sh
# Figures of the whole program on the real binary (start-up, idle load, key-to-sound latency,
# the dialogue's waits as heard). Needs build/dashwell; CONTACTS sets how many contacts to work.
cd "$(dirname "$0")/.."
if [ ! -x build/bench/e2e_figures ]; then
    echo "build/bench/e2e_figures not built (needs the window)"
    exit 0
fi
build/bench/e2e_figures "${CONTACTS:-10}"
