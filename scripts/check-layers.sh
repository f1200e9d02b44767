#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The build keeps the layers in order: each folder of src/ is a library that
# sees only the include roots of the layers it declares. A relative include
# ("../storage/X.h") would walk around that, so none may climb out of its folder.
set -euo pipefail
cd "$(dirname "$0")/.."
if grep -rnE '^\s*#\s*include\s*"(\.\./|[^"]*/\.\./)' src; then
  echo "check-layers: include a header by its layer (\"layer/Header.h\"), never by a relative path" >&2
  exit 1
fi
echo "Layers: no include climbs out of its folder (the build checks the rest)"
