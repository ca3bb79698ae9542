#!/usr/bin/env bash
# Start-up to the first paint under Wine: the window against a window holding one EDIT, both started
# from tests/win32/first_paint_timing.exe (the window's own start-up code, the same manifest and DPI
# awareness), in pairs whose order alternates, on a headless X server with openbox, in one Wine
# session started beforehand. Each run reports the milliseconds from its process's creation to the end
# of its first paint (measured inside); the wall time of the whole run (start of Wine to exit) is taken
# from outside. Prints the medians and the ratios.
#
#   bench/win32/first_paint_bench.sh [build folder (build/windows)] [pairs (20)]
#
# Uses its own Wine prefix (<build folder>/wineprefix-bench) and X server, and stops both at the end.
set -euo pipefail
build=${1:-build/windows}
pairs=${2:-20}
program="$build/tests/win32/first_paint_timing.exe"
[ -f "$program" ] || { echo "no $program: cmake --build --preset windows-cross first" >&2; exit 2; }
wine=$(sed -n 's/^TINTLORE_WINE:FILEPATH=//p' "$build/CMakeCache.txt")
wineserver=$(sed -n 's/^TINTLORE_WINESERVER:FILEPATH=//p' "$build/CMakeCache.txt")
export WINEPREFIX="$(cd "$build" && pwd)/wineprefix-bench" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

bench_cleanup=stop_wine
stop_wine() { "$wineserver" -k 2>/dev/null || true; }
source "$(dirname "$0")/../headless_x.sh"
"$wineserver" -k 2>/dev/null || true
mkdir -p "$WINEPREFIX" # a fresh build folder has none yet, and the server starts in it
"$wineserver" -p # kept up for the whole run, as a desktop session keeps it
"$wine" wineboot </dev/null >/dev/null 2>&1
"$wine" "$program" >/dev/null 2>&1 # warm the file cache and the session
"$wine" "$program" minimal >/dev/null 2>&1

samples=$(mktemp)
run() { # run <label> [minimal]
  local start end inside
  start=$(date +%s%N)
  inside=$("$wine" "$program" ${2:-} 2>/dev/null | tr -d '\r')
  end=$(date +%s%N)
  echo "$1 $inside $(((end - start) / 100000))" >>"$samples" # wall time in tenths of a millisecond
}
for i in $(seq "$pairs"); do
  if [ $((i % 2)) -eq 1 ]; then run window; run edit minimal; else run edit minimal; run window; fi
done

median() { # median <label> <column>
  awk -v l="$1" -v c="$2" '$1 == l { print $c }' "$samples" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
w_in=$(median window 2); e_in=$(median edit 2)
w_wall=$(median window 3); e_wall=$(median edit 3)
# Each pair's own ratio (the two runs of a pair follow each other, so they share the machine's load):
# the smallest and the largest.
pair_range() { # pair_range <column>
  awk -v c="$1" '{ v[$1] = $c } NR % 2 == 0 { print v["window"] / v["edit"] }' "$samples" | sort -g |
    awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%.2f-%.2f", lo, hi }'
}
in_range=$(pair_range 2); wall_range=$(pair_range 3)
rm -f "$samples"
awk -v p="$pairs" -v wi="$w_in" -v ei="$e_in" -v ww="$w_wall" -v ew="$e_wall" 'BEGIN {
  printf "Wine, %d pairs, medians in ms\n", p
  printf "%-34s %22s %16s\n", "program", "creation to 1st paint", "wall (Wine run)"
  printf "%-34s %22.1f %16.1f\n", "Tintlore window (RunApplication)", wi, ww / 10
  printf "%-34s %22.1f %16.1f\n", "window with one EDIT", ei, ew / 10
  printf "%-34s %21.2fx %15.2fx\n", "ratio", wi / ei, ww / ew
}'
printf "%-34s %22s %16s\n" "ratio of each pair, range" "$in_range" "$wall_range"
