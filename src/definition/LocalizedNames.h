// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The accessory's name in every language of the game: the language folders,
// the localisation key the definition names instead of the name, and the
// locale file the run writes into each folder. Pure functions.

#include "base/Language.h"
#include "definition/AccessoryDefinition.h"

#include <QByteArray>
#include <QList>
#include <QString>

// One of the game's language folders (locale/<folder>) and the language's
// name for itself.
struct GameLanguage {
    QString folder;
    QString ownName;
};

// The game's 43 language folders, in the order of their folder names.
const QList<GameLanguage>& gameLanguages();
// The language's own name; empty for a folder the game does not have.
QString languageOwnName(const QString& folder);

// The folder of the game a player of this interface language reads:
// ja_jp, en_us.
QString languageFolder(Language language);

// The localisation key of the name: the internal name and the accessory
// type, only a-z, 0-9 and '_', and different for every pair of them, so it
// is unique wherever the unit name is. An underscore of either is doubled,
// any other character becomes '_' and its four hex digits, and "_x_"
// joins the two. A key of the mod's own (localeKey) is that key.
QString nameKey(const AccessoryDefinition& def);

// What the definition's name: says: "@@<key>@@" when any language has a
// name, else the menu name.
QString definitionName(const AccessoryDefinition& def);

// The name a player of that language folder sees: the language's own name
// when given, else the menu name.
QString localizedName(const AccessoryDefinition& def, const QString& folder);

// locale/<folder>/local_module.<key>.sii below the mod's root, '/' between
// the pieces: the key keeps two projects in one mod from sharing a file.
QString localeFileGamePath(const AccessoryDefinition& def, const QString& folder);

// The locale file of one language: the key and its value in a
// localization_db unit (UTF-8 without a byte-order mark, CR LF line ends,
// tab indents, as the definitions are written). The value goes in
// literally; the checks warn of one that would break its string.
QByteArray localeFileText(const QString& key, const QString& value);
