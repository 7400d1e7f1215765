#!/usr/bin/env bash
# The Debian package, end to end: cpack builds it from the build tree, its
# control data and file list are inspected, it is unpacked into a scratch
# root, the program is started there as the desktop entry's Exec line says,
# and the desktop entry, metadata and manual page are checked by the tools a
# distribution would use.
#
#   package_test.sh BUILD_DIR VERSION
set -euo pipefail

build=$(cd "$1" && pwd)
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
ok() { echo "ok: $*"; }

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack -G DEB"; }
deb=$(ls "$work"/out/vaskorel_"$version"_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "no vaskorel_${version}_*.deb written"
ok "built $(basename "$deb") ($(du -k "$deb" | cut -f1) KiB)"

# Control data: name, version, and dependencies from the linked libraries.
dpkg-deb --info "$deb" >"$work/info"
field() { sed -n "s/^ $1: //p" "$work/info"; }
[ "$(field Package)" = vaskorel ] || fail "package name: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "version: $(field Version)"
depends=$(field Depends)
for library in libc6 libstdc++6 libsdl2-2.0-0 libsdl2-ttf-2.0-0 libfontconfig1 libsndfile1 fonts-ipafont-mincho; do
    grep -q "\b$library\b" <<<"$depends" || fail "Depends lacks $library: $depends"
done
ok "control data names the libraries it links: $depends"

# Contents: everything under /usr, and each piece a desktop expects.
dpkg-deb --contents "$deb" | awk '{print $6}' >"$work/contents"
outside=$(grep -v -e '^\./$' -e '^\./usr/' "$work/contents" || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"
expected=(
    ./usr/games/vaskorel
    ./usr/games/vaskorel-stage
    ./usr/share/doc/vaskorel/copyright
    ./usr/share/doc/vaskorel/changelog.gz
    ./usr/share/applications/org.vaskorel.Vaskorel.desktop
    ./usr/share/metainfo/org.vaskorel.Vaskorel.metainfo.xml
    ./usr/share/man/man6/vaskorel.6.gz
    ./usr/share/man/man6/vaskorel-stage.6.gz
    ./usr/share/vaskorel/Graphics/Ninja.bmp
    ./usr/share/vaskorel/stage/01/map/01/Terrain.csv
)
for size in 16 22 24 32 48 64 128 256 512; do
    expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/vaskorel.png")
done
for path in "${expected[@]}"; do
    grep -qxF "$path" "$work/contents" || fail "missing from the package: $path"
done
ok "all $(wc -l <"$work/contents") entries under /usr, with program, content, entry, icons, metadata and manual"

# Unpacked into a scratch root; the program started as the menu would start
# it answers with its version from there.
root="$work/root"
dpkg -x "$deb" "$root"
apps="$root/usr/share/applications"
# The menu finds the program on the PATH, which on Debian holds /usr/games.
exec_line=$(sed -n 's/^Exec=//p' "$apps/org.vaskorel.Vaskorel.desktop" | head -1)
answer=$(PATH="$root/usr/games" $exec_line --version) || fail "$exec_line --version exited with $?"
[ "$answer" = "vaskorel $version" ] || fail "$exec_line --version said: $answer"
ok "the unpacked program, started as \"$exec_line\", says: $answer"

desktop-file-validate "$apps/org.vaskorel.Vaskorel.desktop" || fail "desktop-file-validate"
ok "desktop-file-validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.vaskorel.Vaskorel.metainfo.xml" ||
    fail "appstreamcli validate"
ok "appstreamcli validate --no-net"

# Every manual page renders without a single warning.
for page in vaskorel vaskorel-stage; do
    LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
        "$root/usr/share/man/man6/$page.6.gz" >/dev/null 2>"$work/man.err"
    [ ! -s "$work/man.err" ] || { cat "$work/man.err"; fail "the manual page of $page has warnings"; }
done
ok "man 6 vaskorel and man 6 vaskorel-stage render cleanly"

# The changelog names the version the package has.
zcat "$root/usr/share/doc/vaskorel/changelog.gz" | head -1 | grep -q "^vaskorel ($version)" ||
    fail "the changelog's first entry is not version $version"

# Debian's own checker: nothing it counts as an error or a warning (its
# notes for information are printed, not held against the package).
lintian --allow-root --tag-display-limit 0 -I "$deb" >"$work/lintian.txt" 2>&1 || true
cat "$work/lintian.txt"
! grep -E '^[EW]: ' "$work/lintian.txt" >/dev/null || fail "lintian reports errors or warnings"
ok "lintian: no errors, no warnings"

# Every icon is a square RGBA PNG of its size with a transparent corner.
for size in 16 22 24 32 48 64 128 256 512; do
    icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/vaskorel.png"
    read -r w h channels corner < <(identify -format '%w %h %[channels] %[fx:int(255*p{0,0}.a)]\n' "$icon")
    [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "icon $size is ${w}x${h}"
    [[ "$channels" == srgba* ]] || fail "icon $size has no alpha: $channels"
    [ "$corner" = 0 ] || fail "icon $size has an opaque corner"
done
ok "icons 16 to 512 are RGBA with transparent corners"
