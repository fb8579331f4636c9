# SPDX-License-Identifier: MIT
# What the tests of the real window share: how they fail, the tools they need, and running their
# inside part under an X server of its own. Sourced; the script sets `velt`, `assets` and `work`.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The script's two arguments: the game and its data files.
take_arguments() {
  [ $# -eq 2 ] || fail "usage: $(basename "$0") VELT ASSETS"
  velt=$1 assets=$2
  [ -x "$velt" ] || fail "no game at $velt"
  [ -d "$assets" ] || fail "no assets at $assets"
}

# Exits 77 (skipped) when one of the tools is missing.
need_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "SKIP: $tool is missing (scripts/install-deps.sh installs it)" >&2
      exit 77
    fi
  done
}

# Runs the check `$@` until it succeeds, for at most SECONDS: a test waits for what it needs (a
# trace line, a frame, a process's end), never a guessed time. The deadline is only a guard
# against a test that would wait for ever; the check runs once more past it, to fail with its
# own message.
wait_until() {
  local seconds=$1 deadline
  shift
  deadline=$((SECONDS + seconds))
  while [ "$SECONDS" -lt "$deadline" ]; do
    ("$@") >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  ("$@") || exit 1
}

# Succeeds once the trace FILE holds at least COUNT lines whose word after the tick is WORD.
trace_has() {
  local file=$1 word=$2 count=${3:-1}
  [ "$(awk -v w="$word" '$2 == w' "$file" 2>/dev/null | wc -l)" -ge "$count" ] ||
    fail "the trace $file holds fewer than $count '$word' lines"
}

# A game built with the sanitizers lets pass only the leaks of the system's libraries (D-Bus's),
# never one of ours; options already set come after and win.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/sanitizers/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# Runs the script again as `SCRIPT --inside VELT ASSETS WORK` under Xvfb, for at most SECONDS.
run_inside() {
  timeout "$1" xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --inside "$velt" "$assets" \
    "$work"
}

# Called first with the script's arguments: run_inside's own call (`--inside VELT ASSETS WORK`)
# runs the script's `inside` under the X server and ends there.
inside_if_asked() {
  [ "${1:-}" = --inside ] || return 0
  velt=$2 assets=$3 work=$4
  inside
  exit 0
}

# Runs the inside part under Xvfb for at most SECONDS: on success `work` is removed, on failure
# it is kept for a look and the script ends.
run_inside_or_keep() {
  if ! run_inside "$1"; then
    echo "what the test made is kept in $work" >&2
    exit 1
  fi
  rm -rf "$work"
}
