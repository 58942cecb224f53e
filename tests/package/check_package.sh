#!/bin/sh
# Builds the Debian package as a user would (dpkg-buildpackage -us -uc -b) from a copy
# of the source tree, and checks what it holds, what it depends on, and lintian.
#
# usage: check_package.sh [OUT_DIR]   (OUT_DIR keeps the package)
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=1
}

mkdir "$work/vnplayer"
tar -C "$root" --exclude='./build*' --exclude=./.git --exclude='./obj-*' -cf - . |
  tar -C "$work/vnplayer" -xf -
if ! (cd "$work/vnplayer" && dpkg-buildpackage -us -uc -b -j"$(nproc)") >"$work/build.log" 2>&1; then
  tail -40 "$work/build.log"
  echo "FAIL: dpkg-buildpackage failed"
  exit 1
fi
deb=$(ls "$work"/vnplayer_*.deb)
[ -n "${1:-}" ] && mkdir -p "$1" && cp "$deb" "$1/"

# The files, as the menu, the manual and the launcher need them.
dpkg-deb -c "$deb" | awk '{ print $6 }' >"$work/files"
for file in ./usr/games/vnplayer ./usr/games/vnplayer-demo \
  ./usr/share/games/vnplayer/demo/txt/scn01.txt ./usr/share/games/vnplayer/demo/bmp/MW.bmp \
  ./usr/share/games/vnplayer/demo/midi/title.mid ./usr/share/applications/vnplayer.desktop \
  ./usr/share/icons/hicolor/128x128/apps/vnplayer.png ./usr/share/metainfo/vnplayer.metainfo.xml \
  ./usr/share/man/man6/vnplayer.6.gz ./usr/share/man/man6/vnplayer-demo.6.gz \
  ./usr/share/doc/vnplayer/story-format.md.gz; do
  grep -qx "$file" "$work/files" || fail "the package has no $file"
done
grep -E '/demo/(save|screenshots)/.' "$work/files" && fail "the package holds a save or screenshots"

dpkg-deb -x "$deb" "$work/root"
grep -qx "Exec=/usr/games/vnplayer-demo" "$work/root/usr/share/applications/vnplayer.desktop" ||
  fail "the menu entry does not run /usr/games/vnplayer-demo"
depends=$(dpkg-deb -f "$deb" Depends)
for package in fluid-soundfont-gm fonts-ipafont-gothic libfluidsynth3 libsdl2; do
  echo "$depends" | grep -q "$package" || fail "the package does not depend on $package: $depends"
done
# FluidR3 itself, not as one choice among others: apt would take libfluidsynth3's own
# first choice, TimGM6mb, for it.
echo "$depends" | tr ',' '\n' | grep -qx ' *fluid-soundfont-gm' ||
  fail "the package does not depend on fluid-soundfont-gm alone: $depends"

# Errors and warnings fail; the rest is shown.
lintian --fail-on error,warning --display-info "$deb" >"$work/lintian" 2>"$work/lintian.stderr" ||
  fail "lintian: $(cat "$work/lintian")"
cat "$work/lintian"
[ "$failures" = 0 ] && echo "the package $(basename "$deb") builds and checks clean"
exit $failures
