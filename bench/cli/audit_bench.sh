#!/usr/bin/env bash
# Speed of `tintlore-cli audit` over a tree of real forms: the Lazarus sources' .lfm files, copied
# again and again (each copy in a folder of its own) until the tree holds about MEGABYTES of form text.
# Usage: bench/cli/audit_bench.sh [CLI] [MEGABYTES] [TREE] [SOURCE]
#   CLI        the executable (default build/default/cli/tintlore-cli)
#   MEGABYTES  about how much form text (default 200)
#   TREE       where (default /tmp/tintlore-audit-tree; made once, reused while its size fits)
#   SOURCE     where the forms come from (default /usr/lib/lazarus/2.2.6, Debian's lazarus-src-2.2)
# Prints MB/s by wall clock and by CPU time (user + system), best of three runs, output to a file.
# audit reads and judges the forms on every core, so the wall figure is the user's and the CPU one
# is per core.
set -euo pipefail
cli=${1:-build/default/cli/tintlore-cli}
megabytes=${2:-200}
tree=${3:-/tmp/tintlore-audit-tree}
source_tree=${4:-/usr/lib/lazarus/2.2.6}

bytes_of() { du -sb --apparent-size "$1" | cut -f1; }

if [ ! -d "$tree" ] || [ "$(bytes_of "$tree")" -lt $((megabytes * 1000000)) ]; then
  rm -rf "$tree"
  mkdir -p "$tree/copy0"
  # One copy of every form, its folders flattened into its name.
  find "$source_tree" -name '*.lfm' -type f | while read -r form; do
    name=${form#"$source_tree"/}
    cp "$form" "$tree/copy0/${name//\//_}"
  done
  one=$(bytes_of "$tree/copy0")
  copies=$(((megabytes * 1000000 + one - 1) / one))
  for ((i = 1; i < copies; i++)); do cp -r "$tree/copy0" "$tree/copy$i"; done
fi

size=$(bytes_of "$tree")
files=$(find "$tree" -type f | wc -l)
work=$(mktemp -d /tmp/tintlore-audit-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
# Warm the page cache so the figure is the audit, not the disk.
find "$tree" -type f -exec cat {} + > /dev/null

source "$(dirname "$0")/timing.sh"
best_of_three $((size / 1000000)) /dev/null "$work/out" "$cli" audit "$tree" 2> "$work/err"
echo "audit: $((size / 1000000)) MB in $files forms, $(wc -l < "$work/out") failing controls, $(($(wc -l < "$work/err") / 3)) forms not read"
echo "  wall clock: $best_wall MB/s   CPU (user+sys): $best_cpu MB/s   (best of 3, $(nproc) cores)"
