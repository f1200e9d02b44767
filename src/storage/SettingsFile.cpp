// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/SettingsFile.h"

#include "base/SafeFile.h"
#include "base/TrinketeerError.h"
#include "storage/KeyValueFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString Window = QStringLiteral("Window");
const QString Data = QStringLiteral("Data");
const QString Option = QStringLiteral("Option");
const QString Trucks = QStringLiteral("Trucks");
const QString Install = QStringLiteral("Install");

// The same key name is used in the Trucks and Install sections, so the section alone tells the two
// values apart.
QString modFolderKey(Game game)
{
    return gameShortName(game) + QStringLiteral("ModFolder");
}

std::optional<TruckSourceSetting> readTruckSource(const KeyValueFile& store, Game game)
{
    const QString prefix = gameShortName(game);
    const QString source = store.readText(Trucks, prefix + QStringLiteral("Source"), QString());
    // The install folder of an earlier version is where the user's packages
    // went, so it wins over a reading's folder that disagrees.
    QString modFolder = store.readText(Install, modFolderKey(game), QString());
    if (modFolder.isEmpty())
        modFolder = store.readText(Trucks, modFolderKey(game), QString());
    // Either value is enough to count as a setting. With a mod folder alone the source falls to
    // Lists; a game folder or mods flag alone is ignored and gives nullopt.
    if (source.isEmpty() && modFolder.isEmpty())
        return std::nullopt;
    TruckSourceSetting setting;
    // Case and surrounding spaces are ignored, so " Game " means Game. Any other text, a
    // misspelling or an empty value included, means Lists and is not an error.
    setting.source = source.trimmed().compare(QStringLiteral("game"), Qt::CaseInsensitive) == 0 ? TruckSource::Game
                                                                                                : TruckSource::Lists;
    setting.gameFolder = store.readText(Trucks, prefix + QStringLiteral("GameFolder"), QString());
    setting.withMods = store.readFlag(Trucks, prefix + QStringLiteral("Mods"), false);
    setting.modFolder = modFolder;
    return setting;
}

void writeTruckSource(KeyValueFile& store, Game game, const std::optional<TruckSourceSetting>& setting)
{
    // No setting means "leave the file alone", not "erase": keys already there stay, the earlier
    // install key included.
    if (!setting)
        return;
    const QString prefix = gameShortName(game);
    // Source is written for Lists too. As it is then not empty, a setting whose folders are both
    // empty is still read back as set and does not turn into nullopt.
    store.writeText(Trucks, prefix + QStringLiteral("Source"),
                    setting->source == TruckSource::Game ? QStringLiteral("game") : QStringLiteral("lists"));
    store.writeText(Trucks, prefix + QStringLiteral("GameFolder"), setting->gameFolder);
    store.writeFlag(Trucks, prefix + QStringLiteral("Mods"), setting->withMods);
    store.writeText(Trucks, modFolderKey(game), setting->modFolder);
    // One mod folder per game: the earlier install key would disagree with
    // it at the next change.
    store.removeKey(Install, modFolderKey(game));
}

const QString RecentProjects = QStringLiteral("RecentProjects");

// The list counts from 0 and the keys from 1, so index 0 is "Project1".
QString recentProjectKey(int index)
{
    return QStringLiteral("Project%1").arg(index + 1);
}

// Gaps and repeats are skipped and the order is kept. Project1 = a, Project2 empty, Project3 = a
// and Project4 = b give a, b. The first of two equal paths stays, which keeps the latest use in
// front. Paths are compared exactly, case included.
QStringList readRecentProjects(const KeyValueFile& store)
{
    QStringList projects;
    for (int i = 0; i < MaxRecentProjects; ++i) {
        const QString path = store.readText(RecentProjects, recentProjectKey(i), QString());
        if (!path.isEmpty() && !projects.contains(path))
            projects.append(path);
    }
    return projects;
}

// Nothing until there is a project to name, so a file stays as it was; keys
// beyond the list go, so that no stale entry comes back.
void writeRecentProjects(KeyValueFile& store, const QStringList& projects)
{
    // Projects past the limit are not written; as the latest come first, the oldest are the ones
    // dropped.
    const auto count = static_cast<int>(std::min<qsizetype>(projects.size(), MaxRecentProjects));
    for (int i = 0; i < count; ++i)
        store.writeText(RecentProjects, recentProjectKey(i), projects[i]);
    // With two projects this removes Project3 to Project5; with none it removes all five.
    for (int i = count; i < MaxRecentProjects; ++i)
        store.removeKey(RecentProjects, recentProjectKey(i));
}

// A file that is not UTF-8 (saved by an editor in the system's code page)
// is named with the way out, rather than with the decoder's sentence.
KeyValueFile openSettings(const QString& path)
{
    const QFileInfo info(path);
    // A missing file is no error: the store is still bound to the path, so writeSettings can fill
    // it and create the file.
    if (!info.exists() || info.isDir())
        return KeyValueFile(path);
    // Reading stays outside the try, so a file that cannot be opened keeps its own message.
    // Inside, a TrinketeerError from the decoding would be reported as a UTF-8 problem.
    const QByteArray bytes = readWholeFile(path);
    try {
        return KeyValueFile::fromBytes(path, bytes);
    } catch (const TrinketeerError&) {
        throw TrinketeerError(settingsNotUtf8Text(path));
    }
}

} // namespace

QString settingsNotUtf8Text(const QString& path)
{
    // The path is put in after translate(), because the translation is looked up by the source
    // text with its "%1" still in place.
    return QCoreApplication::translate("SettingsFile",
                                       "設定ファイル \"%1\" は UTF-8 ではないため読み込めません。\n"
                                       "UTF-8 で保存し直すか、このファイルを削除して初期設定で始めてください。")
        .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

QString settingsFilePath(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("Trinketeer.ini"));
}

// Each fallback here matches the default in Settings, so an absent file and an empty one give the
// same result. A key added here needs its counterpart in writeSettings, or its value is lost at
// the next start.
Settings readSettings(const QString& programFolder)
{
    const KeyValueFile store = openSettings(settingsFilePath(programFolder));
    Settings settings;
    settings.left = store.readNumber(Window, QStringLiteral("Left"), 0);
    settings.top = store.readNumber(Window, QStringLiteral("Top"), 0);
    settings.truckDate = store.readText(Data, QStringLiteral("TruckDate"), QString());
    settings.overWrite = store.readFlag(Option, QStringLiteral("OverWrite"), false);
    settings.lastProject = store.readText(Option, QStringLiteral("LastProject"), QString());
    // A missing key is passed on as an empty code, which must give no language, so that the
    // system's choice stays in force.
    settings.language = languageFromCode(store.readText(Option, QStringLiteral("Language"), QString()));
    settings.ets2Trucks = readTruckSource(store, Game::Ets2);
    settings.atsTrucks = readTruckSource(store, Game::Ats);
    settings.recentProjects = readRecentProjects(store);
    return settings;
}

void writeSettings(const QString& programFolder, const Settings& settings)
{
    // Opening the current file first means that one which cannot be read or decoded throws here,
    // before anything is changed. Starting from an empty store instead would drop keys this
    // program does not know.
    KeyValueFile store = openSettings(settingsFilePath(programFolder));
    store.writeNumber(Window, QStringLiteral("Left"), settings.left);
    store.writeNumber(Window, QStringLiteral("Top"), settings.top);
    store.writeText(Data, QStringLiteral("TruckDate"), settings.truckDate);
    store.writeFlag(Option, QStringLiteral("OverWrite"), settings.overWrite);
    store.writeText(Option, QStringLiteral("LastProject"), settings.lastProject);
    // Without a choice the key is skipped, not emptied, so a value already in the file stays.
    if (settings.language)
        store.writeText(Option, QStringLiteral("Language"), languageCode(*settings.language));
    writeTruckSource(store, Game::Ets2, settings.ets2Trucks);
    writeTruckSource(store, Game::Ats, settings.atsTrucks);
    writeRecentProjects(store, settings.recentProjects);
    // The calls above fill the store, and this one puts it on disk, so it has to come last.
    store.writeBack();
}
