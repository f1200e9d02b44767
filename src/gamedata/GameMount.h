// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A game folder's archives, and a mod folder's after them, opened in the
// order the game mounts them. Every question about the game's files is
// answered from the union over these archives, the later ones on top.

#include "gamedata/Archive.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// Where a mounted archive comes from: the game itself, one of its DLCs
// (dlc_*.scs), or the user's mod folder.
enum class ArchiveOrigin { Game, Dlc, Mod };

struct MountedArchive {
    std::unique_ptr<Archive> archive;
    QString name; // the file's or folder's name: "def.scs", "dlc_toys.scs", "my_mod.zip"
    ArchiveOrigin origin = ArchiveOrigin::Game;
};

struct GameMount {
    std::vector<MountedArchive> archives; // in mount order: the last one wins where files differ
    QStringList warnings;                 // archives that could not be read and were left out
};

// The game's archive names in the game's order: version, base, base_map,
// base_vehicle, base_share, def, core, locale, base_cfg; then any other in
// byte order; then the dlc_* archives in byte order. Names are matched
// without regard to case.
QStringList gameMountOrder(QStringList names);

// The .scs files of a game folder in mount order.
QStringList gameArchiveFiles(const QString& gameFolder);
// The .scs and .zip files and the sub-folders of a mod folder, by name in
// byte order; hidden entries are left out.
QStringList modFolderEntries(const QString& modFolder);

// Opens the game folder's archives, then (when modFolder is not empty) the
// mod folder's. An archive that cannot be opened (damaged, truncated,
// encrypted, of an unknown kind) becomes a warning and is left out. Throws
// TrinketeerError naming the folder when the game folder or the given mod
// folder does not exist, when the game folder holds no archive, or when no
// archive of the game could be opened.
GameMount mountGame(const QString& gameFolder, const QString& modFolder = QString());
