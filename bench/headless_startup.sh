#!/bin/bash
# Start-up of the scripted runner: milliseconds from starting
# `vnplayer --headless --script` to the end of the first title frame, to the picture
# of it written (`shot`), and to the process's exit, over RUNS runs; and the time the
# main thread spent on a core until the first frame's end, which the machine's load
# does not change.
#
# usage: bench/headless_startup.sh [VNPLAYER] [STORY_DIR] [RUNS]
# Prints one line a run and then the medians and the fastest.
set -u
here=$(cd "$(dirname "$0")" && pwd)
vnplayer=${1:-$here/../build/vnplayer}
story=${2:-$here/../build/demo/story}
runs=${3:-20}
[ -x "$vnplayer" ] || { echo "no program at $vnplayer" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The state lines mark the end of the frame and the written picture.
printf 'frames 1\nstate\nshot %s\nstate\n' "$work/title.png" >"$work/script"

micros() { echo $((${1/./} - ${2/./})); }

for run in $(seq "$runs"); do
  rm -rf "$work/story"
  cp -r "$story" "$work/story"
  start=$EPOCHREALTIME
  exec 3< <(exec "$vnplayer" --headless --script "$work/script" "$work/story" 2>/dev/null)
  runner=$!
  marks=()
  while read -r line <&3; do
    case $line in
    *'"event":"state"'*)
      marks+=("$EPOCHREALTIME")
      # The main thread's time on a core so far (ns): what a busy machine does not change.
      [ ${#marks[@]} = 1 ] && read -r cpu _ <"/proc/$runner/schedstat"
      ;;
    esac
  done
  exec 3<&-
  wait "$runner"
  end=$EPOCHREALTIME
  [ ${#marks[@]} = 2 ] || { echo "run $run: the runner did not print two state lines" >&2; exit 1; }
  frame=$(micros "${marks[0]}" "$start")
  shot=$(micros "${marks[1]}" "$start")
  exit_=$(micros "$end" "$start")
  cpu=$((cpu / 1000))
  awk -v r="$run" -v f="$frame" -v s="$shot" -v e="$exit_" -v c="$cpu" 'BEGIN {
    printf "run %d: first frame %.1f ms (main thread on a core %.1f ms), shot written %.1f ms, exit %.1f ms\n",
      r, f / 1000, c / 1000, s / 1000, e / 1000 }'
  echo "$frame $shot $exit_ $cpu" >>"$work/times"
done
column() {
  awk -v c="$1" '{ print $c / 1000 }' "$work/times" | sort -n | awk '
    { v[NR] = $1 } END { printf "median %.1f ms, fastest %.1f ms", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2, v[1] }'
}
echo "first title frame: $(column 1)"
echo "  main thread on a core until then: $(column 4)"
echo "picture written:   $(column 2)"
echo "process ended:     $(column 3)"
