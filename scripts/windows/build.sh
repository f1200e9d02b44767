#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds Trinketeer for 64-bit Windows (Release) in build-windows/ and
# writes build-windows/trinketeer-<version>-windows-x64.zip: both programs,
# the DLLs they need, Qt's Windows platform plugin and style, Qt's Japanese
# translation, Trucks.txt, README.txt, LICENSE.txt and THIRD-PARTY-NOTICES.txt
# (the licence and source of every component made by others; the build fails when
# a part has none). Unzipped anywhere, it runs with nothing else installed.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/windows/common.sh

windows_prepare
windows_build trinketeer trinketeer-cli

version=$(windows_version)
name=trinketeer-$version-windows-x64
stage=$TRINKETEER_WINDOWS_BUILD/zip/$name
zip_file=$TRINKETEER_WINDOWS_BUILD/$name.zip
rm -rf "$stage" "$zip_file"
mkdir -p "$stage"

cp "$TRINKETEER_WINDOWS_BUILD/trinketeer.exe" "$TRINKETEER_WINDOWS_BUILD/trinketeer-cli.exe" "$stage/"
windows_copy_runtime "$stage" "$stage/trinketeer.exe" "$stage/trinketeer-cli.exe"
# Debian's DLLs carry their symbols (libstdc++ alone is 23 MB); a release
# needs none.
$TRINKETEER_MINGW-strip --strip-unneeded "$stage"/*.exe "$stage"/*.dll "$stage"/*/*.dll
cp data/Trucks.txt data/TrucksATS.txt "$stage/"
sed "s/@VERSION@/$version/" scripts/windows/README.txt.in | sed 's/$/\r/' >"$stage/README.txt"
sed 's/$/\r/' LICENSE >"$stage/LICENSE.txt"
/usr/bin/python3 scripts/windows/third_party_notices.py "$stage" "$stage/THIRD-PARTY-NOTICES.txt"

# Same dates for every file, so that the same sources give the same zip.
stamp=$(git log -1 --format=%ct 2>/dev/null || date +%s)
find "$stage" -exec touch -h -d "@$stamp" {} +
(cd "$stage/.." && TZ=UTC zip -q -X -r -9 "$zip_file" "$name")
echo "wrote $zip_file ($(du -h "$zip_file" | cut -f1))"
