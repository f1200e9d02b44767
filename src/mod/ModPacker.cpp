// SPDX-License-Identifier: GPL-3.0-or-later
#include "mod/ModPacker.h"

#include "base/Notify.h"
#include "base/SafeFile.h"
#include "base/TrinketeerError.h"
#include "mod/ModChecks.h"
#include "mod/ModDescriptions.h"
#include "mod/ModIcon.h"
#include "mod/ModManifest.h"
#include "mod/ModRootFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// What stops packing before the base folder is looked at: as for a run,
// every accessory needs its file name.
QList<Finding> folderRefusals(const QList<Accessory>& accessories, const QString& output)
{
    // Needs a non-empty list; packMod swaps an empty one for a list of one default accessory
    // before it gets here. The checks run in this order so that each message can rely on the one
    // before it, and only the first that fails is reported.
    const AccessoryDefinition& def = accessories.first().values;
    const QString field = QStringLiteral("RootFolder");
    if (def.rootFolder.isEmpty())
        return {Finding{field, noBaseFolderMessage()}};
    if (std::any_of(accessories.cbegin(), accessories.cend(),
                    [](const Accessory& accessory) { return accessory.values.accName.isEmpty(); }))
        return {Finding{QStringLiteral("AccName"), noAccNameMessage()}};
    if (!QFileInfo(def.rootFolder).isDir())
        return {Finding{field,
                        QCoreApplication::translate("ModPacker", "ベースパス \"%1\" のフォルダがありません。")
                            .arg(QDir::toNativeSeparators(def.rootFolder))}};
    // Output is empty here only when the options named no archive and defaultPackagePath() found
    // no folder name to build one from, as for the root of a drive.
    if (output.isEmpty())
        return {Finding{field,
                        QCoreApplication::translate("ModPacker",
                                                    "ベースパス \"%1\" には親フォルダがないので、パッケージ "
                                                    "(.scs) の置き場所が決まりません。")
                            .arg(QDir::toNativeSeparators(def.rootFolder))}};
    return {};
}

// The root files that packing writes from the details: those its own
// manifest names, or a kept manifest names by the same names.
QStringList rootFilesFromDetails(const ModDetails& mod, const ModRootFiles& root)
{
    QStringList names;
    // A kept manifest that names its description differently gets nothing written: the details go
    // only into the names packing itself uses.
    if (!mod.description.isEmpty() && root.description == descriptionFileName())
        names.append(descriptionFileName());
    // The translations do not depend on mod.description being filled; they go in whenever the
    // description name is packing's own.
    if (root.description == descriptionFileName()) {
        for (const LanguageDescriptionFile& file : languageDescriptionFiles(mod))
            names.append(file.name);
    }
    if (!mod.icon.isEmpty() && root.icon == iconFileName())
        names.append(iconFileName());
    return names;
}

// The root files of earlier packings that this one removes: only with its
// own manifest, only those it does not write again, only while they are
// still what was written.
QList<WrittenFile> rootFilesToRemove(const QString& base, const ModRootFiles& root, const QStringList& writes,
                                     const QList<WrittenFile>& earlier)
{
    QList<WrittenFile> removes;
    // With a kept manifest the root belongs to the mod maker, so files of earlier packings stay
    // there too.
    if (!root.ownManifest)
        return removes;
    for (const WrittenFile& file : earlier) {
        // Only names packing writes, whatever a record says.
        const bool packingWrites = file.name == iconFileName() || file.name == descriptionFileName()
            || isDescriptionTranslation(file.name, descriptionFileName());
        if (!writes.contains(file.name) && packingWrites && isStillAsWritten(base, file))
            removes.append(file);
    }
    return removes;
}

// The names the archive would hold, before anything is written.
QStringList plannedNames(const QString& base, const ModRootFiles& root, const PackageContents& contents,
                         const QStringList& writes, const QList<WrittenFile>& removes)
{
    QList<PackedFile> rootFiles;
    auto add = [&](const QString& name) {
        // A file already in the folder that is also about to be rewritten would otherwise be
        // listed twice. The size is left at 0 because only the names leave this function.
        const bool there = std::any_of(rootFiles.cbegin(), rootFiles.cend(),
                                       [&](const PackedFile& file) { return file.name == name; });
        if (!there)
            rootFiles.append({name, QDir(base).filePath(name), 0});
    };
    for (const PackedFile& file : contents.rootFiles) {
        // The contents were collected while the files to remove were still on disk, so they are
        // taken out of the list here.
        const bool removed = std::any_of(removes.cbegin(), removes.cend(),
                                         [&](const WrittenFile& gone) { return gone.name == file.name; });
        if (!removed)
            add(file.name);
    }
    // Packing's own manifest may not exist yet on a first packing, so it is added by name; a kept
    // one comes in through contents.rootFiles.
    if (root.ownManifest)
        add(manifestFileName());
    for (const QString& name : writes)
        add(name);
    // Only the root files are sorted; the other contents follow in the order packageContents()
    // gave them, just as packMod builds the real archive.
    root.sort(rootFiles);
    rootFiles.append(contents.files);
    QStringList names;
    for (const PackedFile& file : rootFiles)
        names.append(file.name);
    return names;
}

} // namespace

// Works on the path alone and does not need the folder to exist.
QString defaultPackagePath(const QString& baseFolder)
{
    // cleanPath drops a trailing slash, which would otherwise leave fileName() empty:
    // "C:/mods/my_mod/" becomes "C:/mods/my_mod" and gives "C:/mods/my_mod.scs". "C:/" has no file
    // name and gives an empty path.
    const QFileInfo base(QDir::cleanPath(QFileInfo(baseFolder).absoluteFilePath()));
    if (base.fileName().isEmpty())
        return {};
    return base.dir().filePath(base.fileName() + QStringLiteral(".scs"));
}

PackResult packMod(const AccessoryDefinition& def, const ModDetails& mod, const PackOptions& options,
                   const PackCallbacks& callbacks)
{
    return packMod(QList<Accessory>{Accessory{def, {}}}, mod, options, callbacks);
}

// Runs in two halves: everything up to the packDespite question only reads and decides, and what
// follows writes the root files, then the manifest, then the archive. A new check belongs in the
// first half, so that a refusal still leaves the folder untouched.
PackResult packMod(const QList<Accessory>& accessories, const ModDetails& mod, const PackOptions& options,
                   const PackCallbacks& callbacks)
{
    // An empty list becomes one default accessory, so that first() has an element and the ordinary
    // checks give the answer.
    if (accessories.isEmpty())
        return packMod(QList<Accessory>{Accessory{}}, mod, options, callbacks);
    const AccessoryDefinition& def = accessories.first().values;
    PackResult result;
    const QString output = options.output.isEmpty() ? defaultPackagePath(def.rootFolder) : options.output;
    // The outcome of a new PackResult is Refused, so the refusal paths return without setting it.
    if (const QList<Finding> refusals = folderRefusals(accessories, output); !refusals.isEmpty()) {
        notify(callbacks.refuse, refusals);
        return result;
    }
    result.archive = QFileInfo(output).absoluteFilePath();

    const QString base = QFileInfo(def.rootFolder).absoluteFilePath();
    const QDir root(base);
    const QString manifestPath = root.filePath(manifestFileName());
    // The manifest first: which root files go in depends on it.
    ModRootFiles rootFiles = ownRootFiles();
    // Without a manifest on disk the mod counts as packing's own and nobody is asked.
    if (QFileInfo(manifestPath).isFile()) {
        const QByteArray manifest = readWholeFile(manifestPath);
        // The callback is reached only for a manifest that packing did not write. An empty
        // callback or the answer no switches rootFiles to what that manifest names, which then
        // steers the writes, the removals and the contents below.
        if (!isWrittenByTrinketeer(manifest) && !(callbacks.replaceManifest && callbacks.replaceManifest(manifestPath)))
            rootFiles = keptRootFiles(manifest);
    }
    // Both lists are settled before anything is written, since the planned names and the writing
    // steps further down work from the same two lists.
    const QStringList writes = rootFilesFromDetails(mod, rootFiles);
    const QList<WrittenFile> removes = rootFilesToRemove(base, rootFiles, writes, options.earlierRootFiles);

    const PackageContents contents
        = packageContents(base, [&rootFiles](const QString& name) { return rootFiles.takes(name); });
    ModFindings findings = checkMod(accessories, mod, contents, rootFiles, options.inGame);
    findings.warnings += options.moreWarnings;
    // Filled in before the refusals are looked at, so a refused or declined result also tells what
    // would have gone in, what stays out and what was warned of.
    result.files = plannedNames(base, rootFiles, contents, writes, removes);
    result.skipped = contents.skipped;
    result.warnings = findings.warnings;
    if (!findings.refusals.isEmpty()) {
        notify(callbacks.refuse, findings.refusals);
        return result;
    }
    // A listing ends before the packDespite question; its caller finds the warnings in the result.
    if (options.listOnly) {
        result.outcome = PackOutcome::Listed;
        return result;
    }
    if (!findings.warnings.isEmpty() && callbacks.packDespite && !callbacks.packDespite(findings.warnings)) {
        result.outcome = PackOutcome::Declined;
        return result;
    }

    // The picture is made into the icon before any file is written, so that
    // a picture that fails now leaves the folder as it was.
    QByteArray icon;
    // The icon stays empty when no picture is to be written, and that emptiness is what the
    // writing step below tests.
    if (writes.contains(iconFileName()))
        icon = modIconJpeg(modIconImage(readPicture(mod.icon)));

    QList<WrittenFile> record;
    // A file enters the record only after replaceFile() has returned. The hash is taken from the
    // bytes written, so a later packing can tell whether the file was changed since.
    auto writeRootFile = [&](const QString& name, const QByteArray& bytes) {
        const QString path = root.filePath(name);
        replaceFile(path, bytes);
        record.append(WrittenFile{name, contentHash(bytes)});
        notify(callbacks.fileDone, path, FileAction::Written);
    };
    if (writes.contains(descriptionFileName()))
        writeRootFile(descriptionFileName(), descriptionText(mod.description));
    // The same list that rootFilesFromDetails() took its names from; filtering by writes keeps the
    // translations out when a kept manifest names another description.
    for (const LanguageDescriptionFile& file : languageDescriptionFiles(mod)) {
        if (writes.contains(file.name))
            writeRootFile(file.name, file.bytes);
    }
    if (!icon.isEmpty())
        writeRootFile(iconFileName(), icon);
    // Removal errors are gathered instead of thrown at once, so that the record still reaches the
    // project before packing stops.
    QStringList removeErrors;
    for (const WrittenFile& file : removes) {
        const Removal removal = removeWrittenFiles(base, {root.filePath(file.name)});
        for (const QString& path : removal.removed)
            notify(callbacks.fileDone, path, FileAction::Removed);
        removeErrors += removal.errors;
    }
    // What earlier packings wrote and this one left alone stays on record.
    for (const WrittenFile& file : options.earlierRootFiles) {
        // This packing's entry wins over an earlier one of the same name. A file that could not be
        // removed and is unchanged goes back on record, so the next packing can try again.
        const bool current = std::any_of(record.cbegin(), record.cend(),
                                         [&](const WrittenFile& written) { return written.name == file.name; });
        if (!current && isStillAsWritten(base, file))
            record.append(file);
    }
    notify(callbacks.rootFilesRecorded, record);
    // Thrown only after the record was handed over, and before the manifest and the archive are
    // touched.
    if (!removeErrors.isEmpty())
        throw TrinketeerError(removeErrors.join(u'\n'));

    // A description or picture already there that packing did not write is
    // packed and named too: one that the mod maker made by hand.
    if (rootFiles.ownManifest) {
        // The flags come from the disk, so this must follow the writes and the removals: a picture
        // cleared in the details has been removed by now, and the manifest no longer names it.
        ModManifest manifest = modManifest(mod, def);
        manifest.icon = QFileInfo(root.filePath(iconFileName())).isFile();
        manifest.description = QFileInfo(root.filePath(descriptionFileName())).isFile();
        replaceFile(manifestPath, manifestText(manifest));
        notify(callbacks.fileDone, manifestPath, FileAction::Written);
    } else {
        notify(callbacks.fileDone, manifestPath, FileAction::Kept);
    }

    for (const SkippedItem& item : contents.skipped)
        notify(callbacks.skipped, item);

    // The root is listed anew because files were written and removed since contents was collected;
    // the files below the root are reused from that first look. These names replace the planned
    // ones in the result.
    QList<PackedFile> files = modRootFiles(base, [&rootFiles](const QString& name) { return rootFiles.takes(name); });
    rootFiles.sort(files);
    files.append(contents.files);
    result.files.clear();
    for (const PackedFile& file : files)
        result.files.append(file.name);

    // False means that the progress callback stopped the archive; the root files and the manifest
    // written above stay in place.
    if (!writeZipPackage(result.archive, files, callbacks.progress)) {
        result.outcome = PackOutcome::Cancelled;
        return result;
    }
    notify(callbacks.fileDone, result.archive, FileAction::Written);
    result.outcome = PackOutcome::Completed;
    return result;
}
