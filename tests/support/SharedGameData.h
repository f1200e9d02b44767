// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The stand-in games in ../shared/gamedata: for each game a game folder, a
// mod folder and expected.json, which says what a correct reader finds.

#include <QJsonObject>
#include <QString>

// ../shared/gamedata, and whether it is there.
QString sharedGameData();
bool haveSharedGameData();

// expected.json of one game ("ets2", "ats"); empty when it cannot be read.
QJsonObject standInExpected(const QString& game);
// The game folder of one game, as expected.json names it.
QString standInGameFolder(const QString& game);
