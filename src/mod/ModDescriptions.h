// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mod's description per language at packing: mod_description.<folder>.txt
// beside mod_description.txt, from which the game's mod manager shows the
// player's own.

#include "definition/ModDetails.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct LanguageDescriptionFile {
    QString name; // mod_description.<folder>.txt, at the mod's root
    QByteArray bytes;
};

// The file of every language with a description, in the order of the game's
// folders. Only the game's folders make file names: a key from elsewhere
// names no file. A language whose description was cleared has none; the file
// an earlier packing wrote for it goes as the record of that packing says.
QList<LanguageDescriptionFile> languageDescriptionFiles(const ModDetails& mod);
