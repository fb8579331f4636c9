#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The browser tests: the page that `make build-web` wrote, the packages `npm ci` put in
# build/web-test, and Chromium from the system, each *_test.js in turn. Without the page or the
# packages (a build that never made them) the test is skipped, with exit code 77.
#   run.sh SOURCE_DIR VELT_BINARY
set -euo pipefail
source_dir=$1
velt=$(realpath "$2")
page="$source_dir/build/web"
modules="$source_dir/build/web-test/node_modules"
for needed in "$page/index.html" "$page/velt.wasm" "$modules/playwright-core"; do
  if [ ! -e "$needed" ]; then
    echo "web test skipped: $needed is missing; 'make test' (or 'make build-web web-test-deps') makes it" >&2
    exit 77
  fi
done
cd "$source_dir/tests/web"
status=0
for test in *_test.js; do
  NODE_PATH="$modules" node "$test" "$page" "$velt" "$source_dir/assets" "$source_dir" || status=1
done
exit $status
