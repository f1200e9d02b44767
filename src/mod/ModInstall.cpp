// SPDX-License-Identifier: GPL-3.0-or-later
#include "mod/ModInstall.h"

#include "base/SafeFile.h"
#include "base/TrinketeerError.h"
#include "mod/HeldOpen.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

// Settles the questions first (is there a folder, is it the same file, may it be replaced) and
// only then copies the package block by block into a pending file, which takes the target's name
// at commit. An empty result means only that replacing was declined; failures leave as
// TrinketeerError.
QString installPackage(const QString& package, const QString& modFolder,
                       const std::function<bool(const QString& path)>& replaceExisting)
{
    const QFileInfo folder(modFolder);
    if (!folder.isDir())
        throw TrinketeerError(QCoreApplication::translate("ModInstall", "MOD フォルダ \"%1\" がありません。")
                                  .arg(QDir::toNativeSeparators(folder.absoluteFilePath())));
    const QFileInfo source(package);
    const QString target = QDir(folder.absoluteFilePath()).filePath(source.fileName());
    const QFileInfo existing(target);
    // The target exists here, so its canonical path is not empty; a missing source has an empty
    // one and cannot pass for the same file.
    if (existing.exists()) {
        // The package may be there already, under a link of the mod maker's.
        if (existing.canonicalFilePath() == source.canonicalFilePath())
            return target;
        if (!replaceExisting || !replaceExisting(target))
            return {};
    }

    QFile input(package);
    if (!input.open(QIODevice::ReadOnly))
        throw TrinketeerError(fileOpenErrorText(source.absoluteFilePath(), input.errorString()));
    PendingFile pending(target);
    QFile output(pending.path());
    // Unbuffered, so that a failed write keeps the system's reason.
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw TrinketeerError(fileCreateErrorText(target, output.errorString()));
    // Blocks of 1 MiB keep memory use independent of the package's size. The buffer may start
    // uninitialized because only the bytes just read are written.
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 read = input.read(buffer.data(), buffer.size());
        if (read < 0)
            throw TrinketeerError(fileOpenErrorText(source.absoluteFilePath(), input.errorString()));
        // Zero is the end of the file; a read error is negative and was thrown above.
        if (read == 0)
            break;
        if (!writeFully(output, buffer.constData(), read))
            throw TrinketeerError(fileCreateErrorText(target, output.errorString()));
    }
    if (!output.flush())
        throw TrinketeerError(fileCreateErrorText(target, output.errorString()));
    // Closed before the commit, since Windows refuses to rename a file that is still open this
    // way.
    output.close();
    try {
        pending.commit();
    } catch (const TrinketeerError& error) {
        // Only a target held open elsewhere gets the extra advice; any other failure goes on
        // unchanged.
        if (!isHeldOpenElsewhere(target))
            throw;
        throw TrinketeerError(error.message() + u'\n'
                              + QCoreApplication::translate("ModInstall",
                                                            "ほかのプログラムがこのファイルを開いています。ゲームが"
                                                            "起動していれば終了してから、もう一度インストールしてくだ"
                                                            "さい。"));
    }
    return target;
}
