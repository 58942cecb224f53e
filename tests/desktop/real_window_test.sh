#!/bin/sh
# The desktop build in a real window under Xvfb, driven with xdotool: the title, a new
# game's first page, the leave question and Enter to leave; the title music through
# SDL's disk audio driver; and the bad cases: title music the synth cannot time, no
# display, no sound device, a story without its pictures, a display smaller than the
# game. The window's pictures are
# compared with what the scripted runner draws for the same input.
#
# usage: real_window_test.sh VNPLAYER STORY_DIR ARTIFACT_DIR
# Exits 77 (skipped) when Xvfb, xdotool or ImageMagick is missing.
set -u
vnplayer=$1
story=$2
out=$3

for tool in Xvfb xdotool import convert compare; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done
[ -x "$vnplayer" ] || { echo "FAIL: no program at $vnplayer"; exit 1; }
[ -d "$story" ] || { echo "FAIL: no story at $story"; exit 1; }

rm -rf "$out"
mkdir -p "$out"
work=$(mktemp -d)
game_pid=""
x_pid=""
failures=0

cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$x_pid" ] && kill "$x_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# start_display WIDTHxHEIGHT: a fresh Xvfb on a free display number.
start_display() {
  [ -n "$x_pid" ] && kill "$x_pid" 2>/dev/null && wait "$x_pid" 2>/dev/null
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" 2>>"$work/xvfb.log" &
  x_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  DISPLAY=:$(cat "$work/display")
  export DISPLAY
}

# start_game NAME GAME_DIR [VAR=VALUE...]: vnplayer --window in the background.
start_game() {
  name=$1
  dir=$2
  shift 2
  env "$@" "$vnplayer" --window "$dir" >"$out/$name.stdout" 2>"$out/$name.stderr" &
  game_pid=$!
}

# wait_game: the exit status of the game, or 124 after 15 s.
wait_game() {
  for _ in $(seq 150); do
    if ! kill -0 "$game_pid" 2>/dev/null; then
      wait "$game_pid"
      status=$?
      game_pid=""
      return "$status"
    fi
    sleep 0.1
  done
  return 124
}

# find_window: sets `window` to the newest visible window of the game, within 15 s.
find_window() {
  window=""
  for _ in $(seq 150); do
    window=$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | tail -1)
    [ -n "$window" ] && return 0
    sleep 0.1
  done
  return 1
}

# no_window WHAT: the failure, with what the game and the display server had said.
no_window() {
  state=ended
  kill -0 "$game_pid" 2>/dev/null && state="still running"
  fail "no window $1 (the game: $state; its errors: $(tail -5 "$out/$2.stderr"); the X server: $(tail -3 "$work/xvfb.log"))"
}

# shot FILE: the window's picture.
shot() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$1"
}

# wait_still NAME [DIFFERENT_FROM]: waits until the window's picture stays the same for
# half a second (and differs from the given picture), keeps it as NAME.png.
wait_still() {
  previous="$work/still.png"
  shot "$previous"
  for _ in $(seq 40); do
    sleep 0.5
    shot "$work/now.png"
    if [ "$(difference "$previous" "$work/now.png")" = 0 ]; then
      if [ $# -lt 2 ] || [ "$(difference "$2" "$work/now.png")" != 0 ]; then
        cp "$work/now.png" "$out/$1.png"
        return 0
      fi
    fi
    cp "$work/now.png" "$previous"
  done
  cp "$work/now.png" "$out/$1.png"
  return 1
}

# difference A B: how many pixels differ by more than a rounding of the 565 colours.
difference() {
  compare -metric AE -fuzz 3% "$1" "$2" null: 2>&1 | cut -d' ' -f1
}

# legible FILE: a dialog's text line in the middle of the picture: a light panel with
# dark glyphs on it.
legible() {
  light=$(fraction "$1" 'p>0.85')
  dark=$(fraction "$1" 'p<0.3')
  awk "BEGIN { exit !($light > 0.8 && $dark > 0.01) }" && return 0
  echo "$1: light $light, dark $dark"
  return 1
}

# fraction FILE EXPRESSION: the share of pixels of the middle band, 280 x 60 just above
# the centre, for which the ImageMagick expression holds.
fraction() {
  convert "$1" -gravity center -crop 280x60+0-5 +repage -colorspace Gray -fx "$2" \
    -format '%[fx:mean]' info:
}

# reference NAME SCRIPT_LINES: the scripted runner's front surface for the same input.
reference() {
  printf '%s\n' "$2" "shot $work/$1.png" >"$work/$1.script"
  cp -r "$story" "$work/$1.story"
  (cd "$work" && "$vnplayer" --headless --script "$work/$1.script" "$work/$1.story" >/dev/null)
}

# --- A game in a window, from the title to leaving by the question ---
start_display 1024x768
cp -r "$story" "$work/story"
start_game play "$work/story" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw"
find_window || no_window appeared play
[ "$(xdotool getwindowname "$window")" = "ウィンドウ" ] || fail "window title: $(xdotool getwindowname "$window")"
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" = 800 ] && [ "$HEIGHT" = 600 ] || fail "window size ${WIDTH}x${HEIGHT}"
xdotool windowfocus --sync "$window" 2>/dev/null

xdotool mousemove --window "$window" 20 20
wait_still title || fail "the title did not settle"
reference title "move 20 20
frames 5"
[ "$(difference "$work/title.png" "$out/title.png")" = 0 ] || fail "the title differs from the runner's"

xdotool mousemove --window "$window" 400 378
sleep 0.3
xdotool click 1
wait_still page "$out/title.png" || fail "the first page did not appear"
reference page "move 400 378
frames 5
click
wait 3000"
[ "$(difference "$work/page.png" "$out/page.png")" = 0 ] || fail "the first page differs from the runner's"
[ "$(difference "$out/title.png" "$out/page.png")" != 0 ] || fail "the page looks like the title"

xdotool click 3
wait_still question "$out/page.png" || fail "the leave question did not appear"
legible "$out/question.png" || fail "the question is not drawn legibly"

xdotool key Return
wait_game
status=$?
[ "$status" = 0 ] || fail "leaving by the question gave exit status $status"

# The title music reached the audio device: samples that are not silence.
nonzero=$(tr -d '\000' <"$work/audio.raw" 2>/dev/null | wc -c)
[ "$nonzero" -gt 10000 ] || fail "the title music was silent ($nonzero non-zero bytes)"

# --- Title music the synth cannot time (no length, SMPTE): the game plays on, answers
# the leave question and leaves, and says no more than a line about it ---
for music in notime smpte; do
  cp -r "$story" "$work/$music"
  if [ "$music" = notime ]; then
    printf 'MThd\000\000\000\006\000\000\000\001\000\140MTrk\000\000\000\004\000\377\057\000'
  else
    printf 'MThd\000\000\000\006\000\000\000\001\347\050MTrk\000\000\000\014\000\220\074\144\201\160\074\000\000\377\057\000'
  fi >"$work/$music/midi/title.mid"
  start_game "$music" "$work/$music" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/$music.raw"
  find_window || no_window "with music of no time ($music)" "$music"
  xdotool windowfocus --sync "$window" 2>/dev/null
  xdotool mousemove --window "$window" 20 20
  wait_still "$music-title" || fail "the title did not settle ($music)"
  xdotool click 3
  wait_still "$music-question" "$out/$music-title.png" || fail "the leave question did not appear ($music)"
  xdotool key Return
  wait_game
  status=$?
  if [ "$status" != 0 ]; then
    fail "leaving with music of no time ($music) gave exit status $status"
    [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null
    game_pid=""
  fi
  [ "$(wc -c <"$out/$music.stderr")" -lt 2000 ] || fail "music of no time ($music) filled standard error"
done

# --- No display: a message and exit status 1 ---
env -u DISPLAY -u WAYLAND_DISPLAY "$vnplayer" --window "$work/story" >/dev/null 2>"$out/nodisplay.stderr"
status=$?
[ "$status" = 1 ] || fail "without a display the exit status was $status"
grep -q "no display" "$out/nodisplay.stderr" || fail "without a display: $(cat "$out/nodisplay.stderr")"

# --- A story without its pictures: the start-up messages as dialogs, exit 0 ---
mkdir -p "$work/empty"
start_game empty "$work/empty"
boxes=0
while kill -0 "$game_pid" 2>/dev/null && [ "$boxes" -lt 6 ]; do
  find_window || break
  xdotool windowfocus --sync "$window" 2>/dev/null
  sleep 0.5
  kill -0 "$game_pid" 2>/dev/null || break
  boxes=$((boxes + 1))
  shot "$out/empty-$boxes.png"
  legible "$out/empty-$boxes.png" || fail "start-up message $boxes is not drawn legibly"
  xdotool key --window "$window" Return 2>/dev/null || xdotool key Return
  sleep 0.5
done
wait_game
status=$?
[ "$status" = 0 ] || fail "a story without pictures gave exit status $status"
[ "$boxes" -ge 1 ] || fail "a story without pictures showed no message"

# --- A small display without a sound device: a smaller window, silent, closed by SIGTERM ---
start_display 640x480
start_game small "$work/story" SDL_AUDIODRIVER=nosuchdevice
find_window || { no_window "on the small display" small; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" -le 640 ] && [ "$HEIGHT" -le 480 ] && [ $((WIDTH * 3)) = $((HEIGHT * 4)) ] ||
  fail "window on a 640x480 display: ${WIDTH}x${HEIGHT}"
xdotool mousemove --window "$window" 10 10
wait_still small || fail "the title did not settle on the small display"
# The sound device is looked for once the title music starts, its soundfont loaded.
for _ in $(seq 100); do
  grep -q "silent" "$out/small.stderr" && break
  sleep 0.1
done
kill -TERM "$game_pid"
wait_game
status=$?
[ "$status" = 0 ] || fail "SIGTERM gave exit status $status"
[ "$(grep -c "silent" "$out/small.stderr")" = 1 ] || fail "no sound device: $(cat "$out/small.stderr")"

[ "$failures" = 0 ] || exit 1
echo "the desktop build works in a real window"
