// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/SafeFile.h"

#include "base/TrinketeerError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

// Reads whole files, writes buffers out in full and checks targets before they are replaced.
// readWholeFile and checkReplaceable throw with the absolute path and a reason, while
// readWholeFileIfReadable and writeFully report failure through their result.
QString systemErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString fileOpenErrorText(const QString& path, const QString& reason)
{
    return QCoreApplication::translate("SafeFile", "ファイル \"%1\" を開けません。%2")
        .arg(QDir::toNativeSeparators(path), reason);
}

QString fileCreateErrorText(const QString& path, const QString& reason)
{
    return QCoreApplication::translate("SafeFile", "ファイル \"%1\" を作成できません。%2")
        .arg(QDir::toNativeSeparators(path), reason);
}

bool writeFully(QIODevice& device, const char* data, qint64 size)
{
    while (size > 0) {
        const qint64 written = device.write(data, size);
        // Zero counts as failure too; a device that takes nothing would otherwise keep the loop
        // running forever.
        if (written <= 0)
            return false;
        // When 4 of 10 bytes were taken, the next write starts at offset 4 with 6 left.
        data += written;
        size -= written;
    }
    return true;
}

QByteArray readWholeFile(const QString& path)
{
    const QString full = QFileInfo(path).absoluteFilePath();
    // A folder is caught before opening, so the message carries the system's EISDIR text.
    if (QFileInfo(full).isDir())
        throw TrinketeerError(fileOpenErrorText(full, systemErrorText(EISDIR)));
    QFile file(full);
    if (!file.open(QIODevice::ReadOnly))
        throw TrinketeerError(fileOpenErrorText(full, file.errorString()));
    QByteArray bytes = file.readAll();
    // readAll also returns what it got before an error, so only error() tells a broken read from a
    // short or empty file.
    if (file.error() != QFileDevice::NoError)
        throw TrinketeerError(fileOpenErrorText(full, file.errorString()));
    return bytes;
}

std::optional<QByteArray> readWholeFileIfReadable(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

void checkReplaceable(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir())
        throw TrinketeerError(fileCreateErrorText(info.absoluteFilePath(), systemErrorText(EISDIR)));
    // A missing target passes; whether its folder accepts new files is not tested here.
    if (info.exists() && !info.isWritable())
        throw TrinketeerError(fileCreateErrorText(info.absoluteFilePath(), systemErrorText(EACCES)));
}
