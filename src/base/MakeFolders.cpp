#include "base/MakeFolders.h"

#include <QDir>

QString folderCreateErrorText(const QString& path, const QString& reason)
{
    return QStringLiteral("フォルダ \"%1\" を作成できません。%2").arg(QDir::toNativeSeparators(path), reason);
}
