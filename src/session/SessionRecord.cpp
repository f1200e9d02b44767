// SPDX-License-Identifier: GPL-3.0-or-later
// The session's record of what runs and packing wrote, and packing with it:
// the files of an earlier name or type offered for removal around a run, the
// root files of earlier packings, the game whose files packing may rely on.
#include "session/Session.h"

#include "base/Notify.h"
#include "base/TrinketeerError.h"
#include "definition/DefinitionPaths.h"
#include "definition/RunFiles.h"
#include "gamedata/GameLocation.h"
#include "gamedata/GameMount.h"
#include "mod/PackedDefinitions.h"
#include "storage/WrittenRecordFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <optional>

namespace {

bool containsFile(const QStringList& paths, const QString& path)
{
    return std::any_of(paths.cbegin(), paths.cend(),
                       [&](const QString& other) { return QFileInfo(other) == QFileInfo(path); });
}

// The files of earlier runs that no accessory of the project makes now:
// each accessory's stale files are the others' too, so only what all of
// them find stale is.
QStringList staleForEvery(const WrittenRecord& record, const QList<Accessory>& accessories)
{
    QStringList stale = staleRunFiles(record, accessories.first().values);
    for (qsizetype i = 1; i < accessories.size() && !stale.isEmpty(); ++i) {
        const QStringList theirs = staleRunFiles(record, accessories[i].values);
        stale.removeIf([&](const QString& path) { return !theirs.contains(path); });
    }
    return stale;
}

// What a run wrote for one accessory: its definition files and its other files.
QStringList writtenFor(const Accessory& accessory, const QStringList& written)
{
    const AccessoryDefinition& def = accessory.values;
    const QStringList extra = extraRunFilePaths(def);
    const QString base = QFileInfo(def.rootFolder).absoluteFilePath();
    QStringList own;
    for (const QString& path : written) {
        const QString below = QDir(base).relativeFilePath(QFileInfo(path).absoluteFilePath());
        if (!definitionFileTruck(def.accType, def.accName, below).isEmpty() || containsFile(extra, path))
            own.append(path);
    }
    return own;
}

} // namespace

QStringList Session::staleFiles() const
{
    if (!refusalText(project_.definition).isEmpty())
        return {};
    return staleForEvery(project_.written, projectAccessories(project_));
}

bool Session::beginRecording(RunRecording& recording, const WriterOptions& options, const WriterCallbacks& callbacks)
{
    recording.callbacks = callbacks;
    recording.callbacks.fileDone = [&recording, fileDone = callbacks.fileDone](const QString& path, FileAction action) {
        if (action == FileAction::Written)
            recording.written.append(path);
        notify(fileDone, path, action);
    };
    recording.stale = staleFiles();
    if (recording.stale.isEmpty())
        return true;
    recording.choice = callbacks_.askRemoveStale ? callbacks_.askRemoveStale(recording.stale) : StaleChoice::Keep;
    if (recording.choice == StaleChoice::Remove && options.dryRun) {
        // Nothing is removed in a dry run; it says what would be.
        for (const QString& path : recording.stale)
            notify(callbacks.fileDone, path, FileAction::WouldRemove);
    }
    return recording.choice != StaleChoice::Cancel;
}

void Session::endRecording(const RunRecording& recording, RunOutcome outcome, const WriterOptions& options)
{
    if (options.dryRun)
        return;
    const AccessoryDefinition& def = project_.definition;
    Removal removal;
    if (outcome == RunOutcome::Completed && recording.choice == StaleChoice::Remove) {
        // Looked at again: the run may have made one of them its own.
        const QStringList now = staleForEvery(project_.written, projectAccessories(project_));
        QStringList removing;
        for (const QString& path : recording.stale) {
            if (now.contains(path) && !containsFile(recording.written, path))
                removing.append(path);
        }
        removal = removeWrittenFiles(def.rootFolder, removing);
        for (const QString& path : removal.removed)
            notify(recording.callbacks.fileDone, path, FileAction::Removed);
    }
    const WrittenRecord before = project_.written;
    for (const Accessory& accessory : recording.accessories)
        recordRun(project_.written, accessory.values, writtenFor(accessory, recording.written), removal.removed);
    if (project_.written != before)
        saveRecord();
    if (!removal.errors.isEmpty())
        throw TrinketeerError(removal.errors.join(u'\n'));
}

void Session::saveRecord()
{
    recordError_.clear();
    if (!path_.isEmpty() && QFileInfo(path_).isFile()) {
        try {
            saveWrittenRecord(path_, project_.written);
            return;
        } catch (const TrinketeerError& error) {
            recordError_ = error.message();
        }
    }
    // Kept for the next save, which says why if it fails too.
    modified_ = true;
    notifyChanged();
}

QString Session::gameFolder() const
{
    if (!gameFolder_.isEmpty())
        return gameFolder_;
    const TruckSourceSetting setting = truckSourceSetting();
    if (setting.source != TruckSource::Game)
        return {};
    if (const GameTruckSource* source = gameTruckSource(); source && source->isRead())
        return source->gameFolder;
    if (!setting.gameFolder.isEmpty())
        return setting.gameFolder;
    return findGameFolder(project_.game, userFolders_).value_or(QString());
}

PackResult Session::pack(const PackOptions& options, const PackCallbacks& callbacks)
{
    PackOptions withRecord = options;
    withRecord.earlierRootFiles = project_.written.packed;
    // The game alone, without mods: its files are there for every player.
    std::optional<GameMount> game;
    if (const QString folder = gameFolder(); !withRecord.inGame && !folder.isEmpty()) {
        try {
            game = mountGame(folder);
            withRecord.inGame = gameFileLookup(*game);
        } catch (const TrinketeerError& error) {
            withRecord.moreWarnings.append(Finding{
                QStringLiteral("Game"),
                QCoreApplication::translate("Session",
                                            "インストールされたゲームを読めないため、定義が名指すファイルがゲームに"
                                            "あるかどうか確かめられません: %1")
                    .arg(error.message())});
        }
    }
    PackCallbacks recording = callbacks;
    recording.rootFilesRecorded = [this, then = callbacks.rootFilesRecorded](const QList<WrittenFile>& files) {
        if (files != project_.written.packed) {
            project_.written.packed = files;
            saveRecord();
        }
        notify(then, files);
    };
    return packMod(project_.definition, project_.mod, withRecord, recording);
}

QStringList Session::outdatedDefinitions() const
{
    const AccessoryDefinition& def = project_.definition;
    if (!refusalText(def).isEmpty() || !QFileInfo(def.rootFolder).isDir())
        return {};
    return ::outdatedDefinitions(def, packageContents(QFileInfo(def.rootFolder).absoluteFilePath(), {}));
}
