#!/usr/bin/env bash
# check_install_tree.sh BUILD_DIR APP_ID: installs BUILD_DIR under a temporary
# prefix and checks what a packager gets: exactly the expected files, a desktop
# entry and AppStream metainfo that their validators accept, and programs
# that find the shipped truck list from wherever the tree was put.
set -euo pipefail
build=$1
id=$2
source "$(dirname "$0")/package_checks.sh"

usr=$tmp/usr
cmake --install "$build" --prefix "$usr" >/dev/null

if ! diff -u <(expected_files "$id") <(cd "$usr" && find . -type f -printf '%P\n' | LC_ALL=C sort); then
  fail "the installed files differ from the expected list (- expected, + installed)"
fi
for program in trinketeer trinketeer-cli; do
  [[ -x $usr/bin/$program ]] || fail "$program is not executable"
done
for list in Trucks.txt TrucksATS.txt; do
  cmp -s "$usr/share/trinketeer/$list" "$(dirname "$0")/../../data/$list" ||
    fail "share/trinketeer/$list is not the shipped list"
done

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

# trinketeer-cli from PATH, as a user who never started the window: the
# shipped list, found beside the installed tree, and nothing created.
printf 'scania.r\r\n' >"$tmp/Trucks.txt" # a list beside the caller is not the program's
sed "s|@BASE@|$tmp/mod|" "$(dirname "$0")/../cli/fixtures/revision2.trnprj" >"$tmp/duck.trnprj"
if ! out=$(cd "$tmp" && PATH="$usr/bin:$PATH" XDG_CONFIG_HOME="$tmp/config" \
  trinketeer-cli generate --dry-run duck.trnprj 2>"$tmp/cli.err"); then
  cat "$tmp/cli.err" >&2
  fail "trinketeer-cli from PATH failed"
fi
shipped=$(grep -c '' "$usr/share/trinketeer/Trucks.txt")
listed=$(grep -c '^would write ' <<<"$out" || true)
[[ $listed == "$shipped" ]] || fail "trinketeer-cli from PATH listed $listed files, not one for each of the $shipped shipped trucks"
grep -q '/truck/daf.xf/' <<<"$out" || fail "trinketeer-cli from PATH did not use the shipped list"
[[ ! -e $tmp/config && ! -e $tmp/mod ]] || fail "trinketeer-cli --dry-run created files"

exit "$status"
