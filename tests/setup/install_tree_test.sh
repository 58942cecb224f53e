#!/bin/sh
# `cmake --install` into a fresh prefix: the demo as its tool made it, with no save slot or
# screenshots even when the built demo has been played; a menu entry naming the launcher
# by its full path; and the launcher, which plays the installed demo where it lies.
#
# usage: install_tree_test.sh BUILD_DIR
set -u
build=$1
work=$(mktemp -d)
played_save="$build/demo/story/save/save.txt"
made_save=""
[ -e "$played_save" ] || { : >"$played_save" && made_save=yes; }
trap '[ -n "$made_save" ] && rm -f "$played_save"; rm -rf "$work"' EXIT

failures=0
fail() {
  echo "FAIL: $*"
  failures=1
}

cmake --install "$build" --prefix "$work/usr" >/dev/null || fail "cmake --install failed"
demo="$work/usr/share/vnplayer/demo"
for f in txt/scn01.txt txt/scn04.txt bmp/MW.bmp midi/title.mid; do
  [ -f "$demo/$f" ] || fail "the installed demo has no $f"
done
for f in icons/hicolor/128x128/apps/vnplayer.png man/man6/vnplayer.6 metainfo/vnplayer.metainfo.xml; do
  [ -f "$work/usr/share/$f" ] || fail "the installed tree has no share/$f"
done
[ -e "$demo/save" ] && fail "the installed demo holds a save folder"
[ -e "$demo/screenshots" ] && fail "the installed demo holds screenshots"
grep -qx "Exec=$work/usr/bin/vnplayer-demo" "$work/usr/share/applications/vnplayer.desktop" ||
  fail "the menu entry does not run the launcher by its full path"

# The launcher plays the installed demo itself (--check, so that it plays nothing) and
# leaves no copy of it behind.
XDG_DATA_HOME="$work/data" "$work/usr/bin/vnplayer-demo" --check >"$work/check.out" 2>&1 ||
  fail "the launcher did not check the installed demo: $(cat "$work/check.out")"
[ -e "$work/data/vnplayer/demo" ] && fail "the launcher made a copy of the demo"
exit $failures
