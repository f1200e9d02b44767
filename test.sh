#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh

trinketeer_install_packages
scripts/check-format.sh
scripts/check-layers.sh
trinketeer_build build

# The fuzz targets run first (about 20 seconds each), so that CTest's summary
# stays the last line; a finding still fails the script, after the tests.
fuzz_status=0
if command -v clang++ >/dev/null; then
  fuzz/run || fuzz_status=$?
else
  echo "clang++ not found: fuzzing skipped"
fi

export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
exit "$fuzz_status"
