// SPDX-License-Identifier: GPL-3.0-or-later
// The session's state: the project, its path, the modified flag, the
// settings and the truck lists.
#include "session/Session.h"

#include "base/TrinketeerError.h"
#include "base/TruckListNames.h"
#include "trucks/TruckListFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

Session::Session(QString programFolder)
    : programFolder_(std::move(programFolder))
{
}

void Session::setDefinition(const AccessoryDefinition& definition)
{
    if (definition == project_.definition)
        return;
    project_.definition = definition;
    modified_ = true;
    notifyChanged();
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
    notifyChanged();
}

void Session::writeSettings() const
{
    Settings settings = settings_;
    settings.lastProject = path_.isEmpty() ? missingLastProject_ : path_;
    ::writeSettings(programFolder_, settings);
}

void Session::replace(const Project& project, const QString& path, bool modified)
{
    project_ = project;
    path_ = path;
    modified_ = modified;
    missingLastProject_.clear();
    notifyChanged();
}

void Session::remember(const QString& path)
{
#ifdef Q_OS_WIN
    const Qt::CaseSensitivity fileNameCase = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity fileNameCase = Qt::CaseSensitive;
#endif
    const QString clean = QDir::cleanPath(path);
    QStringList& recent = settings_.recentProjects;
    recent.removeIf([&](const QString& known) { return QDir::cleanPath(known).compare(clean, fileNameCase) == 0; });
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
    listsGiven_ = true;
}

QStringList Session::truckListFiles() const
{
    if (listsGiven_)
        return truckListFiles_;
    const QDir folder(programFolder_);
    const TruckListNames names = truckListNames(project_.game);
    if (gameTrucks_)
        return {folder.filePath(names.userList)};
    return {folder.filePath(names.list), folder.filePath(names.userList)};
}

void Session::setGameTrucks(std::optional<GameTruckSet> gameTrucks)
{
    gameTrucks_ = std::move(gameTrucks);
}

QStringList Session::trucks() const
{
    QStringList listed;
    for (const QString& file : truckListFiles()) {
        const QFileInfo info(file);
        if (missingLists_ == MissingList::Refuse || info.isFile())
            listed.append(readTruckList(file)); // names the file that cannot be read
        else if (missingLists_ == MissingList::Create)
            loadTruckList(info.absolutePath(), info.fileName(), listed);
    }
    if (!gameTrucks_)
        return listed;
    QStringList trucks = gameTrucks_->ids;
    // The list's own repeats stay, for the checks to name.
    for (const QString& truck : listed) {
        if (!gameTrucks_->types.contains(truck))
            trucks.append(truck);
    }
    return trucks;
}

QString Session::noTrucksMessage() const
{
    QStringList files;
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
