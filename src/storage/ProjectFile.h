// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The project file (.trnprj) that keeps every accessory of a project:
// revision 2 for one accessory of the values earlier versions knew, else
// revision 3, in which the first accessory stays where revision 2 keeps it
// (ProjectAccessories.h); revisions 1 to 3 are read.

#include "base/Game.h"
#include "definition/Accessory.h"
#include "definition/AccessoryDefinition.h"
#include "definition/ModDetails.h"
#include "definition/WrittenFiles.h"

#include <QString>
#include <QStringList>

#include <functional>

// Everything a project file holds.
struct Project {
    // The first accessory's values, with the project's base folder.
    AccessoryDefinition definition;
    Game game = Game::Ets2; // [Data1] Game; no key: ETS2
    ModDetails mod;         // [Mod]
    // [Written], [Packed]: what runs and packing wrote below the base folder.
    WrittenRecord written;
    // The first accessory's trucks and its values per truck.
    AccessoryTrucks definitionTrucks;
    // The second accessory on; their base folder is the first's.
    QList<Accessory> moreAccessories;

    bool operator==(const Project&) const = default;
};

// Every accessory of the project, the first one first, each with the
// project's base folder.
QList<Accessory> projectAccessories(const Project& project);
// Sets them; an empty list leaves one accessory of the defaults, in the
// base folder the project had.
void setProjectAccessories(Project& project, const QList<Accessory>& accessories);

// What a load tells beyond its errors, one text each: a project of a newer
// revision, a value brought into its range.
using LoadNotice = std::function<void(const QString& text)>;

// Reads the project at path into project. A revision-1 project changes only the
// fields its lines match. When an error is thrown midway the fields set so
// far keep their new values; a file that cannot be opened or decoded, or
// that holds none of a project's sections (notAProjectText()), changes
// nothing. A path where no file is loads the defaults. Returns the revision
// read: 1, or the value (0 when missing) that sent the file to the
// revision-2 reader. An empty path reads nothing and returns 0.
// oldProjectWarning is called before a revision-1 project is read; whether
// the user sees it (once per run) is the caller's business. notice hears of
// a revision newer than the one written (newerRevisionText()) and of each
// price or unlock outside its range (outOfRangeText()), which is read as the
// nearest end of the range.
int loadProject(const QString& path, Project& project, const std::function<void()>& oldProjectWarning,
                const LoadNotice& notice = {});
// The same for the accessory's values alone.
int loadProject(const QString& path, AccessoryDefinition& def, const std::function<void()>& oldProjectWarning,
                const LoadNotice& notice = {});

// Writes project as revision 2 over the file's existing content, atomically.
// Throws TrinketeerError with invalidProjectText() for an empty path.
void saveProject(const QString& path, const Project& project);
// The same for the accessory's values alone: the mod details that the file
// holds stay as they are.
void saveProject(const QString& path, const AccessoryDefinition& def);

// One body line of a revision-1 project through the prefix table: each of
// "name: ", "price: ", "unlock: ", "icon: ", "part_type: ", "interior_model: "
// and "interior_model_uk: " that the line holds sets its field. Throws
// TrinketeerError (conversion error) for a price or unlock that is no integer.
void applyRevision1Line(QString line, AccessoryDefinition& def, const LoadNotice& notice = {});

// The notice shown before an old (revision-1) project is read.
QString oldProjectWarningText();
// "プロジェクトファイルが無効です。"
QString invalidProjectText();
// "'<text>' は整数ではありません": a revision-1 price or unlock line that is no integer.
QString conversionErrorText(const QString& text);
// "ファイル "<path>" はプロジェクトファイルではありません。…"
QString notAProjectText(const QString& path);
// A project of a newer revision: read as far as this version knows it, and
// saved as the revision this version writes.
QString newerRevisionText(qint32 revision);
// "price (MenuPrice) の値「<text>」は 0～<max> の範囲外のため、<kept> にしました。"
QString outOfRangeText(const QString& key, const QString& text, qint32 kept, qint32 max);

// The items of a comma-separated list as [Mod] keeps one (categories,
// versions, DLCs), trimmed, the empty ones left out.
QStringList splitModList(const QString& text);

// A project may hold at most this many extra lines; a larger Count reads as
// this many, so a damaged file cannot exhaust memory or hang the reader.
inline constexpr qint32 MaxExtendLines = 1'000'000;
