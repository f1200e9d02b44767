// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The project file (.trnprj) that keeps every value of an AccessoryDefinition:
// revision 2 is written, revisions 1 and 2 are read.

#include "base/Game.h"
#include "definition/AccessoryDefinition.h"
#include "definition/ModDetails.h"
#include "definition/WrittenFiles.h"

#include <QString>
#include <QStringList>

#include <functional>

// Everything a project file holds.
struct Project {
    AccessoryDefinition definition;
    Game game = Game::Ets2; // [Data1] Game; no key: ETS2
    ModDetails mod;         // [Mod]
    // [Written], [Packed]: what runs and packing wrote below the base folder.
    WrittenRecord written;

    bool operator==(const Project&) const = default;
};

// Reads the project at path into project. A revision-1 project changes only the
// fields its lines match. When an error is thrown midway the fields set so
// far keep their new values; a file that cannot be opened or decoded changes
// nothing. Returns the revision read: 1, or the value (0 when missing) that
// sent the file to the revision-2 reader. An empty path reads nothing and
// returns 0.
// oldProjectWarning is called before a revision-1 project is read; whether
// the user sees it (once per run) is the caller's business.
int loadProject(const QString& path, Project& project, const std::function<void()>& oldProjectWarning);
// The same for the accessory's values alone.
int loadProject(const QString& path, AccessoryDefinition& def, const std::function<void()>& oldProjectWarning);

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
void applyRevision1Line(QString line, AccessoryDefinition& def);

// The notice shown before an old (revision-1) project is read.
QString oldProjectWarningText();
// "プロジェクトファイルが無効です。"
QString invalidProjectText();
// "'<text>' は整数ではありません": a revision-1 price or unlock line that is no integer.
QString conversionErrorText(const QString& text);

// The items of a comma-separated list as [Mod] keeps one (categories,
// versions, DLCs), trimmed, the empty ones left out.
QStringList splitModList(const QString& text);

// A project may hold at most this many extra lines; a larger Count reads as
// this many, so a damaged file cannot exhaust memory or hang the reader.
inline constexpr qint32 MaxExtendLines = 1'000'000;
