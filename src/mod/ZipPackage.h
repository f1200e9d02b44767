// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing the files of a package into one zip archive: names as given, no
// folder entries, each file deflated on every core unless deflate does not
// make it smaller. The archive replaces its target only when complete.

#include "mod/PackageContents.h"

#include <QList>
#include <QString>

#include <functional>

struct PackProgress {
    qint64 filesDone = 0;
    qint64 filesTotal = 0;
    qint64 bytesDone = 0; // read from the files so far
    qint64 bytesTotal = 0;
};

// Told how far the writing is, now and then and after each file; returns
// false to stop it.
using PackProgressCallback = std::function<bool(const PackProgress&)>;

// Writes files, in their order, into a new zip archive that then replaces
// target (a temporary file beside it, synced, renamed over it). Returns
// false when progress stopped it. Stopped or failed, it leaves neither a
// partial archive nor a temporary file, and an existing target as it was.
// Throws TrinketeerError naming the file that could not be read or the
// target that could not be written.
// threads: how many cores deflate (0: every one); the archive is the same
// whatever their number.
bool writeZipPackage(const QString& target, const QList<PackedFile>& files, const PackProgressCallback& progress,
                     int threads = 0);
