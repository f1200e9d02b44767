// SPDX-License-Identifier: GPL-3.0-or-later
// trinketeer-cli: the definition writer of a project file, without a window.

#include "base/Language.h"
#include "base/ProgramFolder.h"
#include "base/TrinketeerError.h"
#include "base/TruckListNames.h"
#include "cli/CliCommands.h"
#include "cli/CliGame.h"
#include "cli/CommandLine.h"
#include "cli/Console.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

// Hands back the exit status of the chosen command's function. Errors that are thrown pass through
// to main(), which turns them into messages and a status.
int run(const CliRequest& request)
{
    // Only the commands that read truck lists or the settings look for the
    // program's folder.
    CliEnvironment environment;
    // This lookup and the one for the program's folder are stored as callbacks, so
    // forThisProgram() runs when a command calls one of them. The user's folders below are looked
    // up right here, whatever the command.
    environment.defaultTruckLists = [](Game game) {
        const TruckListNames names = truckListNames(game);
        return defaultTruckListFiles(ProgramLocations::forThisProgram(), names.list, names.userList);
    };
    environment.programFolder = [] { return chooseProgramFolder(ProgramLocations::forThisProgram()); };
    environment.user = UserFolders::forThisUser();
    switch (request.command) {
    case CliCommand::Help:
        writeOutput(helpText().toLocal8Bit());
        return ExitCompleted;
    case CliCommand::Version:
        printLine(QStringLiteral("trinketeer-cli ") + QCoreApplication::applicationVersion());
        return ExitCompleted;
    case CliCommand::Generate:
        return runGenerate(request, environment);
    case CliCommand::Check:
        return runCheck(request, environment);
    case CliCommand::Preview:
        return runPreview(request, environment);
    case CliCommand::Trucks:
        return runTrucks(request, environment);
    case CliCommand::Accessories:
        return runAccessories(request);
    case CliCommand::Pack:
        return runPack(request, environment);
    case CliCommand::Import:
        return runImport(request, environment);
    case CliCommand::ArchiveList:
        return runArchiveList(request);
    case CliCommand::ArchiveModel:
        return runArchiveModel(request);
    case CliCommand::Cabin:
        if (!request.png.isEmpty())
            return runCabinPicture(request, environment);
        return runCabin(request, environment);
    case CliCommand::ArchiveRead:
        return runArchiveRead(request);
    }
    // Reached if command holds a value outside the enumerators. The switch has no default, so a
    // compiler can still warn when a new command has no case.
    return ExitFailed;
}

} // namespace

int main(int argc, char** argv)
{
    useExactStreams();
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("trinketeer-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TRINKETEER_VERSION));

    int status = ExitFailed;
    try {
        // Parsing comes before useLanguage() because --lang is one of the arguments. The text of a
        // usage error thrown here is therefore made before the requested language is set.
        const CliRequest request = parseCommandLine(QCoreApplication::arguments().mid(1));
        useLanguage(request.language.value_or(systemLanguage()));
        status = run(request);
    } catch (const UsageError& error) {
        // This handler has to stay ahead of the one for std::exception: UsageError derives from
        // that class, and its what() says just "usage error" while message() holds the reason.
        printMessage(error.message());
        // Written with fputs because printMessage() would put the program's name in front of the
        // synopsis.
        std::fputs(usageText().toLocal8Bit().constData(), stderr);
        std::fputs("Run 'trinketeer-cli --help' for the commands and options.\n", stderr);
        return ExitUsage;
    } catch (const TrinketeerError& error) {
        printMessage(error.message());
        status = ExitFailed;
    } catch (const std::exception& error) {
        printMessage(QString::fromLocal8Bit(error.what()));
        status = ExitFailed;
    }

    // Also reached after an error reported above, since part of the results may have been written
    // by then. Lost output overrides the command's status: a preview sent to a full disk ends in
    // ExitFailed even when runPreview() returned ExitCompleted.
    if (const QString reason = finishOutput(); !reason.isEmpty()) {
        printMessage(QStringLiteral("cannot write to standard output: ") + reason);
        return ExitFailed;
    }
    return status;
}
