#include "app/GamePath.h"

QString ToGamePath(const QString& chosenPath, const QString& baseFolder)
{
    QString path = chosenPath;
    if (!baseFolder.isEmpty()) {
        const qsizetype at = path.indexOf(baseFolder, 0, Qt::CaseSensitive);
        if (at >= 0)
            path.remove(at, baseFolder.size());
    }
    path.replace(u'\\', u'/');
    return path;
}

QString iconName(const QString& chosenPath)
{
    QString path = chosenPath;
    const qsizetype at = path.indexOf(QStringLiteral(".mat"), 0, Qt::CaseSensitive);
    if (at >= 0)
        path.remove(at, 4);
    qsizetype cut = -1;
    for (const QChar separator : {u'/', u'\\', u':'})
        cut = std::max(cut, path.lastIndexOf(separator));
    return path.sliced(cut + 1);
}
