#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Refreshes translations/trinketeer_en.ts from the sources and the .ui files
# (new texts come in unfinished, texts that are gone are dropped). The build
# never runs this: it only compiles the .ts. Translate what is new with Qt
# Linguist or by hand, then run ./test.sh, which fails on anything unfinished.
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
"$lupdate" -locations none -no-obsolete -source-language ja -target-language en \
  src -ts translations/trinketeer_en.ts
