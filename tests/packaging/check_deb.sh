#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# check_deb.sh BUILD_DIR APP_ID VERSION: makes the Debian package from
# BUILD_DIR with CPack, as scripts/linux/package.sh does, and checks its name,
# its version (the project's), its files and the dependencies that
# dpkg-shlibdeps found.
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

exit "$status"
