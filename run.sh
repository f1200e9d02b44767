#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds Trinketeer (Release) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh

trinketeer_install_packages
trinketeer_build build trinketeer trinketeer-cli shipped_truck_list

if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
  echo "run.sh: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); built build/trinketeer but cannot show its window." >&2
  exit 1
fi
exec build/trinketeer
