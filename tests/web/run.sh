#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The browser tests: the page that `make build-web` wrote, the packages `npm ci` put in
# build/web-test, and a browser from the system. In Chromium (the default) every *_test.js runs
# in turn; in Firefox and WebKit, the files with tests for every browser, and only those tests
# (see browser.js). Without the page or the packages (a build that never made them), or for
# WebKit without its driver, the test is skipped, with exit code 77; another browser that is
# missing is a failure.
#   run.sh SOURCE_DIR VELT_BINARY [chromium|firefox|webkit]
set -euo pipefail
source_dir=$1
velt=$(realpath "$2")
browser=${3:-chromium}
case "$browser" in
  chromium) driver=playwright-core ;;
  firefox) driver=puppeteer-core ;;
  webkit)
    driver=
    if ! command -v WebKitWebDriver >/dev/null || ! command -v Xvfb >/dev/null; then
      echo "web test skipped: WebKit needs WebKitWebDriver (webkit2gtk-driver) and Xvfb" >&2
      exit 77
    fi
    ;;
  *)
    echo "usage: $0 SOURCE_DIR VELT_BINARY [chromium|firefox|webkit]" >&2
    exit 2
    ;;
esac
page="$source_dir/build/web"
modules="$source_dir/build/web-test/node_modules"
for needed in "$page/index.html" "$page/velt.wasm" "$modules/${driver:-.package-lock.json}"; do
  if [ ! -e "$needed" ]; then
    echo "web test skipped: $needed is missing; 'make test' (or 'make build-web web-test-deps') makes it" >&2
    exit 77
  fi
done
cd "$source_dir/tests/web"
if [ "$browser" = chromium ]; then
  tests=(*_test.js)
else
  mapfile -t tests < <(grep -l 'everyBrowser: true' *_test.js)
  if [ ${#tests[@]} -eq 0 ]; then
    echo "no test says it runs in every browser (everyBrowser: true)" >&2
    exit 1
  fi
fi
status=0
for test in "${tests[@]}"; do
  VELT_BROWSER=$browser NODE_PATH="$modules" node "$test" "$page" "$velt" "$source_dir/assets" \
    "$source_dir" || status=1
done
exit $status
