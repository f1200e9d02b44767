#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# check_install_tree.sh BUILD_DIR APP_ID VERSION: installs BUILD_DIR under a
# temporary prefix and checks what a packager gets: exactly the expected
# files, a desktop entry and AppStream metainfo that their validators accept,
# the project type registered for the file manager,
# the licence in Debian's machine-readable form, the project's one version
# wherever the tree states one, and programs that find the shipped truck list
# from wherever the tree was put.
set -euo pipefail
build=$1
id=$2
version=$3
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
# Not even a pedantic remark (an upper-case letter in the id would be one).
if ! appstreamcli validate --no-net --pedantic "$usr/share/metainfo/$id.metainfo.xml" >"$tmp/appstream.log" 2>&1 ||
  grep -q '^[EWIP]: ' "$tmp/appstream.log"; then
  cat "$tmp/appstream.log" >&2
  fail "appstreamcli validate --pedantic remarks on the metainfo"
fi
# What the menu starts and shows must be in the tree; a project opened from
# the file manager comes as the one argument.
grep -qx 'Exec=trinketeer %f' "$desktop" || fail "the desktop entry does not start trinketeer from PATH with the file"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry does not name the installed icon"

# The project type: shared-mime-info takes the file and gives *.trnprj the
# type that the desktop entry opens.
mime_type=application/x-trinketeer-project
grep -qx "MimeType=$mime_type;" "$desktop" || fail "the desktop entry does not open $mime_type"
mkdir -p "$tmp/mime/packages"
cp "$usr/share/mime/packages/$id.xml" "$tmp/mime/packages/"
# (In a folder that the desktop searches, or it says that it is not.)
if ! XDG_DATA_DIRS=$tmp update-mime-database "$tmp/mime" 2>"$tmp/mime.log" || [[ -s $tmp/mime.log ]]; then
  cat "$tmp/mime.log" >&2
  fail "update-mime-database refused share/mime/packages/$id.xml"
fi
grep -qx "[0-9]*:$mime_type:\*\.trnprj" "$tmp/mime/globs2" || fail "*.trnprj does not get the type $mime_type"
grep -q "<mediatype>$mime_type</mediatype>" "$usr/share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo does not say that the program opens $mime_type"
for lang in '' '\[ja\]'; do
  grep -q "^Name$lang=." "$desktop" || fail "no Name$lang in the desktop entry"
  grep -q "^Comment$lang=." "$desktop" || fail "no Comment$lang in the desktop entry"
done

# The licence: GPL-3.0-or-later, in the form of Debian's copyright-format 1.0.
copyright=$usr/share/doc/trinketeer/copyright
[[ $(head -n 1 "$copyright") == "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ]] ||
  fail "the copyright file does not start with the copyright-format 1.0 Format line"
grep -qx 'Files: \*' "$copyright" || fail "the copyright file has no Files: * paragraph"
[[ $(grep -cx 'License: GPL-3.0-or-later' "$copyright") -ge 2 ]] ||
  fail "the copyright file does not give GPL-3.0-or-later for the files and then its text"
if grep -nvE '^$|^[A-Za-z-]+:( |$)|^ ' "$copyright" >"$tmp/copyright.bad"; then
  cat "$tmp/copyright.bad" >&2
  fail "the copyright file has lines that are neither a field nor a continuation"
fi
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$usr/share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo does not give the project's licence"

# One version: the CLI's and the newest release of the metainfo are CMake's.
[[ $("$usr/bin/trinketeer-cli" --version) == "trinketeer-cli $version" ]] ||
  fail "trinketeer-cli --version does not say $version"
release=$(grep -o '<release version="[^"]*"' "$usr/share/metainfo/$id.metainfo.xml" | head -n 1 | cut -d'"' -f2)
[[ $release == "$version" ]] || fail "the metainfo's newest release is $release, not the project's version $version"
newest=$(zcat "$usr/share/doc/trinketeer/changelog.gz" | head -n 1)
[[ $newest == "trinketeer ($version) "* ]] || fail "the changelog's newest entry is not $version: $newest"
# The lists of changes come from CHANGELOG.md: only released versions go
# out, and a version without its entry (or the other way round) stops the build.
tool=$(dirname "$0")/../../packaging/changelog.py
printf '# Changes\n\n## Unreleased\n\n- Next.\n\n## 1.1.0 (2026-02-03)\n\n- Two `a`\n  & b.\n\n## 1.0.0 (2026-01-02)\n\n- One.\n' \
  >"$tmp/CHANGELOG.md"
printf '<releases>\n  @RELEASES@\n</releases>\n' >"$tmp/metainfo.in"
if /usr/bin/python3 "$tool" "$tmp/CHANGELOG.md" --version 1.1.0 --maintainer "M <m@example.org>" --debian "$tmp/changelog" \
  --text "$tmp/CHANGELOG.txt" --metainfo "$tmp/metainfo.in" "$tmp/metainfo.xml"; then
  [[ $(grep -c '^trinketeer (' "$tmp/changelog") == 2 && $(head -n 1 "$tmp/changelog") == 'trinketeer (1.1.0) stable; urgency=medium' ]] ||
    fail "the Debian changelog does not hold the two releases, newest first"
  grep -qx '  \* Two a & b\.' "$tmp/changelog" || fail "the Debian changelog does not give an item as plain text"
  grep -qx ' -- M <m@example.org>  Tue, 03 Feb 2026 12:00:00 +0000' "$tmp/changelog" || fail "the Debian changelog's date line is wrong"
  grep -q '<li>Two <code>a</code> &amp; b.</li>' "$tmp/metainfo.xml" || fail "the metainfo's release items are not escaped XML"
  ! grep -q 'Next' "$tmp/changelog" "$tmp/CHANGELOG.txt" "$tmp/metainfo.xml" || fail "an unreleased entry went out"
  grep -q $'^## 1.0.0 (2026-01-02)\r$' "$tmp/CHANGELOG.txt" || fail "CHANGELOG.txt does not keep the entries with Windows line ends"
else
  fail "changelog.py refused a good CHANGELOG.md"
fi
if /usr/bin/python3 "$tool" "$tmp/CHANGELOG.md" --version 1.2.0 --text "$tmp/CHANGELOG.txt" 2>"$tmp/changelog.err" ||
  ! grep -q 'the newest release is 1.1.0, but the project.s version is 1.2.0' "$tmp/changelog.err"; then
  fail "changelog.py did not refuse a version without its entry"
fi

for page in trinketeer trinketeer-cli; do
  zcat "$usr/share/man/man1/$page.1.gz" | grep -q "^\.TH .* \"Trinketeer $version\"" ||
    fail "the manual page $page(1) does not give the version $version"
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
