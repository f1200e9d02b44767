#pragma once
// What the game reader's tests put into the archives they write (with
// support/TestArchives): a truck's data.sii and a locale file; and where the
// stand-in game folders are.

#include <QByteArray>
#include <QMap>
#include <QString>

// The bytes of a truck's data.sii naming brand and series in info[].
QByteArray truckData(const QString& id, const QString& brand, const QString& series);
// The bytes of a locale file with these keys and values.
QByteArray localeFile(const QMap<QString, QString>& values);

// ../shared/gamedata, and whether it is there.
QString sharedGameData();
bool haveSharedGameData();
