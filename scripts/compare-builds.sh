#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Plays every script and recording of the tree (the fuzz seeds, the page's test scripts, the
# recordings) with two builds of velt, plainly and with every dump, picture and a start of its
# own, and says where their traces, dumps, pictures, messages or exit codes differ.
#
#   scripts/compare-builds.sh BEFORE/velt AFTER/velt [OUT]
#
# Exits 0 when every run agrees byte for byte. For the long soak runs beside it:
#   python3 tests/soak/soak.py --sanitized BEFORE/velt --release AFTER/velt --data assets \
#       --out OUT/soak --runs 400 --seconds 100000 --jobs 6
set -u
before=$1
after=$2
out=${3:-$(mktemp -d)}
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$out"

scripts=("$root"/tests/fuzz/seeds/script/* "$root"/tests/web/scripts/*.txt
         "$root"/tests/web/recordings/*.txt)
variants=("" "--dump-every-wait --png --time 09:30:00 --no-mouse" "--dump-every-wait --max-ticks 500")
runs=0
differ=0
for script in "${scripts[@]}"; do
  for v in "${!variants[@]}"; do
    for build in before after; do
      program=$before
      [ "$build" = after ] && program=$after
      dir="$out/$(basename "$script")-$v/$build"
      dumps="$out/$(basename "$script")-$v/dumps"  # the same path for both: messages name it
      rm -rf "$dir" "$dumps"
      mkdir -p "$dir"
      # shellcheck disable=SC2086
      "$program" --headless --data "$root/assets" --script "$script" --dump-dir "$dumps" \
        ${variants[$v]} >"$dir/trace" 2>"$dir/messages"
      echo $? >"$dir/exit"
      # A run that dumps nothing leaves no folder now, where it once left an empty one.
      rmdir "$dumps" 2>/dev/null
      [ -d "$dumps" ] && mv "$dumps" "$dir/dumps"
    done
    runs=$((runs + 1))
    base="$out/$(basename "$script")-$v"
    if ! diff -r "$base/before" "$base/after" >"$base/diff"; then
      differ=$((differ + 1))
      echo "differs: $(basename "$script") ${variants[$v]}"
      head -5 "$base/diff"
    fi
  done
done
echo "$runs runs of $(( ${#scripts[@]} )) scripts, $differ differ (outputs in $out)"
[ "$differ" -eq 0 ]
