#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs fuzz targets from their seeds for a while: run.sh FUZZ_BUILD_DIR SECONDS [TARGET...]
# (all four when none is named), side by side. What the fuzzer finds on the way is kept in
# FUZZ_BUILD_DIR/corpus, so a later run starts from there; a crash or a broken invariant leaves
# its input in FUZZ_BUILD_DIR/crashes and fails the run. Exits 77 (skipped) when the targets are
# not built.
set -uo pipefail
build=$1
seconds=$2
shift 2
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(datafile loaders script game)
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)

seeds_of() {
  case $1 in
    datafile | loaders) echo "$here/seeds/datafile $source_dir/assets" ;;
    script | game) echo "$here/seeds/script" ;;
  esac
}
dict_of() {
  case $1 in
    script | game) echo "-dict=$here/script.dict" ;;
  esac
}

for t in "${targets[@]}"; do
  if [ ! -x "$build/tests/fuzz/velt_fuzz_$t" ]; then
    echo "velt_fuzz_$t is not built in $build (make fuzz builds it); skipped"
    exit 77
  fi
done

mkdir -p "$build/crashes"
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t"
  # shellcheck disable=SC2046
  "$build/tests/fuzz/velt_fuzz_$t" "$build/corpus/$t" $(seeds_of "$t") $(dict_of "$t") \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/crashes/$t-" >"$build/fuzz-$t.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    echo "$t: $(grep -E '^#[0-9]+[[:space:]]+DONE' "$build/fuzz-$t.log" | tail -1)"
    grep -E '^stat::(number_of_executed_units|average_exec_per_sec)' "$build/fuzz-$t.log" |
      sed "s/^/$t: /"
  else
    failed=1
    echo "$t: FAILED; the log is $build/fuzz-$t.log:"
    tail -40 "$build/fuzz-$t.log"
  fi
done
exit $failed
