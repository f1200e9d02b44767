// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mod's description per language at packing: mod_description.<folder>.txt
// beside mod_description.txt, from which the game's mod manager shows the
// player's own.

#include "definition/DefinitionWriter.h"
#include "definition/ModDetails.h"

#include <QString>

#include <functional>

// Writes the file of every language with a description into baseFolder and
// removes the one of a language whose description was cleared (an empty
// list in the details: the file there is the one packing wrote). A file of
// a language the details never held is the mod maker's own and stays.
// Throws TrinketeerError naming a file that cannot be written or removed.
void writeLanguageDescriptions(const QString& baseFolder, const ModDetails& mod,
                               const std::function<void(const QString& path, FileAction action)>& fileDone);
