#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The window on a machine without a sound device, under Xvfb: the game opens and plays silently,
# its title says "no sound", and standard error holds one line of ours and nothing of ALSA's.
# With VELT_VERBOSE=1 ALSA's own complaints come through, and our line gives SDL's reason. The
# machine without a sound card is made with ALSA_CONFIG_PATH: a configuration of ALSA whose
# default device is a card that no machine has.
#
#   silent.sh VELT ASSETS
#
# Exits 77 (skipped) when the tools it needs are missing. On a failure it keeps what the game
# said and says where.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=common.sh
source "$here/common.sh"

silent_line="velt: no sound device could be opened; the game plays silently"

# Starts the game with the environment given, waits for its silent title, closes the window and
# leaves what the game said on standard error in $work/NAME.txt.
play_silently() {
  local name=$1 window code
  shift
  env "$@" "$velt" --data "$assets" >/dev/null 2>"$work/$name.txt" &
  pid=$!
  window=$(timeout 60 xdotool search --sync --name '^Velt \(no sound\)$' 2>/dev/null | head -n 1)
  [ -n "$window" ] || fail "$name: no window titled 'Velt (no sound)'; the game said:" \
    "$(cat "$work/$name.txt")"
  python3 "$here/x11_close.py" "$window" || fail "cannot send the window its close message"
  timeout 60 tail --pid="$pid" -f /dev/null || fail "$name: the game did not end after its close"
  wait "$pid"
  code=$?
  pid=
  [ "$code" -eq 0 ] || fail "$name: the close gave exit code $code: $(cat "$work/$name.txt")"
}

inside() {
  pid=
  trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null' EXIT
  printf 'pcm.!default { type hw card "velt_no_such_card" }\n' >"$work/alsa.conf"
  local machine=(-u AUDIODEV -u VELT_VERBOSE SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=alsa
    ALSA_CONFIG_PATH="$work/alsa.conf")

  play_silently quiet "${machine[@]}"
  [ "$(cat "$work/quiet.txt")" = "$silent_line" ] ||
    fail "without a sound device the game said more or other than its one line:" \
      "$(cat "$work/quiet.txt")"

  play_silently verbose "${machine[@]}" VELT_VERBOSE=1
  grep -q '^ALSA lib ' "$work/verbose.txt" ||
    fail "VELT_VERBOSE=1 let nothing of ALSA's through: $(cat "$work/verbose.txt")"
  grep -q '^velt: no sound device could be opened (SDL: .*); the game plays silently$' \
    "$work/verbose.txt" || fail "VELT_VERBOSE=1 gave no reason: $(cat "$work/verbose.txt")"
}

inside_if_asked "$@"

# ---- outside --------------------------------------------------------------------------------

take_arguments "$@"
need_tools xvfb-run xauth xdotool python3 timeout

work=$(mktemp -d "${TMPDIR:-/tmp}/velt-silent.XXXXXX")
run_inside_or_keep 120
echo "the silent window test passed"
