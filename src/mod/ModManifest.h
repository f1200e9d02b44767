// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mod's own text files at the root of its folder: manifest.sii, without
// which the game lists nothing, and the description that it names.

#include "definition/AccessoryDefinition.h"
#include "definition/ModDetails.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The names the game looks for at the mod's root.
QString manifestFileName();    // manifest.sii
QString iconFileName();        // mod_icon.jpg
QString descriptionFileName(); // mod_description.txt
// mod_description.<folder>.txt: the description a player of that language
// folder of the game (de_de) reads instead.
QString languageDescriptionFileName(const QString& folder);

// The values of the mod_package unit.
struct ModManifest {
    QString packageVersion;
    QString displayName;
    QString author; // empty: no author line
    QStringList categories;
    bool icon = false;        // names iconFileName()
    bool description = false; // names descriptionFileName()
    QStringList compatibleVersions;
    QStringList dlcDependencies;

    bool operator==(const ModManifest&) const = default;
};

// The game reads only the first two categories.
inline constexpr qsizetype MaxModCategories = 2;

// The manifest of these details, the project's defaults filled in: the menu
// name when there is no display name, version 1.0, the category interior
// when none is given, and of the categories only those the game reads. The
// icon and the description are not named; that depends on their files.
ModManifest modManifest(const ModDetails& mod, const AccessoryDefinition& def);

// The manifest's bytes: UTF-8 without a byte-order mark, CR LF line ends, tab
// indents, as the definition files are written. Values go in literally, as in
// the definition files; the checks before packing refuse a value that would
// break its string.
QByteArray manifestText(const ModManifest& manifest);

// The description file: each line ended by CR LF, UTF-8 without a byte-order
// mark. Empty for no lines.
QByteArray descriptionText(const QStringList& lines);

// Whether a manifest.sii found in the mod's folder is one that packing wrote,
// so that packing may replace it without asking.
bool isWrittenByTrinketeer(const QByteArray& manifest);

// The categories the game is known to offer, in the order of its list.
const QStringList& knownModCategories();
