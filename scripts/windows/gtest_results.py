#!/usr/bin/python3
"""Reads the XML result of one GoogleTest program run and prints what failed
and what was left out (with the reason), then one line "PASSED FAILED SKIPPED"
for scripts/windows/test.sh to add up.

Usage: gtest_results.py PROGRAM_NAME RESULT.xml
"""
import re
import sys
import xml.etree.ElementTree as ET

name, path = sys.argv[1:3]
# GoogleTest copies the bytes of failure messages as they are, which need
# not be valid UTF-8 or XML.
with open(path, "rb") as f:
    text = f.read().decode("utf-8", "replace")
text = re.sub(r"[\x00-\x08\x0b\x0c\x0e-\x1f]", "?", text)
text = re.sub(r"&#x?0*([0-8bBcCeEfF]|1[0-9a-fA-F]);", "?", text)
passed = failed = skipped = 0
for case in ET.fromstring(text).iter("testcase"):
    full = f"{case.get('classname')}.{case.get('name')}"
    failures = case.findall("failure") + case.findall("error")
    skip = case.find("skipped")
    if failures:
        failed += 1
        print(f"  FAILED  {name}: {full}", file=sys.stderr)
        for failure in failures:
            text = (failure.text or failure.get("message") or "").strip()
            for line in text.splitlines()[:20]:
                print(f"          {line}", file=sys.stderr)
    elif skip is not None or case.get("result") == "skipped" or case.get("status") == "notrun":
        skipped += 1
        reason = (skip.get("message") if skip is not None else "") or ""
        reason = reason.strip().splitlines()[-1] if reason.strip() else "no reason given"
        print(f"  left out  {name}: {full}: {reason}", file=sys.stderr)
    else:
        passed += 1
print(passed, failed, skipped)
