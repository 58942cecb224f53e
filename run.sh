#!/bin/sh
# Installs what is missing, builds, and plays the demo story.
set -eu
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target vnplayer demo_story
exec build/vnplayer "$@" build/demo/story
