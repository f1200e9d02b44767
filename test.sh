#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the Linux build
# through CTest, then the Windows build under Wine (scripts/windows/test.sh).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh

trinketeer_install_packages
scripts/check-format.sh
scripts/check-layers.sh
trinketeer_build build

# The fuzz targets run first (about 20 seconds each), so that the test
# summary stays the last line; a finding still fails the script, after the tests.
fuzz_status=0
if command -v clang++ >/dev/null; then
  fuzz/run || fuzz_status=$?
else
  echo "clang++ not found: fuzzing skipped"
fi

export QT_QPA_PLATFORM=offscreen
linux_status=0
ctest --test-dir build --output-on-failure --parallel "$(nproc)" | tee build/ctest.log || linux_status=$?
unset QT_QPA_PLATFORM

# The Windows build and its tests under Wine (scripts/windows/test.sh),
# also when the Linux tests failed, so that one run shows both.
windows_status=0
scripts/windows/test.sh | tee build/windows-test.log || windows_status=$?

# One closing line for both: CTest's counts and the Windows counts added up.
linux_total=$(sed -nE 's/.* tests failed out of ([0-9]+)$/\1/p' build/ctest.log | tail -n 1)
linux_failed=$(sed -nE 's/.* ([0-9]+) tests failed out of [0-9]+$/\1/p' build/ctest.log | tail -n 1)
read -r win_passed win_failed win_skipped < <(sed -nE 's/^([0-9]+) passed, ([0-9]+) failed, ([0-9]+) skipped$/\1 \2 \3/p' \
  build/windows-test.log | tail -n 1)
if [[ -z $linux_total || -z $win_passed ]]; then
  echo "test.sh: a test run ended without its summary (Linux: ${linux_total:-none}, Windows: ${win_passed:-none})" >&2
  exit 1
fi
echo "Linux (CTest): $((linux_total - linux_failed)) passed, $linux_failed failed; Windows (Wine): $win_passed passed, $win_failed failed, $win_skipped skipped"
echo "total: $((linux_total - linux_failed + win_passed)) passed, $((linux_failed + win_failed)) failed, $win_skipped skipped"
((linux_status == 0 && windows_status == 0)) || exit 1
exit "$fuzz_status"
