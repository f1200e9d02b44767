// SPDX-License-Identifier: GPL-3.0-or-later
#include "definition/RunFiles.h"

#include "definition/IconFiles.h"
#include "definition/IconPicture.h"
#include "definition/LocalizedNames.h"
#include "definition/ModLocaleKeys.h"

#include <functional>

namespace {

// Read by iconPathRefusal alone; plannedFiles spells out the same three endings itself, since each
// has its own maker, so a new icon file has to be added in both places.
const char* const IconSuffixes[] = {".mat", ".tobj", ".dds"};

QString iconGamePathWith(const AccessoryDefinition& def, const char* suffix)
{
    return QStringLiteral("material/ui/accessory/") + iconGamePath(def.menuIcon) + QLatin1String(suffix);
}

// The user's part of an icon path, handed to the path checks with the path.
UserPiece iconPiece(const AccessoryDefinition& def, const char* suffix)
{
    return {QStringLiteral("icon"), def.menuIcon, def.menuIcon + QLatin1String(suffix)};
}

// A file the run will write: where, the user's part of its path, and how
// its bytes are made (only once every path has passed).
struct PlannedFile {
    QString gamePath;
    UserPiece piece;
    // Called by extraRunFiles alone; a list of paths never runs it and so never reads the picture.
    std::function<QByteArray()> bytes;
};

// Both public lists come from here, which keeps their files and order alike. The locale folder is
// looked at anew on each call, so two calls can differ when the mod's files change in between.
QList<PlannedFile> plannedFiles(const AccessoryDefinition& def)
{
    QList<PlannedFile> files;
    if (makesIcon(def)) {
        const QString icon = def.menuIcon;
        const QString picture = def.iconPicture;
        // The lambdas hold copies of the strings, not references to def, so they stay valid after
        // this function returns.
        files.append({iconGamePathWith(def, ".mat"), iconPiece(def, ".mat"), [=] { return iconMaterialText(icon); }});
        files.append(
            {iconGamePathWith(def, ".tobj"), iconPiece(def, ".tobj"), [=] { return iconTextureObject(icon); }});
        files.append(
            {iconGamePathWith(def, ".dds"), iconPiece(def, ".dds"), [=] { return iconTextureOfPicture(picture); }});
    }
    // A key the mod's own locale files define stays theirs.
    if (!def.localizedNames.isEmpty() && !modLocaleHoldsKey(def.rootFolder, nameKey(def))) {
        const QString key = nameKey(def);
        // One file for each language the game has, not just for those with a translation.
        for (const GameLanguage& language : gameLanguages()) {
            const QString name = localizedName(def, language.folder);
            files.append(
                {localeFileGamePath(def, language.folder), UserPiece{}, [=] { return localeFileText(key, name); }});
        }
    }
    return files;
}

} // namespace

bool makesIcon(const AccessoryDefinition& def)
{
    return !def.iconPicture.isEmpty() && !def.menuIcon.isEmpty();
}

QStringList extraRunFilePaths(const AccessoryDefinition& def, const PathRules& rules)
{
    QStringList paths;
    for (const PlannedFile& file : plannedFiles(def))
        paths.append(baseFilePath(def.rootFolder, file.gamePath, rules));
    return paths;
}

QList<RunFile> extraRunFiles(const AccessoryDefinition& def, const PathRules& rules)
{
    // Two passes on purpose: a locale path refused at the end of the list still stops the run
    // before the first bytes() call reads the picture.
    const QList<PlannedFile> planned = plannedFiles(def);
    for (const PlannedFile& file : planned)
        checkBaseFilePath(def.rootFolder, file.gamePath, file.piece, rules);
    QList<RunFile> files;
    files.reserve(planned.size());
    for (const PlannedFile& file : planned)
        files.append({baseFilePath(def.rootFolder, file.gamePath, rules), file.bytes()});
    return files;
}

QString iconPathRefusal(const AccessoryDefinition& def, const PathRules& rules)
{
    // Asks for an icon name only, not for a picture as makesIcon does, so a name is judged before
    // a picture is chosen. The first refusal is the one returned.
    if (def.menuIcon.isEmpty())
        return {};
    for (const char* suffix : IconSuffixes) {
        const QString refusal
            = baseFilePathRefusal(def.rootFolder, iconGamePathWith(def, suffix), iconPiece(def, suffix), rules);
        if (!refusal.isEmpty())
            return refusal;
    }
    return {};
}
