#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian package as a packager and a player meet it: built by CPack from this build tree,
# unpacked into an empty root, it starts and plays from a folder without data files using only
# what it holds; cpack says so when its metadata holds the placeholder id and home; it carries
# the project's licence, and says the same licence in Debian's copyright file and in its
# metadata; its desktop entry, metadata and the package itself pass Debian's checkers.
#
#   package.sh BUILD_DIR
#
# Exits 77 (skipped) when the tools it needs are missing. Keeps its work folder on a failure.
set -uo pipefail

build=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/velt-package.XXXXXX")

fail() {
  echo "FAIL: $*" >&2
  echo "(kept $work)" >&2
  exit 1
}

for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli lintian file; do
  command -v "$tool" >/dev/null || {
    echo "skipped: $tool is missing (scripts/install-deps.sh installs it)"
    exit 77
  }
done

# ---- the package ----------------------------------------------------------------------------
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.txt" 2>&1 ||
  fail "cpack failed: $(cat "$work/cpack.txt")"
deb=$(ls "$work"/out/velt_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "cpack made no .deb: $(cat "$work/cpack.txt")"
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

field() { dpkg-deb -f "$deb" "$1"; }
echo "Depends: $(field Depends)"
[ "$(field Section)" = games ] || fail "the section is '$(field Section)', not games"
# dpkg-shlibdeps reads the libraries off the program; none is written by hand.
for library in libsdl2-2.0-0 libpng16-16 libgif7 libc6; do
  field Depends | grep -q "$library" || fail "Depends lacks $library: $(field Depends)"
done

# ---- unpacked, from a folder with no data files ------------------------------------------------
root=$work/root
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x failed"
velt=$root/usr/games/velt
[ -x "$velt" ] || fail "the package has no usr/games/velt"
version=$("$velt" --version) || fail "velt --version failed"
[[ $version == "velt "* ]] || fail "velt --version said '$version'"

mkdir -p "$work/elsewhere"
cat >"$work/elsewhere/game.txt" <<'SCRIPT'
key h
wait 300
key q
key y
key space
SCRIPT
(cd "$work/elsewhere" && env -u VELT_DATA "$velt" --headless --script game.txt --no-mouse \
  >trace.txt 2>errors.txt)
code=$?
[ "$code" -eq 0 ] || fail "the unpacked game ended with $code: $(cat "$work/elsewhere/errors.txt")"
grep -q '^[0-9]* mode graphics$' "$work/elsewhere/trace.txt" || fail "the game never started"
grep -q 'printat 24 10' "$work/elsewhere/trace.txt" || fail "the game never reached its end"
[ ! -s "$work/elsewhere/errors.txt" ] || fail "the game said: $(cat "$work/elsewhere/errors.txt")"

# ---- what the desktop reads -----------------------------------------------------------------
desktop-file-validate "$root/usr/share/applications/velt.desktop" ||
  fail "desktop-file-validate refused velt.desktop"
metainfo=$(ls "$root"/usr/share/metainfo/*.metainfo.xml | head -n 1)
appstreamcli validate --no-net "$metainfo" >"$work/appstream.txt" 2>&1 ||
  fail "appstreamcli refused $(basename "$metainfo"): $(cat "$work/appstream.txt")"
for size in 16 22 24 32 48 64 128 256; do
  png=$root/usr/share/icons/hicolor/${size}x${size}/apps/velt.png
  file "$png" | grep -q "PNG image data, $size x $size" || fail "$png is not a $size-pixel PNG"
done
grep -q '<svg ' "$root/usr/share/icons/hicolor/scalable/apps/velt.svg" || fail "no scalable icon"

# ---- the placeholders of a game without a public home: cpack says when the metadata has them --
id=$(basename "$metainfo" .metainfo.xml)
home=$(sed -n 's|.*<url type="homepage">\(.*\)</url>.*|\1|p' "$metainfo")
notice=$(grep "metadata holds placeholders" "$work/cpack.txt")
if [ "$id" = example.velt.Velt ] || [ "$home" = https://velt.example ]; then
  [ "$(grep -c "metadata holds placeholders" "$work/cpack.txt")" = 1 ] ||
    fail "cpack did not say once that the id $id or the home $home is a placeholder:" \
      "$(cat "$work/cpack.txt")"
  [ "$id" != example.velt.Velt ] || [[ $notice == *"$id"*VELT_APP_ID=* ]] ||
    fail "cpack's notice leaves out the id: $notice"
  [ "$home" != https://velt.example ] || [[ $notice == *"$home"*VELT_HOMEPAGE=* ]] ||
    fail "cpack's notice leaves out the home: $notice"
else
  [ -z "$notice" ] || fail "cpack calls the real id $id and home $home placeholders: $notice"
fi

# ---- the licence, the same everywhere the package says it ------------------------------------
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
doc=$root/usr/share/doc/velt
cmp -s "$doc/LICENSE" "$source_dir/LICENSE" ||
  fail "usr/share/doc/velt/LICENSE is not the source's LICENSE"
# Debian's copyright file: every file under the Expat licence, its text that of LICENSE.
licences=$(grep '^License:' "$doc/copyright" | sort -u)
[ "$licences" = "License: Expat" ] || fail "the copyright file names other licences: $licences"
sed -n '/^Permission/,$p' "$source_dir/LICENSE" >"$work/licence.txt"
awk '/^License: Expat$/ { text = 1; next } text && /^ / { print; next } { text = 0 }' \
  "$doc/copyright" | sed 's/^ //; s/^\.$//' >"$work/copyright-licence.txt"
cmp -s "$work/licence.txt" "$work/copyright-licence.txt" ||
  fail "the copyright file's Expat text is not LICENSE's:" \
    "$(diff "$work/licence.txt" "$work/copyright-licence.txt")"
grep -q '<project_license>MIT</project_license>' "$metainfo" ||
  fail "the metadata's project licence is not MIT: $(grep project_license "$metainfo")"

# ---- Debian's own checker: no errors ----------------------------------------------------------
lintian --tag-display-limit 0 "$deb" >"$work/lintian.txt" 2>&1
cat "$work/lintian.txt"
! grep -q '^E:' "$work/lintian.txt" || fail "lintian found errors"

rm -rf "$work"
echo "the package is whole"
