#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads test results in JUnit XML, the form that both GoogleTest
(--gtest_output=xml) and CTest (--output-junit) write, adds them up and
prints what failed and what was skipped, with the reason.

  test_results.py [--quiet] [--no-total] --group NAME STATUS PATH... [--group ...]

Each group is one run: NAME as printed, STATUS the exit status of the command
that ran it, then its result files or folders (a folder means every *.xml in
it). A group prints one line "NAME: N passed, N failed, N skipped"; then,
unless --no-total, one line "total: N passed, N failed, N skipped". A group
whose run left no result counts as one failure, and so does a run that
exited with a non-zero status although its results show no failure: a count
never says "0 failed" of a run that failed. Exits with 1 when anything
failed. --quiet leaves out the list of what failed and what was skipped.

  test_results.py record FILE SUITE NAME passed|failed|skipped [MESSAGE]

adds one test case to the JUnit file FILE (made when missing), for the
checks that scripts make themselves.
"""
import os
import re
import sys
import xml.etree.ElementTree as ET


def read_xml(path):
    # GoogleTest copies the bytes of failure messages as they are, which
    # need not be valid UTF-8 or XML.
    with open(path, "rb") as f:
        text = f.read().decode("utf-8", "replace")
    text = re.sub(r"[\x00-\x08\x0b\x0c\x0e-\x1f]", "?", text)
    text = re.sub(r"&#x?0*([0-8bBcCeEfF]|1[0-9a-fA-F]);", "?", text)
    return ET.fromstring(text)


def last_line(text):
    lines = [line for line in (text or "").strip().splitlines() if line.strip()]
    return lines[-1].strip() if lines else ""


def between(text, start, end):
    """The lines of text after the first line that contains start, up to the
    first that contains end."""
    lines = text.splitlines()
    for i, line in enumerate(lines):
        if start in line:
            rest = []
            for later in lines[i + 1:]:
                if end in later:
                    break
                rest.append(later)
            return rest
    return []


def outcome(case):
    """("passed"|"failed"|"skipped", detail lines) of one <testcase>."""
    # CTest keeps the test's output; GoogleTest's own file has none.
    out_element = case.find("system-out")
    out = out_element.text or "" if out_element is not None else ""
    failures = case.findall("failure") + case.findall("error")
    if failures:
        detail = []
        for failure in failures:
            text = failure.text or failure.get("message") or ""
            detail += text.strip().splitlines()[:20]
        if not detail and out:
            detail = [line for line in between(out, "[ RUN      ]", "[  FAILED  ]") if line.strip()][:20]
            if not any("Failure" in line for line in detail):
                detail = [f"(no failure reported: it crashed or reached its time limit after "
                          f"{float(case.get('time') or 0):.0f} s; the end of its output follows)"] + detail[-5:]
        return "failed", detail
    skip = case.find("skipped")
    # GoogleTest: <skipped> or result="skipped"; CTest: status="notrun" or
    # "disabled" with a <skipped> element, the reason only in the output.
    if skip is not None or case.get("result") == "skipped" or case.get("status") in ("notrun", "disabled"):
        reason = ""
        if skip is not None:
            reason = last_line(skip.get("message")) or last_line(skip.text)
        if (not reason or reason == "SKIP_REGULAR_EXPRESSION_MATCHED") and out:
            reason = last_line("\n".join(between(out, ": Skipped", "[  SKIPPED ]"))) or reason
        return "skipped", [reason or "no reason given"]
    return "passed", []


def result_files(paths):
    files, missing = [], []
    for path in paths:
        if os.path.isdir(path):
            files += sorted(os.path.join(path, name) for name in os.listdir(path) if name.endswith(".xml"))
        elif os.path.isfile(path):
            files.append(path)
        else:
            missing.append(path)
    return files, missing


def count_group(name, status, paths, quiet):
    counts = {"passed": 0, "failed": 0, "skipped": 0}
    files, missing = result_files(paths)
    if not files:
        counts["failed"] += 1
        where = ", ".join(missing or paths)
        print(f"  FAILED  {name}: the run left no result ({where}); it exited with status {status}")
        return counts
    for path in files:
        try:
            root = read_xml(path)
        except (ET.ParseError, OSError) as error:
            counts["failed"] += 1
            print(f"  FAILED  {name}: {path} cannot be read: {error}")
            continue
        for case in root.iter("testcase"):
            kind, detail = outcome(case)
            counts[kind] += 1
            classname, test = case.get("classname"), case.get("name")
            full = f"{classname}.{test}" if classname and classname != test else test
            if quiet:
                continue
            if kind == "failed":
                print(f"  FAILED  {name}: {full}")
                for line in detail:
                    print(f"          {line}")
            elif kind == "skipped":
                print(f"  skipped  {name}: {full}: {detail[0]}")
    if status != 0 and counts["failed"] == 0:
        counts["failed"] += 1
        print(f"  FAILED  {name}: the run exited with status {status} although no test in its results failed")
    return counts


def line(counts):
    return f"{counts['passed']} passed, {counts['failed']} failed, {counts['skipped']} skipped"


def summary(args):
    total_line = True
    quiet = False
    groups = []
    i = 0
    while i < len(args):
        if args[i] == "--no-total":
            total_line = False
            i += 1
        elif args[i] == "--quiet":
            quiet = True
            i += 1
        elif args[i] == "--group" and i + 2 < len(args):
            name, status = args[i + 1], int(args[i + 2])
            i += 3
            paths = []
            while i < len(args) and not args[i].startswith("--"):
                paths.append(args[i])
                i += 1
            groups.append((name, status, paths))
        else:
            sys.exit(f"test_results.py: unexpected argument {args[i]!r}\n{__doc__}")
    if not groups:
        sys.exit(__doc__)
    total = {"passed": 0, "failed": 0, "skipped": 0}
    lines = []
    for name, status, paths in groups:
        counts = count_group(name, status, paths, quiet)
        for key in total:
            total[key] += counts[key]
        lines.append(f"{name}: {line(counts)}")
    for text in lines:
        print(text)
    if total_line:
        print(f"total: {line(total)}")
    return 1 if total["failed"] else 0


def record(args):
    if len(args) not in (4, 5) or args[3] not in ("passed", "failed", "skipped"):
        sys.exit(__doc__)
    path, suite, name, kind = args[:4]
    message = args[4] if len(args) == 5 else ""
    root = read_xml(path) if os.path.isfile(path) else ET.Element("testsuites")
    case = ET.SubElement(root, "testcase", classname=suite, name=name)
    if kind == "failed":
        ET.SubElement(case, "failure", message=message).text = message
    elif kind == "skipped":
        ET.SubElement(case, "skipped", message=message)
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    ET.ElementTree(root).write(path, encoding="utf-8", xml_declaration=True)
    return 0


if __name__ == "__main__":
    if len(sys.argv) > 1 and sys.argv[1] == "record":
        sys.exit(record(sys.argv[2:]))
    sys.exit(summary(sys.argv[1:]))
