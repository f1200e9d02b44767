// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Guide.h"

#include <QDir>
#include <QFileInfo>

// Tries two places in order, the first existing file winning; guideUrl() turns an empty answer
// into the web address.
QString installedGuide(const QString& programFolder)
{
    const QDir folder(programFolder);
    for (const QString& relative : {QStringLiteral("../share/doc/trinketeer/guide.md"), QStringLiteral("guide.md")}) {
        // From /opt/t/bin, "../share" leads to /opt/t/share once cleanPath() has folded it.
        const QFileInfo guide(folder.filePath(relative));
        if (guide.isFile())
            return QDir::cleanPath(guide.absoluteFilePath());
    }
    return {};
}

QUrl guideUrl(const QString& programFolder)
{
    // A path needs fromLocalFile(): parsed as a URL, a "#" in a folder name would start a
    // fragment.
    const QString local = installedGuide(programFolder);
    return local.isEmpty() ? QUrl(QStringLiteral(TRINKETEER_GUIDE_URL)) : QUrl::fromLocalFile(local);
}
