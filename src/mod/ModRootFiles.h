// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mod's own files at the root of its folder, which go into the package
// beside the manifest: the picture and the description the manifest names,
// and the description's translations (mod_description.<lang>.txt), whether
// packing writes its own manifest or keeps the one the mod maker wrote.

#include "definition/Finding.h"
#include "mod/PackageContents.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct ModRootFiles {
    bool ownManifest = true; // packing writes manifest.sii; false: the one there is kept
    QString icon;            // the picture the manifest names; empty: none
    QString description;     // the description file it names; empty: none

    // Whether the file of this name at the root goes in.
    bool takes(const QString& name) const;
    // The package's order at the root: the manifest, the picture, the
    // description, its translations by name, then anything else by name.
    void sort(QList<PackedFile>& files) const;
};

// With packing's own manifest: mod_icon.jpg and mod_description.txt.
ModRootFiles ownRootFiles();
// With a manifest the mod maker wrote: what its mod_package unit names
// (icon, description_file), relative to the root.
ModRootFiles keptRootFiles(const QByteArray& manifest);

// Whether name is a translation of the description file: its name with a
// language of the game's form (en_us, ja_jp, …) before the suffix, as
// mod_description.ja_jp.txt is of mod_description.txt.
bool isDescriptionTranslation(const QString& name, const QString& description);

// With a kept manifest: a finding for each file it names that the package
// would not hold (missing, or left out and why). Field: "Manifest".
QList<Finding> checkKeptManifest(const ModRootFiles& root, const PackageContents& contents);
