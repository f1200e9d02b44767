// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A game folder's archives, and the mods' after them, opened in the order the
// game mounts them. Every question about the game's files is answered from
// the union over these archives, the later ones on top. What to mount
// (ArchiveSource) is kept apart from the open archives, so a caller can keep
// the first and open them again when it needs them.

#include "base/Cancellation.h"
#include "gamedata/Archive.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

// Where a mounted archive comes from: the game itself, one of its DLCs
// (dlc_*.scs), the user's mod folder or a Steam Workshop item.
enum class ArchiveOrigin { Game, Dlc, Mod, Workshop };

// A game or DLC archive: the game's own files, which a mod cannot take away.
inline bool isGameOrigin(ArchiveOrigin origin)
{
    return origin == ArchiveOrigin::Game || origin == ArchiveOrigin::Dlc;
}

// One archive or folder to mount.
struct ArchiveSource {
    QString path;
    QString name; // what the user knows it by: "def.scs", "my_mod.zip", "2345678901/latest"
    ArchiveOrigin origin = ArchiveOrigin::Game;

    bool operator==(const ArchiveSource&) const = default;
};

struct MountedArchive {
    std::shared_ptr<Archive> archive; // shared with the parts mounted of it
    QString name;
    ArchiveOrigin origin = ArchiveOrigin::Game;
};

struct GameMount {
    std::vector<MountedArchive> archives; // in mount order: the last one wins where files differ
    QStringList warnings;                 // archives that could not be read and were left out
};

// Called after each archive is opened: how many of how many.
using MountProgress = std::function<void(int done, int total)>;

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

// The game folder's archives, as sources. Throws TrinketeerError naming the
// folder when it does not exist or holds no archive.
std::vector<ArchiveSource> gameArchiveSources(const QString& gameFolder);
// A mod folder's entries, as sources of the given origin. Throws
// TrinketeerError naming the folder when it does not exist.
std::vector<ArchiveSource> modFolderSources(const QString& modFolder);

// Opens the sources in order and adds them to the mount. One that cannot be
// opened (damaged, truncated, encrypted, of an unknown kind) becomes a
// warning and is left out. A mod's or a Workshop item's package is mounted
// as the game mounts it (mountPackage). Throws WorkCancelled when cancelled.
void mountSources(GameMount& mount, const std::vector<ArchiveSource>& sources,
                  const Cancellation* cancellation = nullptr, const MountProgress& progress = {});
// A mod package (a folder, a zip or a HashFS archive), opened, added to the
// mount as the game mounts it: the package itself (its manifest, icon and
// description, and the data of a package of the older layout), then its
// base part, then the dlc_<name> part of each DLC the mount holds (the
// player's). A part is a folder of the package, or in a folder package an
// archive beside them (base.zip, dlc_<name>.scs). A part that cannot be read
// is a warning naming the package, and is left out.
void mountPackage(GameMount& mount, const ArchiveSource& source, std::shared_ptr<Archive> package,
                  const Cancellation* cancellation = nullptr);

// After the game's sources are mounted: throws TrinketeerError naming the
// folder, with the warnings, when none of the game's archives could be opened.
void requireGameArchives(const GameMount& mount, const QString& gameFolder);

// The game folder's archives, then (when modFolder is not empty) the mod
// folder's. Throws TrinketeerError as the functions above do.
GameMount mountGame(const QString& gameFolder, const QString& modFolder = QString());
