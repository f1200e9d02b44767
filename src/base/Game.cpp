// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/Game.h"

// Converts between the game enum and its texts; what gameCode returns, gameFromCode reads back as
// the same game.
std::optional<Game> gameFromCode(const QString& code)
{
    const QString trimmed = code.trimmed();
    if (trimmed.compare(QLatin1String("ets2"), Qt::CaseInsensitive) == 0)
        return Game::Ets2;
    if (trimmed.compare(QLatin1String("ats"), Qt::CaseInsensitive) == 0)
        return Game::Ats;
    // No default is picked: an empty or blank code ends here too.
    return std::nullopt;
}

QString gameCode(Game game)
{
    return game == Game::Ats ? QStringLiteral("ats") : QStringLiteral("ets2");
}

QString gameShortName(Game game)
{
    return game == Game::Ats ? QStringLiteral("ATS") : QStringLiteral("ETS2");
}
