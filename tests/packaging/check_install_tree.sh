#!/usr/bin/env bash
# check_install_tree.sh BUILD_DIR APP_ID: installs BUILD_DIR under a temporary
# prefix and checks what a packager gets: exactly the expected files, a desktop
# entry and AppStream metainfo that their validators accept, and programs
# that find the shipped truck list from wherever the tree was put.
set -euo pipefail
build=$1
id=$2
source "$(dirname "$0")/expected_files.sh"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
usr=$tmp/usr
cmake --install "$build" --prefix "$usr" >/dev/null

status=0
fail() {
  echo "FAILED: $*" >&2
  status=1
}

if ! diff -u <(expected_files "$id") <(cd "$usr" && find . -type f -printf '%P\n' | LC_ALL=C sort); then
  fail "the installed files differ from the expected list (- expected, + installed)"
fi
for program in trinketeer trinketeer-cli; do
  [[ -x $usr/bin/$program ]] || fail "$program is not executable"
done
cmp -s "$usr/share/trinketeer/Trucks.txt" "$(dirname "$0")/../../data/Trucks.txt" ||
  fail "share/trinketeer/Trucks.txt is not the shipped list"

desktop=$usr/share/applications/$id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate refused $desktop"
appstreamcli validate --no-net --pedantic "$usr/share/metainfo/$id.metainfo.xml" >"$tmp/appstream.log" 2>&1 ||
  { cat "$tmp/appstream.log" >&2; fail "appstreamcli refused the metainfo"; }
# What the menu starts and shows must be in the tree.
grep -qx 'Exec=trinketeer' "$desktop" || fail "the desktop entry does not start trinketeer from PATH"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry does not name the installed icon"
for lang in '' '\[ja\]'; do
  grep -q "^Name$lang=." "$desktop" || fail "no Name$lang in the desktop entry"
  grep -q "^Comment$lang=." "$desktop" || fail "no Comment$lang in the desktop entry"
done

exit "$status"
