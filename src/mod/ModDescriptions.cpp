// SPDX-License-Identifier: GPL-3.0-or-later
#include "mod/ModDescriptions.h"

#include "definition/LocalizedNames.h"
#include "mod/ModManifest.h"

// Looks up each game language in the mod's descriptions, not the other way round, and builds names
// and CR LF bytes in memory; writing them is left to the caller.
QList<LanguageDescriptionFile> languageDescriptionFiles(const ModDetails& mod)
{
    QList<LanguageDescriptionFile> files;
    for (const GameLanguage& game : gameLanguages()) {
        const auto language = mod.languageDescriptions.constFind(game.folder);
        if (language != mod.languageDescriptions.cend() && !language->isEmpty())
            files.append({languageDescriptionFileName(game.folder), descriptionText(*language)});
    }
    return files;
}
