// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files a run writes besides the trucks' definitions: the icon's three
// files when the icon is made from a picture, and the name's locale file in
// every language folder when the name has translations. One list, in the
// order the run writes them, which the window's preview shows and a record
// of the run can take as it is.

#include "definition/AccessoryDefinition.h"
#include "definition/DefinitionPaths.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct RunFile {
    QString path;     // below the base folder, joined by the path rules
    QByteArray bytes; // empty in a list of paths alone
};

// The paths alone, without reading the picture; nothing is checked.
QStringList extraRunFilePaths(const AccessoryDefinition& def, const PathRules& rules = PathRules::forThisSystem());

// The files with their bytes. Each path is checked first (checkBaseFilePath:
// the icon name is named in a refusal), then the picture is read and made
// into the icon. Throws TrinketeerError for a refused path or a picture that
// cannot be read, before anything is written.
QList<RunFile> extraRunFiles(const AccessoryDefinition& def, const PathRules& rules = PathRules::forThisSystem());

// Whether the run makes the icon: a picture and an icon name to write it as.
bool makesIcon(const AccessoryDefinition& def);

// What the path rules say of the icon's files: empty when they pass.
QString iconPathRefusal(const AccessoryDefinition& def, const PathRules& rules = PathRules::forThisSystem());
