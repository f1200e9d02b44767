#include "gamedata/Archive.h"

#include "base/TrinketeerError.h"
#include "gamedata/ArchivePaths.h"
#include "gamedata/FolderArchive.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

std::unique_ptr<Archive> openArchive(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return std::make_unique<FolderArchive>(path);
    if (!info.exists())
        throw TrinketeerError(
            archiveOpenErrorText(path, QCoreApplication::translate("Archive", "ファイルがありません。")));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TrinketeerError(archiveOpenErrorText(path, file.errorString()));
    const QByteArray start = file.read(6);
    file.close();
    throw TrinketeerError(
        archiveOpenErrorText(path, QCoreApplication::translate("Archive", "HashFS でも zip でもありません。")));
}
