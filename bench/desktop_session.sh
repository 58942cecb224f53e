# Shared by the desktop measurements: a private Xvfb, copies of the story, the game
# started in a window, and CPU and memory read from /proc. Sourced, not run.
#
# The caller sets `vnplayer` and `story` before sourcing.

work=$(mktemp -d)
x_pid=""
game_pid=""

end_session() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
  [ -n "$x_pid" ] && kill "$x_pid" 2>/dev/null && wait "$x_pid" 2>/dev/null
  rm -rf "$work"
}
trap end_session EXIT

for tool in Xvfb xdotool python3; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool is not installed" >&2; exit 77; }
done
[ -x "$vnplayer" ] || { echo "no program at $vnplayer" >&2; exit 1; }
[ -d "$story" ] || { echo "no story at $story" >&2; exit 1; }

# start_display: a 1024 x 768 Xvfb with a black root on a free display number. -noreset:
# by default the server resets when its last client leaves, and a game started during
# the reset finds no display.
start_display() {
  Xvfb -displayfd 3 -screen 0 1024x768x24 -br -nolisten tcp -noreset 3>"$work/display" \
    2>"$work/xvfb.log" &
  x_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.05
  done
  DISPLAY=:$(cat "$work/display")
  export DISPLAY
  display_ready
}

# display_ready: waits up to 10 s for the X server to answer; ends the run if it does not.
display_ready() {
  for _ in $(seq 200); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  echo "the X server on $DISPLAY does not answer:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
}

# story_copy NAME: a fresh copy of the story (the game writes its save file).
story_copy() {
  rm -rf "${work:?}/$1"
  cp -r "$story" "$work/$1"
  echo "$work/$1"
}

# silence_story DIR: every record's music becomes "E" and the title has no music.
silence_story() {
  rm -f "$1/midi/title.mid"
  for file in "$1"/txt/scn0*.txt; do
    LC_ALL=C awk '/^  / && NF == 10 { $9 = "E"; $0 = "  " $0 } { print }' "$file" >"$file.new"
    mv "$file.new" "$file"
  done
}

# start_game DIR [VAR=VALUE...]: vnplayer --window DIR in the background.
start_game() {
  dir=$1
  shift
  display_ready
  env "$@" "$vnplayer" --window "$dir" >"$work/game.out" 2>"$work/game.err" &
  game_pid=$!
}

stop_game() {
  kill "$game_pid" 2>/dev/null
  wait "$game_pid" 2>/dev/null
  game_pid=""
}

# find_window: sets `window` to the game's window, within 20 s.
find_window() {
  window=""
  for _ in $(seq 400); do
    window=$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | tail -1)
    [ -n "$window" ] && return 0
    sleep 0.05
  done
  echo "no window appeared; the game said:" >&2
  cat "$work/game.err" >&2
  return 1
}

# click X Y: a left click at a point of the picture (the window shows it 1:1), after a
# frame has seen the pointer there.
click() {
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.1
  xdotool click 1
}

# cpu_ticks PID: user + system time of the process and all its threads, in clock ticks.
cpu_ticks() {
  awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"
}

# cpu_share PID SECONDS: the share of one core, in per cent, used over SECONDS.
cpu_share() {
  local before after start end
  before=$(cpu_ticks "$1")
  start=$EPOCHREALTIME
  sleep "$2"
  after=$(cpu_ticks "$1")
  end=$EPOCHREALTIME
  awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$start" -v e="$end" \
    'BEGIN { printf "%.2f", 100 * t / hz / (e - s) }'
}

# peak_memory PID: VmHWM in MB.
peak_memory() {
  awk '/^VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"
}

# median: the middle of the numbers on standard input.
median() {
  sort -n | awk '{ v[NR] = $1 } END { if (NR) print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
