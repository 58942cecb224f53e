#!/bin/sh
# Installs the Debian packages vnplayer needs, skipping those already installed so that a
# second run is quick. "play": building and playing; "test": that, the tests (the voice's
# with a real speech-dispatcher, espeak-ng and MeCab, which the player finds at run time
# and needs no headers of) and the Debian package build; "bench": that, and the peer
# engine and perf that bench/peer_compare.sh measures with, and zip for
# bench/archive_startup.sh. Further arguments name more packages.
set -eu
play="build-essential cmake pkg-config libsdl2-dev libfluidsynth-dev fluid-soundfont-gm
timgm6mb-soundfont fluidr3mono-gm-soundfont fonts-ipafont-gothic libfontconfig-dev libfreetype-dev libpng-dev libasound2-dev nettle-dev libarchive-dev"
tests="libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool xclip xfonts-base x11-apps imagemagick
clang libclang-rt-14-dev debhelper lintian python3 jlha-utils
speech-dispatcher speech-dispatcher-espeak-ng espeak-ng libmecab2 mecab-ipadic-utf8"
bench="onscripter linux-perf time zip"

# What each set downloads on a fresh Debian 12 (debootstrap minbase, measured; libarchive,
# jlha-utils with the Java runtime it needs and the voice's packages added from apt's sizes), for when apt's
# lists cannot tell; security updates may add more.
case "${1:-}" in
play) packages=$play fresh_mb=324 ;;
test) packages="$play $tests" fresh_mb=483 ;;
bench) packages="$play $tests $bench" fresh_mb=535 ;;
*)
  echo "usage: $0 play|test|bench [PACKAGE]..." >&2
  exit 2
  ;;
esac
shift
packages="$packages $*"

missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

root_command="apt-get update && apt-get install -y --no-install-recommends$missing"

cannot_install() {
  {
    echo "$0: cannot install them: $1."
    echo "Run this as root (or ask your administrator to), then run me again:"
    echo "    $root_command"
    echo "or, with the root password, from your own account:"
    echo "    su -c '$root_command'"
  } >&2
  exit 1
}

# Megabytes apt would download, from its package lists; empty when they do not know a package.
download_mb() {
  apt-get --print-uris -qq install --no-install-recommends $missing 2>/dev/null |
    awk '{ bytes += $3 } END { if (NR) printf "%d", bytes / 1e6 + 1 }' || true
}

echo "vnplayer needs these Debian packages, which are not installed:"
echo "   $missing"
mb=$(download_mb)
if [ -n "$mb" ]; then
  echo "apt will download about $mb MB (with what they need in turn)."
else
  echo "apt will download up to about $fresh_mb MB (on a fresh Debian 12; less if some are there," \
    "more with security updates)."
fi

if [ "$(id -u)" -eq 0 ]; then
  sudo=""
elif command -v sudo >/dev/null 2>&1; then
  sudo="sudo"
  echo "Installing them through sudo, which may ask for your password."
else
  cannot_install "you are not root and there is no sudo"
fi

$sudo apt-get update || cannot_install "apt-get update failed (no network, or no permission)"
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing ||
  cannot_install "apt-get install failed"
