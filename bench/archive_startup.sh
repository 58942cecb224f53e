#!/bin/bash
# The demo played by the scripted runner from its folder, from a zip of Shift-JIS names
# and from an lzh: the main thread's milliseconds on a core until the end of the first
# title frame and for a page turn that loads a picture not seen before (medians over
# RUNS runs of each), and the process's peak resident memory. Saves and the cache go to a folder of the script's own.
#
# usage: bench/archive_startup.sh [VNPLAYER] [STORY_DIR] [RUNS]
# Needs zip (the Debian package) and lha (jlha-utils).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
vnplayer=${1:-$here/../build/vnplayer}
story=${2:-$here/../build/demo/story}
runs=${3:-20}
[ -x "$vnplayer" ] || { echo "no program at $vnplayer" >&2; exit 1; }
vnplayer=$(realpath "$vnplayer")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache

# The folder, and the archives of it as a Windows author made them: names in Shift-JIS.
cp -r "$story" "$work/demo"
rm -rf "$work/demo/save" && mkdir "$work/demo/save"
cp -r "$work/demo" "$work/sjis"
(cd "$work/sjis" && find . -depth -name '*[! -~]*' | while read -r path; do
  mv "$path" "$(dirname "$path")/$(basename "$path" | iconv -f UTF-8 -t CP932)"
done && LC_ALL=C zip -q -r -X "$work/demo.zip" .)
(cd "$work/demo" && LC_ALL=C.UTF-8 JAVA_TOOL_OPTIONS=-Dlha.encoding=MS932 lha aq "$work/demo.lzh" txt bmp midi save 2>/dev/null)

# The title's first frame; then a new game's first page, and a click to the next page,
# which shows a character not drawn before.
printf 'frames 1\nstate\nmove 400 378\nframes 5\nclick\nsettle\nframes 20\nstate\nmove 137 302\nclick\nsettle\nstate\n' >"$work/script"

# The median of nanoseconds, in milliseconds.
median() {
  sort -n | awk '{ v[NR] = $1 } END { printf "%.2f", ((NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) / 1e6 }'
}

# The main thread's time on a core so far (ns): what a busy machine does not change.
cpu_of() { read -r ns _ <"/proc/$1/schedstat" && echo "$ns"; }

measure() {
  local form=$1 path=$2
  : >"$work/frames" && : >"$work/turns"
  for _ in $(seq "$runs"); do
    rm -rf "$XDG_DATA_HOME" "$work/demo/save"/*
    exec 3< <(cd "$work" && exec "$vnplayer" --headless --script "$work/script" "$path" 2>/dev/null)
    runner=$!
    cpu=()
    while read -r line <&3; do
      case $line in *'"event":"state"'*) cpu+=("$(cpu_of "$runner")") ;; esac
    done
    exec 3<&-
    wait "$runner"
    [ ${#cpu[@]} = 3 ] || { echo "$form: the runner did not print three state lines" >&2; exit 1; }
    echo "${cpu[0]}" >>"$work/frames"
    echo $((cpu[2] - cpu[1])) >>"$work/turns"
  done
  rm -rf "$XDG_DATA_HOME"
  peak=$(cd "$work" && /usr/bin/time -f %M "$vnplayer" --headless --script "$work/script" "$path" 2>&1 >/dev/null | tail -1)
  echo "$form: first frame $(median <"$work/frames") ms, page turn with a new picture $(median <"$work/turns") ms (the main thread on a core), peak memory $((peak / 1024)) MB"
}

measure folder "$work/demo"
measure zip "$work/demo.zip"
measure lzh "$work/demo.lzh"
