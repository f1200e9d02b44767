#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes THIRD-PARTY-NOTICES.txt for the Windows zip: for every component of the
folder that is not Trinketeer's own, what it is, its licence, the Debian
source package (and version) it was built from and where its source can be
had; then, as Debian records them, the copyright and licence notices of
those source packages and the full text of every licence they refer to.

  third_party_notices.py STAGE_FOLDER OUTPUT

Fails, naming the file, when the folder holds a library, plugin or
translation that no entry below covers, so that nothing ships without its
notice.
"""
import fnmatch
import os
import re
import subprocess
import sys

# Each component: the files of the zip it covers, the Debian package whose
# copyright file records its notices (installed on the build machine; the
# same source package and version as what was built for Windows), and what
# to say about it.
COMPONENTS = [
    {
        "name": "Qt 6.4.2: Qt6Core, Qt6Gui and Qt6Widgets, the Windows platform and style plugins, "
        "the JPEG image plugin (with Qt's copy of libjpeg-turbo), Qt's Japanese translation",
        "files": ["Qt6*.dll", "platforms/*.dll", "styles/*.dll", "imageformats/*.dll", "translations/qtbase_*.qm"],
        "licence": "LGPL-3.0-only (Qt is offered under LGPL-3.0, GPL-2.0 or GPL-3.0; the zip takes "
        "LGPL-3.0). Qt carries copies of zlib, PCRE2, HarfBuzz, FreeType, libpng, libjpeg-turbo, "
        "double-conversion and smaller third-party code, each under its own licence (MIT, BSD, zlib, "
        "FreeType Project, IJG, Unicode and others), all listed in Debian's record below.",
        "package": "libqt6core6",
        "built": "cross-built for Windows with mingw-w64 from this source package, Debian's security "
        "patches applied (Trinketeer's scripts/windows/build-deps.sh holds the exact commands). You may "
        "replace these DLLs with your own build of the same Qt version.",
    },
    {
        "name": "libcurl 7.88.1 (libcurl.dll), TLS through Windows' Schannel",
        "files": ["libcurl*.dll"],
        "licence": "curl (an MIT/X derivative)",
        "package": "libcurl4",
        "built": "cross-built for Windows with mingw-w64 from this source package with Debian's patches "
        "(scripts/windows/build-deps.sh).",
    },
    {
        "name": "GCC run-time libraries: libstdc++-6.dll, libgcc_s_seh-1.dll",
        "files": ["libstdc++*.dll", "libgcc_s*.dll"],
        "licence": "GPL-3.0-or-later WITH GCC-exception-3.1 (the GCC Runtime Library Exception, which "
        "lets programs built with GCC ship these libraries under their own terms)",
        "package": "gcc-mingw-w64-x86-64-posix-runtime",
        "built": "as Debian builds and ships them in the package named.",
    },
    {
        "name": "winpthreads (libwinpthread-1.dll), the POSIX threads of mingw-w64",
        "files": ["libwinpthread*.dll"],
        "licence": "MIT and BSD-3-Clause",
        "package": "mingw-w64-x86-64-dev",
        "built": "as Debian builds and ships it in the package named.",
    },
    {
        "name": "zlib",
        "files": ["zlib*.dll"],
        "licence": "Zlib",
        "package": "libz-mingw-w64",
        "built": "as Debian builds and ships it in the package named.",
    },
    {
        "name": "libzip",
        "files": ["libzip*.dll"],
        "licence": "BSD-3-Clause",
        "package": "libzip4",
        "built": "cross-built for Windows with mingw-w64 from this source package "
        "(scripts/windows/build-deps.sh).",
    },
]

# Trinketeer's own files, under LICENSE.txt.
OWN = ["trinketeer.exe", "trinketeer-cli.exe", "Trucks.txt", "TrucksATS.txt", "README.txt", "CHANGELOG.txt",
       "LICENSE.txt", "THIRD-PARTY-NOTICES.txt"]


def files_below(folder):
    for top, _, names in os.walk(folder):
        for name in names:
            yield os.path.relpath(os.path.join(top, name), folder).replace(os.sep, "/")


def source_of(package):
    out = subprocess.run(["dpkg-query", "-W", "-f=${source:Package} ${source:Version}", package],
                         capture_output=True, text=True)
    if out.returncode != 0 or not out.stdout.strip():
        sys.exit(f"third_party_notices.py: the package {package}, whose copyright file records the notices, "
                 "is not installed")
    return out.stdout.split()


def main(stage, output):
    files = sorted(files_below(stage))
    shipped = []
    covered = set()
    for component in COMPONENTS:
        mine = [f for f in files if any(fnmatch.fnmatch(f, pattern) for pattern in component["files"])]
        if mine:
            shipped.append((component, mine))
            covered.update(mine)
    uncovered = [f for f in files if f not in covered and f not in OWN]
    if uncovered:
        sys.exit("third_party_notices.py: no licence notice covers " + ", ".join(uncovered)
                 + " (add it to COMPONENTS in scripts/windows/third_party_notices.py)")

    lines = [
        "Third-party software in this folder",
        "===================================",
        "",
        "Trinketeer itself is free software under the GNU General Public License, version 3 or",
        "later (LICENSE.txt). This folder also holds the following components made by others, each",
        "under its own licence. Each was built from the Debian 12 (bookworm) source package",
        "named, which Debian keeps available: on Debian 12 run",
        "    apt-get source PACKAGE=VERSION",
        "or download it from https://snapshot.debian.org/package/PACKAGE/VERSION/ .",
        "",
    ]
    records = []
    for number, (component, mine) in enumerate(shipped, 1):
        source, version = source_of(component["package"])
        lines += [
            f"{number}. {component['name']}",
            f"   Files:   {', '.join(mine)}",
            f"   Licence: {component['licence']}",
            f"   Source:  Debian source package {source}, version {version}; {component['built']}",
            "",
        ]
        records.append((component, source, version))

    licences = set()
    for component, source, version in records:
        path = f"/usr/share/doc/{component['package']}/copyright"
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        title = f"Copyright and licences of {source} {version}, as Debian records them"
        lines += ["", "=" * 78, title, "=" * 78, "", text.rstrip("\n"), ""]
        for name in re.findall(r"/usr/share/common-licenses/([A-Za-z0-9+.-]*[A-Za-z0-9+])", text):
            licences.add(os.path.realpath(f"/usr/share/common-licenses/{name}"))

    for path in sorted(licences):
        if not os.path.isfile(path):
            continue
        name = os.path.basename(path)
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        lines += ["", "=" * 78,
                  f"The licence text that the records above name as /usr/share/common-licenses/{name}",
                  "=" * 78, "", text.rstrip("\n"), ""]

    with open(output, "w", encoding="utf-8", newline="\r\n") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
