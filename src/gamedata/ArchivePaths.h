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

// Sorts both lists by the UTF-8 bytes of the names and drops duplicates.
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
