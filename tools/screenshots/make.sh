#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# make.sh [SCENE...]: remakes the README's pictures in docs/ (all of them, or
# the scenes named; trinketeer-screenshots --list names them). The program
# runs in a private mount namespace whose /home is an empty tmpfs, as the user
# "mia", so every path a picture shows reads like a user's
# (/home/mia/mods/…, /home/mia/.local/share/Steam/…) and no real home is
# read or written.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/common.sh
trinketeer_build build trinketeer-screenshots

shared=$(realpath ../shared/gamedata)
exec unshare --user --map-root-user --mount -- bash -c '
  set -euo pipefail
  mount -t tmpfs tmpfs /home
  mkdir -p /home/mia
  export HOME=/home/mia XDG_CONFIG_HOME=/home/mia/.config XDG_DATA_HOME=/home/mia/.local/share
  export XDG_CACHE_HOME=/home/mia/.cache XDG_RUNTIME_DIR=/home/.run-mia USER=mia LOGNAME=mia
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  # A common laptop screen: every box must fit it.
  export QT_QPA_PLATFORM=offscreen:configfile=$PWD/tools/screenshots/screen-1366x768.json LANG=C.UTF-8 LANGUAGE=
  exec build/tools/screenshots/trinketeer-screenshots --shared "$1" --data data --out docs "${@:2}"
' make.sh "$shared" "$@"
