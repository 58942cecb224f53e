#!/bin/bash
# vnplayer and a peer engine side by side, in one run, on a scene of the same make-up
# written for each: a title with music, a click, then a page with a background, a
# character, the message window and three lines of text, with music of its own. The peer
# is ONScripter (Debian's `onscripter`), a different engine, only measured here: the
# scene for it is an ONScripter 0.txt over the same pictures and MIDI files.
#
# Each engine in turn plays the scene on a private Xvfb with FluidR3, with TimGM6mb and
# without music (whichever soundfonts are installed), RUNS times: the share of a core of
# the still title and of the still page (utime + stime from /proc over SECONDS, and
# `perf stat -e task-clock` over the same seconds where perf can attach), then the peak
# resident memory (VmHWM). Then RUNS times each, start to the first frame on the screen
# (bench/first_frame.py), with the first soundfont. Prints the medians and the ratio
# vnplayer / peer.
#
# usage: bench/peer_compare.sh [VNPLAYER] [STORY_DIR] [RUNS] [SECONDS]
# PEER names the peer's program (default /usr/games/onscripter). The sound goes to SDL's
# dummy driver unless SDL_AUDIODRIVER says otherwise: both engines synthesize in real time.
set -u
here=$(cd "$(dirname "$0")" && pwd)
vnplayer=${1:-$here/../build/vnplayer}
story=${2:-$here/../build/demo/story}
runs=${3:-5}
seconds=${4:-10}
peer=${PEER:-/usr/games/onscripter}
settle=3
. "$here/desktop_session.sh"

[ -x "$peer" ] || {
  echo "no peer at $peer (scripts/install-deps.sh bench installs onscripter)" >&2
  exit 77
}
font=$(fc-match -f '%{file}' 'IPAGothic:lang=ja')
[ -f "$font" ] || { echo "no Japanese font for the peer" >&2; exit 77; }
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# The players' settings and saves stay in the work folder.
export XDG_CONFIG_HOME=$work/config HOME=$work/home
mkdir -p "$HOME"

perf_pid=""
end_compare() {
  [ -n "$perf_pid" ] && kill "$perf_pid" 2>/dev/null
  end_session
}
trap end_compare EXIT
trap 'exit 130' INT TERM

lines=("七月の終わり、僕は七年ぶりに汐見町へ帰ってきた。" "坂の上から見下ろす海は、"
  "あの頃と少しも変わらずに光っている。")

# vn_scene DIR MUSIC: the story with one page; without music (MUSIC "no") the title is
# silent and the page's music is "E".
vn_scene() {
  rm -rf "$1"
  cp -r "$story" "$1"
  {
    echo "${lines[0]}＊${lines[1]}＊${lines[2]}"
    echo "  bmp\\sky.bmp 0 0 0 0 0 bmp\\hinata_happy.bmp E midi\\natsu.mid 0"
  } | iconv -f UTF-8 -t CP932 >"$1/txt/scn01.txt"
  [ "$2" = no ] && silence_story "$1"
}

# peer_scene DIR MUSIC: the same pictures, music and text as an ONScripter script; the
# window's text starts where vnplayer's does, at once (!s0). The title is drawn before
# its music is asked for: this peer loads the soundfont before it goes on.
peer_scene() {
  rm -rf "$1"
  mkdir -p "$1"
  cp -r "$story/bmp" "$story/midi" "$1/"
  ln -s "$font" "$1/default.ttf"
  local title_music="" page_music=""
  if [ "$2" != no ]; then
    title_music='bgm "midi\title.mid"'
    page_music='bgm "midi\natsu.mid"'
  fi
  # setwindow crashes this peer in the *define section: it comes after *start.
  cat <<EOF | iconv -f UTF-8 -t CP932 >"$1/0.txt"
;mode800
*define
caption "peer"
game
*start
setwindow 75,455,24,3,24,24,2,8,0,0,1,":l;bmp\\MW.bmp",50,440
bg "bmp\\title.bmp",1
$title_music
click
$page_music
bg "bmp\\sky.bmp",1
ld c,":l;bmp\\hinata_happy.bmp",1
!s0
${lines[0]}
${lines[1]}
${lines[2]}\\
end
EOF
}

# start_engine ENGINE DIR SOUNDFONT: the engine on the scene in DIR, in the background.
start_engine() {
  display_ready
  if [ "$1" = vnplayer ]; then
    "$vnplayer" --window ${3:+--soundfont "$3"} "$2" >"$work/game.out" 2>"$work/game.err" &
  else
    env ${3:+SDL_FORCE_SOUNDFONTS=1 SDL_SOUNDFONTS="$3"} "$peer" --window -r "$2" >"$work/game.out" 2>"$work/game.err" &
  fi
  game_pid=$!
}

alive() {
  [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null
}

# still_share NAME: the game's share of a core over SECONDS, from /proc and from perf,
# appended to the figures NAME.proc and NAME.perf.
still_share() {
  perf_out=$work/perf.csv
  rm -f "$perf_out"
  perf_pid=""
  if command -v perf >/dev/null 2>&1; then
    timeout $((seconds + 10)) perf stat -x, -e task-clock -p "$game_pid" -o "$perf_out" \
      -- sleep "$seconds" >/dev/null 2>&1 &
    perf_pid=$!
  fi
  share=$(cpu_share "$game_pid" "$seconds")
  if [ -n "$perf_pid" ]; then
    wait "$perf_pid"
    perf_pid=""
    awk -F, -v s="$seconds" '$3 ~ /task-clock/ && $1 ~ /^[0-9.]+$/ { printf "%.2f\n", $1 / 10 / s }' \
      "$perf_out" 2>/dev/null >>"$work/fig/$1.perf"
  fi
  alive && echo "$share" >>"$work/fig/$1.proc"
}

# session ENGINE CONFIG SOUNDFONT: the still title, a click, the still page, the peak.
session() {
  local engine=$1 config=$2 dir=$work/scene.$1.$2 music=yes
  [ "$config" = "no music" ] && music=no dir=$work/scene.$1.silent
  if [ "$engine" = vnplayer ]; then vn_scene "$dir" "$music"; else peer_scene "$dir" "$music"; fi
  start_engine "$engine" "$dir" "$3"
  find_window || { stop_game; return 1; }
  xdotool mousemove --window "$window" 20 20
  sleep "$settle"
  still_share "$engine.title, $config"
  if [ "$engine" = vnplayer ]; then click 400 378; else click 400 300; fi
  sleep "$settle"
  still_share "$engine.page, $config"
  alive && echo "$(peak_memory "$game_pid")" >>"$work/fig/$engine.memory, $config"
  alive || { echo "$engine ended early with $config; it said:" >&2; tail -5 "$work/game.err" >&2; }
  stop_game
}

# first_frame ENGINE SOUNDFONT: milliseconds to the first title frame.
first_frame() {
  local dir=$work/scene.$1.start command
  if [ "$1" = vnplayer ]; then
    vn_scene "$dir" yes
    command=("$vnplayer" --window ${2:+--soundfont "$2"} "$dir")
  else
    peer_scene "$dir" yes
    command=(env ${2:+SDL_FORCE_SOUNDFONTS=1 SDL_SOUNDFONTS="$2"} "$peer" --window -r "$dir")
  fi
  timeout 30 python3 "$here/first_frame.py" --timeout 10 -- "${command[@]}" \
    2>>"$work/game.err" >>"$work/fig/$1.start to first frame"
}

configs=() soundfonts=()
for config in FluidR3:/usr/share/sounds/sf2/FluidR3_GM.sf2 TimGM6mb:/usr/share/sounds/sf2/TimGM6mb.sf2; do
  [ -f "${config#*:}" ] && configs+=("${config%%:*}") soundfonts+=("${config#*:}")
done
configs+=("no music") soundfonts+=("")

mkdir -p "$work/fig"
start_display
for run in $(seq "$runs"); do
  echo "run $run of $runs" >&2
  for i in "${!configs[@]}"; do
    for engine in vnplayer peer; do
      session "$engine" "${configs[$i]}" "${soundfonts[$i]}"
    done
  done
done
for run in $(seq "$runs"); do
  for engine in vnplayer peer; do
    first_frame "$engine" "${soundfonts[0]}"
  done
done

# row NAME UNIT: the medians of both engines and their ratio.
row() {
  local ours theirs
  ours=$( [ -s "$work/fig/vnplayer.$1" ] && median <"$work/fig/vnplayer.$1")
  theirs=$( [ -s "$work/fig/peer.$1" ] && median <"$work/fig/peer.$1")
  awk -v n="$1" -v u="$2" -v a="${ours:--}" -v b="${theirs:--}" 'BEGIN {
    r = (a != "-" && b != "-" && b + 0 > 0) ? sprintf("%.2f", a / b) : "-"
    printf "%-34s %10s %10s %6s  %s\n", n, a, b, r, u }'
}

echo "medians of $runs runs; still screens over $seconds s after $settle s to settle"
printf '%-34s %10s %10s %6s\n' figure vnplayer peer ratio
for config in "${configs[@]}"; do
  row "memory, $config" "MB peak resident"
done
for config in "${configs[@]}"; do
  for screen in title page; do
    row "$screen, $config.proc" "% of a core, /proc"
    row "$screen, $config.perf" "% of a core, perf task-clock"
  done
done
row "start to first frame" "ms, with ${configs[0]}"
