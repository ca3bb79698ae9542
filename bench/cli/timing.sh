# Sourced by the benchmark scripts. best_of_three AMOUNT STDIN STDOUT COMMAND...
# Runs COMMAND three times (stdin from STDIN, stdout to STDOUT) and sets best_wall and best_cpu to the
# best AMOUNT per second by wall clock and by CPU time (user + system).
best_of_three() {
  local amount=$1 input=$2 output=$3
  shift 3
  local timing wall user sys w c
  timing=$(mktemp)
  best_wall=0
  best_cpu=0
  for _ in 1 2 3; do
    /usr/bin/time -f "%e %U %S" -o "$timing" "$@" < "$input" > "$output" || true
    # time(1) writes "Command exited with non-zero status N" first when the command fails.
    read -r wall user sys < <(tail -n 1 "$timing")
    w=$(awk -v n="$amount" -v t="$wall" 'BEGIN { printf("%d", t > 0 ? n / t : 0) }')
    c=$(awk -v n="$amount" -v u="$user" -v s="$sys" 'BEGIN { t = u + s; printf("%d", t > 0 ? n / t : 0) }')
    [ "$w" -gt "$best_wall" ] && best_wall=$w
    [ "$c" -gt "$best_cpu" ] && best_cpu=$c
  done
  rm -f "$timing"
}
