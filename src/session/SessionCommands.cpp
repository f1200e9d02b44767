// SPDX-License-Identifier: GPL-3.0-or-later
// The session's commands: the File menu, the run, the checks and packing.
#include "session/Session.h"

#include "base/FileNameCase.h"
#include "base/Notify.h"
#include "base/SafeFile.h"
#include "base/TrinketeerError.h"
#include "base/TruckListNames.h"
#include "definition/AccessoryChecks.h"
#include "definition/OtherGameCheck.h"
#include "mod/ModInstall.h"
#include "mod/UnitNamesInBase.h"
#include "trucks/TruckListFile.h"

#include <QCoreApplication>

#include <QDir>
#include <QFileInfo>

namespace {

bool hasAnyTruck(const QStringList& trucks)
{
    return std::any_of(trucks.cbegin(), trucks.cend(), [](const QString& truck) { return !truck.trimmed().isEmpty(); });
}

} // namespace

bool Session::maySetAside()
{
    if (!modified_)
        return true;
    const SaveChoice choice = callbacks_.askSaveChanges ? callbacks_.askSaveChanges() : SaveChoice::Cancel;
    switch (choice) {
    case SaveChoice::Save:
        return save();
    case SaveChoice::Discard:
        return true;
    case SaveChoice::Cancel:
        break;
    }
    return false;
}

bool Session::newProject()
{
    if (!maySetAside())
        return false;
    replace(Project{}, QString(), false);
    tellRememberedProjects();
    return true;
}

void Session::open(const QString& path)
{
    const QString full = QFileInfo(path).absoluteFilePath();
    Project loaded = project_;
    bool readingBegan = false;
    auto warning = [&] {
        readingBegan = true; // an old project's lines are read one by one from here on
        notify(callbacks_.oldProjectWarning);
    };
    QStringList notices;
    const auto tellNotices = [&] {
        if (!notices.isEmpty())
            notify(callbacks_.loadNotices, notices);
    };
    try {
        loadProject(full, loaded, warning, [&](const QString& text) { notices.append(text); });
    } catch (...) {
        if (readingBegan || loaded != project_) {
            replace(loaded, QString(), true);
            tellNotices(); // the values it speaks of were taken
        }
        throw;
    }
    // A name typed for a project yet to be saved is no recent project.
    if (QFileInfo::exists(full))
        remember(full);
    replace(loaded, full, false);
    tellRememberedProjects();
    tellNotices();
}

void Session::openExisting(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        readWholeFile(path); // throws the open error with the path and the reason
    try {
        open(path);
    } catch (const TrinketeerError& error) {
        // The text for a bad number does not say which file; a script may go
        // through many projects. The others name it the system's way.
        const QString full = info.absoluteFilePath();
        if (error.message().contains(QDir::toNativeSeparators(full)))
            throw;
        throw TrinketeerError(full + QStringLiteral(": ") + error.message());
    }
}

void Session::openInsteadOfLast(const QString& path)
{
    const QString last = path_;
    // As for the last project: a load that fails leaves no path for a Save
    // to write over.
    path_.clear();
    notifyChanged();
    try {
        openExisting(path);
    } catch (...) {
        missingLastProject_ = last; // still the one to open at the next start
        throw;
    }
}

void Session::openLastProject()
{
    const QString last = path_;
    if (last.isEmpty())
        return;
    if (!QFileInfo::exists(last)) {
        // An unplugged drive: start afresh, but never with a path that a
        // later Save would write the defaults over.
        replace(Project{}, QString(), false);
        missingLastProject_ = last;
        throw TrinketeerError(missingLastProjectText(last));
    }
    // The project starts out clean, so a load that fails entirely leaves a
    // clean new project without a path rather than the settings' path.
    path_.clear();
    notifyChanged();
    try {
        open(last);
    } catch (...) {
        missingLastProject_ = last; // tried again at the next start
        throw;
    }
    // Opening at start is no choice of the user's: the file is not written
    // for it (the recent projects it put first are kept at close).
    toldLastProject_ = lastProjectToKeep();
    toldRecentProjects_ = settings_.recentProjects;
}

bool Session::save()
{
    if (path_.isEmpty())
        return saveAs();
    saveTo(path_);
    return true;
}

bool Session::saveAs()
{
    const QString chosen = callbacks_.chooseSavePath ? callbacks_.chooseSavePath() : QString();
    if (chosen.isEmpty())
        return false;
    saveTo(chosen);
    return true;
}

void Session::saveTo(const QString& path)
{
    const QString full = QFileInfo(path).absoluteFilePath();
    Project saved = project_;
    // Saved as another file, it is another project, which has written
    // nothing yet: the files the record names stay the first one's.
    if (!path_.isEmpty() && QDir::cleanPath(path_).compare(QDir::cleanPath(full), FileNameCase) != 0)
        saved.written = {};
    saveProject(full, saved);
    project_ = saved;
    path_ = full;
    modified_ = false;
    missingLastProject_.clear();
    remember(full);
    notifyChanged();
    tellRememberedProjects();
}

QList<Accessory> Session::accessories() const
{
    const QList<Accessory> all = projectAccessories(project_);
    if (accessoryNames_.isEmpty())
        return all;
    QList<Accessory> named;
    for (const QString& name : accessoryNames_) {
        const bool found = std::any_of(all.cbegin(), all.cend(), [&](const Accessory& accessory) {
            return accessory.values.accName == name || accessoryLabel(accessory.values) == name;
        });
        if (!found) {
            QStringList labels;
            for (const Accessory& accessory : all)
                labels.append(accessoryLabel(accessory.values));
            throw TrinketeerError(QCoreApplication::translate("Session",
                                                              "アクセサリ「%1」はプロジェクトにありません。"
                                                              "プロジェクトのアクセサリ: %2")
                                      .arg(name, labels.join(QStringLiteral(", "))));
        }
    }
    for (const Accessory& accessory : all) {
        if (accessoryNames_.contains(accessory.values.accName)
            || accessoryNames_.contains(accessoryLabel(accessory.values)))
            named.append(accessory);
    }
    return named;
}

RunOutcome Session::run(const WriterOptions& options, const WriterCallbacks& callbacks)
{
    const QList<RunTruck> runList = runTrucks();
    const QStringList list = truckIds(runList);
    const QList<Accessory> chosen = accessories();
    if (!hasAnyTruck(list) && refusalText(project_.definition).isEmpty()) {
        if (callbacks.refuse)
            callbacks.refuse(noTrucksMessage());
        return RunOutcome::Refused;
    }
    WriterOptions withGame = options;
    const GameAccessoryTypes types = gameTypes();
    const QList<PlannedAccessory> plan = planRun(chosen, list);
    withGame.moreFindings += gameFindings(chosen, plan, list);
    for (const Accessory& accessory : chosen) {
        const QStringList without = trucksWithoutType(accessory.values, accessoryTrucks(accessory, list), types);
        QStringList& slot = withGame.withoutTypeBySlot[accessory.values.accType];
        for (const QString& truck : without) {
            if (!slot.contains(truck))
                slot.append(truck);
            if (!withGame.withoutType.contains(truck))
                withGame.withoutType.append(truck);
        }
    }
    withGame.truckLines = truckLines(runList);
    RunRecording recording;
    recording.trucks = list;
    recording.accessories = chosen;
    RunOutcome outcome = RunOutcome::Cancelled;
    try {
        outcome = writeAccessories(plan, list, withGame, recordingCallbacks(recording, callbacks));
    } catch (...) {
        // What it wrote before the error is the project's all the same.
        if (!options.dryRun)
            keepRecord(recording, {});
        throw;
    }
    endRecording(recording, outcome, options, callbacks);
    return outcome;
}

QList<Finding> Session::check() const
{
    return check(runTrucks());
}

QList<Finding> Session::check(const QList<RunTruck>& trucks) const
{
    const QStringList ids = truckIds(trucks);
    const QList<Accessory> chosen = accessories();
    const QList<PlannedAccessory> plan = planRun(chosen, ids);
    return checkRun(plan, ids, truckLines(trucks)) + gameFindings(chosen, plan, ids);
}

QList<Finding> Session::gameFindings(const QList<Accessory>& chosen, const QList<PlannedAccessory>& plan,
                                     const QStringList& trucks) const
{
    QList<Finding> findings;
    const GameAccessoryTypes types = gameTypes();
    for (const Accessory& accessory : chosen) {
        const std::optional<Finding> finding
            = checkTypeInGame(accessory.values, accessoryTrucks(accessory, trucks), types);
        if (finding && !findings.contains(*finding))
            findings.append(*finding);
    }
    if (const std::optional<Finding> finding
        = checkOtherGameInBase(project_.definition.rootFolder, project_.game, trucks, otherGameListedTrucks()))
        findings.append(*finding);
    findings += checkUnitNamesInBase(project_.definition.rootFolder, plan);
    for (const Finding& finding : cabinFindings(chosen, trucks)) {
        if (!findings.contains(finding))
            findings.append(finding);
    }
    return findings;
}

QStringList Session::otherGameListedTrucks() const
{
    const TruckListNames names = truckListNames(project_.game == Game::Ets2 ? Game::Ats : Game::Ets2);
    QStringList trucks;
    for (const QString& name : {names.list, names.userList}) {
        const QString file = QDir(programFolder_).filePath(name);
        // Only a hint: a list that is missing or cannot be read hints at nothing.
        try {
            if (QFileInfo(file).isFile())
                trucks += readTruckList(file);
        } catch (const TrinketeerError&) {
        }
    }
    return trucks;
}

QString Session::install(const QString& package, const QString& modFolder,
                         const std::function<bool(const QString& path)>& replaceExisting) const
{
    return installPackage(package, modFolder, replaceExisting);
}
