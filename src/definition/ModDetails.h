// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the game's mod manager shows of a mod: the project's [Mod] section,
// from which packing writes manifest.sii, the description and the icon.

#include <QString>
#include <QStringList>

struct ModDetails {
    QString displayName;            // DisplayName; empty: the menu name
    QString author;                 // Author
    QString version;                // Version; empty: "1.0"
    QStringList categories;         // Categories; empty: interior
    QString icon;                   // Icon: any picture; empty: no icon
    QStringList description;        // DescriptionCount, Description00...
    QStringList compatibleVersions; // CompatibleVersions
    QStringList dlcDependencies;    // DlcDependencies

    bool operator==(const ModDetails&) const = default;
};
