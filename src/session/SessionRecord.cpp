// SPDX-License-Identifier: GPL-3.0-or-later
// The session's record of what runs and packing wrote, and packing with it:
// the files a run no longer makes offered for removal around it, the root
// files of earlier packings, the game whose files packing may rely on.
#include "session/Session.h"

#include "base/FileNameCase.h"
#include "base/Notify.h"
#include "base/TrinketeerError.h"
#include "definition/DefinitionPaths.h"
#include "definition/RunFiles.h"
#include "mod/FilesInUse.h"
#include "mod/PackedDefinitions.h"
#include "storage/WrittenRecordFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace {

// One form of a path for comparing: absolute, clean, '/' between pieces.
QString comparable(const QString& path)
{
    return QDir::cleanPath(QDir::fromNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

bool containsFile(const QStringList& paths, const QString& path)
{
    const QString wanted = comparable(path);
    return std::any_of(paths.cbegin(), paths.cend(),
                       [&](const QString& other) { return comparable(other).compare(wanted, FileNameCase) == 0; });
}

// A comparable() path as the system tells files apart, for looking up.
QString fileKey(const QString& path)
{
    const QString clean = comparable(path);
    return FileNameCase == Qt::CaseInsensitive ? clean.toLower() : clean;
}

// What a run wrote for each of its accessories: its definition files and its
// other files (an icon two accessories share is each one's). Each written
// file is looked up once, by name, however many accessories the run has.
QList<AccessoryRun> runsOf(const QList<Accessory>& accessories, const QStringList& written)
{
    QList<AccessoryRun> runs;
    if (accessories.isEmpty())
        return runs;
    QHash<QString, QList<qsizetype>> byDefinition; // "<slot>/<file name>.sii"
    QHash<QString, QList<qsizetype>> byExtra;      // fileKey of an icon or locale file
    for (qsizetype i = 0; i < accessories.size(); ++i) {
        const AccessoryDefinition& values = accessories[i].values;
        runs.append(AccessoryRun{values, {}});
        byDefinition[values.accType + u'/' + values.accName + QStringLiteral(".sii")].append(i);
        for (const QString& path : extraRunFilePaths(values)) {
            QList<qsizetype>& owners = byExtra[fileKey(path)];
            if (!owners.contains(i))
                owners.append(i);
        }
    }
    const QDir base(comparable(accessories.first().values.rootFolder));
    for (const QString& path : written) {
        const QString key = fileKey(path);
        const QList<qsizetype>* owners = nullptr;
        if (const auto extra = byExtra.constFind(key); extra != byExtra.cend())
            owners = &*extra;
        const QStringList pieces = base.relativeFilePath(comparable(path)).split(u'/');
        if (!owners && pieces.size() == 7 && pieces[0] == u"def" && pieces[1] == u"vehicle" && pieces[2] == u"truck"
            && !pieces[3].isEmpty() && pieces[4] == u"accessory") {
            if (const auto own = byDefinition.constFind(pieces[5] + u'/' + pieces[6]); own != byDefinition.cend())
                owners = &*own;
        }
        if (owners) {
            for (const qsizetype i : *owners)
                runs[i].written.append(path);
        }
    }
    return runs;
}

QString removalSummary(const StaleOffer& offer, StaleChoice choice, qsizetype removed)
{
    if (offer.files.isEmpty())
        return {};
    if (choice == StaleChoice::Remove)
        return QCoreApplication::translate("Session", "前の実行のファイルを %n 個削除しました。", nullptr,
                                           int(removed));
    return QCoreApplication::translate("Session", "前の実行のファイル %n 個は削除せずに残しました。", nullptr,
                                       int(offer.files.size()));
}

} // namespace

QStringList StaleOffer::paths() const
{
    QStringList paths;
    for (const StaleFile& file : files)
        paths.append(file.path);
    return paths;
}

StaleOffer Session::staleOffer(const QList<PlannedAccessory>& writing, const QStringList& runTrucks) const
{
    const AccessoryDefinition& def = project_.definition;
    StaleOffer offer{path_, def.rootFolder, def.accType, def.accName, {}, {}};
    for (const PlannedAccessory& accessory : writing)
        offer.accessories.append({accessory.values.accType, accessory.values.accName});
    if (!refusalText(def).isEmpty())
        return offer;
    // The record's files that no accessory of the project makes now: those of
    // an accessory no longer in it, and those of a truck this run's accessory
    // no longer writes; an accessory this run leaves alone keeps all its own.
    QList<CurrentAccessory> current;
    for (const PlannedAccessory& accessory : writing) {
        CurrentAccessory now{accessory.values.accType, accessory.values.accName, {}};
        for (const QString& truck : runTrucks) {
            const bool writesTruck = std::any_of(accessory.trucks.cbegin(), accessory.trucks.cend(),
                                                 [&](const TruckDefinition& own) { return own.truck == truck; });
            if (!writesTruck && !now.leftOut.contains(truck))
                now.leftOut.append(truck);
        }
        current.append(now);
    }
    const QList<Accessory> all = projectAccessories(project_);
    auto inRun = [&writing](const Accessory& accessory) {
        return std::any_of(writing.cbegin(), writing.cend(), [&](const PlannedAccessory& planned) {
            return planned.values.accType == accessory.values.accType
                && planned.values.accName == accessory.values.accName;
        });
    };
    for (const Accessory& accessory : all) {
        if (!inRun(accessory))
            current.append(CurrentAccessory{accessory.values.accType, accessory.values.accName, {}});
    }
    QList<StaleFile> stale = staleRunFiles(project_.written, def.rootFolder, current);
    // Most runs end here: what follows reads every definition of the base folder.
    if (stale.isEmpty())
        return offer;

    // Never what this run writes, nor anything an accessory of the project names.
    QStringList writes;
    QList<AccessoryDefinition> naming;
    auto names = [&naming](const AccessoryDefinition& values) {
        if (!naming.contains(values))
            naming.append(values);
    };
    for (const PlannedAccessory& accessory : writing) {
        writes += extraRunFilePaths(accessory.values);
        names(accessory.values);
        for (const TruckDefinition& truck : accessory.trucks) {
            writes.append(definitionFilePath(truck.definition, truck.truck));
            names(truck.definition);
        }
    }
    for (const Accessory& accessory : all) {
        if (inRun(accessory))
            continue;
        names(accessory.values);
        // What it names on a truck of its own, whether or not that truck is in this run.
        for (auto truck = accessory.trucks.values.cbegin(); truck != accessory.trucks.values.cend(); ++truck)
            names(resolve(accessory, truck.key()));
    }
    stale.removeIf([&](const StaleFile& file) { return containsFile(writes, file.path); });
    QStringList candidates;
    for (const StaleFile& file : stale)
        candidates.append(file.path);
    const QStringList unused = unusedFiles(def.rootFolder, candidates, naming);
    for (const StaleFile& file : stale) {
        if (unused.contains(file.path))
            offer.files.append(file);
    }
    return offer;
}

QStringList Session::staleFiles() const
{
    const QStringList list = trucks();
    return staleOffer(planRun(accessories(), list), list).paths();
}

WriterCallbacks Session::recordingCallbacks(RunRecording& recording, const WriterCallbacks& callbacks)
{
    WriterCallbacks recorded = callbacks;
    recorded.fileDone = [&recording, fileDone = callbacks.fileDone](const QString& path, FileAction action) {
        if (action != FileAction::Removed && action != FileAction::WouldRemove)
            recording.reported.append(path);
        // A file left as it was holds what the run makes: as much its own.
        if (action == FileAction::Written || action == FileAction::Unchanged)
            recording.written.append(path);
        notify(fileDone, path, action);
    };
    recorded.beforeFiles = [this, &recording, then = callbacks.beforeFiles](const QList<PlannedAccessory>& writing) {
        if (then && !then(writing))
            return false;
        recording.planned = writing;
        recording.offer = staleOffer(writing, recording.trucks);
        if (recording.offer.files.isEmpty())
            return true;
        recording.choice = callbacks_.askRemoveStale ? callbacks_.askRemoveStale(recording.offer) : StaleChoice::Keep;
        return recording.choice != StaleChoice::Cancel;
    };
    recorded.fileHolds = [&recording, then = callbacks.fileHolds](const QString& path, const QByteArray& bytes) {
        recording.hashes.insert(path, contentHash(bytes));
        notify(then, path, bytes);
    };
    // Said once the removal is done, with what it did.
    recorded.complete = [&recording](const QString& message) { recording.completion = message; };
    return recorded;
}

void Session::endRecording(const RunRecording& recording, RunOutcome outcome, const WriterOptions& options,
                           const WriterCallbacks& callbacks)
{
    QStringList removing;
    if (outcome == RunOutcome::Completed && recording.choice == StaleChoice::Remove) {
        // Looked at again, as the run left the folder: what it wrote, kept
        // or would write is its own, and what now names a file keeps it.
        const QStringList now = staleOffer(recording.planned, recording.trucks).paths();
        for (const QString& path : recording.offer.paths()) {
            if (now.contains(path) && !containsFile(recording.reported, path))
                removing.append(path);
        }
    }
    Removal removal;
    if (options.dryRun) {
        for (const QString& path : removing)
            notify(callbacks.fileDone, path, FileAction::WouldRemove);
    } else {
        removal = removeWrittenFiles(project_.definition.rootFolder, removing);
        for (const QString& path : removal.removed)
            notify(callbacks.fileDone, path, FileAction::Removed);
        keepRecord(recording, removal.removed);
    }
    if (recording.completion) {
        const QString summary = removalSummary(recording.offer, recording.choice, removal.removed.size());
        notify(callbacks.complete,
               summary.isEmpty() ? *recording.completion : *recording.completion + QStringLiteral("\n\n") + summary);
    }
    if (!removal.errors.isEmpty())
        throw TrinketeerError(removal.errors.join(u'\n'));
}

void Session::keepRecord(const RunRecording& recording, const QStringList& removed)
{
    const WrittenRecord before = project_.written;
    recordRuns(project_.written, project_.definition.rootFolder, runsOf(recording.accessories, recording.written),
               removed, recording.hashes);
    if (project_.written != before)
        saveRecord();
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

PackGameRequest Session::packGameRequest() const
{
    PackGameRequest request;
    request.user = userFolders_;
    if (!gameFolder_.isEmpty()) {
        request.folder = gameFolder_;
        return request;
    }
    const TruckSourceSetting setting = truckSourceSetting();
    if (setting.source != TruckSource::Game)
        return request;
    if (const GameTruckSource* source = gameTruckSource(); source && source->isRead())
        request.folder = source->gameFolder;
    else if (!setting.gameFolder.isEmpty())
        request.folder = setting.gameFolder;
    else
        request.lookFor = project_.game;
    return request;
}

PackResult Session::pack(const PackOptions& options, const PackCallbacks& callbacks)
{
    // A lookup given by the caller takes the game's place.
    return pack(options, callbacks, options.inGame ? PackGame() : mountPackGame(packGameRequest()));
}

PackResult Session::pack(const PackOptions& options, const PackCallbacks& callbacks, const PackGame& game)
{
    if (game.cancelled) {
        PackResult cancelled;
        cancelled.outcome = PackOutcome::Cancelled;
        return cancelled;
    }
    PackOptions withRecord = options;
    withRecord.earlierRootFiles = project_.written.packed;
    if (!withRecord.inGame && game.mount) {
        withRecord.inGame = gameFileLookup(*game.mount);
    } else if (!withRecord.inGame && !game.error.isEmpty()) {
        withRecord.moreWarnings.append(
            Finding{QStringLiteral("Game"),
                    QCoreApplication::translate("Session",
                                                "インストールされたゲームを読めないため、定義が名指すファイルがゲームに"
                                                "あるかどうか確かめられません: %1")
                        .arg(game.error)});
    }
    PackCallbacks recording = callbacks;
    recording.rootFilesRecorded = [this, then = callbacks.rootFilesRecorded](const QList<WrittenFile>& files) {
        if (files != project_.written.packed) {
            project_.written.packed = files;
            saveRecord();
        }
        notify(then, files);
    };
    return packMod(projectAccessories(project_), project_.mod, withRecord, recording);
}

QStringList Session::outdatedDefinitions() const
{
    const QString& base = project_.definition.rootFolder;
    if (base.isEmpty() || !QFileInfo(base).isDir())
        return {};
    QList<Accessory> comparing = accessories();
    // One that a run refuses has no files a run would write.
    comparing.removeIf([](const Accessory& accessory) { return !refusalText(accessory.values).isEmpty(); });
    if (comparing.isEmpty())
        return {};
    return ::outdatedDefinitions(comparing, packageContents(QFileInfo(base).absoluteFilePath(), {}));
}
