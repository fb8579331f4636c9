#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Games played in the real window under Xvfb, recorded with --record and traced with --trace,
# then replayed headless from the recording alone: the two traces must be the same byte for
# byte, and so must every screen dump (the last one included) and the GIF of the game. A keyboard game without a mouse
# and a mouse game at double speed, each with input typed while the game is busy (the start-up,
# the coin toss, the flips, the computer's move, the messages), review keys, the sound switch, a
# new game and the quit; and three short games, ended by the window's close button, by Ctrl+C
# and by the terminal hanging up.
#
#   replay.sh VELT ASSETS
#
# Exits 77 (skipped) when the tools it needs are missing. On a failure it keeps what it made.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=common.sh
source "$here/common.sh"

# ---- inside Xvfb ----------------------------------------------------------------------------

start_velt() {
  local name=$1
  shift
  mkdir -p "$work/$name"
  "$velt" --data "$assets" --record "$work/$name/recording.txt" --trace "$work/$name/window.trace" \
    --dump-dir "$work/$name/window" --dump-every-wait --gif "$work/$name/window.gif" "$@" \
    >"$work/$name/stdout.txt" 2>"$work/$name/stderr.txt" &
  pid=$!
  window=$(timeout 20 xdotool search --sync --name '^Velt$' 2>/dev/null | head -n 1)
  [ -n "$window" ] || fail "$name: the window never appeared: $(cat "$work/$name/stderr.txt")"
  local geometry
  geometry=$(xdotool getwindowgeometry --shell "$window" | tr '\n' ' ')
  eval "$geometry"
  # The picture is 4:3, letterboxed in the window.
  if [ $((WIDTH * 3)) -ge $((HEIGHT * 4)) ]; then
    pic_w=$((HEIGHT * 4 / 3)) pic_h=$HEIGHT
  else
    pic_w=$WIDTH pic_h=$((WIDTH * 3 / 4))
  fi
  pic_x=$(((WIDTH - pic_w) / 2)) pic_y=$(((HEIGHT - pic_h) / 2))
}

# Keys typed into the window (none once the game has ended).
keys() {
  kill -0 "$pid" 2>/dev/null || return 0
  # The window may close as the last keys go: X then says so, and that is no fault.
  xdotool key --delay 40 --window "$window" "$@" 2>/dev/null || true
}

# Clicks the screen pixel (X, Y) of the game's 320 x 200 picture, through the letterbox.
click_pixel() {
  local x=$1 y=$2 button=${3:-1}
  xdotool mousemove --window "$window" $((pic_x + (2 * x + 1) * pic_w / 640)) \
    $((pic_y + (2 * y + 1) * pic_h / 400)) click "$button"
}

# The middle of board square (C, R), columns and rows 2 to 9.
click_square() { click_pixel $((10 + 21 * ($1 - 1) + 10)) $((4 + 18 * ($2 - 1) + 9)); }

# The cursor home to the top left square, then to (C, R), and the disc put down.
key_square() {
  local moves=(Up Up Up Up Up Up Up Left Left Left Left Left Left Left) i
  for ((i = 2; i < $1; i++)); do moves+=(Right); done
  for ((i = 2; i < $2; i++)); do moves+=(Down); done
  keys "${moves[@]}" space
}

# A signal from the terminal during the coin toss, Ctrl+C (INT) or the terminal closed under the
# game (HUP): the recording ends with `close` there, the trace with its end line.
signalled_game() {
  local name=$1 signal=$2
  start_velt "$name"
  sleep 7
  keys h
  sleep 1.5
  kill "-$signal" "$pid"
  finish_game "$name"
}

# Q, Y and a key for the closing screen; again if the game was busy and let them go.
quit_game() {
  local attempt
  for attempt in 1 2 3 4 5; do
    keys q
    sleep 0.8
    keys y
    sleep 1.5
    keys space
    sleep 1
    kill -0 "$pid" 2>/dev/null || return 0
  done
}

finish_game() {
  local name=$1 code
  if ! timeout 20 tail --pid="$pid" -f /dev/null; then fail "$name: the game did not end"; fi
  wait "$pid"
  code=$?
  [ "$code" -eq 0 ] || fail "$name: exit code $code: $(cat "$work/$name/stderr.txt")"
}

keyboard_game() {
  start_velt keyboard --no-mouse
  sleep 1
  keys x                    # during the start-up's wait
  sleep 3
  keys t Left               # during the opening animation
  sleep 4
  keys h
  sleep 0.4
  keys Right space Down     # during the coin toss
  sleep 5
  key_square 7 5
  key_square 5 7
  # Fast-forward for a while: held Tab runs the game's clock 4 times faster.
  xdotool keydown --window "$window" Tab
  key_square 4 6
  sleep 1
  xdotool keyup --window "$window" Tab
  key_square 6 4
  sleep 3
  key_square 3 3            # no disc turns: the message
  key_square 5 5            # a taken square
  sleep 2
  keys minus minus KP_Add shift+equal KP_Subtract
  keys s
  sleep 2.5
  key_square 7 7
  key_square 4 3
  keys s Right
  sleep 3
  keys n
  sleep 0.5
  keys y
  sleep 3
  keys t
  sleep 0.3
  keys Up Up                # during the toss
  sleep 6
  key_square 6 4
  key_square 4 6
  sleep 3
  keys q
  sleep 0.5
  keys n                    # not yet
  sleep 0.5
  quit_game
  finish_game keyboard
}

mouse_game() {
  start_velt mouse --speed 2
  sleep 4.5
  keys h
  sleep 0.3
  click_square 7 5          # during the coin toss
  sleep 3
  click_pixel $((10 + 21 * 4)) 95   # an edge line between two squares
  click_square 5 5                  # a taken square
  click_pixel 300 100               # beside the board
  click_square 7 5
  click_square 5 7
  xdotool mousemove --window "$window" 10 10
  click_square 4 6
  click_square 6 4
  click_pixel 120 80 3
  sleep 2
  click_square 3 4
  click_square 4 3
  click_square 7 6
  click_square 6 7
  sleep 1
  keys minus KP_Add s
  sleep 1.5
  click_square 3 5
  click_square 5 3
  keys s
  sleep 2
  keys n y
  sleep 1
  keys h
  sleep 4
  click_square 6 4
  click_square 4 6
  click_square 3 6
  sleep 2
  quit_game
  finish_game mouse
}

closed_game() {
  start_velt closed
  sleep 7
  keys t
  sleep 6
  click_square 6 4
  sleep 0.5
  python3 "$here/x11_close.py" "$window" || fail "cannot send the window its close message"
  finish_game closed
}

# The recording played headless, with nothing but the recording to go on, and again in the
# window at 16 times the speed: both traces and all dumps must be the window's own.
compare_replays() {
  local name=$1 dir=$work/$1 problem= how inputs last dump
  "$velt" --headless --script "$dir/recording.txt" --data "$assets" --trace "$dir/headless.trace" \
    --dump-dir "$dir/headless" --dump-every-wait --gif "$dir/headless.gif" \
    2>"$dir/headless-stderr.txt"
  "$velt" --replay "$dir/recording.txt" --speed 16 --data "$assets" --trace "$dir/replay.trace" \
    --dump-dir "$dir/replay" --dump-every-wait --gif "$dir/replay.gif" 2>"$dir/replay-stderr.txt"
  for how in headless replay; do
    if ! cmp -s "$dir/window.trace" "$dir/$how.trace"; then
      problem="the $how trace differs: $(diff "$dir/window.trace" "$dir/$how.trace" | head -n 6)"
    elif ! cmp -s "$dir/window.gif" "$dir/$how.gif"; then
      problem="the $how GIF differs from the window's"
    elif [ "$(cd "$dir/window" && ls)" != "$(cd "$dir/$how" && ls)" ]; then
      problem="the $how dumps are not the same files"
    else
      last=$(cd "$dir/window" && ls | grep '\.scr$' | tail -n 1)
      if [ -z "$last" ]; then
        problem="the game never waited for input"
      elif ! cmp -s "$dir/window/$last" "$dir/$how/$last"; then
        problem="the last screens differ ($how, $last)"
      fi
      for dump in $(cd "$dir/window" && ls); do
        cmp -s "$dir/window/$dump" "$dir/$how/$dump" || problem="$dump differs ($how)"
      done
    fi
    [ -z "$problem" ] || break
  done
  # A replay that proves nothing proves nothing: the game must have seen input.
  inputs=$(grep -c -E ' (key|click|move) ' "$dir/window.trace")
  [ "$inputs" -ge 1 ] || problem="${problem:-only $inputs inputs reached the game}"
  games=$((games + 1))
  if [ -z "$problem" ]; then
    matched=$((matched + 1))
    echo "$name: $(wc -l <"$dir/window.trace") trace lines, $inputs inputs," \
      "$(ls "$dir/window" | grep -c '\.scr$') screens: the same headless and replayed"
  else
    problems+=("$name: $problem")
  fi
}

# A replay in the window under its own title, where the player's keys do nothing but Esc, which
# stops it: what it traced until then is the recorded game's own beginning.
stopped_replay() {
  local dir=$work/keyboard lines
  "$velt" --replay "$dir/recording.txt" --data "$assets" --trace "$dir/stopped.trace" \
    2>"$dir/stopped-stderr.txt" &
  pid=$!
  window=$(timeout 20 xdotool search --sync --name '^Velt: replay$' 2>/dev/null | head -n 1)
  [ -n "$window" ] || fail "the replay's window never appeared under its title"
  sleep 9
  keys q y space h Right space
  sleep 1
  keys Escape
  finish_game keyboard
  [ "$(tail -n 1 "$dir/stopped.trace" | cut -c 8-)" = "end 0 replay stopped" ] ||
    fail "Esc did not stop the replay: $(tail -n 2 "$dir/stopped.trace")"
  lines=$(($(wc -l <"$dir/stopped.trace") - 1))
  [ "$lines" -gt 20 ] || fail "the stopped replay played only $lines lines"
  cmp -s <(head -n "$lines" "$dir/stopped.trace") <(head -n "$lines" "$dir/window.trace") ||
    fail "the player's keys changed the replay: $(diff <(head -n "$lines" "$dir/stopped.trace") \
      <(head -n "$lines" "$dir/window.trace") | head -n 4)"
  echo "keyboard: replay stopped by Esc after $lines lines, the player's keys ignored"
}

inside() {
  set -m  # the games' own process groups, so that SIGINT reaches them as Ctrl+C would
  export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw"
  pid=
  trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null' EXIT
  keyboard_game
  mouse_game
  closed_game
  signalled_game interrupted INT
  signalled_game hung-up HUP
  games=0 matched=0 problems=()
  for name in keyboard mouse closed interrupted hung-up; do compare_replays "$name"; done
  stopped_replay
  echo "replayed $games recorded games, $matched matched byte for byte"
  if [ ${#problems[@]} -gt 0 ]; then
    printf '%s\n' "${problems[@]}" >&2
    exit 1
  fi
}

inside_if_asked "$@"

# ---- outside --------------------------------------------------------------------------------

take_arguments "$@"
need_tools xvfb-run xauth xdotool python3 timeout cmp diff

work=$(mktemp -d "${TMPDIR:-/tmp}/velt-replay.XXXXXX")
run_inside_or_keep 450
