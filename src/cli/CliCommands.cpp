#include "cli/CliCommands.h"

#include "base/SafeFile.h"
#include "base/TrinketeerError.h"
#include "cli/Console.h"
#include "definition/DefinitionChecks.h"
#include "definition/DefinitionPaths.h"
#include "definition/DefinitionWriter.h"
#include "definition/SiiText.h"
#include "gamedata/Archive.h"
#include "gamedata/ArchivePaths.h"
#include "mod/ModInstall.h"
#include "mod/ModPacker.h"
#include "storage/ProjectFile.h"
#include "trucks/TruckListFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

Project readProject(const QString& path)
{
    // The window starts from its defaults when its last project is gone; a
    // script that names a project wants to hear that it is not there.
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        readWholeFile(path); // throws the open error with the path and the reason

    Project project;
    try {
        loadProject(path, project, [] { printMessage(oldProjectWarningText()); });
    } catch (const TrinketeerError& error) {
        // The window's texts for a bad encoding or a bad number do not say
        // which file; a script may go through many projects.
        const QString full = info.absoluteFilePath();
        if (error.message().contains(full))
            throw;
        throw TrinketeerError(full + QStringLiteral(": ") + error.message());
    }
    return project;
}

QStringList readTrucks(const CliRequest& request, const QStringList& defaultTruckLists)
{
    QStringList trucks;
    for (const QString& file : request.truckFiles)
        trucks.append(readTruckList(file));
    if (!request.truckFiles.isEmpty())
        return trucks;

    // The window's lists, read as the window reads them; a missing one is
    // empty, and nothing is created for it.
    for (const QString& path : defaultTruckLists) {
        if (QFileInfo(path).isFile())
            trucks.append(readTruckList(path));
    }
    return trucks;
}

QString warningLine(const Finding& finding)
{
    return QStringLiteral("warning: ") + finding.text;
}

} // namespace

int runGenerate(const CliRequest& request, const QStringList& defaultTruckLists)
{
    const AccessoryDefinition def = readProject(request.project).definition;
    const QStringList trucks = readTrucks(request, defaultTruckLists);

    WriterOptions options;
    options.keepExisting = request.keepExisting;
    options.dryRun = request.dryRun;

    int written = 0;
    int kept = 0;
    QString refusal;
    WriterCallbacks callbacks;
    callbacks.refuse = [&](const QString& message) { refusal = message; };
    callbacks.fileDone = [&](const QString& path, FileAction action) {
        switch (action) {
        case FileAction::Written:
            ++written;
            printLine(QStringLiteral("wrote ") + path);
            break;
        case FileAction::Kept:
            ++kept;
            printLine(QStringLiteral("kept ") + path);
            break;
        case FileAction::WouldWrite:
            // A dry run writes nothing, so the summary counts nothing written.
            printLine(QStringLiteral("would write ") + path);
            break;
        }
    };

    callbacks.writeDespite = [&](const QList<Finding>& findings) {
        for (const Finding& finding : findings)
            printMessage(warningLine(finding));
        return !request.strict;
    };

    switch (writeDefinitions(def, trucks, options, callbacks)) {
    case RunOutcome::Completed:
        printLine(QStringLiteral("%1 written, %2 kept").arg(written).arg(kept));
        return ExitCompleted;
    case RunOutcome::Refused:
        printMessage(refusal);
        return ExitFailed;
    case RunOutcome::Declined:
        printMessage(QStringLiteral("nothing written: --strict, and the checks found something"));
        return ExitFailed;
    case RunOutcome::Cancelled:
        // Nothing asks the overwrite question here; should a run still end
        // this way, it did not complete.
        printMessage(QStringLiteral("the run was cancelled"));
        return ExitFailed;
    }
    return ExitFailed;
}

int runCheck(const CliRequest& request, const QStringList& defaultTruckLists)
{
    const AccessoryDefinition def = readProject(request.project).definition;
    const QStringList trucks = readTrucks(request, defaultTruckLists);
    const QList<Finding> findings = checkDefinition(def, trucks);
    for (const Finding& finding : findings)
        printLine(warningLine(finding));
    // What generate would refuse is no warning but the end of the run.
    const QString refusal = refusalText(def);
    if (!refusal.isEmpty())
        printMessage(refusal);
    return findings.isEmpty() && refusal.isEmpty() ? ExitCompleted : ExitFailed;
}

int runPreview(const CliRequest& request, const QStringList& defaultTruckLists)
{
    const AccessoryDefinition def = readProject(request.project).definition;
    const QStringList trucks = readTrucks(request, defaultTruckLists);

    // The preview shows the file that generate would write, so it refuses
    // what generate refuses.
    if (const QString refusal = refusalText(def); !refusal.isEmpty()) {
        printMessage(refusal);
        return ExitFailed;
    }
    if (!request.truck && trucks.isEmpty())
        throw TrinketeerError(QStringLiteral("the truck list is empty; name the truck with --truck ID"));
    const QString truck = request.truck.value_or(trucks.value(0));
    checkDefinitionPath(def, truck);
    writeOutput(siiText(def, truck));
    return ExitCompleted;
}

int runPack(const CliRequest& request)
{
    const Project project = readProject(request.project);
    // Before anything is written: a package that cannot be installed as
    // asked is a failed command.
    QString modFolder;
    if (request.install) {
        modFolder = request.modFolder.isEmpty() ? defaultModFolder(project.game) : request.modFolder;
        if (modFolder.isEmpty())
            throw TrinketeerError(QStringLiteral("the game's mod folder was not found; name it with --mod-folder DIR"));
    }

    PackOptions options;
    options.output = request.output;
    QList<Finding> refusals;
    PackCallbacks callbacks;
    callbacks.refuse = [&](const QList<Finding>& found) { refusals = found; };
    callbacks.packDespite = [](const QList<Finding>& warnings) {
        for (const Finding& finding : warnings)
            printMessage(warningLine(finding));
        return true;
    };
    callbacks.replaceManifest = [&](const QString&) { return request.replaceManifest; };
    callbacks.fileDone = [](const QString& path, FileAction action) {
        const QString verb = action == FileAction::Kept ? QStringLiteral("kept ") : QStringLiteral("wrote ");
        printLine(verb + QDir::toNativeSeparators(path));
    };
    callbacks.skipped = [](const SkippedItem& item) { printLine(QStringLiteral("skipped ") + item.name); };

    const PackResult result = packMod(project.definition, project.mod, options, callbacks);
    if (result.outcome != PackOutcome::Completed) {
        for (const Finding& finding : refusals)
            printMessage(finding.text);
        if (refusals.isEmpty())
            printMessage(QStringLiteral("nothing packed"));
        return ExitFailed;
    }
    printLine(
        QStringLiteral("packed %1 files into %2").arg(result.files).arg(QDir::toNativeSeparators(result.archive)));

    if (request.install) {
        const QString installed = installPackage(result.archive, modFolder, [](const QString&) { return true; });
        printLine(QStringLiteral("wrote ") + QDir::toNativeSeparators(installed));
    }
    return ExitCompleted;
}

int runArchiveList(const CliRequest& request)
{
    const std::unique_ptr<Archive> archive = openArchive(request.archive);
    const std::optional<FolderListing> listing = archive->list(request.archivePath);
    if (!listing) {
        // A HashFS archive cannot tell a folder whose listing it left out
        // from no folder at all; the other kinds know their folders.
        const bool hashFs = archive->kind() == ArchiveKind::HashFsV1 || archive->kind() == ArchiveKind::HashFsV2;
        const QString reason = archive->isFile(request.archivePath) ? notFolderText()
            : hashFs                                                ? noListingText()
                                                                    : noSuchFolderText();
        throw TrinketeerError(archiveReadErrorText(archive->location(), request.archivePath, reason));
    }
    std::vector<QByteArray> lines;
    for (const QString& folder : listing->folders)
        lines.push_back(folder.toUtf8() + '/');
    for (const QString& file : listing->files)
        lines.push_back(file.toUtf8());
    std::sort(lines.begin(), lines.end());
    for (const QByteArray& line : lines)
        printLine(QString::fromUtf8(line));
    return ExitCompleted;
}

int runArchiveRead(const CliRequest& request)
{
    const std::unique_ptr<Archive> archive = openArchive(request.archive);
    writeOutput(archive->read(request.archivePath));
    return ExitCompleted;
}
