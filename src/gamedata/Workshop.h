// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's Steam Workshop items, read as mods. An item's folder
// (steamapps/workshop/content/<appid>/<item id>/) holds versions.sii and one
// package per range of game versions: a folder, or a zip named without its
// extension. versions.sii has a package_version_info unit per package:
// package_name, compatible_versions[] ("1.53.*"), informational; the one
// without compatible_versions serves every other version. A package's base/
// and dlc_<name>/ parts are mounted as any mod package's (mountPackage).
// Not every item seen in the wild follows
// this (older ones name the package with "package:" or "folder:", some have
// no versions.sii), so the reading is tolerant: an item without versions.sii
// is read as one package, and what cannot be settled becomes a warning.

#include "gamedata/GameMount.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct PackageVersion {
    QString packageName;
    QStringList compatibleVersions; // empty: the universal package
    bool informational = false;     // manifest, icon and description only

    bool operator==(const PackageVersion&) const = default;
};

// The package_version_info units of a versions.sii, in file order.
std::vector<PackageVersion> readPackageVersions(const QByteArray& versionsSii);

// Whether a compatible_versions pattern ("1.53.*", "1.5?.*", "1.53")
// covers the game version ("1.53.3.14s"). A pattern without a wildcard
// covers that version and every one below it ("1.53" covers "1.53.3").
bool versionMatches(const QString& pattern, const QString& version);

// The package the game takes for its version: the first that names a
// matching version, else the universal one. Nothing when neither is there.
// An unknown version (empty) takes the universal one.
std::optional<PackageVersion> choosePackage(const std::vector<PackageVersion>& packages, const QString& gameVersion);

// The game's version from version.sii (version_info's version) in the
// mount; empty when no archive holds a readable one.
QString readGameVersion(GameMount& mount);

// What to mount of one item, and why nothing when nothing.
struct WorkshopItem {
    QString folder;
    std::vector<ArchiveSource> sources; // origin Workshop, named "<item id>/<package>"
    QString warning;                    // empty when the item was read as the game reads it
};

// The package of the item for this game version.
WorkshopItem workshopItem(const QString& itemFolder, const QString& gameVersion);
