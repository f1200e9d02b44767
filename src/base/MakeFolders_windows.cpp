// SPDX-License-Identifier: GPL-3.0-or-later
// Making folders with Windows calls (CreateDirectoryW), one level at a time
// below the drive ("C:/") or the share ("//server/share"), so that a failure
// names the very folder and the system's reason. The calls get the long
// form of each path, so that the depth of a mod's tree is no limit.

#include "base/MakeFolders.h"

#include "base/LongPath.h"
#include "base/TrinketeerError.h"

#include <QFileInfo>
#include <QStringList>

#include <windows.h>

namespace {

bool isFolder(const std::wstring& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// True when the folder exists afterwards; otherwise error holds the reason.
bool makeOne(const QString& folder, DWORD& error)
{
    const std::wstring native = longNativePath(folder);
    if (::CreateDirectoryW(native.c_str(), nullptr))
        return true;
    error = ::GetLastError();
    return error == ERROR_ALREADY_EXISTS && isFolder(native);
}

} // namespace

void makeFolders(const QString& path)
{
    // '/' separators; "C:/a/b" or "//server/share/a/b".
    const QString full = QFileInfo(path).absoluteFilePath();
    DWORD error = ERROR_SUCCESS;
    // Mostly the folder is there already, or only its last level is missing.
    if (makeOne(full, error))
        return;

    QStringList pieces = full.split(u'/', Qt::SkipEmptyParts);
    QString folder;
    if (full.startsWith(QStringLiteral("//"))) {
        folder = QStringLiteral("//") + pieces.takeFirst();
        if (!pieces.isEmpty())
            folder += u'/' + pieces.takeFirst();
    } else if (!pieces.isEmpty()) {
        folder = pieces.takeFirst();
    }
    // Walked from the top, so the message names the very folder that failed.
    for (const QString& piece : pieces) {
        folder += u'/' + piece;
        if (isFolder(longNativePath(folder)))
            continue;
        if (!makeOne(folder, error))
            throw TrinketeerError(folderCreateErrorText(folder, qt_error_string(static_cast<int>(error))));
    }
}
