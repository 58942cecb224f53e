#!/bin/sh
# The examples of docs/story-format.md, on the demo story's pictures and music: each
# scenario example, as txt/scn01.txt, checks clean; the save file example loads page 6
# of the fourth scenario file.
#
# usage: story_format_test.sh VNPLAYER DEMO_STORY DOC
set -u
vnplayer=$1
demo=$2
doc=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=1
}

# Each fenced block of a kind into its own file: scenario-1.txt, scenario-2.txt, ...
awk -v dir="$work" '
  /^```[a-z]+$/ { kind = substr($0, 4); count[kind]++; file = dir "/" kind "-" count[kind] ".txt"; next }
  /^```$/ { file = ""; next }
  file != "" { print > file }
' "$doc"

examples=0
for example in "$work"/scenario-*.txt; do
  [ -f "$example" ] || break
  examples=$((examples + 1))
  story="$work/story-$examples"
  cp -R "$demo" "$story"
  iconv -f UTF-8 -t CP932 "$example" >"$story/txt/scn01.txt" || fail "example $examples is not CP932"
  report=$("$vnplayer" --check "$story" 2>&1)
  [ "$report" = "0 errors, 0 warnings" ] || fail "example $examples: $report"
done
[ "$examples" -ge 4 ] || fail "found $examples scenario examples"

[ -f "$work/save-1.txt" ] || fail "found no save file example"
story="$work/story-save"
cp -R "$demo" "$story"
tr -d '\n' <"$work/save-1.txt" >"$story/save/save.txt"
printf 'move 400 430\nframes 2\nanswer ok\nclick\nsettle\nstate\n' >"$work/load.script"
state=$("$vnplayer" --headless --script "$work/load.script" "$story" | grep '"event":"state"')
echo "$state" | grep -q '"scenarioIndex":3,"scenarioOpen":1,"recordIndex":6,' ||
  fail "the save file example loaded $state"
exit $failures
