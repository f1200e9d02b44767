// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the game reader's tests put into the archives they write (with
// support/TestArchives): a truck's data.sii and a locale file; the stand-in
// game folders are in support/SharedGameData.

#include <QByteArray>
#include <QMap>
#include <QString>

#include "support/SharedGameData.h"

// The bytes of a truck's data.sii naming brand and series in info[].
QByteArray truckData(const QString& id, const QString& brand, const QString& series);
// The bytes of a locale file with these keys and values.
QByteArray localeFile(const QMap<QString, QString>& values);
