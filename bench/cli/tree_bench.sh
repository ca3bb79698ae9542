#!/usr/bin/env bash
# scan, palette and audit over a real tree of many small files, each run paired with ripgrep: the
# runs interleave (scan, rg, palette, audit, scan, rg, ...) so load from elsewhere falls on all alike.
# Usage: bench/cli/tree_bench.sh [CLI] [TREE] [RUNS]
#   CLI   the executable (default build/default/cli/tintlore-cli)
#   TREE  the tree (default /usr/lib/lazarus/2.2.6, Debian's lazarus-src-2.2: scripts/install-deps bench)
#   RUNS  rounds (default 7)
# Prints, for each, the median wall time and CPU time (user + system) and their ratio to ripgrep's,
# which searches the same files for a pattern of the same constructs (scan_bench.sh's, byte-wise:
# (?-u) keeps rg on its fast engine, which \b with Unicode would leave, so the partner is at its best).
set -euo pipefail
cli=${1:-build/default/cli/tintlore-cli}
tree=${2:-/usr/lib/lazarus/2.2.6}
runs=${3:-7}
command -v rg > /dev/null || { echo "tree_bench: ripgrep (rg) is needed" >&2; exit 2; }
[ -d "$tree" ] || { echo "tree_bench: no tree at $tree (scripts/install-deps bench)" >&2; exit 2; }

work=$(mktemp -d /tmp/tintlore-tree-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
pattern='(?-u)\b(cl[A-Z][A-Za-z0-9]*|cla[A-Z][a-z]*|TAlphaColor(s|Rec)?\.[A-Za-z]+|TColor\(|[A-Za-z.]*Color *:?= *[-$x0-9]+)'
# Warm the page cache so the figures are the work, not the disk.
find "$tree" -type f \( -name '*.pas' -o -name '*.pp' -o -name '*.inc' -o -name '*.dpr' -o -name '*.lpr' \
  -o -name '*.dfm' -o -name '*.fmx' -o -name '*.lfm' \) -exec cat {} + > /dev/null

run() { # NAME COMMAND...: appends "wall cpu" to $work/NAME
  local name=$1
  shift
  # The wall time in nanoseconds from the shell (time's own %e has steps of 10 ms, a tenth of a run).
  local start end
  start=$(date +%s%N)
  /usr/bin/time -f "%U %S" -o "$work/t" "$@" > "$work/out.$name" 2> /dev/null || true
  end=$(date +%s%N)
  tail -n 1 "$work/t" | awk -v ns=$((end - start)) '{ printf("%.4f %.2f\n", ns / 1e9, $1 + $2) }' >> "$work/$name"
}
for _ in $(seq "$runs"); do
  run scan "$cli" scan "$tree"
  run rg rg --no-ignore --no-heading -n --column -o -g '*.{pas,pp,inc,dpr,lpr,dfm,fmx,lfm}' "$pattern" "$tree"
  run palette "$cli" palette "$tree"
  run audit "$cli" audit "$tree"
done
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
rg_wall=$(cut -d' ' -f1 "$work/rg" | median)
rg_cpu=$(cut -d' ' -f2 "$work/rg" | median)
files=$(find "$tree" -type f \( -name '*.pas' -o -name '*.pp' -o -name '*.inc' -o -name '*.dpr' -o -name '*.lpr' \
  -o -name '*.dfm' -o -name '*.fmx' -o -name '*.lfm' \) | wc -l)
echo "$tree: $files files, $(wc -l < "$work/out.scan") colours found by scan, $(wc -l < "$work/out.rg") matches by rg"
echo "$(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg) at the end; medians of $runs interleaved runs"
printf "  %-8s wall %6.3f s  CPU %6.3f s\n" rg "$rg_wall" "$rg_cpu"
for name in scan palette audit; do
  wall=$(cut -d' ' -f1 "$work/$name" | median)
  cpu=$(cut -d' ' -f2 "$work/$name" | median)
  printf "  %-8s wall %6.3f s  CPU %6.3f s  ratio to rg: wall %.2f  CPU %.2f\n" "$name" "$wall" "$cpu" \
    "$(awk -v a="$wall" -v b="$rg_wall" 'BEGIN { printf("%.2f", b > 0 ? a / b : 0) }')" \
    "$(awk -v a="$cpu" -v b="$rg_cpu" 'BEGIN { printf("%.2f", b > 0 ? a / b : 0) }')"
done
