#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds Trinketeer for 64-bit Windows (Release) in build-windows/ and
# writes its two forms there:
#   trinketeer-<version>-windows-x64.zip        the portable form: both programs,
#       the DLLs they need, Qt's Windows platform plugin and style, Qt's
#       Japanese translation, Trucks.txt, TrucksATS.txt, README.txt,
#       CHANGELOG.txt, LICENSE.txt and THIRD-PARTY-NOTICES.txt (the licence and
#       source of every component made by others; the build fails when a part
#       has none). Unzipped anywhere, it runs with nothing else installed.
#   trinketeer-<version>-windows-x64-setup.exe  the installer (CPack's NSIS
#       generator): the same files, the programs in bin\ and the lists in
#       share\trinketeer\, installed for the current user without
#       administrator rights (packaging/windows/installer/).
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/windows/common.sh

windows_prepare
windows_build trinketeer trinketeer-cli changelog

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
# readme FORM: README.txt for the zip or the installer, each with its own
# lines ("[zip]", "[installer]") and the lines they share.
readme() {
  sed -e "s/@VERSION@/$version/" -e "/^\[$1\]/s/^\[$1\]//" -e '/^\[[a-z]*\]/d' -e 's/$/\r/' scripts/windows/README.txt.in
}
readme zip >"$stage/README.txt"
cp "$TRINKETEER_WINDOWS_BUILD/packaging/CHANGELOG.txt" "$stage/"
sed 's/$/\r/' LICENSE >"$stage/LICENSE.txt"
/usr/bin/python3 scripts/windows/third_party_notices.py "$stage" "$stage/THIRD-PARTY-NOTICES.txt"

# Same dates for every file, so that the same sources give the same zip.
stamp=$(git log -1 --format=%ct 2>/dev/null || date +%s)
find "$stage" -exec touch -h -d "@$stamp" {} +
(cd "$stage/.." && TZ=UTC zip -q -X -r -9 "$zip_file" "$name")
echo "wrote $zip_file ($(du -h "$zip_file" | cut -f1))"

# The installer's folder: the zip's files, linked rather than copied, laid
# out as installed (the lists in share\trinketeer\ mark an installed copy,
# which keeps the user's files in %LOCALAPPDATA%\trinketeer\).
installer_stage=$TRINKETEER_WINDOWS_BUILD/installer/stage
rm -rf "$installer_stage"
mkdir -p "$installer_stage/share/trinketeer"
cp -al "$stage" "$installer_stage/bin"
mv "$installer_stage"/bin/Trucks*.txt "$installer_stage/share/trinketeer/"
mv "$installer_stage"/bin/{LICENSE,THIRD-PARTY-NOTICES,CHANGELOG}.txt "$installer_stage/"
rm "$installer_stage/bin/README.txt"
readme installer >"$installer_stage/README.txt"
touch -d "@$stamp" "$installer_stage/README.txt"
installer=$TRINKETEER_WINDOWS_BUILD/$name-setup.exe
rm -f "$installer"
(cd "$TRINKETEER_WINDOWS_BUILD" && cpack --config CPackInstallerConfig.cmake >installer/cpack.log 2>&1) || {
  cat "$TRINKETEER_WINDOWS_BUILD/installer/cpack.log" >&2
  exit 1
}
echo "wrote $installer ($(du -h "$installer" | cut -f1))"
