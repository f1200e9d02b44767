#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs every test: the fuzz targets,
# the Linux build through CTest, then the Windows build under Wine
# (scripts/windows/test.sh). Every run writes its results as JUnit XML, and
# one reader (scripts/test_results.py) adds them up: a line for each run,
# then "total: N passed, N failed, N skipped" as the last line. Exits with 1
# when anything failed; a step that stops the script early says which.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh

trap 'echo "test.sh: stopped at line $LINENO: $BASH_COMMAND (exit status $?)" >&2' ERR

# step DESCRIPTION COMMAND...: runs a step that the tests need; when it
# fails, says so and ends the script.
step() {
  local what=$1 status=0
  shift
  "$@" || status=$?
  if ((status != 0)); then
    echo "test.sh: $what failed (exit status $status); no tests were run" >&2
    exit "$status"
  fi
}

step "installing the packages" trinketeer_install_packages
step "the formatting check (scripts/check-format.sh)" scripts/check-format.sh
step "the licence line check (scripts/check-spdx.sh)" scripts/check-spdx.sh
step "the layer check (scripts/check-layers.sh)" scripts/check-layers.sh
step "the Linux build (build/)" trinketeer_build build

# The fuzz targets run first, 10 seconds each unless TRINKETEER_FUZZ_SECONDS
# says otherwise (fuzz/run alone gives them 20): a whole test run stays well
# under half an hour on two cores. Their verdict counts with the tests.
fuzz_results=build-fuzz/results.xml
fuzz_status=0
if command -v clang++ >/dev/null; then
  TRINKETEER_FUZZ_SECONDS=${TRINKETEER_FUZZ_SECONDS:-10} fuzz/run || fuzz_status=$?
else
  rm -f "$fuzz_results"
  /usr/bin/python3 scripts/test_results.py record "$fuzz_results" fuzz all skipped "clang++ not found"
fi

export QT_QPA_PLATFORM=offscreen
linux_results=$PWD/build/ctest-results.xml
rm -f "$linux_results"
linux_status=0
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --output-junit "$linux_results" |
  tee build/ctest.log || linux_status=$?
unset QT_QPA_PLATFORM

# The Windows build and its tests under Wine, also when the Linux tests
# failed, so that one run shows both. It clears its results first, so a run
# that stops early leaves none behind.
windows_status=0
scripts/windows/test.sh 2>&1 | tee build/windows-test.log || windows_status=$?

echo
echo "Results (build/ctest.log and build/windows-test.log hold the whole output):"
exec /usr/bin/python3 scripts/test_results.py \
  --group "Fuzzing" "$fuzz_status" "$fuzz_results" \
  --group "Linux (CTest)" "$linux_status" "$linux_results" \
  --group "Windows (Wine)" "$windows_status" "${TRINKETEER_WINDOWS_BUILD:-$PWD/build-windows}/test-run/results"
