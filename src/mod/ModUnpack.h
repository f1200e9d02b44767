// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A packed mod (a zip or HashFS .scs) unpacked file for file into a folder
// of the user's choice, which then serves as the project's base folder.

#include <QString>

// Refuses, before anything is written, a target that is a file or a folder
// that holds anything: an unpacking never mixes with or overwrites files.
void checkUnpackTarget(const QString& folder);

// Writes every file of the archive below folder (made when missing), each
// replaced whole. Returns how many. Throws TrinketeerError naming the
// archive or the file: a folder without its listing (so not every file can
// be found), a file that cannot be read or written.
qsizetype unpackMod(const QString& archive, const QString& folder);
