// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the game's mod manager shows of a mod: the project's [Mod] section,
// from which packing writes manifest.sii, the description and the icon.

#include <QMap>
#include <QString>
#include <QStringList>

struct ModDetails {
    QString displayName;     // DisplayName; empty: the menu name
    QString author;          // Author
    QString version;         // Version; empty: "1.0"
    QStringList categories;  // Categories; empty: interior
    QString icon;            // Icon: any picture; empty: no icon
    QStringList description; // DescriptionCount, Description00...
    // The description per language folder of the game (de_de), packed as
    // mod_description.<folder>.txt: DescriptionCount_de_de,
    // Description00_de_de... An empty list is a description that was
    // cleared: packing removes the file it wrote for that language.
    QMap<QString, QStringList> languageDescriptions;
    QStringList compatibleVersions; // CompatibleVersions
    QStringList dlcDependencies;    // DlcDependencies

    bool operator==(const ModDetails&) const = default;
};
