// SPDX-License-Identifier: GPL-3.0-or-later
// The session's state: the project, its path, the modified flag, the
// settings and the truck lists.
#include "session/Session.h"

#include "base/FileNameCase.h"
#include "base/TrinketeerError.h"
#include "base/TruckListNames.h"
#include "trucks/TruckListFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

// Keeps the project together with the settings and truck sources around it, and works out from
// them which trucks a run covers. An edit compares, stores, sets the modified flag and then calls
// the changed callback. For a run, truckListFiles() picks the files, listedTrucks() reads them and
// runTrucks() puts their trucks behind the game's. A stored game reading is matched against the
// current request at each lookup, so changing the game or its setting needs no reset of it.
Session::Session(QString programFolder)
    : programFolder_(std::move(programFolder))
{
}

void Session::setModDetails(const ModDetails& mod)
{
    if (mod == project_.mod)
        return;
    project_.mod = mod;
    modified_ = true;
    notifyChanged();
}

void Session::setGame(Game game)
{
    if (game == project_.game)
        return;
    project_.game = game;
    modified_ = true;
    notifyChanged();
}

void Session::readSettings()
{
    settings_ = ::readSettings(programFolder_);
    path_ = settings_.lastProject;
    // The told values start out equal to the settings just read, so tellRememberedProjects() stays
    // silent until one of them really differs.
    toldLastProject_ = settings_.lastProject;
    toldRecentProjects_ = settings_.recentProjects;
    notifyChanged();
}

void Session::writeSettings() const
{
    // Works on a copy: settings_ keeps the last project as it was read, and only the written file
    // gets the one in use.
    Settings settings = settings_;
    settings.lastProject = lastProjectToKeep();
    ::writeSettings(programFolder_, settings);
}

void Session::tellRememberedProjects()
{
    if (lastProjectToKeep() == toldLastProject_ && settings_.recentProjects == toldRecentProjects_)
        return;
    // Noted before the callback runs, so a call that comes back here from inside it finds nothing
    // new and returns.
    toldLastProject_ = lastProjectToKeep();
    toldRecentProjects_ = settings_.recentProjects;
    if (callbacks_.rememberedProjectsChanged)
        callbacks_.rememberedProjectsChanged();
}

void Session::replace(const Project& project, const QString& path, bool modified)
{
    project_ = project;
    // The old index could lie past the end of the new project's accessories; 0 fits every project,
    // as each holds at least one.
    selected_ = 0;
    path_ = path;
    modified_ = modified;
    // Forgotten here, so that lastProjectToKeep() no longer falls back to it when path is empty.
    missingLastProject_.clear();
    notifyChanged();
}

void Session::remember(const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    QStringList& recent = settings_.recentProjects;
    // Both sides are cleaned before comparing, so "a/../b" and "b" count as one project, which
    // moves to the front instead of appearing twice.
    recent.removeIf([&](const QString& known) { return QDir::cleanPath(known).compare(clean, FileNameCase) == 0; });
    recent.prepend(clean);
    while (recent.size() > MaxRecentProjects)
        recent.removeLast();
}

void Session::notifyChanged() const
{
    if (callbacks_.changed)
        callbacks_.changed();
}

void Session::setTruckListFiles(const QStringList& files, MissingList missing)
{
    truckListFiles_ = files;
    missingLists_ = missing;
    // A flag of its own, so that an empty list of files stays a choice and does not bring the
    // default lists back.
    listsGiven_ = true;
}

QStringList Session::truckListFiles() const
{
    if (listsGiven_)
        return truckListFiles_;
    const QDir folder(programFolder_);
    const TruckListNames names = truckListNames(project_.game);
    if (readsTheGame())
        return {folder.filePath(names.userList)};
    return {folder.filePath(names.list), folder.filePath(names.userList)};
}

GameTruckRequest Session::gameTruckRequest(std::optional<Language> namesIn) const
{
    return {project_.game, truckSourceSetting(), userFolders_, namesIn};
}

void Session::setGameTruckSource(GameTruckSource source)
{
    // Stored unchecked: a reading that arrives after the setting changed is simply not handed out
    // by gameTruckSource().
    gameTruckSource_ = std::move(source);
}

const GameTruckSource* Session::gameTruckSource() const
{
    if (!gameTruckSource_ || !readsTheGame())
        return nullptr;
    // The names' language does not change which trucks there are.
    GameTruckRequest answered = gameTruckSource_->request;
    // The request on the other side is built without a language too, so a reading made with names
    // still answers it.
    answered.namesIn = std::nullopt;
    return answered == gameTruckRequest() ? &*gameTruckSource_ : nullptr;
}

void Session::readGameTrucks(std::optional<Language> namesIn, const Cancellation* cancellation)
{
    setGameTruckSource(readGameTruckSource(gameTruckRequest(namesIn), cancellation));
}

QList<RunTruck> Session::runTrucks() const
{
    QList<RunTruck> trucks;
    QSet<QString> gameIds;
    const GameTruckSource* game = nullptr;
    if (readsTheGame()) {
        game = gameTruckSource();
        if (!game)
            throw TrinketeerError(gameTrucksNotReadText());
        // A failed or cancelled reading also matches its request, so a non-null pointer alone does
        // not mean that there are trucks.
        if (!game->error.isEmpty())
            throw TrinketeerError(game->error);
        if (game->cancelled)
            throw TrinketeerError(gameTrucksNotReadText());
        for (const GameTruck& truck : game->trucks) {
            trucks.append(RunTruck{truck.id, truck, QString(), 0});
            gameIds.insert(truck.id);
        }
    }
    // The list's own repeats stay, for the checks to name.
    for (const RunTruck& listed : listedTrucks()) {
        // gameIds is not extended here: with A and B from the game and B, C, C listed, the run is
        // A, B, C, C. With the lists as the source the set is empty and every listed truck passes.
        if (!gameIds.contains(listed.id))
            trucks.append(listed);
    }
    return trucks;
}

QList<RunTruck> Session::listedTrucks() const
{
    QList<RunTruck> trucks;
    const QStringList files = truckListFiles();
    for (const QString& file : files) {
        const QFileInfo info(file);
        QStringList listed;
        // Refuse goes to the reading even when the file is missing, so that it fails there. With
        // ReadAsEmpty a missing file passes both branches and listed stays empty.
        if (missingLists_ == MissingList::Refuse || info.isFile())
            listed = readTruckList(file); // names the file that cannot be read
        else if (missingLists_ == MissingList::Create)
            loadTruckList(info.absolutePath(), info.fileName(), listed);
        // The name says which list, unless another list has it too.
        const bool nameShared
            = std::count_if(files.cbegin(), files.cend(),
                            [&](const QString& other) {
                                // The file counts itself as well, hence more than 1 means that
                                // another entry has the same name.
                                return QFileInfo(other).fileName().compare(info.fileName(), FileNameCase) == 0;
                            })
            > 1;
        const QString shown = nameShared ? QDir::toNativeSeparators(info.absoluteFilePath()) : info.fileName();
        for (qsizetype i = 0; i < listed.size(); ++i)
            trucks.append(RunTruck{listed[i], std::nullopt, shown, i + 1});
    }
    return trucks;
}

QList<TruckLine> truckLines(const QList<RunTruck>& trucks)
{
    QList<TruckLine> lines;
    lines.reserve(trucks.size());
    for (const RunTruck& truck : trucks)
        lines.append(TruckLine{truck.listFile, truck.line});
    return lines;
}

QStringList Session::trucks() const
{
    return truckIds(runTrucks());
}

QStringList truckIds(const QList<RunTruck>& trucks)
{
    QStringList ids;
    ids.reserve(trucks.size());
    for (const RunTruck& truck : trucks)
        ids.append(truck.id);
    return ids;
}

GameAccessoryTypes Session::gameTypes() const
{
    GameAccessoryTypes types;
    // Without a reading that answers the request the result is empty, where runTrucks() would
    // throw.
    if (const GameTruckSource* game = gameTruckSource()) {
        for (const GameTruck& truck : game->trucks)
            types.insert(truck.id, truck.accessoryTypes);
    }
    return types;
}

QString Session::noTrucksMessage() const
{
    QStringList files;
    // Asks for the files in use now, so with the game as the source and no lists set, only the
    // user's own list is named.
    for (const QString& file : truckListFiles())
        files.append(QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()));
    return QCoreApplication::translate("Session",
                                       "トラック一覧にトラックが1台もないため、何も書き出しませんでした。\n"
                                       "トラックIDを1行に1つずつ、次のファイルに書いてください:\n%1")
        .arg(files.join(u'\n'));
}

QString missingLastProjectText(const QString& path)
{
    return QCoreApplication::translate("Session",
                                       "前回のプロジェクト「%1」が見つかりません。\n"
                                       "新しいプロジェクトで始めます。元のファイルはそのまま残ります。")
        .arg(QDir::toNativeSeparators(path));
}

QString gameTrucksNotReadText()
{
    return QCoreApplication::translate("Session", "ゲームのトラックをまだ読み込んでいません。");
}
