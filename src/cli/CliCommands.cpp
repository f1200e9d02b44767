// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliCommands.h"

#include "base/TrinketeerError.h"
#include "cli/CliGame.h"
#include "cli/Console.h"
#include "definition/DefinitionChecks.h"
#include "definition/DefinitionPaths.h"
#include "definition/DefinitionWriter.h"
#include "definition/SiiText.h"
#include "gamedata/Archive.h"
#include "gamedata/ArchivePaths.h"
#include "gamedata/GameLocation.h"
#include "session/Session.h"
#include "storage/ProjectFile.h"
#include "storage/SettingsFile.h"

#include <QDir>

#include <algorithm>

namespace {

// The project, the truck source and the truck lists as the window's session
// holds them. The lists named with --trucks must exist; without them the
// window's lists of the game are read, a missing one as empty, and nothing
// is created. The source is the settings file's choice for the game, or the
// game as the options say; with the game as the source, its trucks come
// first and only the user's own list (or the --trucks files) joins them.
Session openSession(const CliRequest& request, const CliEnvironment* environment)
{
    Session session{QString()};
    SessionCallbacks callbacks;
    callbacks.oldProjectWarning = [] { printMessage(oldProjectWarningText()); };
    callbacks.loadNotices = [](const QStringList& notices) {
        for (const QString& notice : notices)
            printMessage(QStringLiteral("warning: ") + notice);
    };
    session.setCallbacks(std::move(callbacks));
    // The window starts from its defaults when its last project is gone; a
    // script that names a project wants to hear that it is not there.
    session.openExisting(request.project);
    if (!environment) {
        // A command that reads no truck list (pack).
        return session;
    }

    const Game game = request.game.value_or(session.game());
    session.setGame(game);
    const Settings saved = readSettings(environment->programFolder());
    session.settings().trucks(game) = runTruckSource(request, saved.trucks(game));
    session.setUserFolders(environment->user);
    if (request.truckFiles.isEmpty()) {
        QStringList defaults = environment->defaultTruckLists(game);
        if (session.readsTheGame())
            defaults = defaults.mid(defaults.size() - 1);
        session.setTruckListFiles(defaults, MissingList::ReadAsEmpty);
    } else {
        session.setTruckListFiles(request.truckFiles, MissingList::Refuse);
    }
    readSessionGameTrucks(session);
    return session;
}

QString warningLine(const Finding& finding)
{
    return QStringLiteral("warning: ") + finding.text;
}

} // namespace

int runGenerate(const CliRequest& request, const CliEnvironment& environment)
{
    const Session session = openSession(request, &environment);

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

    callbacks.writeDespite = [&](const QList<Finding>& findings, const QStringList& withoutType) {
        for (const Finding& finding : findings)
            printMessage(warningLine(finding));
        if (request.strict)
            return FindingsAnswer::WriteNothing;
        return request.onlyWithType && !withoutType.isEmpty() ? FindingsAnswer::OnlyWithType : FindingsAnswer::WriteAll;
    };
    callbacks.leftOut = [](const QStringList& trucks) {
        for (const QString& truck : trucks)
            printLine(QStringLiteral("left out ") + truck);
    };

    const RunOutcome outcome = session.run(options, callbacks);
    switch (outcome) {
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

int runCheck(const CliRequest& request, const CliEnvironment& environment)
{
    const Session session = openSession(request, &environment);
    const QList<Finding> findings = session.check();
    for (const Finding& finding : findings)
        printLine(warningLine(finding));
    // What generate would refuse is no warning but the end of the run.
    const QString refusal = refusalText(session.definition());
    if (!refusal.isEmpty())
        printMessage(refusal);
    return findings.isEmpty() && refusal.isEmpty() ? ExitCompleted : ExitFailed;
}

int runPreview(const CliRequest& request, const CliEnvironment& environment)
{
    const Session session = openSession(request, &environment);
    const AccessoryDefinition& def = session.definition();

    // The preview shows the file that generate would write, so it refuses
    // what generate refuses.
    if (const QString refusal = refusalText(def); !refusal.isEmpty()) {
        printMessage(refusal);
        return ExitFailed;
    }
    const QStringList trucks = session.trucks();
    if (!request.truck && trucks.isEmpty())
        throw TrinketeerError(QStringLiteral("the truck list is empty; name the truck with --truck ID"));
    const QString truck = request.truck.value_or(trucks.value(0));
    checkDefinitionPath(def, truck);
    writeOutput(siiText(def, truck));
    return ExitCompleted;
}

int runPack(const CliRequest& request, const CliEnvironment& environment)
{
    const Session session = openSession(request, nullptr);
    const Project& project = session.project();
    // Before anything is written: a package that cannot be installed as
    // asked is a failed command.
    QString modFolder;
    if (request.install) {
        modFolder = request.modFolder.isEmpty() ? defaultModFolder(project.game, environment.user) : request.modFolder;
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

    const PackResult result = session.pack(options, callbacks);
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
        const QString installed = session.install(result.archive, modFolder, [](const QString&) { return true; });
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
