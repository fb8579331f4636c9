#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages that Velt needs, if any are missing.
#   install-deps.sh play   what building and playing the game needs
#   install-deps.sh bench  that and what the benchmarks need (make bench)
#   install-deps.sh deb    that and what the Debian package needs (make deb)
#   install-deps.sh all    that and what the tests, benchmarks, fuzzing, the sanitizer build,
#                          the Debian package, the licence check (reuse) and the web page
#                          (built, and tested in Chromium, Firefox and WebKit, and through the
#                          Orca screen reader) need (the default)
set -euo pipefail

set_name=${1:-all}

# The game: a compiler and the build tools, the window (SDL2 on X11, ALSA kept quiet), PNG
# screen dumps, GIF animations of a run (giflib), the command line, the window's speech
# (--speak, through speech-dispatcher).
play=(
  make g++ cmake ninja-build pkg-config
  libsdl2-dev libx11-dev libasound2-dev libpng-dev libgif-dev libcli11-dev libspeechd-dev
)
# The benchmarks: the release build's test libraries, an X server for the window's first frame,
# GNU time for the long script's memory.
bench=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth python3 time)
# The Debian package and its checks.
deb=(dpkg-dev file lintian desktop-file-utils appstream)
# Everything else a developer builds and runs; Orca and its speech play the page by ear.
rest=(
  time
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils imagemagick sox python3 openbox wmctrl
  clang libclang-rt-14-dev llvm
  dpkg-dev file lintian desktop-file-utils appstream reuse
  emscripten node-acorn zopfli chromium firefox-esr webkit2gtk-driver nodejs
  orca speech-dispatcher espeak-ng at-spi2-core dbus
)

case "$set_name" in
  play) packages=("${play[@]}") ;;
  bench) packages=("${play[@]}" "${bench[@]}") ;;
  deb) packages=("${play[@]}" "${deb[@]}") ;;
  all)
    packages=("${play[@]}" "${rest[@]}")
    # npm comes with some builds of Node.js (and Debian's npm package then cannot be
    # installed beside them): ask for it only where no npm is found.
    command -v npm >/dev/null 2>&1 || packages+=(npm)
    ;;
  *)
    echo "usage: $0 [play|bench|deb|all]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  as_root=(sudo)
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "error: these Debian packages are missing and I cannot install them without root or sudo:" >&2
  echo "  ${missing[*]}" >&2
  echo "Install them with: apt-get install ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
