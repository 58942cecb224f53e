#!/bin/sh
# Installs the Debian packages vnplayer needs to build, play and test, skipping those
# already installed so that a second run is quick.
set -eu
packages="build-essential cmake pkg-config libsdl2-dev libfluidsynth-dev fluid-soundfont-gm
timgm6mb-soundfont fluidr3mono-gm-soundfont fonts-ipafont-gothic libfontconfig-dev libfreetype-dev libpng-dev
libgtest-dev libgmock-dev libbenchmark-dev $*"

missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
echo "installing:$missing"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
