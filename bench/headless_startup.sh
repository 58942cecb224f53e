#!/bin/bash
# Start-up of the scripted runner: milliseconds from starting
# `vnplayer --headless --script` to the end of the first title frame, to the picture
# of it written (`shot`), and to the process's exit, over RUNS runs.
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
  marks=$("$vnplayer" --headless --script "$work/script" "$work/story" 2>/dev/null | {
    while read -r line; do
      case $line in *'"event":"state"'*) echo "$EPOCHREALTIME" ;; esac
    done
  })
  end=$EPOCHREALTIME
  set -- $marks
  [ $# = 2 ] || { echo "run $run: the runner did not print two state lines" >&2; exit 1; }
  frame=$(micros "$1" "$start")
  shot=$(micros "$2" "$start")
  exit_=$(micros "$end" "$start")
  printf 'run %d: first frame %.1f ms, shot written %.1f ms, exit %.1f ms\n' "$run" \
    "$(echo "$frame / 1000" | bc -l)" "$(echo "$shot / 1000" | bc -l)" "$(echo "$exit_ / 1000" | bc -l)"
  echo "$frame $shot $exit_" >>"$work/times"
done
column() {
  awk -v c="$1" '{ print $c / 1000 }' "$work/times" | sort -n | awk '
    { v[NR] = $1 } END { printf "median %.1f ms, fastest %.1f ms", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2, v[1] }'
}
echo "first title frame: $(column 1)"
echo "picture written:   $(column 2)"
echo "process ended:     $(column 3)"
