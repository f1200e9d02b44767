// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The accessories of a project file beyond what revision 2 keeps: the first
// accessory's newer values in [Accessory1], every further accessory whole in
// [Accessory2], [Accessory3], …, each with its trucks and its values per
// truck, and their number in [Accessories]. Revision 2 keeps the first
// accessory's earlier values in [Data1], [Data2], [Data3], [Icon] and
// [Names], where an earlier version finds them.

#include "storage/KeyValueFile.h"
#include "storage/ProjectFile.h"

// Whether the project needs revision 3: more than one accessory, or a value
// of the first that revision 2 does not keep.
bool needsRevision3(const Project& project);

// notice hears of each price or unlock outside its range (outOfRangeText()),
// which is read as the nearest end of it.
void readAccessories(const KeyValueFile& store, Project& project, const LoadNotice& notice = {});
// Writes them, and takes out the sections of accessories the project no
// longer has; a project of revision 2 has none.
void writeAccessories(KeyValueFile& store, const Project& project);

// A project may hold at most this many accessories; a larger count reads as
// this many, so a damaged file cannot exhaust memory.
inline constexpr qint32 MaxAccessories = 10'000;
