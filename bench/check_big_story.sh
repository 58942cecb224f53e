#!/bin/bash
# `vnplayer --check` and `--check --graph` on big generated stories: seconds and peak
# memory (from /usr/bin/time -v) of each run.
#   pages:    four scenario files of 64 MB, 22-byte pages that skip nothing (3 million
#             records each), one warning-free page after another
#   findings: one file of 4 MB of pages with single-byte text, a warning each
#   choices:  one file of 800,000 two-way choices, the second answer skipping one
#             page: every page a block of the graph, every block an arc
#
# usage: bench/check_big_story.sh [VNPLAYER] [STORY_DIR]
# The story gives the pictures and the music; its scenario files are replaced.
set -u
here=$(cd "$(dirname "$0")" && pwd)
vnplayer=${1:-$here/../build/vnplayer}
story=${2:-$here/../build/demo/story}
[ -x "$vnplayer" ] || { echo "no program at $vnplayer" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (apt-get install time)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# repeat RECORD BYTES FILE: RECORD (Shift-JIS) written over and over to BYTES bytes.
repeat() {
  python3 - "$1" "$2" "$3" <<'PY'
import sys
record = sys.argv[1].encode("cp932")
count = int(sys.argv[2]) // len(record)
with open(sys.argv[3], "wb") as out:
    out.write(record * count)
PY
}

make_story() {
  rm -rf "$work/story"
  cp -r "$story" "$work/story"
  rm -f "$work/story"/txt/*
  for file in 1 2 3 4; do
    printf 'end S 0 0 0 0 0 E E S 0\n' >"$work/story/txt/scn0$file.txt"
  done
}

measure() {
  local label=$1
  shift
  /usr/bin/time -v "$vnplayer" "$@" >"$work/out" 2>"$work/time"
  local seconds kilobytes
  seconds=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time")
  kilobytes=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time")
  printf '%-28s %10s  %6d MB  %8d report lines\n' "$label" "$seconds" $((kilobytes / 1024)) \
    "$(wc -l <"$work/out")"
}

make_story
for file in 1 2 3 4; do
  repeat 'あ S 0 0 0 0 0 E E S 0
' $((64 << 20)) "$work/story/txt/scn0$file.txt"
done
measure "pages --check" --check "$work/story"
measure "pages --check --graph" --check --graph "$work/graph.svg" "$work/story"

make_story
repeat 'ab S 0 0 0 0 0 E E S 0
' $((4 << 20)) "$work/story/txt/scn01.txt"
measure "findings --check" --check "$work/story"

make_story
repeat '一＾二 S 0 1 0 0 2 E E S 0
' $((800000 * 27)) "$work/story/txt/scn01.txt"
measure "choices --check" --check "$work/story"
measure "choices --check --graph" --check --graph "$work/graph.svg" "$work/story"
