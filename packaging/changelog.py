#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Turns CHANGELOG.md, the one list of changes, into what each package carries:

  changelog.py CHANGELOG.md --version VERSION [--debian FILE --maintainer "NAME <MAIL>"]
               [--text FILE] [--metainfo TEMPLATE FILE]

--debian   the Debian changelog of the package (installed as changelog.gz)
--text     the list as text with Windows line ends (CHANGELOG.txt)
--metainfo the AppStream file: TEMPLATE with its line "@RELEASES@" replaced
           by a <releases> element

Only released versions go out: an "## Unreleased" entry stays in the
source. The newest release must be VERSION (the project's), so a version
raised without its entry, or an entry without its version, stops the build.

CHANGELOG.md keeps to a small form, refused with the line's number when it
strays: a heading, an introduction, then entries headed "## Unreleased" or
"## VERSION (YYYY-MM-DD)", newest first, each a list of items that start
with "- " and go on in lines indented by two spaces.
"""
import argparse
import datetime
import html
import re
import sys
import textwrap

RELEASE = re.compile(r"## (\d+\.\d+\.\d+) \((\d{4}-\d{2}-\d{2})\)$")
UNRELEASED = "## Unreleased"


class Entry:
    def __init__(self, version, date, first_line):
        self.version = version  # None for the unreleased entry
        self.date = date
        self.first_line = first_line  # index of its heading
        self.items = []


def fail(path, number, reason):
    sys.exit(f"{path}:{number}: {reason}")


def read_changelog(path):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    entries = []
    intro_end = None
    for index, line in enumerate(lines):
        number = index + 1
        if line.startswith("## "):
            if intro_end is None:
                intro_end = index
            match = RELEASE.match(line)
            if match:
                try:
                    date = datetime.date.fromisoformat(match.group(2))
                except ValueError:
                    fail(path, number, f"{match.group(2)} is no date")
                entries.append(Entry(match.group(1), date, index))
            elif line == UNRELEASED and not entries:
                entries.append(Entry(None, None, index))
            else:
                fail(path, number, 'an entry is headed "## Unreleased" (first) or "## VERSION (YYYY-MM-DD)"')
        elif not entries:
            continue  # the heading and the introduction
        elif line.startswith("- "):
            entries[-1].items.append(line[2:].strip())
        elif line.startswith("  ") and line.strip() and entries[-1].items:
            entries[-1].items[-1] += " " + line.strip()
        elif line.strip():
            fail(path, number, 'an entry holds items that start with "- " and go on indented by two spaces')
    return lines[:intro_end], lines, entries


def check_releases(path, releases, version):
    if not releases:
        sys.exit(f"{path}: no released version")
    if releases[0].version != version:
        sys.exit(f"{path}: the newest release is {releases[0].version}, but the project's version is {version}; "
                 f'add its entry ("## {version} (YYYY-MM-DD)"), or name the unreleased one so')
    for newer, older in zip(releases, releases[1:]):
        if newer.date < older.date or newer.version == older.version:
            fail(path, older.first_line + 1, f"{older.version} must be older than {newer.version} above it")
    for entry in releases:
        if not entry.items:
            fail(path, entry.first_line + 1, f"the entry of {entry.version} lists nothing")


def plain(text):
    """The item without its Markdown code marks, for Debian's plain text."""
    return text.replace("`", "")


def debian_changelog(releases, package, maintainer):
    out = []
    for entry in releases:
        out.append(f"{package} ({entry.version}) stable; urgency=medium")
        out.append("")
        for item in entry.items:
            out += textwrap.wrap(plain(item), width=78, initial_indent="  * ", subsequent_indent="    ",
                                 break_long_words=False, break_on_hyphens=False)
        out.append("")
        stamp = datetime.datetime.combine(entry.date, datetime.time(12), datetime.timezone.utc)
        out.append(f" -- {maintainer}  {stamp.strftime('%a, %d %b %Y %H:%M:%S %z')}")
        out.append("")
    return "\n".join(out[:-1]) + "\n"


def appstream_item(text):
    """An item for AppStream: escaped, with `code` as <code>."""
    pieces = text.split("`")
    if len(pieces) % 2 == 0:
        return html.escape(text, quote=False)
    return "".join(html.escape(piece, quote=False) if i % 2 == 0 else f"<code>{html.escape(piece, quote=False)}</code>"
                   for i, piece in enumerate(pieces))


def appstream_releases(releases):
    out = ["  <releases>"]
    for entry in releases:
        out.append(f'    <release version="{entry.version}" date="{entry.date.isoformat()}">')
        out.append("      <description>")
        out.append("        <ul>")
        out += [f"          <li>{appstream_item(item)}</li>" for item in entry.items]
        out.append("        </ul>")
        out.append("      </description>")
        out.append("    </release>")
    out.append("  </releases>")
    return "\n".join(out)


def released_text(intro, lines, entries):
    """The introduction and the released entries, as CHANGELOG.md words them."""
    kept = list(intro)
    for entry, following in zip(entries, entries[1:] + [None]):
        if entry.version is None:
            continue
        end = following.first_line if following else len(lines)
        kept += lines[entry.first_line:end]
    while kept and not kept[-1].strip():
        kept.pop()
    return "\n".join(kept) + "\n"


def write(path, text, newline="\n"):
    with open(path, "w", encoding="utf-8", newline=newline) as f:
        f.write(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("changelog")
    parser.add_argument("--version", required=True)
    parser.add_argument("--maintainer")
    parser.add_argument("--debian")
    parser.add_argument("--text")
    parser.add_argument("--metainfo", nargs=2, metavar=("TEMPLATE", "FILE"))
    args = parser.parse_args()

    intro, lines, entries = read_changelog(args.changelog)
    releases = [entry for entry in entries if entry.version is not None]
    check_releases(args.changelog, releases, args.version)

    if args.debian:
        if not args.maintainer:
            parser.error("--debian needs --maintainer")
        write(args.debian, debian_changelog(releases, "trinketeer", args.maintainer))
    if args.text:
        write(args.text, released_text(intro, lines, entries), newline="\r\n")
    if args.metainfo:
        template, output = args.metainfo
        with open(template, encoding="utf-8") as f:
            text = f.read()
        if text.count("@RELEASES@\n") != 1:
            sys.exit(f"{template}: no line @RELEASES@ for the releases")
        write(output, re.sub(r"[ \t]*@RELEASES@\n", lambda _: appstream_releases(releases) + "\n", text))


if __name__ == "__main__":
    main()
