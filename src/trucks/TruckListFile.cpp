// SPDX-License-Identifier: GPL-3.0-or-later
#include "trucks/TruckListFile.h"

#include "base/SafeFile.h"
#include "base/TrinketeerError.h"
#include "trucks/TruckListSplitter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QStringList readTruckList(const QString& path)
{
    const QString full = QFileInfo(path).absoluteFilePath();
    QFile file(full);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw TrinketeerError(fileOpenErrorText(full, file.errorString()));
    TruckListSplitter splitter;
    char buffer[TruckListBufferSize];
    for (;;) {
        const qint64 count = file.read(buffer, sizeof buffer);
        if (count < 0)
            throw TrinketeerError(fileOpenErrorText(full, file.errorString()));
        if (count == 0)
            break;
        splitter.feed(QByteArrayView(buffer, count));
    }
    return splitter.finish();
}

void loadTruckList(const QString& programFolder, const QString& name, QStringList& list)
{
    const QString path = QDir(programFolder).filePath(name);
    if (QFileInfo(path).isFile()) {
        list.append(readTruckList(path));
        return;
    }
    // The user's list is theirs to fill; an empty one shows where it goes.
    // Nothing depends on it, so a folder that refuses it is no error.
    QFile created(path);
    if (created.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        created.close();
}
