#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The desktop game as a player meets it, in a real window under Xvfb: the window opens and shows
# the game, fullscreen on and off without a window manager shows the whole picture filling the
# window, keys typed from outside reach it, the opening tones come out of the sound device (the
# abutting ones as one steady pitch), the close button, Ctrl+C and a window destroyed from outside
# (with and without a window manager) end it with exit code 0; and without a display it says so
# and exits 1.
#
#   smoke.sh VELT ASSETS
#
# Exits 77 (skipped) when the tools it needs are missing. On a failure it keeps what it captured
# (screenshots, sound, the game's messages) and says where.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=common.sh
source "$here/common.sh"

# ---- inside Xvfb ----------------------------------------------------------------------------

convert_tool() {
  # Debian's ImageMagick; another convert may come first on PATH.
  if [ -x /usr/bin/convert ]; then echo /usr/bin/convert; else echo convert; fi
}

# The game in its window, with its trace: what the test waits for is in it. Returns once the game
# runs (its first line is traced, its signal handlers are in place).
start_velt() {
  trace="$work/trace-$((++started)).txt"
  "$velt" --data "$assets" --trace "$trace" >"$work/stdout.txt" 2>"$work/stderr.txt" &
  pid=$!
  window=$(timeout 60 xdotool search --sync --name '^Velt$' 2>/dev/null | head -n 1)
  [ -n "$window" ] || fail "the window never appeared; the game said: $(cat "$work/stderr.txt")"
  wait_until 60 trace_has "$trace" mode
}

# Waits for the game to end (a minute at most, a guard only) and checks its exit code.
expect_exit_zero() {
  local how=$1 code
  if ! timeout 60 tail --pid="$pid" -f /dev/null; then
    fail "the game did not end within a minute after $how"
  fi
  wait "$pid"
  code=$?
  pid=
  [ "$code" -eq 0 ] || fail "$how gave exit code $code; the game said: $(cat "$work/stderr.txt")"
}

# Fails unless the window's part of a screenshot shows a picture, not one flat colour.
expect_picture() {
  local shot=$1 geometry stats mean spread
  [ -z "${2:-}" ] || import -window root "$shot" || fail "cannot take a screenshot"
  geometry=$(xdotool getwindowgeometry --shell "$window" | tr '\n' ' ')
  eval "$geometry"
  stats=$("$(convert_tool)" "$shot" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage \
    -colorspace Gray -format '%[fx:mean] %[fx:standard_deviation]' info:) ||
    fail "cannot read the screenshot $shot"
  read -r mean spread <<<"$stats"
  awk -v m="$mean" -v s="$spread" 'BEGIN { exit !(m > 0.05 && s > 0.05) }' ||
    fail "the window looks blank in $shot (mean $mean, spread $spread)"
}

# Fails unless the window, in a new screenshot, shows the whole picture filling it, the same
# picture as in the screenshot `like`; `size` is the window size it must have.
expect_whole_picture() {
  local name=$1 like=$2 size=$3 geometry
  geometry=$(xdotool getwindowgeometry --shell "$window" | tr '\n' ' ')
  eval "$geometry"
  [ "${WIDTH}x${HEIGHT}" = "$size" ] || fail "$name: the window is ${WIDTH}x${HEIGHT}, not $size"
  import -window root "$work/$name.png" || fail "cannot take a screenshot"
  "$(convert_tool)" "$work/$name.png" +repage -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage \
    "$work/$name.ppm" || fail "cannot read the screenshot $name.png"
  python3 "$here/picture.py" "$work/$name.ppm" --like "$work/$like.ppm" >"$work/$name.txt" ||
    fail "$name: $(tail -n 2 "$work/$name.txt" | tr '\n' ' ')"
}

# Without a window manager the game makes itself fullscreen over the whole screen, and back.
expect_fullscreen_toggles() {
  local geometry screen
  geometry=$(xdotool getwindowgeometry --shell "$window" | tr '\n' ' ')
  eval "$geometry"
  "$(convert_tool)" "$work/prompt.png" +repage -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage \
    "$work/prompt.ppm" || fail "cannot read the screenshot prompt.png"
  local windowed="${WIDTH}x${HEIGHT}"
  screen=$(xdotool getdisplaygeometry | tr ' ' x)
  xdotool key --window "$window" F11
  wait_until 60 expect_whole_picture fullscreen prompt "$screen"
  xdotool key --window "$window" F11
  wait_until 60 expect_whole_picture windowed prompt "$windowed"
}

# The window's size now is SIZE.
window_is() {
  local geometry
  geometry=$(xdotool getwindowgeometry --shell "$window" | tr '\n' ' ')
  eval "$geometry"
  [ "${WIDTH}x${HEIGHT}" = "$1" ] || fail "the window is ${WIDTH}x${HEIGHT}, not $1"
}

# The screenshot NEW differs from OLD (taken again until it does).
shows_change() {
  local old=$1 new=$2 region=${3:-} changed
  import -window root "$new" || fail "cannot take a screenshot"
  changed=$(compare -metric AE "$old$region" "$new$region" null: 2>&1)
  [ "${changed%% *}" != 0 ] || fail "nothing changed between $old and $new"
}

expect_pointer_follows() {
  local geometry size changed
  geometry=$(xdotool getwindowgeometry --shell "$window" | tr '\n' ' ')
  eval "$geometry"
  local x=$((WIDTH * 3 / 5)) y=$((HEIGHT / 2))
  size="48x48+$((X + x))+$((Y + y))"
  import -window root "$work/before-pointer.png" || fail "cannot take a screenshot"
  xdotool mousemove --window "$window" "$x" "$y"
  wait_until 60 shows_change "$work/before-pointer.png" "$work/pointer.png" "[$size]" ||
    fail "no pointer appeared where the mouse was moved to"
}

inside() {
  set -m  # the game's own process group, so that SIGINT reaches it as Ctrl+C would
  export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/out.raw"
  export VELT_REPORT_FIRST_FRAME=1
  pid=
  trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null' EXIT

  started=0
  start_velt
  # Start-up waits two seconds, then the opening animation plays for about four and a half, and
  # the game waits for heads or tails.
  wait_until 120 trace_has "$trace" input
  wait_until 60 expect_picture "$work/prompt.png" take
  # The opening animation: four discs turning (100 Hz, then 300 Hz each) between tones of 200 Hz,
  # and at its end six abutting tones of 200 Hz that must sound as one steady tone of 33 ms.
  # Checked now: a sound device quiet for a few seconds is closed, and SDL's disk driver starts
  # its file afresh when it is opened again.
  # The sound device may still be writing the last of them.
  wait_until 60 python3 "$here/tones.py" "$work/out.raw" --expect 100:4 --expect 300:4 \
    --expect 200:3 --steady 200:30 >"$work/tones.txt" ||
    fail "the tones are not as expected: $(tail -n 3 "$work/tones.txt")"
  expect_fullscreen_toggles

  xdotool key --window "$window" h  # heads; the coin toss runs and the first game begins
  wait_until 60 trace_has "$trace" key
  wait_until 60 shows_change "$work/prompt.png" "$work/game.png" ||
    fail "the key h changed nothing on the screen"
  expect_picture "$work/game.png"

  # Once the first moves are made and the game waits for the player, the drawn pointer follows
  # the real one over the window.
  wait_until 120 trace_has "$trace" input 2
  expect_pointer_follows

  python3 "$here/x11_close.py" "$window" || fail "cannot send the window its close message"
  expect_exit_zero "the close button"
  grep -q 'first frame' "$work/stderr.txt" && grep 'first frame' "$work/stderr.txt"

  start_velt
  kill -INT "$pid"
  expect_exit_zero "Ctrl+C"

  # Destroyed under the game, as when a session ends: a close like any other, and no X error.
  start_velt
  destroy_window "without a window manager"

  # The same with a window manager, after fullscreen and a maximise; and its close button.
  openbox >/dev/null 2>&1 &
  local manager=$!
  wait_until 60 wmctrl -m
  start_velt
  local windowed
  windowed=$(xdotool getwindowgeometry --shell "$window" | awk -F= '
    /^WIDTH/ { w = $2 } /^HEIGHT/ { h = $2 } END { print w "x" h }')
  xdotool key --window "$window" F11
  wait_until 60 window_is "$(xdotool getdisplaygeometry | tr ' ' x)"
  xdotool key --window "$window" F11
  wait_until 60 window_is "$windowed"
  wmctrl -r Velt -b add,maximized_vert,maximized_horz
  destroy_window "with a window manager"
  start_velt
  wmctrl -c Velt
  expect_exit_zero "the window manager's close"
  kill "$manager"
}

destroy_window() {
  xdotool windowclose "$window"
  expect_exit_zero "the window destroyed from outside, $1,"
  if grep -q 'X Error' "$work/stderr.txt"; then
    fail "the destroyed window gave an X error: $(cat "$work/stderr.txt")"
  fi
}

inside_if_asked "$@"

# ---- outside --------------------------------------------------------------------------------

take_arguments "$@"
need_tools xvfb-run xauth xdotool import compare python3 timeout openbox wmctrl

work=$(mktemp -d "${TMPDIR:-/tmp}/velt-smoke.XXXXXX")

# No display at all: the game must say so rather than run unseen.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$velt" --data "$assets" \
  >/dev/null 2>"$work/no-display.txt"
code=$?
if [ "$code" -ne 1 ] || ! grep -q 'no display' "$work/no-display.txt"; then
  fail "without a display: exit code $code, message: $(cat "$work/no-display.txt")" \
    "(kept in $work)"
fi

run_inside_or_keep 540
echo "desktop smoke test passed"
