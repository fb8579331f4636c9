#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The window with --speak, under Xvfb: what the screen shows is said through speech-dispatcher
# (a stand-in for it on a socket of the test's own, which writes down what it is asked to say):
# the coin toss's question, the call's outcome and the counts, the box's square as the arrows
# move it, the answer to a question on a key the game never gets; then the stand-in stalls, and
# the game says so once and plays on, and the window closes cleanly.
# A build without speech-dispatcher's library is skipped.
#
#   speak.sh VELT ASSETS
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=common.sh
source "$here/common.sh"

# Waits (two minutes at most, a guard only) for a line matching the pattern in what was said.
heard() {
  local i
  for i in $(seq 1200); do
    grep -qE "$1" "$work/spoken.txt" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "never said: $1; what was said: $(cat "$work/spoken.txt" 2>/dev/null)" \
    "; the game said: $(cat "$work/stderr.txt")"
}

inside() {
  pid= server=
  trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; [ -n "$server" ] && kill "$server" 2>/dev/null' EXIT
  python3 "$here/ssip_server.py" "$work/speech.sock" "$work/spoken.txt" &
  server=$!
  for _ in $(seq 600); do [ -S "$work/speech.sock" ] && break; sleep 0.1; done
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null \
    SPEECHD_ADDRESS="unix_socket:$work/speech.sock" \
    "$velt" --speak --no-mouse --trace "$work/trace.txt" --data "$assets" >/dev/null \
    2>"$work/stderr.txt" &
  pid=$!
  local window code
  window=$(timeout 60 xdotool search --sync --name '^Velt' 2>/dev/null | head -n 1)
  [ -n "$window" ] || fail "no window; the game said: $(cat "$work/stderr.txt")"
  heard '^Heads or tails\? Press H or T\.$'
  xdotool key --window "$window" h
  heard '^(You go|The computer goes) first\.$'
  heard '^You [0-9]+, computer [0-9]+, move 1\.$'
  xdotool key --window "$window" Right
  heard "^b1, (empty|yours|computer's)$"
  xdotool key --window "$window" i
  heard "^You [0-9]+, computer [0-9]+, move 1; your turn\.$"
  ! grep -qE ' key [iI] ' "$work/trace.txt" || fail "the question's key reached the game"
  # A server that stops answering: one line says so, and the game plays on (its trace shows
  # each arrow taken). The key is pressed until the line comes.
  kill -USR1 "$server"
  local i
  for i in $(seq 300); do
    grep -q '^velt: --speak: speech-dispatcher stopped answering' "$work/stderr.txt" && break
    xdotool key --window "$window" Left Right
    sleep 0.1
  done
  [ "$(grep -c '^velt: --speak:' "$work/stderr.txt")" -eq 1 ] ||
    fail "no single line on the stall: $(cat "$work/stderr.txt")"
  local before
  before=$(grep -c ' key right ' "$work/trace.txt")
  for i in $(seq 300); do
    [ "$(grep -c ' key right ' "$work/trace.txt")" -gt "$before" ] && break
    xdotool key --window "$window" Right
    sleep 0.1
  done
  [ "$(grep -c ' key right ' "$work/trace.txt")" -gt "$before" ] || fail "the game stopped"
  python3 "$here/x11_close.py" "$window" || fail "cannot send the window its close message"
  timeout 60 tail --pid="$pid" -f /dev/null || fail "the game did not end after its close"
  wait "$pid"
  code=$?
  pid=
  [ "$code" -eq 0 ] || fail "the close gave exit code $code: $(cat "$work/stderr.txt")"
  ! grep -v 'stopped answering' "$work/stderr.txt" | grep -q -- '--speak' ||
    fail "speech refused: $(cat "$work/stderr.txt")"
}

inside_if_asked "$@"

# ---- outside --------------------------------------------------------------------------------

take_arguments "$@"
need_tools xvfb-run xauth xdotool python3 timeout
if ! ldd "$velt" | grep -q libspeechd; then
  echo "SKIP: this build has no speech-dispatcher (libspeechd-dev builds it)" >&2
  exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/velt-speak.XXXXXX")
run_inside_or_keep 120
echo "the speaking window test passed"
