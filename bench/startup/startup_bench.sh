#!/usr/bin/env bash
# The Qt start-up benchmark on both platforms it is judged on: xcb on a headless X server with openbox
# (the real start-up: a window manager, window icons, an X connection), then offscreen.
#   bench/startup/startup_bench.sh [build folder (build/default)] [runs (30)]
# Each part runs startup_bench --instructions: wall time, peak RSS and callgrind's instruction count
# from exec to the quit after the first paint, against an empty window and a label-and-edit window.
set -euo pipefail
build=${1:-build/default}
runs=${2:-30}
bench="$build/bench/startup/startup_bench"
[ -x "$bench" ] || { echo "no $bench: cmake --build --preset default first" >&2; exit 2; }
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}

source "$(dirname "$0")/../headless_x.sh"

QT_QPA_PLATFORM=xcb "$bench" --instructions "$runs"
echo
QT_QPA_PLATFORM=offscreen "$bench" --instructions "$runs"
