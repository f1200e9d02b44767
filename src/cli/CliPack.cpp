// SPDX-License-Identifier: GPL-3.0-or-later
// trinketeer-cli pack: the definition files current (or written first with
// --generate, or taken as they are with --as-is), the checks, the mod's root
// files, the archive and the install; or, with --list, only what would go in
// and stay out.
#include "base/TrinketeerError.h"
#include "cli/CliCommands.h"
#include "cli/Console.h"
#include "definition/Accessory.h"
#include "gamedata/GameLocation.h"
#include "mod/ModInstall.h"

#include <QDir>

namespace {

// A pack of files older than the project would put the old accessory into
// the game.
QString outdatedText(const QStringList& outdated)
{
    QString text = QStringLiteral("%1 differs from what the project's values write now")
                       .arg(QDir::toNativeSeparators(outdated.first()));
    if (outdated.size() > 1)
        text += QStringLiteral(" (and %1 more definition files)").arg(outdated.size() - 1);
    return text;
}

// A pack takes every accessory of the project, whatever --accessory chose:
// the others' files go in without being written or compared first, and a
// script is told once which they are.
void warnOfUncheckedAccessories(const Session& session, const CliRequest& request)
{
    if (request.accessories.isEmpty())
        return;
    QStringList chosen;
    for (const Accessory& accessory : session.accessories())
        chosen.append(accessoryLabel(accessory.values));
    QStringList others;
    for (const Accessory& accessory : session.accessoryList()) {
        if (const QString label = accessoryLabel(accessory.values); !chosen.contains(label))
            others.append(label);
    }
    if (others.isEmpty())
        return;
    printMessage(QStringLiteral("warning: the files of %1 go into the package unchecked: --accessory left %2 out of "
                                "what %3")
                     .arg(others.join(QStringLiteral(", ")),
                          others.size() == 1 ? QStringLiteral("it") : QStringLiteral("them"),
                          request.generate ? QStringLiteral("--generate writes first")
                                           : QStringLiteral("is compared with the project's values")));
}

QString skippedLine(const SkippedItem& item)
{
    return QStringLiteral("skipped %1: %2").arg(item.name, skipReasonText(item.reason));
}

} // namespace

int runPack(const CliRequest& request, const CliEnvironment& environment)
{
    // As in the window, the settings file in use says where this machine's
    // game is (its truck source) and where packages are installed.
    Session session = openSession(request, environment);
    const Game game = session.game();
    // The game whose own files the definitions may name: the one given, else
    // the truck source's (Session::gameFolder).
    if (!request.gameFolder.isEmpty())
        session.setGameFolder(request.gameFolder);
    // Before anything is written: a package that cannot be installed as
    // asked is a failed command.
    QString modFolder;
    if (request.install) {
        const QString saved = session.settings().modFolder(game);
        modFolder = !request.modFolder.isEmpty() ? request.modFolder
            : !saved.isEmpty()                   ? saved
                                                 : defaultModFolder(game, environment.user);
        if (modFolder.isEmpty()) {
            QStringList lookedIn;
            for (const QString& folder : modFolderCandidates(game, environment.user))
                lookedIn.append(QDir::toNativeSeparators(folder));
            throw TrinketeerError(
                QStringLiteral("the game's mod folder was not found (looked in: %1); name it with --mod-folder DIR")
                    .arg(lookedIn.join(QStringLiteral(", "))));
        }
    }

    if (request.generate) {
        if (const int status = generateFiles(session, request); status != ExitCompleted)
            return status;
    } else if (const QStringList outdated = session.outdatedDefinitions(); !outdated.isEmpty()) {
        if (request.asIs) {
            // The modder's own choice, said once per file so that none goes
            // in unnoticed.
            for (const QString& path : outdated)
                printMessage(QStringLiteral("warning: %1 differs from what the project's values write now; "
                                            "it goes in as it is (--as-is)")
                                 .arg(QDir::toNativeSeparators(path)));
        } else if (!request.list) {
            printMessage(outdatedText(outdated)
                         + QStringLiteral("; nothing packed: write them with generate first, or pack --generate, "
                                          "or pack them as they are with --as-is"));
            return ExitFailed;
        } else {
            printMessage(QStringLiteral("warning: ") + outdatedText(outdated));
        }
    }

    warnOfUncheckedAccessories(session, request);

    PackOptions options;
    options.output = request.output;
    options.listOnly = request.list;
    QList<Finding> refusals;
    PackCallbacks callbacks;
    callbacks.refuse = [&](const QList<Finding>& found) { refusals = found; };
    callbacks.packDespite = [&](const QList<Finding>& warnings) {
        for (const Finding& finding : warnings)
            printMessage(warningLine(finding));
        return !request.strict;
    };
    callbacks.replaceManifest = [&](const QString&) { return request.replaceManifest; };
    callbacks.fileDone = [](const QString& path, FileAction action) {
        const QString verb = action == FileAction::Kept ? QStringLiteral("kept ")
            : action == FileAction::Removed             ? QStringLiteral("removed ")
                                                        : QStringLiteral("wrote ");
        printLine(verb + QDir::toNativeSeparators(path));
    };
    callbacks.skipped = [](const SkippedItem& item) { printLine(skippedLine(item)); };

    const PackResult result = session.pack(options, callbacks);
    warnOfRecordError(session);
    for (const Finding& finding : refusals)
        printMessage(finding.text);
    if (request.list) {
        for (const QString& name : result.files)
            printLine(QStringLiteral("would pack ") + name);
        for (const SkippedItem& item : result.skipped)
            printLine(skippedLine(item));
        for (const Finding& finding : result.warnings)
            printMessage(warningLine(finding));
        const bool failed = result.outcome != PackOutcome::Listed || (request.strict && !result.warnings.isEmpty());
        return failed ? ExitFailed : ExitCompleted;
    }
    if (result.outcome != PackOutcome::Completed) {
        if (result.outcome == PackOutcome::Declined)
            printMessage(QStringLiteral("nothing packed: --strict, and the checks found something"));
        else if (refusals.isEmpty())
            printMessage(QStringLiteral("nothing packed"));
        return ExitFailed;
    }
    printLine(QStringLiteral("packed %1 files into %2")
                  .arg(result.files.size())
                  .arg(QDir::toNativeSeparators(result.archive)));

    if (request.install) {
        try {
            const QString installed = session.install(result.archive, modFolder, [](const QString&) { return true; });
            printLine(QStringLiteral("wrote ") + QDir::toNativeSeparators(installed));
        } catch (const TrinketeerError& error) {
            printMessage(QStringLiteral("the package %1 was written, but not installed: %2")
                             .arg(QDir::toNativeSeparators(result.archive), error.message()));
            return ExitFailed;
        }
    }
    return ExitCompleted;
}
