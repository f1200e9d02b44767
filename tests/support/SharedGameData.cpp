// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/SharedGameData.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

// Locates the game data through a path fixed at compile time and reads expected.json anew at each
// call. If that file cannot be opened, standInGameFolder() gets an empty name and returns the
// game's own folder with a slash.
QString sharedGameData()
{
    return QStringLiteral(TRINKETEER_SHARED_GAMEDATA);
}

bool haveSharedGameData()
{
    return QDir(sharedGameData()).exists(QStringLiteral("ets2/expected.json"));
}

QJsonObject standInExpected(const QString& game)
{
    QFile file(sharedGameData() + u'/' + game + QStringLiteral("/expected.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

QString standInGameFolder(const QString& game)
{
    return sharedGameData() + u'/' + game + u'/' + standInExpected(game).value(u"game_dir").toString();
}
