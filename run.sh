#!/bin/sh
# Plays the demo story: checks for a display, installs what building and playing need,
# builds, and plays a copy of the demo (the game writes its save file and screenshots
# beside the story; the built demo stays as the tool made it).
set -eu
cd "$(dirname "$0")"
case " $* " in
*" --headless "* | *" --check "* | *" --help "* | *" --version "*) ;;
*)
  if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    hint=" ./run.sh --window plays in a window instead of full screen."
    case " $* " in *" --window "*) hint="" ;; esac
    echo "run.sh: no display: neither DISPLAY nor WAYLAND_DISPLAY is set. Run it from a" \
      "terminal in a desktop session, or name a running X server (DISPLAY=:0 ./run.sh).$hint" >&2
    exit 1
  fi
  ;;
esac
scripts/install-deps.sh play
# A new build tree needs neither the tests nor the benchmarks, nor their packages.
options=""
[ -f build/CMakeCache.txt ] || options="-DBUILD_TESTING=OFF -DVN_BENCHMARKS=OFF"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo $options >/dev/null
cmake --build build -j"$(nproc)" --target vnplayer demo_story
exec build/play-demo "$@"
