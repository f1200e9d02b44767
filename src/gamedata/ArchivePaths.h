// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every archive reader shares: the checked form of a game path, the
// order of a listing and the error texts that name the archive.

#include "gamedata/Archive.h"

#include <QString>

#include <optional>

// The path without slashes at either end, or nullopt when a piece is empty,
// "." or "..", or holds a backslash or a NUL: such a path names nothing in
// any archive, and a folder archive must never follow it out of its folder.
std::optional<QString> checkedGamePath(const QString& path);

// The last piece of a game path ("" for the root).
QString gamePathName(const QString& path);
// The path of the folder that holds it ("" for a piece at the root).
QString gamePathParent(const QString& path);

// The order of every listing and list of names: by the names' UTF-8 bytes.
bool inUtf8Order(const QString& a, const QString& b);
// Sorts the names in that order and drops duplicates.
void sortNames(QStringList& names);
// Sorts both lists of a listing so.
void sortListing(FolderListing& listing);

// "アーカイブ "<archive>" を開けません。<reason>"
QString archiveOpenErrorText(const QString& archive, const QString& reason);
// "アーカイブ "<archive>" の "<path>" を読み込めません。<reason>"; the root
// is shown as "/".
QString archiveReadErrorText(const QString& archive, const QString& path, const QString& reason);

// Reasons shared by the readers.
QString noSuchFileText();
QString isFolderText();
QString invalidPathText();
QString tooLargeText();
QString noSuchFolderText();
QString notFolderText();
// A folder that exists but whose listing the archive left out.
QString noListingText();
QString truncatedText();
QString damagedTableText();
QString damagedDataText();
QString encryptedText();
// The machine could not give the memory a table or a file needs.
QString outOfMemoryText();
