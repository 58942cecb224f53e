#!/bin/sh
# The game knows only the platform layer's seam: no SDL, FluidSynth, FreeType,
# fontconfig, POSIX or clock header in its folders, and none of a platform service's
# insides (platform/<service>/). The build names the game's folders, as it compiles them.
src=${1:?usage: check_game_includes.sh SRC_DIR GAME_FOLDER...}
shift
[ $# -gt 0 ] || { echo "usage: check_game_includes.sh SRC_DIR GAME_FOLDER..."; exit 2; }
cd "$src" || exit 2
found=$(grep -nrE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL|fluidsynth|ft2build|freetype|fontconfig|unistd\.h|dirent\.h|sys/|chrono|ctime|time\.h|platform/[^"/]+/)' "$@")
if [ -n "$found" ]; then
  echo "game code includes a host header or a platform service's insides:"
  echo "$found"
  exit 1
fi
echo "game code includes only the platform layer ($*)"
