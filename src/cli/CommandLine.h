// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The arguments of trinketeer-cli, read by hand so that every mistake ends
// in a UsageError (usage text, exit status 2) and --trucks may repeat.

#include "base/Game.h"
#include "base/Language.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <exception>
#include <optional>

enum class CliCommand {
    Help,
    Version,
    Generate,
    Check,
    Preview,
    Pack,
    Trucks,
    Accessories,
    Import,
    ArchiveList,
    ArchiveRead,
    ArchiveModel,
    Cabin
};

struct CliRequest {
    CliCommand command = CliCommand::Help;
    QStringList truckFiles;           // each --trucks, in the order given
    QStringList accessories;          // each --accessory (generate, check, preview, pack, cabin)
    std::optional<QString> truck;     // --truck (preview, cabin)
    bool keepExisting = false;        // --keep-existing (generate)
    bool dryRun = false;              // --dry-run (generate)
    bool strict = false;              // --strict (generate, pack)
    bool removeStale = false;         // --remove-stale (generate, pack --generate)
    bool onlyWithType = false;        // --only-with-type (generate)
    QString output;                   // --output (pack, import)
    QString into;                     // --into (import): the folder a packed mod is unpacked into
    bool install = false;             // --install (pack)
    bool replaceManifest = false;     // --replace-manifest (pack)
    bool generate = false;            // --generate (pack)
    bool list = false;                // --list (pack)
    bool asIs = false;                // --as-is (pack)
    QString variant;                  // --variant (cabin): the cabin's variant; empty: the unit's own
    QString png;                      // --png (cabin): where the picture goes
    QSize pictureSize{1280, 720};     // --size WxH (cabin)
    std::optional<Language> language; // --lang; none: the system's
    QString project;                  // none for trucks and archive; import: the mod
    QString archive;                  // archive ls/cat/model: the archive file or folder
    QString archivePath;              // archive ls: the folder ("" is the root); cat, model: the file

    // The installed game as the source of trucks.
    std::optional<Game> game; // --game; none: the project's (trucks: ETS2; pack: for --generate and --install)
    QString gameFolder;       // --game-folder; empty: the settings' choice
    QString modFolder;        // --mod-folder; empty: the settings' choice (pack: where --install copies to)
    bool names = false;       // --names (trucks)
    bool types = false;       // --types (trucks)

    // The options that make the installed game the source of a run's trucks;
    // pack has a run only with --generate, and its --mod-folder alone (the
    // install folder) does not ask for the game.
    bool usesGame() const
    {
        if (command == CliCommand::Pack && !generate)
            return false;
        return !gameFolder.isEmpty() || !modFolder.isEmpty();
    }
};

class UsageError : public std::exception {
public:
    explicit UsageError(QString message)
        : message_(std::move(message))
    {
    }
    const QString& message() const noexcept { return message_; }
    const char* what() const noexcept override { return "usage error"; }

private:
    QString message_;
};

// arguments without the program name. Throws UsageError.
CliRequest parseCommandLine(const QStringList& arguments);

// The synopsis, shown after a usage error.
QString usageText();
// The synopsis with the commands and options, for --help.
QString helpText();
