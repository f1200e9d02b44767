// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two games a mod can be made for. A project belongs to one of them; the
// truck lists, the installed game and its mod folder follow from it.

#include <QString>

#include <optional>

enum class Game { Ets2, Ats };

// "ets2" or "ats" (the project's Game key, the CLI's --game), in any case
// and with spaces around; nothing for anything else.
std::optional<Game> gameFromCode(const QString& code);
QString gameCode(Game game);
// "ETS2" or "ATS": how the window names the game.
QString gameShortName(Game game);
