#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# make-windows.sh: remakes the pictures of the README's Windows section,
# docs/windows-main-window.png and docs/windows-trucks-dialog.png (each with
# its -en.png): the scenes main-window and trucks-dialog, made by the Windows
# build of trinketeer-screenshots under Wine, on Qt's Windows platform and
# style. It runs in a Wine prefix of its own, made afresh in a temporary
# folder, whose user is "mia" with the profile folder C:\Users\mia (as
# Windows names it; Wine says C:\users) and whose Documents, Pictures and the
# rest are folders of the prefix rather than links to a home, so every path a
# picture shows reads like a Windows user's (C:\Users\mia\Documents\…,
# C:\Program Files (x86)\Steam\…) and no real home is read or written.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/windows/common.sh

windows_prepare
windows_build trinketeer-screenshots
build=$TRINKETEER_WINDOWS_BUILD
windows_copy_runtime "$build" "$build/trinketeer-screenshots.exe"

work=$(mktemp -d)
export WINEPREFIX=$work/prefix HOME=$work/home USER=mia LOGNAME=mia
trap '/usr/lib/wine/wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$HOME" "$work/out"
echo "Setting up a Wine prefix for mia"
/usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1 || true
/usr/lib/wine/wineserver -w
sed -i 's/C:\\\\users\\\\/C:\\\\Users\\\\/g; s/"C:\\\\users"/"C:\\\\Users"/g' "$WINEPREFIX"/{user,system,userdef}.reg
for folder in "$WINEPREFIX/drive_c/users/mia"/*; do
  if [[ -L $folder ]]; then
    rm "$folder"
    mkdir "$folder"
  fi
done

# The program has been seen to stay up under Wine after its last picture, so
# it is ended once it has written all four (two scenes, two languages).
log=$work/screenshots.log
xvfb-run -a -s "-screen 0 1280x1024x24" "${TRINKETEER_WINE[@]/#HOME=*/HOME=$HOME}" "$build/trinketeer-screenshots.exe" \
  --shared "$(windows_path ../shared/gamedata)" --data "$(windows_path data)" --out "$(windows_path "$work/out")" \
  main-window trucks-dialog >"$log" 2>&1 &
runner=$!
for _ in $(seq 600); do
  [[ $(grep -c '^wrote ' "$log") == 4 ]] && break
  kill -0 "$runner" 2>/dev/null || break
  sleep 1
done
/usr/lib/wine/wineserver -k 2>/dev/null || true
wait "$runner" || true
tr -d '\r' <"$log"
if [[ $(grep -c '^wrote ' "$log") != 4 ]]; then
  echo "make-windows.sh: trinketeer-screenshots did not make the four pictures" >&2
  exit 1
fi
for picture in "$work/out"/*.png; do
  cp "$picture" "docs/windows-$(basename "$picture")"
  echo "wrote docs/windows-$(basename "$picture")"
done
