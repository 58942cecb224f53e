#!/bin/bash
# Start-up of the desktop build: milliseconds from starting `vnplayer --window` to the
# first title frame on the screen of a private Xvfb, over RUNS runs.
#
# usage: bench/desktop_startup.sh [VNPLAYER] [STORY_DIR] [RUNS]
# Prints one line a run and then the median and the fastest.
set -u
here=$(cd "$(dirname "$0")" && pwd)
vnplayer=${1:-$here/../build/vnplayer}
story=${2:-$here/../build/demo/story}
runs=${3:-15}
. "$here/desktop_session.sh"

start_display
for run in $(seq "$runs"); do
  dir=$(story_copy "run$run")
  display_ready
  ms=$(python3 "$here/first_frame.py" -- "$vnplayer" --window "$dir" 2>>"$work/game.err") ||
    { echo "run $run: no picture appeared" >&2; cat "$work/game.err" >&2; exit 1; }
  echo "run $run: $ms ms"
  echo "$ms" >>"$work/times"
done
echo "first title frame: median $(median <"$work/times") ms, fastest $(sort -n "$work/times" | head -1) ms"
