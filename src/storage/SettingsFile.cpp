// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/SettingsFile.h"

#include "storage/KeyValueFile.h"

#include <QDir>

namespace {

const QString Window = QStringLiteral("Window");
const QString Data = QStringLiteral("Data");
const QString Option = QStringLiteral("Option");

} // namespace

QString settingsFilePath(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("Trinketeer.ini"));
}

Settings readSettings(const QString& programFolder)
{
    const KeyValueFile store(settingsFilePath(programFolder));
    Settings settings;
    settings.left = store.ReadNumber(Window, QStringLiteral("Left"), 0);
    settings.top = store.ReadNumber(Window, QStringLiteral("Top"), 0);
    settings.truckDate = store.ReadText(Data, QStringLiteral("TruckDate"), QString());
    settings.overWrite = store.ReadFlag(Option, QStringLiteral("OverWrite"), false);
    settings.lastProject = store.ReadText(Option, QStringLiteral("LastProject"), QString());
    settings.language = languageFromCode(store.ReadText(Option, QStringLiteral("Language"), QString()));
    return settings;
}

void writeSettings(const QString& programFolder, const Settings& settings)
{
    KeyValueFile store(settingsFilePath(programFolder));
    store.WriteNumber(Window, QStringLiteral("Left"), settings.left);
    store.WriteNumber(Window, QStringLiteral("Top"), settings.top);
    store.WriteText(Data, QStringLiteral("TruckDate"), settings.truckDate);
    store.WriteFlag(Option, QStringLiteral("OverWrite"), settings.overWrite);
    store.WriteText(Option, QStringLiteral("LastProject"), settings.lastProject);
    if (settings.language)
        store.WriteText(Option, QStringLiteral("Language"), languageCode(*settings.language));
    store.WriteBack();
}
