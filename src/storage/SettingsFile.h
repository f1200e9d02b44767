#pragma once
// The settings file Trinketeer.ini in the program's folder: the five values
// that carry over from one run to the next.

#include <QString>

struct Settings {
    qint32 left = 0;        // Window/Left: the main window's left edge
    qint32 top = 0;         // Window/Top
    QString truckDate;      // Data/TruckDate: the last Last-Modified seen
    bool overWrite = false; // Option/OverWrite
    QString lastProject;    // Option/LastProject: CurrentProjectPath

    bool operator==(const Settings&) const = default;
};

// The full path of Trinketeer.ini in programFolder (with or without a trailing separator).
QString settingsFilePath(const QString& programFolder);

// Reads the settings; a missing file or key gives the default and nothing is
// created. Throws TrinketeerError when the file exists but cannot be read or
// is not valid UTF-8.
Settings readSettings(const QString& programFolder);

// Re-reads the file from disk, sets the five keys and writes it back, so
// everything else in it survives; a new file gets the sections Window, Data,
// Option in that order. Throws TrinketeerError (the file then stays as it was).
void writeSettings(const QString& programFolder, const Settings& settings);
