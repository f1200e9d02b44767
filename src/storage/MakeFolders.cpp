#include "storage/MakeFolders.h"

#include "definition/TrinketeerError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

bool isFolder(const QByteArray& path)
{
    struct stat info {};
    return ::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

QString folderCreateErrorText(const QString& path, const QString& reason)
{
    return QStringLiteral("フォルダ \"%1\" を作成できません。%2").arg(QDir::toNativeSeparators(path), reason);
}

void makeFolders(const QString& path)
{
    // Walked one level at a time (QDir::mkpath keeps the reason to itself),
    // so the message names the very folder that failed. The path is not
    // cleaned: ".." after a link must mean what it means to the system.
    const QString full = QFileInfo(path).absoluteFilePath();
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
            throw TrinketeerError(folderCreateErrorText(folder, QString::fromLocal8Bit(std::strerror(error))));
        }
    }
}
