# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the package tests: a temporary folder in $tmp that goes at exit,
# fail MESSAGE to note a failure in $status, and the expected file list.

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

status=0
fail() {
  echo "FAILED: $*" >&2
  status=1
}

# expected_files ID prints, sorted, every file that an installation under /usr
# holds, relative to /usr.
expected_files() {
  local id=$1 size
  {
    echo bin/trinketeer
    echo bin/trinketeer-cli
    echo share/trinketeer/Trucks.txt
    echo share/trinketeer/TrucksATS.txt
    echo "share/applications/$id.desktop"
    echo "share/metainfo/$id.metainfo.xml"
    echo "share/mime/packages/$id.xml"
    echo share/man/man1/trinketeer.1.gz
    echo share/man/man1/trinketeer-cli.1.gz
    echo share/doc/trinketeer/copyright
    echo share/doc/trinketeer/changelog.gz
    echo "share/icons/hicolor/scalable/apps/$id.svg"
    for size in 16 24 32 48 64 128 256; do
      echo "share/icons/hicolor/${size}x${size}/apps/$id.png"
    done
  } | LC_ALL=C sort
}
