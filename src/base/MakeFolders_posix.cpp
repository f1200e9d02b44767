// SPDX-License-Identifier: GPL-3.0-or-later
// Making folders with POSIX calls, so that a failure names the very folder
// and the system's reason.
#include "base/MakeFolders.h"

#include "base/SafeFile.h"
#include "base/TrinketeerError.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace {

bool isFolder(const QByteArray& path)
{
    struct stat info {};
    return ::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

[[noreturn]] void failFolder(const QString& folder, int error)
{
    throw TrinketeerError(folderCreateErrorText(folder, systemErrorText(error)));
}

// Walked one level at a time from the top (QDir::mkpath keeps the reason to
// itself), so the message names the very folder that failed.
void makeFromTop(const QString& full)
{
    QString folder;
    for (const QString& piece : full.split(u'/', Qt::SkipEmptyParts)) {
        folder += u'/' + piece;
        const QByteArray native = QFile::encodeName(folder);
        if (isFolder(native))
            continue;
        if (::mkdir(native.constData(), 0777) != 0) {
            const int error = errno;
            if (error == EEXIST && isFolder(native))
                continue;
            failFolder(folder, error);
        }
    }
}

bool makeOne(const QByteArray& native)
{
    return ::mkdir(native.constData(), 0777) == 0 || (errno == EEXIST && isFolder(native));
}

// Makes the missing folders from the deepest one that exists down: mostly
// one or a few calls, where the walk from the top asks about every level.
// False when something is in the way; the walk then finds what.
bool makeFromBottom(QStringView folder)
{
    const QByteArray native = QFile::encodeName(folder.toString());
    if (::mkdir(native.constData(), 0777) == 0)
        return true;
    if (errno != ENOENT)
        return errno == EEXIST && isFolder(native);
    const qsizetype slash = folder.lastIndexOf(u'/');
    return slash > 0 && makeFromBottom(folder.first(slash)) && makeOne(native);
}

} // namespace

void makeFolders(const QString& path)
{
    const QString full = QFileInfo(path).absoluteFilePath();
    if (!makeFromBottom(full))
        makeFromTop(full);
}
