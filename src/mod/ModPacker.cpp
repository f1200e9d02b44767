// SPDX-License-Identifier: GPL-3.0-or-later
#include "mod/ModPacker.h"

#include "base/Notify.h"
#include "base/SafeFile.h"
#include "mod/ModChecks.h"
#include "mod/ModDescriptions.h"
#include "mod/ModIcon.h"
#include "mod/ModManifest.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// What stops packing before the base folder is looked at.
QList<Finding> folderRefusals(const AccessoryDefinition& def, const QString& output)
{
    const QString field = QStringLiteral("RootFolder");
    if (def.rootFolder.isEmpty())
        return {Finding{field, noBaseFolderMessage()}};
    if (def.accName.isEmpty())
        return {Finding{QStringLiteral("AccName"), noAccNameMessage()}};
    if (!QFileInfo(def.rootFolder).isDir())
        return {Finding{field,
                        QCoreApplication::translate("ModPacker", "ベースパス \"%1\" のフォルダがありません。")
                            .arg(QDir::toNativeSeparators(def.rootFolder))}};
    if (output.isEmpty())
        return {Finding{field,
                        QCoreApplication::translate("ModPacker",
                                                    "ベースパス \"%1\" には親フォルダがないので、パッケージ "
                                                    "(.scs) の置き場所が決まりません。")
                            .arg(QDir::toNativeSeparators(def.rootFolder))}};
    return {};
}

} // namespace

QString defaultPackagePath(const QString& baseFolder)
{
    const QFileInfo base(QDir::cleanPath(QFileInfo(baseFolder).absoluteFilePath()));
    if (base.fileName().isEmpty())
        return {};
    return base.dir().filePath(base.fileName() + QStringLiteral(".scs"));
}

PackResult packMod(const AccessoryDefinition& def, const ModDetails& mod, const PackOptions& options,
                   const PackCallbacks& callbacks)
{
    PackResult result;
    const QString output = options.output.isEmpty() ? defaultPackagePath(def.rootFolder) : options.output;
    if (const QList<Finding> refusals = folderRefusals(def, output); !refusals.isEmpty()) {
        notify(callbacks.refuse, refusals);
        return result;
    }
    result.archive = QFileInfo(output).absoluteFilePath();

    const QString base = QFileInfo(def.rootFolder).absoluteFilePath();
    const PackageContents contents = packageContents(base);
    const ModFindings findings = checkMod(def, mod, contents);
    if (!findings.refusals.isEmpty()) {
        notify(callbacks.refuse, findings.refusals);
        return result;
    }
    if (!findings.warnings.isEmpty() && callbacks.packDespite && !callbacks.packDespite(findings.warnings)) {
        result.outcome = PackOutcome::Declined;
        return result;
    }

    const QDir root(base);
    const QString manifestPath = root.filePath(manifestFileName());
    const QString iconPath = root.filePath(iconFileName());
    const QString descriptionPath = root.filePath(descriptionFileName());
    // Asked before anything is written, so that no answer leaves half of it.
    bool writeManifest = true;
    if (QFileInfo(manifestPath).isFile() && !isWrittenByTrinketeer(readWholeFile(manifestPath)))
        writeManifest = callbacks.replaceManifest && callbacks.replaceManifest(manifestPath);
    // The picture is made into the icon before any file is written, so that
    // a picture that fails now leaves the folder as it was.
    QByteArray icon;
    if (!mod.icon.isEmpty())
        icon = modIconJpeg(modIconImage(readPicture(mod.icon)));

    if (!mod.description.isEmpty()) {
        replaceFile(descriptionPath, descriptionText(mod.description));
        notify(callbacks.fileDone, descriptionPath, FileAction::Written);
    }
    writeLanguageDescriptions(base, mod, callbacks.fileDone);
    if (!icon.isEmpty()) {
        replaceFile(iconPath, icon);
        notify(callbacks.fileDone, iconPath, FileAction::Written);
    }
    // A description or icon already there is packed and named too: one that
    // the mod maker made by hand, or that an earlier packing wrote.
    if (writeManifest) {
        ModManifest manifest = modManifest(mod, def);
        manifest.icon = QFileInfo(iconPath).isFile();
        manifest.description = QFileInfo(descriptionPath).isFile();
        replaceFile(manifestPath, manifestText(manifest));
        notify(callbacks.fileDone, manifestPath, FileAction::Written);
    } else {
        notify(callbacks.fileDone, manifestPath, FileAction::Kept);
    }

    for (const SkippedItem& item : contents.skipped)
        notify(callbacks.skipped, item);

    QList<PackedFile> files;
    for (const QString& name : modRootFileNames()) {
        const QFileInfo info(root.filePath(name));
        if (info.isFile())
            files.append({name, info.filePath(), info.size()});
    }
    files.append(contents.files);

    if (!writeZipPackage(result.archive, files, callbacks.progress)) {
        result.outcome = PackOutcome::Cancelled;
        return result;
    }
    notify(callbacks.fileDone, result.archive, FileAction::Written);
    result.outcome = PackOutcome::Completed;
    result.files = files.size();
    return result;
}
