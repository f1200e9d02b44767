// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The record of what runs and packing wrote, as a project file keeps it: the
// sections [Written] (the project file it belongs to, and a run's files,
// each with its type and internal name) and [Packed] (the mod's root files),
// one numbered entry per file.

#include "definition/WrittenFiles.h"
#include "storage/KeyValueFile.h"

// Empty when the record names another project file than the one read (the
// file was copied or moved there): a project owns only what it wrote itself.
// A record without a project file (an earlier version's) is the file's own.
WrittenRecord readWrittenRecord(const KeyValueFile& store);
// Replaces both sections, naming the store's file as the record's owner. A
// record that is empty adds no section to a file that has none.
void writeWrittenRecord(KeyValueFile& store, const WrittenRecord& record);

// Puts the record into the project file at path and leaves everything else
// in it as it is. Throws TrinketeerError naming the file when it cannot.
void saveWrittenRecord(const QString& path, const WrittenRecord& record);
