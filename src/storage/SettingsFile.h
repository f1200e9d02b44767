// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings file Trinketeer.ini in the program's folder: the values that
// carry over from one run to the next.

#include "base/Game.h"
#include "base/Language.h"

#include <QString>
#include <QStringList>

#include <optional>

// Where one game's trucks come from on this machine.
enum class TruckSource { Lists, Game };

struct TruckSourceSetting {
    TruckSource source = TruckSource::Lists;
    QString gameFolder; // empty: found through Steam
    bool withMods = false;
    // The game's mod folder on this machine, the one folder that both the
    // reading with mods and Pack and install use (Settings::modFolder);
    // empty: the game's own mod folder, found.
    QString modFolder;

    bool operator==(const TruckSourceSetting&) const = default;
};

struct Settings {
    qint32 left = 0;        // Window/Left: the main window's left edge
    qint32 top = 0;         // Window/Top
    QString truckDate;      // Data/TruckDate: the last Last-Modified seen
    bool overWrite = false; // Option/OverWrite
    QString lastProject;    // Option/LastProject: CurrentProjectPath
    // Option/Language, "ja" or "en": the language the user chose in the menu.
    // None (key missing or another value): the system's language decides, and
    // the key is not written, so a file stays as it was until a choice is made.
    std::optional<Language> language;
    // Trucks/ETS2Source, ETS2GameFolder, ETS2Mods, ETS2ModFolder and the same
    // with ATS: none until the user sets them (the lists), and then written.
    // ETS2ModFolder is the game's one mod folder: a file of an earlier
    // version may also hold Install/ETS2ModFolder (where packages were
    // installed), which is read (it wins when both are set, being where the
    // mods went) and then no longer written.
    std::optional<TruckSourceSetting> ets2Trucks;
    std::optional<TruckSourceSetting> atsTrucks;
    // RecentProjects/Project1 … Project5: the projects last opened or saved,
    // the latest first; the section is written once it has one.
    QStringList recentProjects;
    std::optional<TruckSourceSetting>& trucks(Game game) { return game == Game::Ats ? atsTrucks : ets2Trucks; }
    const std::optional<TruckSourceSetting>& trucks(Game game) const
    {
        return game == Game::Ats ? atsTrucks : ets2Trucks;
    }
    TruckSourceSetting trucksOf(Game game) const
    {
        return (game == Game::Ats ? atsTrucks : ets2Trucks).value_or(TruckSourceSetting());
    }
    // The game's mod folder: the trucks dialog's and Pack and install's alike.
    QString modFolder(Game game) const { return trucksOf(game).modFolder; }
    void setModFolder(Game game, const QString& folder)
    {
        if (folder == modFolder(game))
            return; // an untouched setting stays unwritten
        std::optional<TruckSourceSetting>& kept = trucks(game);
        if (!kept)
            kept = TruckSourceSetting();
        kept->modFolder = folder;
    }

    bool operator==(const Settings&) const = default;
};

// How many projects the File menu offers again.
inline constexpr int MaxRecentProjects = 5;

// The full path of Trinketeer.ini in programFolder (with or without a trailing separator).
QString settingsFilePath(const QString& programFolder);

// Reads the settings; a missing file or key gives the default and nothing is
// created. Throws TrinketeerError when the file exists but cannot be read, or
// is not valid UTF-8 (settingsNotUtf8Text()).
Settings readSettings(const QString& programFolder);

// Re-reads the file from disk, sets the keys and writes it back, so
// everything else in it survives; a new file gets the sections Window, Data,
// Option in that order. Throws TrinketeerError (the file then stays as it was).
void writeSettings(const QString& programFolder, const Settings& settings);

// The settings file is not UTF-8: names it and the two ways out.
QString settingsNotUtf8Text(const QString& path);
