#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# make-cli-cabin.sh: remakes docs/cabin-cli.png, the picture trinketeer-cli
# draws of a stand-in truck's cabin (../shared/gamedata) with a toy of the
# game at its place. The project lives in a temporary folder; nothing else is
# read or written.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/common.sh
trinketeer_build build trinketeer-cli

game=$(realpath "../shared/gamedata/ets2/Euro Truck Simulator 2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/skull_toy"
printf '\xef\xbb\xbf[ProjectFormat]\r\nRevision=2\r\n[Data1]\r\nBasePath=%s\r\nCategory=toyac\r\nAccName=skull\r\n[Data2]\r\nMenuName=Skull\r\nMenuModel=/vehicle/truck/upgrade/interior_decors/toyac/skull.pmd\r\n' \
  "$work/skull_toy" >"$work/skull.trnprj"
HOME=$work XDG_CONFIG_HOME=$work/.config build/trinketeer-cli cabin "$work/skull.trnprj" --game-folder "$game" \
  --truck volvo.fh16 --png docs/cabin-cli.png --size 960x540
