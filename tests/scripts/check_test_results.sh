#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# check_test_results.sh: scripts/test_results.py on small result files of
# both kinds it reads (CTest's JUnit file, GoogleTest's XML) and on the
# checks it records itself: the counts, the reasons it lists, the closing
# line and its exit status, also for a run that left no result or exited
# non-zero with nothing failed.
set -euo pipefail
reader=$(dirname "$0")/../../scripts/test_results.py
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0
fail() {
  echo "FAILED: $*" >&2
  status=1
}

# As CTest writes it: the name twice, a skip's reason only in the output.
cat >"$tmp/ctest.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<testsuite name="(empty)" tests="4">
  <testcase name="A.Passes" classname="A.Passes" status="run"><system-out>[       OK ] A.Passes</system-out></testcase>
  <testcase name="A.Skips" classname="A.Skips" status="notrun">
    <skipped message="SKIP_REGULAR_EXPRESSION_MATCHED"/>
    <system-out>[ RUN      ] A.Skips
t.cpp:4: Skipped
no /dev/full here
[  SKIPPED ] A.Skips (0 ms)</system-out>
  </testcase>
  <testcase name="A.Fails" classname="A.Fails" status="fail">
    <failure message=""/>
    <system-out>[ RUN      ] A.Fails
t.cpp:5: Failure
boom
[  FAILED  ] A.Fails (0 ms)</system-out>
  </testcase>
  <testcase name="A.Hangs" classname="A.Hangs" time="120.0" status="fail">
    <failure message=""/>
    <system-out>[ RUN      ] A.Hangs</system-out>
  </testcase>
</testsuite>
XML
# As GoogleTest writes it, with bytes in a message that are no XML.
printf '%s\n' '<?xml version="1.0" encoding="UTF-8"?>' '<testsuites><testsuite name="B">' \
  '<testcase name="Passes" classname="B" status="run" result="completed"/>' \
  '<testcase name="Skips" classname="B" status="run" result="skipped"><skipped message="t.cpp:9&#x0A;needs a real Windows"/></testcase>' \
  '<testcase name="Fails" classname="B" status="run" result="completed"><failure message="x">bad &#x1B; byte</failure></testcase>' \
  '</testsuite></testsuites>' >"$tmp/gtest.xml"

out=$(python3 "$reader" --group "Linux" 0 "$tmp/ctest.xml" --group "Windows" 0 "$tmp/gtest.xml") && fail "exit status 0 with failures"
[[ $(tail -n 3 <<<"$out") == "Linux: 1 passed, 2 failed, 1 skipped
Windows: 1 passed, 1 failed, 1 skipped
total: 2 passed, 3 failed, 2 skipped" ]] || fail "the counts: $out"
grep -qx '  skipped  Linux: A.Skips: no /dev/full here' <<<"$out" || fail "CTest's skip reason: $out"
grep -qx '  skipped  Windows: B.Skips: needs a real Windows' <<<"$out" || fail "GoogleTest's skip reason: $out"
grep -qx '          boom' <<<"$out" || fail "the failure's text from CTest's output: $out"
grep -q 'A.Hangs' <<<"$out" && grep -q 'time limit after 120 s' <<<"$out" || fail "the hang: $out"

# A run that left nothing, and one that exited non-zero with nothing failed.
python3 "$reader" record "$tmp/checks.xml" windows "a check" passed
python3 "$reader" record "$tmp/checks.xml" fuzz all skipped "clang++ not found"
out=$(python3 "$reader" --group "Fuzzing" 0 "$tmp/checks.xml" --group "Gone" 2 "$tmp/none.xml" \
  --group "Odd" 1 "$tmp/checks.xml") && fail "exit status 0 with a missing result"
[[ $(tail -n 1 <<<"$out") == "total: 2 passed, 2 failed, 2 skipped" ]] || fail "missing and odd runs: $out"
grep -q "Gone: the run left no result ($tmp/none.xml); it exited with status 2" <<<"$out" || fail "the missing result: $out"
grep -q "Odd: the run exited with status 1 although no test in its results failed" <<<"$out" || fail "the odd run: $out"

# All well: exit status 0, and a folder stands for its XML files.
mkdir "$tmp/folder"
python3 "$reader" record "$tmp/folder/one.xml" windows "one" passed
python3 "$reader" record "$tmp/folder/two.xml" windows "two" passed
out=$(python3 "$reader" --no-total --group "Windows (Wine)" 0 "$tmp/folder") || fail "exit status non-zero: $out"
[[ $out == "Windows (Wine): 2 passed, 0 failed, 0 skipped" ]] || fail "a folder of results: $out"

exit "$status"
