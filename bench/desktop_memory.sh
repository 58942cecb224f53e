#!/bin/bash
# Peak memory of the desktop build playing the demo in a window on a private Xvfb: the
# whole story from the title to its last page, by clicks (the first answer at each
# choice) with skip mode turned on after each, and the process's peak resident memory
# (VmHWM) along the way. Once with every piece of music the story brings, once with a
# copy of it whose music is "E" everywhere and whose title has none.
#
# usage: bench/desktop_memory.sh [VNPLAYER] [STORY_DIR]
# The game plays with its own soundfont: FluidR3 (142 MB) when it is installed.
# Prints the peak after the title, after the first page and at the end.
set -u
here=$(cd "$(dirname "$0")" && pwd)
vnplayer=${1:-$here/../build/vnplayer}
story=${2:-$here/../build/demo/story}
. "$here/desktop_session.sh"

# play_through DIR: the peaks of one play of the story in DIR.
play_through() {
  start_game "$1"
  find_window || exit 1
  xdotool mousemove --window "$window" 20 20
  sleep 2
  echo "title:      $(peak_memory "$game_pid") MB"
  click 400 378
  sleep 2
  echo "first page: $(peak_memory "$game_pid") MB"
  # A click at the first answer's line turns a page or takes the first answer; the
  # skip button then skips to the next choice. 13 rounds reach the last page.
  for _ in $(seq 18); do
    click 400 445
    sleep 0.4
    click 735 505
    sleep 0.6
  done
  echo "the end:    $(peak_memory "$game_pid") MB peak resident"
  stop_game
}

start_display
echo "with music:"
play_through "$(story_copy music)"
silent=$(story_copy silent)
silence_story "$silent"
echo "without music:"
play_through "$silent"
