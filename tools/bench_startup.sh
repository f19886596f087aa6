#!/usr/bin/env bash
# Start-up figures of a Release build: time from the process's start to its
# first window, and peak memory, for Calvorin and for an empty Qt window,
# interleaved, medians of N runs; then the peak memory of a short session
# (a pupil logs in, "Calculer" once with its sound).
# Usage: tools/bench_startup.sh BUILD_DIR [N]   (BUILD_DIR built with
# -DCMAKE_BUILD_TYPE=Release). Fresh settings each run.
set -euo pipefail
build=${1:?usage: bench_startup.sh BUILD_DIR [N]}
runs=${2:-9}
median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
one() { # program [args]: prints "ms kib"
  local home; home=$(mktemp -d)
  local start out
  start=$(date +%s%N)
  out=$(CALVORIN_HOME="$home" "$@" 2>/dev/null)
  rm -rf "$home"
  awk -v s="$start" '/^first-window-ns/ { ms = ($2 - s) / 1e6 } /^peak-kib/ { k = $2 }
                     END { printf "%.1f %d\n", ms, k }' <<<"$out"
}
: >/tmp/calvorin_bench_c; : >/tmp/calvorin_bench_e
for _ in $(seq "$runs"); do
  one "$build/bench/bench_first_window" >>/tmp/calvorin_bench_c
  one "$build/bench/bench_empty_window" >>/tmp/calvorin_bench_e
done
c_ms=$(cut -d' ' -f1 /tmp/calvorin_bench_c | median); e_ms=$(cut -d' ' -f1 /tmp/calvorin_bench_e | median)
c_kb=$(cut -d' ' -f2 /tmp/calvorin_bench_c | median); e_kb=$(cut -d' ' -f2 /tmp/calvorin_bench_e | median)
echo "first window: Calvorin $c_ms ms, empty window $e_ms ms, ratio $(awk -v a="$c_ms" -v b="$e_ms" 'BEGIN { printf "%.2f", a / b }')"
echo "peak memory at the first window: Calvorin $((c_kb / 1024)) MiB, empty window $((e_kb / 1024)) MiB, ratio $(awk -v a="$c_kb" -v b="$e_kb" 'BEGIN { printf "%.2f", a / b }')"
: >/tmp/calvorin_bench_s
for _ in $(seq 3); do
  home=$(mktemp -d)
  CALVORIN_HOME="$home" "$build/bench/bench_first_window" --session 2>/dev/null | awk '/^peak-kib/ { print $2 }' >>/tmp/calvorin_bench_s
  rm -rf "$home"
done
s_kb=$(median </tmp/calvorin_bench_s)
echo "peak memory after log-in, the calculator and one sound: $(awk -v k="$s_kb" 'BEGIN { printf "%.1f", k / 1024 }') MiB"
