#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# check_deb.sh BUILD_DIR APP_ID VERSION: makes the Debian package from
# BUILD_DIR with CPack, as scripts/linux/package.sh does, and checks its name,
# its version (the project's), its files, the dependencies that
# dpkg-shlibdeps found, what lintian says of it (no error, no warning), and
# an upgrade from a package of the 2.0.0 layout, whose files went by the old
# application id.
set -euo pipefail
build=$1
id=$2
version=$3
source "$(dirname "$0")/package_checks.sh"

cpack --config "$build/CPackConfig.cmake" -B "$tmp" >"$tmp/cpack.log" 2>&1 || {
  cat "$tmp/cpack.log" >&2
  echo "FAILED: cpack" >&2
  exit 1
}

deb=$tmp/trinketeer_${version}_$(dpkg --print-architecture).deb
if [[ ! -f $deb ]]; then
  echo "FAILED: no $(basename "$deb"); cpack made:" >&2
  ls "$tmp" >&2
  exit 1
fi

[[ $(dpkg-deb -f "$deb" Package) == trinketeer ]] || fail "the package is not named trinketeer"
[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "the package's version is not $version"

# Files only: the folders that hold them come with them.
if ! diff -u <(expected_files "$id" | sed 's|^|/usr/|') \
  <(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -n 's|^\./|/|; /[^/]$/p' | LC_ALL=C sort); then
  fail "the package's files differ from the expected list (- expected, + packaged)"
fi

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libcurl4 qt6-qpa-plugins; do
  [[ ", $depends," == *", $needed "* || ", $depends," == *", $needed,"* ]] ||
    fail "Depends lacks $needed: $depends"
done

# lintian, as a distribution runs it: every tag is shown, errors and warnings
# fail. Overrides, each with its reason, would be in the package itself.
if ! lintian --fail-on error,warning --display-info --tag-display-limit 0 "$deb" >"$tmp/lintian.log" 2>&1; then
  cat "$tmp/lintian.log" >&2
  fail "lintian found errors or warnings in $(basename "$deb")"
elif [[ -s $tmp/lintian.log ]]; then
  echo "lintian's remarks (neither errors nor warnings):"
  cat "$tmp/lintian.log"
fi

# An upgrade from the package as 2.0.0 laid it out (the desktop entry,
# metainfo and icons named org.example.trinketeer, no MIME type, manual pages
# or changelog), made from this one, into a dpkg database of its own: dpkg
# must take the new package over it without a question or a conflict, and
# leave exactly the new package's files.
old_id=org.example.trinketeer
old=$tmp/old
dpkg-deb -R "$deb" "$old"
rm -rf "$old/usr/share/mime" "$old/usr/share/man" "$old/usr/share/doc/trinketeer/changelog.gz"
for file in $(cd "$old" && find usr -name "$id.*"); do
  mv "$old/$file" "$old/${file//$id/$old_id}"
done
sed -i "s/$id/$old_id/g" "$old/usr/share/applications/$old_id.desktop" "$old/usr/share/metainfo/$old_id.metainfo.xml"
(cd "$old" && find usr -type f -printf '%P\n' | sed 's|^|usr/|' | LC_ALL=C sort | xargs md5sum >DEBIAN/md5sums)
dpkg-deb --root-owner-group -Znone -b "$old" "$tmp/old.deb" >/dev/null
root=$tmp/root
mkdir -p "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/info"
touch "$root/var/lib/dpkg/status"
dpkg_in_root() {
  dpkg --root="$root" --force-not-root --force-bad-path --force-depends --force-script-chrootless \
    --log=/dev/null "$@" >>"$tmp/dpkg.log" 2>&1
}
if ! dpkg_in_root -i "$tmp/old.deb" || ! dpkg_in_root -i "$deb"; then
  cat "$tmp/dpkg.log" >&2
  fail "dpkg did not upgrade from the 2.0.0 layout"
elif ! diff -u <(expected_files "$id" | sed 's|^|/usr/|') \
  <(cd "$root" && find usr -type f -printf '/%p\n' | LC_ALL=C sort); then
  fail "after the upgrade the files differ from the new package's (- expected, + left)"
elif grep -qi 'warning\|error' "$tmp/dpkg.log"; then
  cat "$tmp/dpkg.log" >&2
  fail "dpkg warned during the upgrade"
fi

exit "$status"
