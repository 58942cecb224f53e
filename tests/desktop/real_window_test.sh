#!/bin/sh
# The desktop build in a real window under Xvfb, driven with xdotool: the title, a new
# game's first page, the leave question and Enter to leave, with the reader comforts
# and with --faithful; reading: one page a press of Enter, a window switch that turns
# no page, Escape asking first and → Enter answering Cancel, the backlog, the help, H
# and the middle button hiding the window and Enter showing it, auto-advance, also
# remembered through the Enter that starts the game; Enter held stopping at a choice
# with the pointer on an answer; the title music and its level through SDL's disk audio
# driver; full screen on a wide display without a window manager, letterboxed, with a
# click on a menu item; the volume keys remembered across a restart; the pages read
# remembered, Ctrl and 早送 stopping on the first page not read before; a story dropped
# on the window opening it (asked first in a game); and the bad cases:
# title music the synth cannot time, no display, a directory that is not a story, no
# sound device, a story without its pictures, SIGTERM in a storm of boxes, a display
# smaller than the game; text speed 10: a page coming glyph by glyph, whole after 3 s or
# on one press that turns nothing, its end mark, and none of it in faithful play; text
# out: C onto the clipboard, copy_text, the text socket to a client and the text log
# (with xclip). The window's pictures are compared with what the scripted runner draws
# for the same input. Last, the installed demo's launcher playing the read-only
# installed tree and saving, through the slot screen, into the reader's data folder.
#
# usage: real_window_test.sh VNPLAYER STORY_DIR ARTIFACT_DIR BUILD_DIR
# Exits 77 (skipped) when Xvfb, xdotool, xlogo, python3 or ImageMagick is missing.
set -u
vnplayer=$1
story=$2
out=$3
build=$4

for tool in Xvfb xdotool xlogo python3 import convert compare; do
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
# The settings the game remembers stay in the test's own folder.
XDG_CONFIG_HOME="$work/config"
export XDG_CONFIG_HOME
# Under the sanitizers the leak checker lists the suppressions it used on standard
# error; the checks count the lines the game writes there.
LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0"
export LSAN_OPTIONS
game_pid=""
x_pid=""
game_options=""
failures=0

cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "${speech_pid:-}" ] && kill "$speech_pid" 2>/dev/null
  [ -n "$x_pid" ] && kill "$x_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# start_display WIDTHxHEIGHT: a fresh Xvfb on a free display number. -noreset: by
# default the server resets when its last client leaves, and a game started during
# the reset finds no display.
start_display() {
  [ -n "$x_pid" ] && kill "$x_pid" 2>/dev/null && wait "$x_pid" 2>/dev/null
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3>"$work/display" \
    2>>"$work/xvfb.log" &
  x_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  DISPLAY=:$(cat "$work/display")
  export DISPLAY
}

# display_ready: waits up to 10 s for the X server to answer; ends the test if it does not.
display_ready() {
  for _ in $(seq 100); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "FAIL: the X server on $DISPLAY does not answer: $(tail -3 "$work/xvfb.log")"
  exit 1
}

# start_game NAME GAME_DIR [VAR=VALUE...]: vnplayer --window in the background.
start_game() {
  start_game_as --window "$@"
}

# start_game_as OPTION NAME GAME_DIR [VAR=VALUE...]: the same with --window or --fullscreen.
start_game_as() {
  option=$1
  name=$2
  dir=$3
  shift 3
  display_ready
  env "$@" "$vnplayer" "$option" $game_options "$dir" >"$out/$name.stdout" 2>"$out/$name.stderr" &
  game_pid=$!
}

# press KEY: held for longer than a frame, as a person presses it.
press() {
  xdotool keydown "$1"
  sleep 0.1
  xdotool keyup "$1"
  sleep 0.2
}

# setting KEY: the value the settings file holds.
setting() {
  sed -n "s/^$1 = //p" "$XDG_CONFIG_HOME/vnplayer/settings.conf" 2>/dev/null
}

# wait_game: the exit status of the game, or 124 after 15 s (the game then killed).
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
  kill -KILL "$game_pid" 2>/dev/null
  wait "$game_pid" 2>/dev/null
  game_pid=""
  return 124
}

# said NAME: what the game NAME wrote on standard error, its last lines on one line.
said() {
  if [ -s "$out/$1.stderr" ]; then
    echo "it said: $(tail -5 "$out/$1.stderr" | tr '\n' ' ')"
  else
    echo "it said nothing on standard error"
  fi
}

# find_window: sets `window` to the newest visible window of the game, within 30 s: the
# sanitizers' build on a loaded machine is slow to open its window.
find_window() {
  window=""
  for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | tail -1)
    [ -n "$window" ] && return 0
    sleep 0.1
  done
  return 1
}

# no_window WHAT NAME: the failure, with what the game and the display server had said;
# the test ends there, as nothing after it can run without the window.
no_window() {
  state=ended
  kill -0 "$game_pid" 2>/dev/null && state="still running"
  fail "no window $1 (the game: $state; $(said "$2"); the X server: $(tail -3 "$work/xvfb.log"))"
  exit 1
}

# shot FILE: the window's picture.
shot() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$1"
}

# shot_changed FILE REFERENCE TENTHS: a shot as FILE, taken again every tenth of a second
# for up to TENTHS until it differs from REFERENCE; on a loaded machine a key may take a
# while to arrive. False when it never did.
shot_changed() {
  for _ in $(seq "$3"); do
    sleep 0.1
    shot "$1"
    [ "$(difference "$2" "$1")" != 0 ] && return 0
  done
  return 1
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

# title_difference A B: as difference, the title's gear that the comforts draw left out.
title_difference() {
  convert "$1" -fill black -draw "rectangle 762,562 791,591" "$work/ungeared-a.png"
  convert "$2" -fill black -draw "rectangle 762,562 791,591" "$work/ungeared-b.png"
  difference "$work/ungeared-a.png" "$work/ungeared-b.png"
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

# reference NAME SCRIPT_LINES [STORY_DIR]: the scripted runner's front surface for the
# same input.
reference() {
  printf '%s\n' "$2" "shot $work/$1.png" >"$work/$1.script"
  cp -r "${3:-$story}" "$work/$1.story"
  (cd "$work" && "$vnplayer" --headless --script "$work/$1.script" "$work/$1.story" >/dev/null)
}

# play_and_leave NAME [OPTION]: a game in a window, from the title to leaving by the
# question; each picture as the scripted runner draws it.
play_and_leave() {
  name=$1
  shift
  start_game "$name" "$work/story" "$@"
  find_window || no_window appeared "$name"
  [ "$(xdotool getwindowname "$window")" = "ウィンドウ" ] || fail "$name: window title: $(xdotool getwindowname "$window")"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  [ "$WIDTH" = 800 ] && [ "$HEIGHT" = 600 ] || fail "$name: window size ${WIDTH}x${HEIGHT}"
  # The class the menu entry names.
  xdotool search --classname '^vnplayer$' | grep -qx "$window" || fail "$name: the window's class is not vnplayer"
  xdotool windowfocus --sync "$window" 2>/dev/null

  xdotool mousemove --window "$window" 20 20
  wait_still "$name-title" || fail "$name: the title did not settle"
  [ "$(title_difference "$work/title.png" "$out/$name-title.png")" = 0 ] || fail "$name: the title differs from the runner's"

  xdotool mousemove --window "$window" 400 378
  sleep 0.3
  xdotool click 1
  wait_still "$name-page" "$out/$name-title.png" || fail "$name: the first page did not appear"
  [ "$(difference "$work/page.png" "$out/$name-page.png")" = 0 ] || fail "$name: the first page differs from the runner's"

  xdotool click 3
  wait_still "$name-question" "$out/$name-page.png" || fail "$name: the leave question did not appear"
  legible "$out/$name-question.png" || fail "$name: the question is not drawn legibly"

  xdotool key Return
  wait_game
  status=$?
  [ "$status" = 0 ] || fail "$name: leaving by the question gave exit status $status; $(said "$name")"
}

start_display 1024x768
cp -r "$story" "$work/story"
reference title "move 20 20
frames 5"
reference page "move 400 378
frames 5
click
wait 3000"
play_and_leave play SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw"

# The title music reached the audio device: samples that are not silence.
nonzero=$(tr -d '\000' <"$work/audio.raw" 2>/dev/null | wc -c)
[ "$nonzero" -gt 10000 ] || fail "the title music was silent ($nonzero non-zero bytes)"
# Its level: the loudest sample, in dBFS, between -6 and -1.
peak=$(od -An -v -td2 -w2 "$work/audio.raw" | awk '
  { s = $1 < 0 ? -$1 : $1; if (s > peak) peak = s }
  END { printf "%.1f", 20 * log(peak / 32768) / log(10) }')
echo "the title's first seconds through the disk driver peak at $peak dBFS"
awk "BEGIN { exit !($peak >= -6 && $peak <= -1) }" || fail "the title music peaks at $peak dBFS"

# The same with the original program's input.
game_options=--faithful
play_and_leave faithful SDL_AUDIODRIVER=dummy
game_options=

# --- Reading: a page a press, a window switch that turns none, Escape asking first,
# the backlog, the help and the auto-advance mark ---
reference page2 "move 400 378
frames 5
click
wait 3000
press enter
wait 3000"
reference page3 "move 400 378
frames 5
click
wait 3000
press enter
wait 3000
press enter
wait 3000"
start_game reading "$work/story" SDL_AUDIODRIVER=dummy
find_window || no_window appeared reading
xdotool windowfocus --sync "$window" 2>/dev/null
xdotool mousemove --window "$window" 400 378
sleep 0.5
xdotool click 1
wait_still reading-page1 || fail "reading: the first page did not appear"
xdotool key Return
wait_still reading-page2 "$out/reading-page1.png" || fail "reading: Enter turned no page"
[ "$(difference "$work/page2.png" "$out/reading-page2.png")" = 0 ] || fail "reading: one Enter press did not turn exactly one page"
xdotool keydown Return
sleep 0.1
xdotool keyup Return
wait_still reading-page3 "$out/reading-page2.png" || fail "reading: a 100 ms press turned no page"
[ "$(difference "$work/page3.png" "$out/reading-page3.png")" = 0 ] || fail "reading: a 100 ms press of Enter did not turn exactly one page"

# Another window takes the focus (there is no window manager to Alt-Tab with): the keys
# go there, and coming back shows no box and turns no page.
xlogo -geometry 100x60+0+0 >/dev/null 2>&1 &
other_pid=$!
other=""
for _ in $(seq 50); do
  other=$(xdotool search --onlyvisible --class xlogo 2>/dev/null | tail -1)
  [ -n "$other" ] && break
  sleep 0.1
done
if [ -n "$other" ]; then
  xdotool windowfocus --sync "$other"
  sleep 0.5
  xdotool key Return Return
  sleep 0.5
  xdotool windowfocus --sync "$window"
  sleep 1
  wait_still reading-back
  [ "$(difference "$out/reading-page3.png" "$out/reading-back.png")" = 0 ] || fail "reading: leaving the window and coming back changed the picture"
else
  fail "reading: no other window to switch to"
fi
kill "$other_pid" 2>/dev/null

xdotool key Escape
wait_still reading-escape "$out/reading-page3.png" || fail "reading: Escape asked nothing"
legible "$out/reading-escape.png" || fail "reading: Escape's question is not drawn legibly"
kill -0 "$game_pid" 2>/dev/null || fail "reading: Escape ended the game"
xdotool key Escape
wait_still reading-cancelled "$out/reading-escape.png"
[ "$(difference "$out/reading-page3.png" "$out/reading-cancelled.png")" = 0 ] || fail "reading: Cancel did not go back to the page"
# → lights Cancel in the question, and Enter takes it.
xdotool key Escape
wait_still reading-ask-again "$out/reading-page3.png" || fail "reading: a second Escape asked nothing"
xdotool key Right
sleep 0.3
shot "$out/reading-ask-right.png"
[ "$(difference "$out/reading-ask-again.png" "$out/reading-ask-right.png")" != 0 ] || fail "reading: → lit no button of the question"
xdotool key Return
wait_still reading-right-cancelled "$out/reading-ask-right.png"
kill -0 "$game_pid" 2>/dev/null || fail "reading: → Enter in the leave question left the game"
[ "$(difference "$out/reading-page3.png" "$out/reading-right-cancelled.png")" = 0 ] || fail "reading: → Enter in the leave question did not go back to the page"

# The close button asks first in a game too.
"$(dirname "$0")/close_request.py" "$window"
wait_still reading-close "$out/reading-page3.png" || fail "reading: the close button asked nothing"
legible "$out/reading-close.png" || fail "reading: the close button's question is not drawn legibly"
kill -0 "$game_pid" 2>/dev/null || fail "reading: the close button ended the game"
# Answered with a click on Cancel: the click does not go on to turn the page.
xdotool mousemove --window "$window" 463 342
sleep 0.3
xdotool click 1
wait_still reading-close-cancelled "$out/reading-close.png"
[ "$(difference "$out/reading-page3.png" "$out/reading-close-cancelled.png")" = 0 ] || fail "reading: the click on Cancel did not just go back to the page"

# The backlog: the pages read, in the game's light ink over the darkened picture. The
# demo's first page has four lines, so the previous page stands in rows 5 to 7 (29
# pixels a row from y 40); the rows between the pages are blank.
xdotool key Page_Up
wait_still backlog "$out/reading-page3.png" || fail "reading: Page Up opened no backlog"
ink() {
  convert "$out/backlog.png" -crop "640x$2+60+$1" +repage -colorspace Gray -fx 'p>0.8' \
    -format '%[fx:mean]' info:
}
previous=$(ink 185 87)
blank=$(ink 156 29)
awk "BEGIN { exit !($previous > 0.02 && $blank < 0.002) }" ||
  fail "reading: the backlog does not show the previous page (ink $previous, between pages $blank)"
xdotool key Escape
wait_still reading-closed "$out/backlog.png"
[ "$(difference "$out/reading-page3.png" "$out/reading-closed.png")" = 0 ] || fail "reading: the backlog did not close"

xdotool key F1
wait_still help "$out/reading-page3.png" || fail "reading: F1 showed no help"
xdotool key x
wait_still reading-unhelped "$out/help.png"
[ "$(difference "$out/reading-page3.png" "$out/reading-unhelped.png")" = 0 ] || fail "reading: a key did not close the help"

# F12: the screenshot's path shown for two seconds.
xdotool key F12
sleep 0.3
shot "$out/notice.png"
[ "$(difference "$out/reading-page3.png" "$out/notice.png")" != 0 ] || fail "reading: F12 showed no notice"
ls "$work/story/screenshots/"*.png >/dev/null 2>&1 || fail "reading: F12 wrote no screenshot"
sleep 2
wait_still reading-noticed
[ "$(difference "$out/reading-page3.png" "$out/reading-noticed.png")" = 0 ] || fail "reading: the notice stayed"

# H hides the message window as its button does, and Enter shows the same page again;
# the middle button hides and shows it too.
xdotool key h
wait_still reading-hidden "$out/reading-page3.png" || fail "reading: H hid nothing"
xdotool key Return
wait_still reading-shown "$out/reading-hidden.png" || fail "reading: Enter did not show the hidden window"
[ "$(difference "$out/reading-page3.png" "$out/reading-shown.png")" = 0 ] || fail "reading: Enter on the hidden window did not show the same page"
xdotool click 2
wait_still reading-hidden-again "$out/reading-page3.png" || fail "reading: the middle button hid nothing"
[ "$(difference "$out/reading-hidden.png" "$out/reading-hidden-again.png")" = 0 ] || fail "reading: the middle button did not hide the window as H does"
xdotool click 2
wait_still reading-shown-again "$out/reading-hidden-again.png" || fail "reading: the middle button did not show the window"
[ "$(difference "$out/reading-page3.png" "$out/reading-shown-again.png")" = 0 ] || fail "reading: the middle button did not show the same page"

# The mark comes at once, the page's turn not before 1.5 s.
xdotool key a
shot_changed "$out/auto.png" "$out/reading-page3.png" 14 || fail "reading: no auto-advance mark"
# The page turns by itself within its reading time (1.5 s and 60 ms a glyph).
wait_still reading-auto "$out/auto.png" || fail "reading: auto-advance turned no page"
kill -TERM "$game_pid"
wait_game

# --- Auto-advance remembered: on through the Enter that starts the game, the first page
# turns by itself; A then turns it off, and remembers that ---
mkdir -p "$XDG_CONFIG_HOME/vnplayer"
printf 'auto = yes\n' >"$XDG_CONFIG_HOME/vnplayer/settings.conf"
start_game remembered "$work/story" SDL_AUDIODRIVER=dummy
find_window || no_window appeared remembered
xdotool windowfocus --sync "$window" 2>/dev/null
wait_still remembered-title
xdotool key Down
sleep 0.3
xdotool key Return
wait_still remembered-page1 "$out/remembered-title.png" || fail "remembered auto: Enter on the first item started nothing"
wait_still remembered-page2 "$out/remembered-page1.png" || fail "remembered auto: the first page did not turn by itself"
# The second page, with the AUTO mark (72 x 22 pixels) over it.
[ "$(difference "$work/page2.png" "$out/remembered-page2.png")" -lt 2000 ] || fail "remembered auto: the page it turned to is not the second"
xdotool key a
sleep 0.5
[ "$(setting auto)" = no ] || fail "remembered auto: A did not remember it off"
kill -TERM "$game_pid"
wait_game

# --- Enter held for 4 s with the pointer resting on an answer's line: the pages turn up
# to the first choice, which stays unanswered ---
reference held "move 400 378
frames 5
click
settle
move 300 300
down enter
wait 20000
up enter
move 300 440
frames 5"
start_game held "$work/story" SDL_AUDIODRIVER=dummy
find_window || no_window appeared held
xdotool windowfocus --sync "$window" 2>/dev/null
xdotool mousemove --window "$window" 400 378
sleep 0.5
xdotool click 1
wait_still held-page1 || fail "held: the first page did not appear"
xdotool mousemove --window "$window" 300 440
xdotool keydown Return
sleep 4
xdotool keyup Return
wait_still held-choice
[ "$(difference "$work/held.png" "$out/held-choice.png")" = 0 ] || fail "held: Enter held did not stop on the first choice unanswered"
kill -TERM "$game_pid"
wait_game

# --- The demo from the title to its end and back, by keys alone: the arrows to the
# title's first item, Enter; Ctrl held reads on to each choice (over pages not read
# before too), the arrows to an answer, Enter; at the end the arrows to the title
# button, Enter, Enter ---
printf 'skip_unread = yes\n' >"$XDG_CONFIG_HOME/vnplayer/settings.conf"
start_game keys "$work/story" SDL_AUDIODRIVER=dummy
find_window || no_window appeared keys
xdotool windowfocus --sync "$window" 2>/dev/null
wait_still keys-title
xdotool key Down
sleep 0.3
xdotool key Return
wait_still keys-start "$out/keys-title.png" || fail "keys: Enter on the first item started nothing"
# The last page as the runner reaches it, Enter held and each choice's first answer.
reference last "move 400 378
frames 5
click
settle
down enter
wait 20000
move 312 445
frames 2
wait 60000
up enter
settle
frames 5"
ended=no
for _ in $(seq 30); do
  xdotool keydown Control_L
  sleep 3
  xdotool keyup Control_L
  wait_still keys-read
  if [ "$(difference "$work/last.png" "$out/keys-read.png")" = 0 ]; then
    ended=yes
    break
  fi
  xdotool key Down
  sleep 0.3
  xdotool key Return
  wait_still keys-answered
done
[ "$ended" = yes ] || fail "keys: the demo did not come to its end"
xdotool key Left Left
sleep 0.3
xdotool key Return
wait_still keys-return "$out/keys-read.png" || fail "keys: Enter on the title button asked nothing"
xdotool key Return
wait_still keys-end "$out/keys-return.png"
[ "$(title_difference "$work/title.png" "$out/keys-end.png")" = 0 ] || fail "keys: the demo did not end on the title"
# On the title the close button ends at once.
"$(dirname "$0")/close_request.py" "$window"
wait_game
status=$?
[ "$status" = 0 ] || fail "keys: the close button on the title gave exit status $status; $(said keys)"

# --- Full screen on a wide display without a window manager: letterboxed, clicks land ---
start_display 1280x720
start_game_as --fullscreen full "$work/story"
find_window || no_window "in full screen" full
xdotool mousemove 10 10
wait_still full-title || fail "the title did not settle in full screen"
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$X" = 0 ] && [ "$Y" = 0 ] && [ "$WIDTH" = 1280 ] && [ "$HEIGHT" = 720 ] ||
  fail "full screen window at ${X},${Y} ${WIDTH}x${HEIGHT}"
# The picture is 960 x 720 in the middle, black bars either side of it.
bars=$(convert "$out/full-title.png" -crop 160x720+0+0 +repage -format '%[fx:maxima.intensity]' info:)
right=$(convert "$out/full-title.png" -crop 160x720+1120+0 +repage -format '%[fx:maxima.intensity]' info:)
[ "$bars" = 0 ] && [ "$right" = 0 ] || fail "full screen: the bars are not black ($bars, $right)"
convert "$out/full-title.png" -crop 960x720+160+0 +repage -resize 800x600! "$work/full-scaled.png"
reference full-title "move 0 0
frames 5"
error=$(compare -metric RMSE "$work/full-title.png" "$work/full-scaled.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/')
awk "BEGIN { exit !($error < 0.05) }" || fail "full screen: the picture is not the whole title (RMSE $error)"
# The first item at (400, 378) of the picture is at (640, 454) of the screen.
xdotool mousemove 640 454
sleep 0.3
xdotool click 1
wait_still full-page "$out/full-title.png" || fail "full screen: a click on the first item did nothing"
kill -TERM "$game_pid"
wait_game

# --- The volume keys: the level shown, remembered for the next start ---
start_display 1024x768
mkdir -p "$XDG_CONFIG_HOME/vnplayer"
printf 'volume = 50\n' >"$XDG_CONFIG_HOME/vnplayer/settings.conf"
start_game louder "$work/story"
find_window || no_window "for the volume" louder
xdotool windowfocus --sync "$window" 2>/dev/null
xdotool mousemove --window "$window" 20 20
wait_still louder-title || fail "the title did not settle for the volume"
press KP_Add
shot_changed "$out/louder-overlay.png" "$out/louder-title.png" 8 || fail "+ showed no volume"
[ "$(setting volume)" = 60 ] || fail "+ from 50 gave volume $(setting volume)"
kill -TERM "$game_pid"
wait_game
start_game louder-again "$work/story"
find_window || no_window "after the restart" louder-again
xdotool windowfocus --sync "$window" 2>/dev/null
xdotool mousemove --window "$window" 20 20
wait_still louder-again || fail "the title did not settle after the restart"
press plus
[ "$(setting volume)" = 70 ] || fail "+ after a restart at 60 gave volume $(setting volume)"
press m
[ "$(setting mute)" = yes ] || fail "M did not mute"
kill -TERM "$game_pid"
wait_game

# --- Title music the synth cannot time (no length, SMPTE) or that would take it longer
# than it plays (2 MB of notes at tick 0, 2 ms long, repeated): the game plays on,
# answers the leave question and leaves, and says no more than a line about it ---
for music in notime smpte storm; do
  cp -r "$story" "$work/$music"
  if [ "$music" = notime ]; then
    printf 'MThd\000\000\000\006\000\000\000\001\000\140MTrk\000\000\000\004\000\377\057\000'
  elif [ "$music" = smpte ]; then
    printf 'MThd\000\000\000\006\000\000\000\001\347\050MTrk\000\000\000\014\000\220\074\144\201\160\074\000\000\377\057\000'
  else
    python3 -c 'import struct, sys
notes = (2 << 20) // 6
track = b"\0\x90\x3c\x64" + b"\0\x3c\x64" * (notes - 1) + b"\x02\x3c\0" + b"\0\x3c\0" * (notes - 1) + b"\0\xff\x2f\0"
sys.stdout.buffer.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, 480) + b"MTrk" + struct.pack(">I", len(track)) + track)'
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
  [ "$status" = 0 ] || fail "leaving with music of no time ($music) gave exit status $status; $(said "$music")"
  [ "$(wc -c <"$out/$music.stderr")" -lt 2000 ] || fail "music of no time ($music) filled standard error"
done

# --- No display, or one that is not there: one line naming it and exit status 1 ---
for display in "" :4999; do
  env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR ${display:+DISPLAY=$display} \
    "$vnplayer" --window "$work/story" >/dev/null 2>"$out/nodisplay.stderr"
  status=$?
  [ "$status" = 1 ] || fail "with DISPLAY '$display' the exit status was $status"
  expected="neither DISPLAY nor WAYLAND_DISPLAY is set"
  [ -n "$display" ] && expected="no display available at DISPLAY=$display"
  grep -q "$expected" "$out/nodisplay.stderr" && [ "$(wc -l <"$out/nodisplay.stderr")" = 1 ] ||
    fail "with DISPLAY '$display': $(cat "$out/nodisplay.stderr")"
done

# --- A directory that is not a story: one line and exit status 2, no window ---
mkdir -p "$work/nostory"
"$vnplayer" --window "$work/nostory" >/dev/null 2>"$out/nostory.stderr"
status=$?
[ "$status" = 2 ] || fail "a directory that is not a story gave exit status $status; $(said nostory)"
grep -q "is not a story" "$out/nostory.stderr" && [ "$(wc -l <"$out/nostory.stderr")" = 1 ] ||
  fail "a directory that is not a story: $(cat "$out/nostory.stderr")"

# --- A story without its pictures: the start-up messages as dialogs, exit 0 ---
mkdir -p "$work/empty/txt"
cp "$story/txt/scn01.txt" "$work/empty/txt/"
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
[ "$status" = 0 ] || fail "a story without pictures gave exit status $status; $(said empty)"
[ "$boxes" -ge 1 ] || fail "a story without pictures showed no message; $(said empty)"

# --- SIGTERM in a storm of boxes: a skip over 300 missing backgrounds raises 300
# messages; the program ends within two seconds, exit 0, its save as it was ---
cp -r "$story" "$work/storm"
{
  printf '%s\n' '嵐の前 bmp\sky.bmp 300 0 0 0 0 E E S 0'
  for _ in $(seq 300); do
    printf '%s\n' '無い背景 bmp\none.bmp 0 0 0 0 0 E E S 0'
  done
  printf '%s\n' '終わり S 0 0 0 0 0 E E S 0'
} | iconv -f UTF-8 -t CP932 >"$work/storm/txt/scn01.txt"
mkdir -p "$work/storm/save"
printf '0 0 bmp\\title.bmp E E midi\\classic.MIDI 0' >"$work/storm/save/save.txt"
cp "$work/storm/save/save.txt" "$work/storm-save.txt"
start_game storm "$work/storm" SDL_AUDIODRIVER=dummy
find_window || no_window "for the storm of boxes" storm
xdotool windowfocus --sync "$window" 2>/dev/null
xdotool mousemove --window "$window" 400 378
wait_still storm-title || fail "storm: the title did not settle"
xdotool click 1
wait_still storm-page "$out/storm-title.png" || fail "storm: the first page did not appear"
xdotool mousemove --window "$window" 300 200
sleep 0.3
xdotool click 1
wait_still storm-box "$out/storm-page.png" || fail "storm: the skip raised no box"
legible "$out/storm-box.png" || fail "storm: the first box is not drawn legibly"
kill -TERM "$game_pid"
for _ in $(seq 20); do
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$game_pid" 2>/dev/null; then
  fail "storm: SIGTERM did not end the program within two seconds"
  kill -KILL "$game_pid" 2>/dev/null
fi
wait "$game_pid"
status=$?
game_pid=""
[ "$status" = 0 ] || fail "storm: SIGTERM gave exit status $status; $(said storm)"
cmp -s "$work/storm-save.txt" "$work/storm/save/save.txt" || fail "storm: the save changed"

# --- Text out: C onto the clipboard, copy_text, the text socket and the text log ---

# page_text N: the readable text of the demo's page N of its first file, as the player
# gives it: the first of the record's eleven fields, its line-break markers as line breaks.
page_text() {
  iconv -f CP932 -t UTF-8 "$story/txt/scn01.txt" | awk '{ for (i = 1; i <= NF; i++) print $i }' |
    awk 'NR % 11 == 1' | sed -n "$1p" | sed 's/＊/\n/g'
}

# clipboard FILE: what the clipboard holds, into FILE; false when nothing answers.
clipboard() {
  timeout 5 xclip -o -selection clipboard >"$1" 2>/dev/null
}

# on_first_page NAME WHY [VAR=VALUE...]: a game on the story copy, silent, clicked from
# its title to its first page; WHY says what the window was for when none appears.
on_first_page() {
  name=$1
  why=$2
  shift 2
  start_game "$name" "$work/story" SDL_AUDIODRIVER=dummy "$@"
  find_window || no_window "$why" "$name"
  xdotool windowfocus --sync "$window" 2>/dev/null
  xdotool mousemove --window "$window" 400 378
  wait_still "$name-title" || fail "$name: the title did not settle"
  xdotool click 1
  wait_still "$name-page1" "$out/$name-title.png" || fail "$name: the first page did not appear"
}

# text_out_game NAME SETTINGS: a game with SETTINGS lines added to the settings file,
# on its first page.
text_out_game() {
  mkdir -p "$XDG_CONFIG_HOME/vnplayer"
  touch "$XDG_CONFIG_HOME/vnplayer/settings.conf"
  cp "$XDG_CONFIG_HOME/vnplayer/settings.conf" "$work/settings.kept"
  printf '%s\n' "$2" >>"$XDG_CONFIG_HOME/vnplayer/settings.conf"
  on_first_page "$1" "for text out"
}

text_out_game_ends() {
  kill -TERM "$game_pid"
  wait_game
  mv "$work/settings.kept" "$XDG_CONFIG_HOME/vnplayer/settings.conf"
}

text_out_checks() {
  page_text 1 >"$work/page1.txt"
  page_text 2 >"$work/page2.txt"
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  rm -f "$work/text.log"
  text_out_game textout "text_socket = $port
text_log = $work/text.log"
  clipboard "$work/before.txt" && cmp -s "$work/before.txt" "$work/page1.txt" &&
    fail "text out: the clipboard held page 1 before C"
  press c
  shot "$out/textout-copied.png"
  clipboard "$work/clip1.txt" || fail "text out: nothing answers for the clipboard after C"
  printf '\n' >>"$work/clip1.txt"
  cmp -s "$work/clip1.txt" "$work/page1.txt" || fail "text out: C copied '$(cat "$work/clip1.txt")'"
  mkdir -p "$work/socket"
  python3 "$(dirname "$0")/text_socket_client.py" "$port" 2 "$work/socket" 2>"$out/textout-client.stderr" &
  client_pid=$!
  for _ in $(seq 100); do
    [ -f "$work/socket/1.txt" ] && break
    sleep 0.1
  done
  press Return
  wait_still textout-page2 "$out/textout-page1.png" || fail "text out: Enter turned no page"
  for _ in $(seq 100); do
    kill -0 "$client_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill "$client_pid" 2>/dev/null
  wait "$client_pid" || fail "text out: the socket's client: $(cat "$out/textout-client.stderr")"
  printf '\n' >>"$work/socket/1.txt"
  printf '\n' >>"$work/socket/2.txt"
  cmp -s "$work/socket/1.txt" "$work/page1.txt" || fail "text out: the socket gave first '$(cat "$work/socket/1.txt")'"
  cmp -s "$work/socket/2.txt" "$work/page2.txt" || fail "text out: the socket gave then '$(cat "$work/socket/2.txt")'"
  { cat "$work/page1.txt"; echo; cat "$work/page2.txt"; } >"$work/log.expected"
  cmp -s "$work/text.log" "$work/log.expected" || fail "text out: the log holds '$(cat "$work/text.log")'"
  # Over the backlog, the page under the pointer: page 1's first line is its first row.
  press Up
  xdotool mousemove --window "$window" 100 50
  sleep 0.3
  press c
  shot "$out/textout-backlog-copied.png"
  clipboard "$work/clip-backlog.txt"
  printf '\n' >>"$work/clip-backlog.txt"
  cmp -s "$work/clip-backlog.txt" "$work/page1.txt" ||
    fail "text out: C over the backlog copied '$(cat "$work/clip-backlog.txt")'"
  text_out_game_ends

  text_out_game copytext "copy_text = yes"
  clipboard "$work/copied1.txt"
  printf '\n' >>"$work/copied1.txt"
  cmp -s "$work/copied1.txt" "$work/page1.txt" || fail "copy_text: page 1 gave '$(cat "$work/copied1.txt")'"
  press Return
  wait_still copytext-page2 "$out/copytext-page1.png" || fail "copy_text: Enter turned no page"
  clipboard "$work/copied2.txt"
  printf '\n' >>"$work/copied2.txt"
  cmp -s "$work/copied2.txt" "$work/page2.txt" || fail "copy_text: page 2 gave '$(cat "$work/copied2.txt")'"
  text_out_game_ends
}

if command -v xclip >/dev/null 2>&1; then
  text_out_checks
else
  echo "text out not tried: xclip is not installed"
fi

# slots_and_going_back: F5 on page 3, three pages on, F9 (asked, answered OK) gives page 3
# again; Backspace on page 4 gives page 3, the reader's save left as it was; back over a
# choice asks it again and the other answer can be taken; the slot screen, a slot saved
# from it and shown with its picture.
slots_and_going_back() {
  cp -r "$story" "$work/slots"
  start_game slots "$work/slots" SDL_AUDIODRIVER=dummy
  find_window || no_window "for the slots" slots
  xdotool windowfocus --sync "$window" 2>/dev/null
  xdotool mousemove --window "$window" 400 378
  wait_still slots-title || fail "slots: the title did not settle"
  xdotool click 1
  wait_still slots-page1 "$out/slots-title.png" || fail "slots: the first page did not appear"
  for page in 2 3; do
    press Return
    wait_still "slots-page$page" "$out/slots-page$((page - 1)).png" || fail "slots: no page $page"
  done
  press F5
  sleep 1.5
  wait_still slots-saved
  [ "$(difference "$out/slots-page3.png" "$out/slots-saved.png")" = 0 ] || fail "slots: F5 changed the page"
  [ -s "$work/slots/save/slots/quick.txt" ] || fail "slots: F5 wrote no quick slot"
  for page in 4 5 6; do
    press Return
    wait_still "slots-page$page" "$out/slots-page$((page - 1)).png" || fail "slots: no page $page"
  done
  press F9
  wait_still slots-f9-question "$out/slots-page6.png" || fail "slots: F9 asked nothing"
  legible "$out/slots-f9-question.png" || fail "slots: F9's question is not drawn legibly"
  press Return
  wait_still slots-f9 "$out/slots-f9-question.png" || fail "slots: F9 loaded nothing"
  [ "$(difference "$out/slots-page3.png" "$out/slots-f9.png")" = 0 ] || fail "slots: F9 did not give page 3"
  cp "$work/slots/save/save.txt" "$work/slots-save.txt"
  press Return
  wait_still slots-page4-again "$out/slots-f9.png" || fail "slots: no page after the load"
  [ "$(difference "$out/slots-page4.png" "$out/slots-page4-again.png")" = 0 ] || fail "slots: the page after the load is not page 4"
  press BackSpace
  wait_still slots-back "$out/slots-page4-again.png" || fail "slots: Backspace went nowhere"
  [ "$(difference "$out/slots-page3.png" "$out/slots-back.png")" = 0 ] || fail "slots: Backspace on page 4 did not give page 3"
  cmp -s "$work/slots-save.txt" "$work/slots/save/save.txt" || fail "slots: going back changed the reader's save"
  for page in 4 5 6; do
    press Return
    wait_still "slots-again$page" || fail "slots: page $page did not settle"
  done
  [ "$(difference "$out/slots-page6.png" "$out/slots-again6.png")" = 0 ] || fail "slots: the choice is not page 6"
  press Down
  press Return
  wait_still slots-answer1 "$out/slots-again6.png" || fail "slots: answer 1 was not taken"
  press BackSpace
  wait_still slots-choice-again "$out/slots-answer1.png" || fail "slots: Backspace after answer 1 went nowhere"
  [ "$(difference "$out/slots-page6.png" "$out/slots-choice-again.png")" = 0 ] || fail "slots: back over the answer did not give the choice"
  press Down
  press Down
  press Return
  wait_still slots-answer2 "$out/slots-choice-again.png" || fail "slots: answer 2 was not taken"
  [ "$(difference "$out/slots-answer1.png" "$out/slots-answer2.png")" != 0 ] || fail "slots: answer 2 led where answer 1 did"

  # The slot screen: the first slot, empty, saved in without a question; then loading
  # shows it with the page's picture (the empty cell is a dark grey).
  press s
  wait_still slots-screen "$out/slots-answer2.png" || fail "slots: S opened no slot screen"
  press Return
  wait_still slots-screen-saved "$out/slots-screen.png" || fail "slots: the slot screen did not close"
  [ -s "$work/slots/save/slots/slot-01.txt" ] && [ -s "$work/slots/save/slots/slot-01.png" ] || fail "slots: the first slot was not written"
  press l
  wait_still slots-load-screen "$out/slots-screen-saved.png" || fail "slots: L opened no slot screen"
  lit=$(convert "$out/slots-load-screen.png" -crop 160x120+30+56 +repage -colorspace Gray -fx 'p>0.3' -format '%[fx:mean]' info:)
  awk "BEGIN { exit !($lit > 0.3) }" || fail "slots: the first slot shows no picture (lit $lit)"
  press Escape
  kill -TERM "$game_pid"
  wait_game
}

slots_and_going_back

# --- A small display without a sound device: a smaller window, silent, closed by SIGTERM ---
start_display 640x480
# ALSA asked for a card that is not there: its own error lines are not shown.
start_game small "$work/story" SDL_AUDIODRIVER=alsa AUDIODEV=hw:99
find_window || no_window "on the small display" small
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
[ "$status" = 0 ] || fail "SIGTERM gave exit status $status; $(said small)"
[ "$(grep -c "silent" "$out/small.stderr")" = 1 ] && ! grep -q "^ALSA lib" "$out/small.stderr" ||
  fail "no sound device: $(cat "$out/small.stderr")"

# cell_ink FILE X Y WIDTH: the share of the game's light ink in a line's cells from (X, Y).
cell_ink() {
  convert "$1" -crop "${4}x25+$2+$3" +repage -colorspace Gray -fx 'p>0.8' -format '%[fx:mean]' info:
}

# unmarked FILE X Y: FILE with the glyph cell at (X, Y) blacked out, as FILE.unmarked.png.
unmarked() {
  convert "$1" -fill black -draw "rectangle $2,$3 $(($2 + 25)),$(($3 + 25))" "$1.unmarked.png"
}

# same_but_mark SHOT REFERENCE X Y: the same picture but for the page-end mark's cell.
same_but_mark() {
  unmarked "$1" "$3" "$4"
  unmarked "$2" "$3" "$4"
  [ "$(difference "$1.unmarked.png" "$2.unmarked.png")" = 0 ]
}

# --- Text speed 10: a short page comes glyph by glyph and is whole after 3 s, its end
# mark after it; one press while the next page comes shows it whole and turns nothing ---
text_speed() {
  start_display 1024x768
  cp -r "$story" "$work/slow"
  { printf '%s\n' '七月の終わり、＊僕は帰ってきた。' '  bmp\sky.bmp 0 0 0 0 0 E E midi\natsu.mid 0'
    iconv -f CP932 -t UTF-8 "$story/txt/scn01.txt" | tail -n +3; } |
    iconv -f UTF-8 -t CP932 >"$work/slow/txt/scn01.txt"
  reference slow1 "move 400 378
frames 5
click
wait 3000" "$work/slow"
  reference slow2 "move 400 378
frames 5
click
wait 3000
press enter
wait 6000" "$work/slow"
  mkdir -p "$XDG_CONFIG_HOME/vnplayer"
  printf 'text_speed = 10\n' >"$XDG_CONFIG_HOME/vnplayer/settings.conf"
  start_game slow "$work/slow" SDL_AUDIODRIVER=dummy
  find_window || no_window appeared slow
  xdotool windowfocus --sync "$window" 2>/dev/null
  xdotool mousemove --window "$window" 400 378
  wait_still slow-title || fail "text speed: the title did not settle"
  xdotool click 1
  # The page has appeared with its first glyph.
  for _ in $(seq 100); do
    shot "$work/slow-now.png"
    [ "$(cell_ink "$work/slow-now.png" 78 441 26)" != 0 ] && break
    sleep 0.05
  done
  sleep 0.3
  shot "$out/slow-part.png"
  first=$(cell_ink "$out/slow-part.png" 78 441 52)
  last=$(cell_ink "$out/slow-part.png" 234 467 52)
  awk "BEGIN { exit !($first > 0.02 && $last == 0) }" ||
    fail "text speed: 0.3 s after the page appeared it is not partly there (ink $first, at its end $last)"
  sleep 2.7
  shot "$out/slow-whole.png"
  # The mark follows the page's last glyph, in line 2's cell 9.
  same_but_mark "$out/slow-whole.png" "$work/slow1.png" 286 467 ||
    fail "text speed: after 3 s the page is not the runner's whole page"

  xdotool key Return
  for _ in $(seq 100); do
    shot "$work/slow-now.png"
    [ "$(difference "$out/slow-whole.png" "$work/slow-now.png")" -gt 2000 ] &&
      [ "$(cell_ink "$work/slow-now.png" 78 441 78)" != 0 ] && break
    sleep 0.05
  done
  cp "$work/slow-now.png" "$out/slow-next.png"
  [ "$(cell_ink "$out/slow-next.png" 416 492 52)" = 0 ] || fail "text speed: the next page came whole"
  xdotool key Return
  # Well before the page would be whole by itself, 4.4 s after it appeared.
  whole=no
  for _ in $(seq 15); do
    shot "$out/slow-pressed.png"
    same_but_mark "$out/slow-pressed.png" "$work/slow2.png" 468 492 && whole=yes && break
    sleep 0.1
  done
  [ "$whole" = yes ] || fail "text speed: one press did not show the coming page whole"
  sleep 1
  shot "$out/slow-after.png"
  same_but_mark "$out/slow-after.png" "$work/slow2.png" 468 492 ||
    fail "text speed: the press that showed the page whole turned it"
  # The page-end mark blinks: within a second, a picture with it.
  marked=no
  for _ in $(seq 12); do
    shot "$out/slow-mark.png"
    if [ "$(difference "$out/slow-mark.png" "$work/slow2.png")" != 0 ] &&
      same_but_mark "$out/slow-mark.png" "$work/slow2.png" 468 492; then
      marked=yes
      break
    fi
    sleep 0.1
  done
  [ "$marked" = yes ] || fail "text speed: no page-end mark after the whole page"
  kill -TERM "$game_pid"
  wait_game

  # In faithful play the page is there whole at once, with no mark.
  game_options=--faithful
  start_game slow-faithful "$work/slow" SDL_AUDIODRIVER=dummy
  game_options=
  find_window || no_window appeared slow-faithful
  xdotool windowfocus --sync "$window" 2>/dev/null
  xdotool mousemove --window "$window" 400 378
  wait_still slow-faithful-title || fail "text speed, faithful: the title did not settle"
  xdotool click 1
  wait_still slow-faithful "$out/slow-faithful-title.png" || fail "text speed, faithful: no page"
  [ "$(difference "$out/slow-faithful.png" "$work/slow1.png")" = 0 ] ||
    fail "text speed, faithful: the page is not the runner's"
  kill -TERM "$game_pid"
  wait_game
  rm -f "$XDG_CONFIG_HOME/vnplayer/settings.conf"
}
text_speed

# read_memory: pages 1 to 3 read in one run; in the next, Ctrl held from page 1 stops on
# page 4, the first not read before, and 早送 there stops on page 5 (the demo's page 6 is
# its first choice, where Ctrl stops anyway).
read_memory() {
  start_display 1024x768
  rm -f "$XDG_CONFIG_HOME/vnplayer/settings.conf"
  rm -rf "$work/memory"
  cp -r "$story" "$work/memory"
  reference page4 "move 400 378
frames 5
click
wait 3000
press enter
wait 3000
press enter
wait 3000
press enter
wait 3000"
  reference page5 "move 400 378
frames 5
click
wait 3000
press enter
wait 3000
press enter
wait 3000
press enter
wait 3000
press enter
wait 3000"
  start_game memory-first "$work/memory" SDL_AUDIODRIVER=dummy
  find_window || no_window "to read pages in" memory-first
  xdotool windowfocus --sync "$window" 2>/dev/null
  xdotool mousemove --window "$window" 400 378
  sleep 0.5
  xdotool click 1
  wait_still memory-page1 || fail "read memory: the first page did not appear"
  xdotool key Return
  wait_still memory-page2 "$out/memory-page1.png"
  xdotool key Return
  wait_still memory-page3 "$out/memory-page2.png"
  [ "$(difference "$work/page3.png" "$out/memory-page3.png")" = 0 ] || fail "read memory: the first run did not read three pages"
  kill -TERM "$game_pid"
  wait_game
  grep -qx '0 1 3' "$work/memory/save/pages_read.txt" ||
    fail "read memory: the pages read are not remembered: $(cat "$work/memory/save/pages_read.txt" 2>&1)"

  start_game memory-next "$work/memory" SDL_AUDIODRIVER=dummy
  find_window || no_window "to read on in" memory-next
  xdotool windowfocus --sync "$window" 2>/dev/null
  xdotool mousemove --window "$window" 400 378
  sleep 0.5
  xdotool click 1
  wait_still memory-again || fail "read memory: the first page did not appear again"
  xdotool keydown Control_L
  sleep 3
  xdotool keyup Control_L
  wait_still memory-ctrl "$out/memory-again.png" || fail "read memory: Ctrl read on over nothing"
  [ "$(difference "$work/page4.png" "$out/memory-ctrl.png")" = 0 ] || fail "read memory: Ctrl held did not stop on page 4"
  xdotool mousemove --window "$window" 735 505
  sleep 0.3
  xdotool click 1
  sleep 1
  xdotool mousemove --window "$window" 400 378
  wait_still memory-skip "$out/memory-ctrl.png" || fail "read memory: 早送 turned no page"
  [ "$(difference "$work/page5.png" "$out/memory-skip.png")" = 0 ] || fail "read memory: 早送 did not stop on page 5"
  kill -TERM "$game_pid"
  wait_game
  grep -qx '0 1 5' "$work/memory/save/pages_read.txt" ||
    fail "read memory: pages 4 and 5 are not remembered: $(cat "$work/memory/save/pages_read.txt" 2>&1)"
}
read_memory

# story_of: the folder the game plays, as its working directory.
story_of() {
  readlink "/proc/$game_pid/cwd"
}

# drop NAME PATH: PATH dropped on the game's window through XDND, as a file manager drops.
drop() {
  "$(dirname "$0")/drop_story.py" "$window" "$2" || fail "$1: the window took no drop"
}

# drop_story: a folder that is not a story, dropped on the title, is said and the title
# stays; a copy of the demo dropped on the title opens it, in the same process; dropped
# in a game it asks first, Cancel plays on, OK opens it.
drop_story() {
  start_display 1024x768
  rm -rf "$work/first" "$work/dropped" "$work/nostory-drop"
  cp -r "$story" "$work/first"
  cp -r "$story" "$work/dropped"
  mkdir -p "$work/nostory-drop"
  start_game drop "$work/first" SDL_AUDIODRIVER=dummy
  find_window || no_window "to drop a story on" drop
  xdotool windowfocus --sync "$window" 2>/dev/null
  xdotool mousemove --window "$window" 20 20
  wait_still drop-title || fail "drop: the title did not settle"
  drop "not a story" "$work/nostory-drop"
  sleep 0.5
  grep -q "nostory-drop is not a story" "$out/drop.stderr" || fail "drop: a folder that is not a story was not said; $(said drop)"
  [ "$(story_of)" = "$work/first" ] || fail "drop: a folder that is not a story was opened"
  drop "the title" "$work/dropped"
  for _ in $(seq 100); do
    [ "$(story_of)" = "$work/dropped" ] && break
    sleep 0.1
  done
  [ "$(story_of)" = "$work/dropped" ] || fail "drop: the story dropped on the title was not opened ($(story_of); $(said drop))"
  find_window || no_window "after the drop" drop
  xdotool windowfocus --sync "$window" 2>/dev/null
  xdotool mousemove --window "$window" 20 20
  wait_still drop-opened || fail "drop: the dropped story's title did not settle"
  [ "$(title_difference "$work/title.png" "$out/drop-opened.png")" = 0 ] || fail "drop: the dropped story does not show its title"

  xdotool mousemove --window "$window" 400 378
  sleep 0.3
  xdotool click 1
  wait_still drop-page "$out/drop-opened.png" || fail "drop: the dropped story's first page did not appear"
  drop "a game" "$work/first"
  wait_still drop-ask "$out/drop-page.png" || fail "drop: a story dropped in a game asked nothing"
  legible "$out/drop-ask.png" || fail "drop: the question is not drawn legibly"
  xdotool key Escape
  wait_still drop-cancelled "$out/drop-ask.png"
  [ "$(difference "$out/drop-page.png" "$out/drop-cancelled.png")" = 0 ] || fail "drop: Cancel did not go back to the page"
  [ "$(story_of)" = "$work/dropped" ] || fail "drop: Cancel opened the story"
  drop "a game, again" "$work/first"
  wait_still drop-ask-again "$out/drop-page.png" || fail "drop: the second drop asked nothing"
  xdotool key Return
  for _ in $(seq 100); do
    [ "$(story_of)" = "$work/first" ] && break
    sleep 0.1
  done
  [ "$(story_of)" = "$work/first" ] || fail "drop: OK did not open the story ($(story_of); $(said drop))"
  kill -TERM "$game_pid"
  wait_game
}
drop_story

# tree_state DIR: every entry's type, mode, size and path, and every file's checksum.
tree_state() {
  (cd "$1" && find . -printf '%y %m %s %p\n' | sort && find . -type f -exec sha256sum {} + | sort)
}

# install_read_only PREFIX: the build installed at PREFIX, its write bits taken away. The
# player asks the mode bits as well as access(2), so it cannot write such a tree even as
# root; where a private mount namespace is to be had, `isolate` and `bind_read_only` run
# a command with the tree also bound read-only there, so that the kernel itself refuses
# any write to it.
install_read_only() {
  rm -rf "$1"
  cmake --install "$build" --prefix "$1" >"$out/install.log" 2>&1 || return 1
  chmod -R a-w "$1"
  isolate=""
  bind_read_only=""
  if unshare -m sh -c 'mount --bind -o ro "$0" "$0"' "$1" 2>/dev/null; then
    isolate="unshare -m"
    bind_read_only='mount --bind -o ro "$0" "$0" && '
  else
    echo "installed demo: no private mount namespace here; the tree is read-only by its mode bits only"
  fi
}

# installed_demo: the installed demo's launcher plays the read-only installed tree where
# it lies; 保存 and Enter on the slot screen save into the first slot, the save landing
# in the reader's data folder, the same as the runner's (whose 保存 the game asks,
# answered OK), and the installed tree stays as it was.
installed_demo() {
  start_display 1024x768
  prefix="$work/installed"
  rm -rf "$work/installed-data"
  install_read_only "$prefix" ||
    { fail "installed demo: cmake --install failed: $(tail -3 "$out/install.log")"; return; }
  tree_state "$prefix" >"$work/installed-before"
  reference save "move 400 378
frames 5
click
wait 3000
answer ok
move 735 455
click
frames 5"
  display_ready
  env XDG_DATA_HOME="$work/installed-data" XDG_CONFIG_HOME="$work/installed-config" \
    SDL_AUDIODRIVER=dummy $isolate sh -c "${bind_read_only}exec \"\$@\"" "$prefix" \
    "$prefix/bin/vnplayer-demo" --window >"$out/installed.stdout" 2>"$out/installed.stderr" &
  game_pid=$!
  find_window || no_window "from the installed launcher" installed
  xdotool windowfocus --sync "$window" 2>/dev/null
  xdotool mousemove --window "$window" 400 378
  sleep 0.5
  xdotool click 1
  wait_still installed-page || fail "installed demo: the first page did not appear"
  xdotool mousemove --window "$window" 735 455
  sleep 0.3
  xdotool click 1
  wait_still installed-slots "$out/installed-page.png" || fail "installed demo: 保存 opened no slot screen"
  press Return
  wait_still installed-saved "$out/installed-slots.png" || fail "installed demo: the slot screen did not close"
  xdotool click 3
  wait_still installed-leave "$out/installed-saved.png" || fail "installed demo: the leave question did not appear"
  xdotool key Return
  wait_game
  status=$?
  [ "$status" = 0 ] || fail "installed demo: leaving gave exit status $status; $(said installed)"
  saves=$(ls -d "$work"/installed-data/vnplayer/stories/demo-*/save 2>/dev/null)
  [ "$(echo "$saves" | wc -w)" = 1 ] ||
    fail "installed demo: not one save folder in the data folder: $(find "$work/installed-data" 2>&1 | head -5 | tr '\n' ' ')"
  cmp -s "$work/save.story/save/save.txt" "$saves/save.txt" ||
    fail "installed demo: the save is not the runner's: $(cat "$saves/save.txt" 2>&1)"
  [ -s "$saves/slots/slot-01.txt" ] && [ -s "$saves/slots/slot-01.png" ] ||
    fail "installed demo: the first slot was not written beside the save"
  tree_state "$prefix" >"$work/installed-after"
  cmp -s "$work/installed-before" "$work/installed-after" ||
    fail "installed demo: the installed tree changed: $(diff "$work/installed-before" "$work/installed-after" | head -5 | tr '\n' ' ')"
  chmod -R u+w "$prefix"
}
installed_demo

# --- The voice, through a real speech-dispatcher of the test's own: its generic module
# writes what it is given to a file, its sound through libao's null driver ---
speech_pid=""

# start_speech: speech-dispatcher on a unix socket in the test's folder.
start_speech() {
  speech="$work/speech"
  mkdir -p "$speech/conf/modules" "$speech/home" "$speech/log"
  cat >"$speech/conf/speechd.conf" <<CONF
AudioOutputMethod "libao"
AddModule "recorder" "sd_generic" "recorder.conf"
DefaultModule recorder
LanguageDefaultModule "ja" "recorder"
CONF
  cat >"$speech/conf/modules/recorder.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >> $speech/said.txt"
GenericLanguage "ja" "ja" "utf-8"
AddVoice "ja" "MALE1" "ja"
CONF
  printf 'default_driver=null\n' >"$speech/home/.libao"
  : >"$speech/said.txt"
  HOME="$speech/home" XDG_RUNTIME_DIR="$speech" speech-dispatcher -s -t 0 -c unix_socket \
    -S "$speech/socket" -C "$speech/conf" -L "$speech/log" >"$speech/log/stdout" 2>&1 &
  speech_pid=$!
  for _ in $(seq 100); do
    [ -S "$speech/socket" ] && return 0
    sleep 0.1
  done
  fail "speech-dispatcher did not start: $(tail -3 "$speech/log/stdout")"
}

stop_speech() {
  kill "$speech_pid" 2>/dev/null
  wait "$speech_pid" 2>/dev/null
  speech_pid=""
}

# heard TEXT: whether the recording voice was given a line holding TEXT within 10 s.
heard() {
  for _ in $(seq 100); do
    grep -qF -- "$1" "$speech/said.txt" && return 0
    sleep 0.1
  done
  return 1
}

# second_line N: the second line of the demo's page N of its first file, in UTF-8 (the
# first of page 2 is punctuation the server makes ASCII).
second_line() {
  iconv -f CP932 -t UTF-8 "$story/txt/scn01.txt" | awk '{ for (i = 1; i <= NF; i++) print $i }' |
    awk 'NR % 11 == 1' | sed -n "$1p" | sed 's/＊/\n/g' | sed -n 2p
}

# voice_game NAME SETTINGS [VAR=VALUE...]: a game with its own settings file, on its first page.
voice_game() {
  name=$1
  mkdir -p "$XDG_CONFIG_HOME/vnplayer"
  printf '%s\n' "$2" >"$XDG_CONFIG_HOME/vnplayer/settings.conf"
  shift 2
  on_first_page "$name" "for the voice" "$@"
}

voice_checks() {
  start_display 1024x768
  start_speech
  address="SPEECHD_ADDRESS=unix_socket:$speech/socket"
  voice_game voice "voice = no" "$address"
  press v
  heard "読み上げ オン" || fail "voice: V said nothing of itself: $(cat "$speech/said.txt")"
  heard "$(second_line 1)" || fail "voice: V did not read page 1: $(cat "$speech/said.txt")"
  [ "$(setting voice)" = yes ] || fail "voice: V was not remembered"
  press Return
  heard "$(second_line 2)" || fail "voice: page 2 was not read as it appeared: $(cat "$speech/said.txt")"
  # The backlog: said as it opens, then the page the pointer moves onto (page 1's first
  # line is its first row).
  : >"$speech/said.txt"
  press Up
  heard "バックログ" || fail "voice: the backlog was not said as it opened: $(cat "$speech/said.txt")"
  xdotool mousemove --window "$window" 100 50
  heard "$(second_line 1)" || fail "voice: the backlog's page under the pointer was not read: $(cat "$speech/said.txt")"
  press Escape
  press F1
  heard "F1、このヘルプ" || fail "voice: F1's help was not read: $(cat "$speech/said.txt")"
  press x
  # The settings screen named as it opens, then the row ↓ reaches; the slot screen by its
  # mode and slot.
  : >"$speech/said.txt"
  press F2
  heard "設定" || fail "voice: the settings screen was not said as it opened: $(cat "$speech/said.txt")"
  press Down
  heard "window_size" || fail "voice: the settings screen's row was not read: $(cat "$speech/said.txt")"
  press Escape
  press s
  heard "保存" || fail "voice: the slot screen was not read: $(cat "$speech/said.txt")"
  press Escape
  # The leave question: its text with the button Enter would take, then the other one.
  : >"$speech/said.txt"
  press Escape
  heard "OK" || fail "voice: the leave question was not read: $(cat "$speech/said.txt")"
  press Right
  heard "キャンセル" || fail "voice: the question's other button was not read: $(cat "$speech/said.txt")"
  press Escape
  kill -TERM "$game_pid"
  wait_game

  # Kanji as MeCab reads them, the particle は as ワ, with the voice remembered on.
  : >"$speech/said.txt"
  voice_game kana "voice = yes
voice_readings = kana" "$address"
  heard "シチガツノオワリ、ボクワナナネンブリニ" || fail "voice: page 1 was not read in kana: $(cat "$speech/said.txt")"
  kill -TERM "$game_pid"
  wait_game
  stop_speech

  # No speech-dispatcher where the address says: one line, and play goes on. libspeechd
  # tries to start one, which refuses the address; its files stay in the test's folder.
  mkdir -p "$work/nospeech-home"
  voice_game nospeech "voice = yes" "SPEECHD_ADDRESS=unix_socket:$work/nowhere/socket" \
    HOME="$work/nospeech-home" XDG_RUNTIME_DIR="$work/nospeech-home"
  press Return
  wait_still nospeech-page2 "$out/nospeech-page1.png" || fail "no speech: Enter turned no page"
  kill -TERM "$game_pid"
  wait_game
  [ "$(grep -c "no voice" "$out/nospeech.stderr")" = 1 ] && [ "$(wc -l <"$out/nospeech.stderr")" = 1 ] ||
    fail "no speech: standard error holds: $(cat "$out/nospeech.stderr")"
}

if command -v speech-dispatcher >/dev/null 2>&1; then
  voice_checks
else
  echo "the voice not tried: speech-dispatcher is not installed"
fi

# drop_archive: the demo as a zip (its names UTF-8, as Python writes them), dropped on
# the title, opens it: the player says where its saves are kept and shows its title.
drop_archive() {
  start_display 1024x768
  rm -rf "$work/archive-first" "$work/demo.zip" "$work/archive-data"
  cp -r "$story" "$work/archive-first"
  python3 - "$story" "$work/demo.zip" <<'PY' || fail "drop archive: the zip was not made"
import os, sys, zipfile
story, path = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as archive:
    for folder, _, files in os.walk(story):
        for name in files:
            full = os.path.join(folder, name)
            archive.write(full, os.path.join("demo", os.path.relpath(full, story)))
PY
  start_game drop-archive "$work/archive-first" SDL_AUDIODRIVER=dummy \
    XDG_DATA_HOME="$work/archive-data" XDG_CACHE_HOME="$work/archive-cache"
  find_window || no_window "to drop an archive on" drop-archive
  xdotool windowfocus --sync "$window" 2>/dev/null
  xdotool mousemove --window "$window" 20 20
  wait_still drop-archive-title || fail "drop archive: the title did not settle"
  drop "an archive" "$work/demo.zip"
  for _ in $(seq 100); do
    grep -q "demo.zip cannot be written" "$out/drop-archive.stderr" && break
    sleep 0.1
  done
  grep -q "demo.zip cannot be written: its saves and screenshots are kept in $work/archive-data/vnplayer/stories/demo-" \
    "$out/drop-archive.stderr" || fail "drop archive: the zip dropped on the title was not opened; $(said drop-archive)"
  find_window || no_window "after the archive's drop" drop-archive
  xdotool windowfocus --sync "$window" 2>/dev/null
  xdotool mousemove --window "$window" 20 20
  wait_still drop-archive-opened || fail "drop archive: the zip's title did not settle"
  # The title, under the notice of where the saves are kept in its top corner and the
  # comforts' gear in its bottom one.
  convert "$work/title.png" -crop 800x520+0+40 +repage "$work/title-top.png"
  convert "$out/drop-archive-opened.png" -crop 800x520+0+40 +repage "$work/archive-top.png"
  [ "$(difference "$work/title-top.png" "$work/archive-top.png")" = 0 ] || fail "drop archive: the zip does not show its title"
  kill -TERM "$game_pid"
  wait_game
}
drop_archive

# sounding_since FILE OFFSET: the bytes the disk audio driver wrote to FILE after OFFSET that
# are not zero.
sounding_since() {
  tail -c +"$(($2 + 1))" "$1" | tr -d '\000' | wc -c
}

# settings_drawn FILE: the settings screen's rows, their labels in white over the darkened
# picture.
settings_drawn() {
  labels=$(convert "$1" -crop 360x260+56+52 +repage -colorspace Gray -fx 'p>0.9' \
    -format '%[fx:mean]' info:)
  dark=$(convert "$1" -crop 360x260+56+52 +repage -colorspace Gray -fx 'p<0.3' \
    -format '%[fx:mean]' info:)
  awk "BEGIN { exit !($labels > 0.02 && $dark > 0.6) }" && return 0
  echo "$1: white $labels, dark $dark"
  return 1
}

# press_times N KEY: KEY pressed N times.
press_times() {
  for _ in $(seq "$1"); do
    press "$2"
  done
}

# --- The settings screen: F2 over the title, the volume row changing the music and the
# settings file; the command bar's button under the pointer outlined ---
settings_screen() {
  start_display 1024x768
  mkdir -p "$XDG_CONFIG_HOME/vnplayer"
  printf 'volume = 100\n' >"$XDG_CONFIG_HOME/vnplayer/settings.conf"
  start_game settings "$work/story" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/settings.raw"
  find_window || no_window "for the settings screen" settings
  xdotool windowfocus --sync "$window" 2>/dev/null
  xdotool mousemove --window "$window" 20 20
  wait_still settings-title || fail "settings: the title did not settle"
  press F2
  wait_still settings-screen "$out/settings-title.png" || fail "settings: F2 opened nothing"
  settings_drawn "$out/settings-screen.png" || fail "settings: F2 drew no settings screen"
  # Down to the volume (the third row), all the way down: the music falls silent.
  press_times 2 Down
  press_times 10 Left
  shot "$out/settings-volume-0.png"
  [ "$(setting volume)" = 0 ] || fail "settings: ← ten times left volume $(setting volume)"
  sleep 1
  quiet_from=$(stat -c %s "$work/settings.raw")
  sleep 2
  [ "$(sounding_since "$work/settings.raw" "$quiet_from")" = 0 ] || fail "settings: the music still sounds at volume 0"
  press_times 5 Right
  [ "$(setting volume)" = 50 ] || fail "settings: → five times gave volume $(setting volume)"
  sleep 1
  loud_from=$(stat -c %s "$work/settings.raw")
  sleep 2
  [ "$(sounding_since "$work/settings.raw" "$loud_from")" -gt 10000 ] || fail "settings: the music is silent at volume 50"
  shot "$out/settings-volume-50.png"
  press Escape
  wait_still settings-closed "$out/settings-screen.png"
  [ "$(difference "$out/settings-title.png" "$out/settings-closed.png")" = 0 ] || fail "settings: Escape did not close the screen"
  # The gear in the title's corner opens it too.
  xdotool mousemove --window "$window" 776 576
  sleep 0.3
  xdotool click 1
  wait_still settings-geared "$out/settings-closed.png" || fail "settings: the gear opened nothing"
  settings_drawn "$out/settings-geared.png" || fail "settings: the gear opened something else"
  xdotool click 3
  wait_still settings-ungeared "$out/settings-geared.png"
  [ "$(difference "$out/settings-title.png" "$out/settings-ungeared.png")" -lt 500 ] || fail "settings: the right button did not close the screen"

  # The bar's load button under the pointer: outlined, and nothing else changes.
  xdotool mousemove --window "$window" 400 378
  sleep 0.3
  xdotool click 1
  wait_still settings-page "$out/settings-closed.png" || fail "settings: the first page did not appear"
  xdotool mousemove --window "$window" 735 480
  shot_changed "$out/settings-outlined.png" "$out/settings-page.png" 10 || fail "settings: the button under the pointer is not outlined"
  for picture in page outlined; do
    convert "$out/settings-$picture.png" -fill black -draw "rectangle 700,420 770,570" "$work/unbarred-$picture.png"
  done
  [ "$(difference "$work/unbarred-page.png" "$work/unbarred-outlined.png")" = 0 ] || fail "settings: more than the button changed under the pointer"
  kill -TERM "$game_pid"
  wait_game
}
settings_screen

# --- Faithful play keeps F2's settings screen, and nothing else of the comforts ---
faithful_settings() {
  game_options=--faithful
  start_game faithful-settings "$work/story" SDL_AUDIODRIVER=dummy
  game_options=
  find_window || no_window "for faithful play's settings" faithful-settings
  xdotool windowfocus --sync "$window" 2>/dev/null
  xdotool mousemove --window "$window" 20 20
  wait_still faithful-settings-title || fail "faithful settings: the title did not settle"
  [ "$(difference "$work/title.png" "$out/faithful-settings-title.png")" = 0 ] || fail "faithful settings: the title has something drawn over it"
  press F2
  wait_still faithful-settings-screen "$out/faithful-settings-title.png" || fail "faithful settings: F2 opened nothing"
  settings_drawn "$out/faithful-settings-screen.png" || fail "faithful settings: F2 drew no settings screen"
  press Escape
  wait_still faithful-settings-closed "$out/faithful-settings-screen.png"
  [ "$(difference "$out/faithful-settings-title.png" "$out/faithful-settings-closed.png")" = 0 ] || fail "faithful settings: Escape did not close the screen"
  kill -0 "$game_pid" 2>/dev/null || fail "faithful settings: Escape on the screen reached the game"
  kill -TERM "$game_pid"
  wait_game
}
faithful_settings

[ "$failures" = 0 ] || exit 1
echo "the desktop build works in a real window"
