#!/usr/bin/env bash
# Whole-process speed of `tintlore-cli --json convert -` reading texts from a file.
# Usage: bench/cli/convert_bench.sh [CLI] [TEXTS] [RANDOM_PERCENT]
#   CLI             the executable (default build/default/cli/tintlore-cli)
#   TEXTS           how many texts (default 1000000)
#   RANDOM_PERCENT  share of arbitrary 24-bit colours, which need a nearest-name search; the rest are
#                   the catalogues' own values, their decimal numbers and system colour numbers (default 10)
# Prints texts per second by wall clock and by CPU time (user + system), best of three runs.
set -euo pipefail
cli=${1:-build/default/cli/tintlore-cli}
count=${2:-1000000}
randomPercent=${3:-10}
work=$(mktemp -d /tmp/tintlore-convert-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT

# The pool: every catalogue value convert takes as written ($RRGGBB), and the $AARRGGBB ones (which
# without --alpha would lose digits) as the decimal numbers GO reads as $AARRGGBB.
"$cli" find "" | cut -f2 | cut -d, -f1 | while read -r v; do
  if [ ${#v} -eq 9 ]; then echo $((16#${v:1})); else echo "$v"; fi
done > "$work/values"
awk -v n="$count" -v pct="$randomPercent" -v seed=13 '
  BEGIN { srand(seed) }
  { pool[m++] = $0 }
  END {
    for (i = 0; i < n; i++) {
      r = rand() * 100
      if (r < pct) printf("$%06X\n", int(rand() * 16777216))
      else if (r < pct + (100 - pct) * 0.6) print pool[int(rand() * m)]
      else if (r < pct + (100 - pct) * 0.9) printf("%d\n", int(rand() * 4) * 4210752 + int(rand() * 2) * 255)
      else printf("%d\n", -16777216 + int(rand() * 31))
    }
  }' "$work/values" > "$work/texts"

source "$(dirname "$0")/timing.sh"
best_of_three "$count" "$work/texts" "$work/out" "$cli" --json convert -
lines=$(wc -l < "$work/out")
echo "convert --json: $count texts ($randomPercent% arbitrary colours), $lines records"
echo "  wall clock: $best_wall texts/s   CPU (user+sys): $best_cpu texts/s   (best of 3)"
