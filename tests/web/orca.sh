#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The page played by ear through Orca (orca_test.py), in a D-Bus session of its own, in
# Chromium and in Firefox. Skipped (77) where Orca, its speech or the page is missing.
#   orca.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
page="$source_dir/build/web"
for tool in orca speech-dispatcher dbus-run-session Xvfb openbox xdotool gsettings chromium \
  firefox-esr python3 flock; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is missing (scripts/install-deps.sh all installs it)" >&2
    exit 77
  fi
done
if [ ! -x /usr/libexec/at-spi-bus-launcher ] || [ ! -e "$page/velt.wasm" ]; then
  echo "SKIP: at-spi2-core or the page (make build-web) is missing" >&2
  exit 77
fi
# Orca starts only where no other Orca of the same user runs: checkouts on one machine take
# their turns, waiting for the one before to finish.
exec 9>"${TMPDIR:-/tmp}/velt-orca.lock"
flock 9
status=0
for browser in chromium firefox; do
  dbus-run-session -- python3 "$source_dir/tests/web/orca_test.py" "$page" "$browser" || status=1
done
exit $status
