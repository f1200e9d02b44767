// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliCommands.h"

#include "base/TrinketeerError.h"
#include "cli/CliGame.h"
#include "cli/Console.h"
#include "definition/DefinitionChecks.h"
#include "definition/DefinitionPaths.h"
#include "definition/DefinitionWriter.h"
#include "definition/SiiText.h"
#include "definition/UnitKinds.h"
#include "gamedata/Archive.h"
#include "gamedata/ArchivePaths.h"
#include "session/Session.h"
#include "storage/ProjectFile.h"
#include "storage/SettingsFile.h"

#include <QDir>

#include <algorithm>

// Carries out the commands that generate, check and preview a project's files, list its
// accessories and look into archives. runGenerate, runCheck and runPreview start from openSession,
// which settles the project, the game, the settings and the truck lists, each step resting on
// those before it. runAccessories opens the project alone, and the archive commands need no
// session. A refusal or a finding comes back as an exit status, while a failure that stops a
// command is thrown.
QString warningLine(const Finding& finding)
{
    return QStringLiteral("warning: ") + finding.text;
}

namespace {

// Why the project no longer makes a file its record names.
QString staleReason(const StaleOffer& offer, const StaleFile& file)
{
    if (!file.leftOutTruck.isEmpty())
        return QStringLiteral("an earlier run wrote this file for %1, which this run leaves out "
                              "(--only-with-type, or the accessory's choice of trucks)")
            .arg(file.leftOutTruck);
    // With several accessories there is no one new name to set the old beside.
    if (offer.accessories.size() > 1)
        return QStringLiteral("an earlier run wrote this file for the accessory %1/%2, which the project no "
                              "longer has")
            .arg(file.accType, file.accName);
    QStringList changes;
    if (file.accName != offer.accName)
        changes.append(QStringLiteral("internal name %1 -> %2").arg(file.accName, offer.accName));
    if (file.accType != offer.accType)
        changes.append(QStringLiteral("type %1 -> %2").arg(file.accType, offer.accType));
    return QStringLiteral("an earlier run wrote this file for another accessory (%1)")
        .arg(changes.join(QStringLiteral(", ")));
}

} // namespace

void warnOfRecordError(const Session& session)
{
    // An empty text means that there is nothing to warn about, so this can be called after any
    // run.
    if (const QString& error = session.recordError(); !error.isEmpty())
        printMessage(QStringLiteral("warning: the project file does not record the files written: ") + error);
}

Session openSession(const CliRequest& request, const CliEnvironment& environment)
{
    // The program folder's lists of the other game tell a base folder of
    // that game; the settings and the lists in use are read below.
    Session session{environment.programFolder()};
    SessionCallbacks callbacks;
    callbacks.oldProjectWarning = [] { printMessage(oldProjectWarningText()); };
    callbacks.loadNotices = [](const QStringList& notices) {
        for (const QString& notice : notices)
            printMessage(QStringLiteral("warning: ") + notice);
    };
    callbacks.askRemoveStale = [removeStale = request.removeStale](const StaleOffer& offer) {
        if (removeStale)
            return StaleChoice::Remove;
        for (const StaleFile& file : offer.files)
            printMessage(QStringLiteral("warning: %1; it stays (--remove-stale removes it): %2")
                             .arg(staleReason(offer, file), QDir::toNativeSeparators(file.path)));
        return StaleChoice::Keep;
    };
    session.setCallbacks(std::move(callbacks));
    // The window starts from its defaults when its last project is gone; a
    // script that names a project wants to hear that it is not there.
    session.openExisting(request.project);
    session.setAccessoryNames(request.accessories);
    session.accessories(); // a name that no accessory has ends the command here

    const Game game = request.game.value_or(session.game());
    session.setGame(game);
    session.setUserFolders(environment.user);
    // The settings file in use, as the window reads it: the truck source of
    // the game (the options replacing their parts) and the install folder.
    session.settings() = readSettings(environment.programFolder());
    session.settings().trucks(game) = runTruckSource(request, session.settings().trucks(game));
    if (request.command == CliCommand::Pack && !request.generate) {
        // Packing alone reads no truck list and no game's trucks.
        return session;
    }
    if (request.truckFiles.isEmpty()) {
        QStringList defaults = environment.defaultTruckLists(game);
        if (session.readsTheGame())
            defaults = defaults.mid(defaults.size() - 1);
        session.setTruckListFiles(defaults, MissingList::ReadAsEmpty);
    } else {
        session.setTruckListFiles(request.truckFiles, MissingList::Refuse);
    }
    readSessionGameTrucks(session);
    return session;
}

int generateFiles(Session& session, const CliRequest& request)
{
    WriterOptions options;
    options.keepExisting = request.keepExisting;
    options.dryRun = request.dryRun;

    int written = 0;
    int kept = 0;
    int unchanged = 0;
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
        case FileAction::Unchanged:
            ++unchanged;
            printLine(QStringLiteral("unchanged ") + path);
            break;
        case FileAction::WouldWrite:
            // A dry run writes nothing, so the summary counts nothing written.
            printLine(QStringLiteral("would write ") + path);
            break;
        case FileAction::Removed:
            printLine(QStringLiteral("removed ") + QDir::toNativeSeparators(path));
            break;
        case FileAction::WouldRemove:
            printLine(QStringLiteral("would remove ") + QDir::toNativeSeparators(path));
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
    warnOfRecordError(session);
    switch (outcome) {
    case RunOutcome::Completed:
        // The count of files left as they were only when there are any, so
        // that a first run says what it always said.
        printLine(QStringLiteral("%1 written, %2 kept").arg(written).arg(kept)
                  + (unchanged > 0 ? QStringLiteral(", %1 unchanged").arg(unchanged) : QString()));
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

int runGenerate(const CliRequest& request, const CliEnvironment& environment)
{
    Session session = openSession(request, environment);
    return generateFiles(session, request);
}

// Prints the findings and then what would stop generate, without starting a run. Either one alone
// is enough for exit status 1.
int runCheck(const CliRequest& request, const CliEnvironment& environment)
{
    const Session session = openSession(request, environment);
    const QList<Finding> findings = session.check();
    for (const Finding& finding : findings)
        printLine(warningLine(finding));
    // What generate would refuse is no warning but the end of the run.
    QString refusal;
    // Keeps the first refusal met; those of later accessories are not reported.
    for (const Accessory& accessory : session.accessories()) {
        if (refusal.isEmpty())
            refusal = refusalText(accessory.values);
    }
    if (!refusal.isEmpty())
        printMessage(refusal);
    return findings.isEmpty() && refusal.isEmpty() ? ExitCompleted : ExitFailed;
}

// Writes the text of the files for one truck to the output instead of to disk. All accessories are
// tested for refusals first, even those that do not go on the truck.
int runPreview(const CliRequest& request, const CliEnvironment& environment)
{
    const Session session = openSession(request, environment);
    const QList<Accessory> accessories = session.accessories();

    // The preview shows the files that generate would write, so it refuses
    // what generate refuses.
    for (const Accessory& accessory : accessories) {
        if (const QString refusal = refusalText(accessory.values); !refusal.isEmpty()) {
            printMessage(refusal);
            return ExitFailed;
        }
    }
    const QStringList trucks = session.trucks();
    // Only a command without --truck needs the list, since it takes the first entry. A truck that
    // is named need not be in the list.
    if (!request.truck && trucks.isEmpty())
        throw TrinketeerError(QStringLiteral("the truck list is empty; name the truck with --truck ID"));
    const QString truck = request.truck.value_or(trucks.value(0));
    // Each accessory's file for the truck, one after another; an accessory
    // that does not go on the truck has none.
    QByteArray output;
    for (const Accessory& accessory : accessories) {
        // Given a list of one truck, accessoryTrucks serves as a yes or no: an empty result means
        // that the accessory does not go there.
        if (accessoryTrucks(accessory, {truck}).isEmpty())
            continue;
        // The values are resolved for this truck first, because both the path check and the text
        // depend on them.
        const AccessoryDefinition def = resolve(accessory, truck);
        checkDefinitionPath(def, truck);
        output += siiText(def, truck);
    }
    if (output.isEmpty())
        throw TrinketeerError(QStringLiteral("no accessory of the project goes on the truck %1").arg(truck));
    // Written in one go at the end, so an exception from a later accessory leaves no partial
    // output.
    writeOutput(output);
    return ExitCompleted;
}

// Opens the project without openSession, since the listing needs no settings, truck lists or game.
int runAccessories(const CliRequest& request)
{
    Session session{QString()};
    SessionCallbacks callbacks;
    callbacks.loadNotices = [](const QStringList& notices) {
        for (const QString& notice : notices)
            printMessage(QStringLiteral("warning: ") + notice);
    };
    session.setCallbacks(std::move(callbacks));
    session.openExisting(request.project);
    for (const Accessory& accessory : session.accessories()) {
        const AccessoryDefinition& values = accessory.values;
        const QString chosen = accessory.trucks.chosen.join(u',');
        // The chosen trucks are named only where they matter: "only: a,b" or "all but: a,b". For
        // every truck the list is left out, even if it holds something.
        const QString trucks = accessory.trucks.choice == TruckChoice::Every ? QStringLiteral("every")
            : accessory.trucks.choice == TruckChoice::Only                   ? QStringLiteral("only: ") + chosen
                                                                             : QStringLiteral("all but: ") + chosen;
        // Scripts that split on tabs depend on the order of these five fields.
        printLine(QStringList{values.accName, values.accType, unitKindName(values.kind), trucks,
                              QString::number(truckValueCount(accessory))}
                      .join(u'\t'));
    }
    return ExitCompleted;
}

int runArchiveList(const CliRequest& request)
{
    const std::unique_ptr<Archive> archive = openArchive(request.archive);
    // No value means that there is no listing to show. A listing without entries is no error:
    // nothing is printed and the command completes.
    const std::optional<FolderListing> listing = archive->list(request.archivePath);
    if (!listing) {
        // A HashFS archive cannot tell a folder whose listing it left out
        // from no folder at all; the other kinds know their folders.
        const bool hashFs = archive->kind() == ArchiveKind::HashFsV1 || archive->kind() == ArchiveKind::HashFsV2;
        // A file is tested for first, as that answer is certain in any kind of archive.
        const QString reason = archive->isFile(request.archivePath) ? notFolderText()
            : hashFs                                                ? noListingText()
                                                                    : noSuchFolderText();
        throw TrinketeerError(archiveReadErrorText(archive->location(), request.archivePath, reason));
    }
    std::vector<QByteArray> lines;
    // The slash is added before sorting and so takes part in it: folder a/ comes after file a.txt,
    // because '.' is the byte before '/'.
    for (const QString& folder : listing->folders)
        lines.push_back(folder.toUtf8() + '/');
    for (const QString& file : listing->files)
        lines.push_back(file.toUtf8());
    // Sorting the UTF-8 bytes gives the same order in every locale.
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
