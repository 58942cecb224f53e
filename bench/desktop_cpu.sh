#!/bin/bash
# CPU of the desktop build in a window on a private Xvfb: the share of one core used
# by the whole process (all its threads) over SECONDS, after the screen has settled,
# for the still title and a still page, each with music and without (a copy of the
# story whose music is "E" everywhere and whose title has none), a still page with every
# text output on and a client on the text socket, and for a page that keeps changing
# (skip mode over pages that each wipe to a new background), and for a page that came
# at text speed 80 and now waits whole, its end mark blinking. Also prints what the X
# server used meanwhile.
#
# usage: bench/desktop_cpu.sh [VNPLAYER] [STORY_DIR] [SECONDS]
# The synthesizer alone, for the same piece through the same audio path:
#   build/bench/vn_bench --benchmark_filter=SynthInRealTime
set -u
here=$(cd "$(dirname "$0")" && pwd)
vnplayer=${1:-$here/../build/vnplayer}
story=${2:-$here/../build/demo/story}
seconds=${3:-10}
settle=3
. "$here/desktop_session.sh"

# wipe_story DIR: the first file becomes 40 silent pages, each on a new background.
wipe_story() {
  silence_story "$1"
  for page in $(seq 40); do
    background=bmp\\sky.bmp
    [ $((page % 2)) = 0 ] && background=bmp\\room.bmp
    echo "背景が変わります。"
    echo "  $background 0 0 0 0 0 E E E 0"
  done | iconv -f UTF-8 -t CP932 >"$1/txt/scn01.txt"
}

# measure NAME DIR PAGE [VAR=VALUE...]: the game's share of a core and the X server's,
# on the title or, with PAGE "page", on the first page; "wipe" also turns skip mode on.
measure() {
  start_game "$2" "${@:4}"
  find_window || exit 1
  xdotool mousemove --window "$window" 20 20
  sleep 1
  if [ "$3" != title ]; then
    click 400 378
    sleep 1.5
  fi
  [ "$3" = wipe ] && click 735 505
  sleep "$settle"
  x_before=$(cpu_ticks "$x_pid")
  share=$(cpu_share "$game_pid" "$seconds")
  x_share=$(awk -v t=$(($(cpu_ticks "$x_pid") - x_before)) -v hz="$(getconf CLK_TCK)" \
    -v s="$seconds" 'BEGIN { printf "%.2f", 100 * t / hz / s }')
  printf '%-22s %6s%% of a core (X server %s%%)\n' "$1" "$share" "$x_share"
  stop_game
}

start_display
music=$(story_copy music)
silent=$(story_copy silent)
silence_story "$silent"
wipes=$(story_copy wipes)
wipe_story "$wipes"
echo "over $seconds s, after ${settle} s to settle:"
measure "title, music" "$music" title
measure "title, no music" "$silent" title
measure "page, music" "$music" page
measure "page, no music" "$silent" page
# Every text output on (copy_text, text_socket, text_log), a client reading the socket.
config="$work/config"
mkdir -p "$config/vnplayer"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
printf 'copy_text = yes\ntext_socket = %s\ntext_log = %s\n' "$port" "$work/text.log" \
  >"$config/vnplayer/settings.conf"
mkdir -p "$work/socket"
(for _ in $(seq 100); do
  python3 "$here/../tests/desktop/text_socket_client.py" "$port" 1000 "$work/socket" 2>/dev/null &&
    break
  sleep 0.1
done) &
client_loop=$!
measure "page, text out" "$silent" page XDG_CONFIG_HOME="$config"
kill "$client_loop" 2>/dev/null
wait "$client_loop" 2>/dev/null
[ -s "$work/socket/1.txt" ] || echo "(the text socket's client got no page)"
measure "wipe after wipe" "$wipes" wipe
mkdir -p "$work/slow/vnplayer"
printf 'text_speed = 80\nfullscreen = no\n' >"$work/slow/vnplayer/settings.conf"
measure "page, text speed 80" "$silent" page XDG_CONFIG_HOME="$work/slow"
