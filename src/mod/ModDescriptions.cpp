// SPDX-License-Identifier: GPL-3.0-or-later
#include "mod/ModDescriptions.h"

#include "base/Notify.h"
#include "base/SafeFile.h"
#include "base/TrinketeerError.h"
#include "definition/LocalizedNames.h"
#include "mod/ModManifest.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

void writeLanguageDescriptions(const QString& baseFolder, const ModDetails& mod,
                               const std::function<void(const QString& path, FileAction action)>& fileDone)
{
    const QDir root(baseFolder);
    // Only the game's folders make file names: a key from elsewhere names no file.
    for (const GameLanguage& game : gameLanguages()) {
        const auto language = mod.languageDescriptions.constFind(game.folder);
        if (language == mod.languageDescriptions.cend())
            continue;
        const QString path = root.filePath(languageDescriptionFileName(game.folder));
        if (!language->isEmpty()) {
            replaceFile(path, descriptionText(*language));
            notify(fileDone, path, FileAction::Written);
            continue;
        }
        QFile file(path);
        if (QFileInfo(path).isFile() && !file.remove())
            throw TrinketeerError(QCoreApplication::translate("ModDescriptions", "\"%1\" を削除できません。%2")
                                      .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
}
