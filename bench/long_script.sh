#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The headless command line's memory over a run as long as a script may be: 32 MiB of `key x`,
# its trace written as it goes. Prints the peak resident size and the time taken.
#   bench/long_script.sh build/release/velt
set -euo pipefail
velt=$1
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 -c "import sys; sys.stdout.write('key x\n' * ((32 << 20) // 6))" >"$work/long.txt"
/usr/bin/time -f "%M %e" -o "$work/time" "$velt" --headless --data "$root/assets" \
  --script "$work/long.txt" --trace "$work/trace.txt"
read -r kb seconds <"$work/time"
echo "a 32 MiB script of key x: peak memory $((kb / 1024)) MiB, $seconds s, trace of" \
  "$(wc -l <"$work/trace.txt") lines"
