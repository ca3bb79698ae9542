# Sourced by the benchmark scripts: starts a headless X server on a free display with openbox on it,
# exports DISPLAY, and stops both when the script exits (after `bench_cleanup`, which a script may set
# to a command of its own that runs first).
bench_cleanup=${bench_cleanup:-true}
bench_xvfb_pid=
bench_openbox_pid=
bench_stop_x() {
  $bench_cleanup
  if [ -n "$bench_openbox_pid" ]; then kill "$bench_openbox_pid" 2>/dev/null || true; fi
  if [ -n "$bench_xvfb_pid" ]; then kill "$bench_xvfb_pid" 2>/dev/null || true; fi
}
trap bench_stop_x EXIT
bench_display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$bench_display_file" >/dev/null 2>&1 &
bench_xvfb_pid=$!
for _ in $(seq 100); do [ -s "$bench_display_file" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$bench_display_file")"
rm -f "$bench_display_file"
[ "$DISPLAY" != ":" ] || { echo "Xvfb did not start" >&2; exit 1; }
# A window manager, as on a desktop (without one Wine also waits for hidden windows to be withdrawn).
openbox >/dev/null 2>&1 &
bench_openbox_pid=$!
sleep 1
