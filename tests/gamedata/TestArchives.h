#pragma once
// Small game folders for the mount and truck tests: zip archives (which the
// game reads as .scs) written with libzip, and the text of the SII files a
// truck needs.

#include <QByteArray>
#include <QMap>
#include <QString>

// Game path -> bytes.
using ArchiveFiles = QMap<QString, QByteArray>;

// A zip archive at path with these files, each stored uncompressed so that a
// test can find a file's bytes in the archive and damage them.
void writeZip(const QString& path, const ArchiveFiles& files);

// The bytes of a truck's data.sii naming brand and series in info[].
QByteArray truckData(const QString& id, const QString& brand, const QString& series);
// The bytes of a locale file with these keys and values.
QByteArray localeFile(const QMap<QString, QString>& values);

// Where the stand-in game folders are (../shared/gamedata), and whether they are there.
QString sharedGameData();
bool haveSharedGameData();
