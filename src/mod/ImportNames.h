// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What an import takes from the mod beside its definitions: the names its
// own locale files give to its @@key@@ names, and the mod's details from its
// manifest.sii and the description files it names.

#include "definition/AccessoryDefinition.h"
#include "definition/ModDetails.h"
#include "gamedata/Archive.h"
#include "mod/ImportReport.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

// key -> language folder -> value, over locale/<lang>/local*.sii of the mod.
using ModLocale = QHash<QString, QMap<QString, QString>>;
ModLocale readModLocale(Archive& mod);

// The names of one accessory's definitions, one per truck: when every one
// is a key that the mod's locale files hold, each takes its key's name (the
// en_us one, else the first language's) and the accessory its translations,
// the key staying the definition's; otherwise each keeps its name as text,
// and a mixture of the two is noted.
void resolveNames(const QList<AccessoryDefinition*>& definitions, const ModLocale& locale, ImportReport& report);

// The manifest's details into details: display name, author, version,
// categories, the icon (its path below baseFolder), the description and
// its translations. False when the mod has no manifest.sii.
bool readModDetails(Archive& mod, const QString& baseFolder, ModDetails& details);
