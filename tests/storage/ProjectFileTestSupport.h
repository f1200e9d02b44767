// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the project file tests share: a definition that shows every field a
// load touches, and loading or failing in one call.

#include "base/TrinketeerError.h"
#include "storage/ProjectFile.h"
#include "support/ErrorOf.h"

#include <QString>

#include <functional>

// Values that no reader would produce by itself, so every field a load
// touches or leaves alone shows.
inline AccessoryDefinition editedDefinition()
{
    AccessoryDefinition d;
    d.RootFolder = QStringLiteral("/edited/root");
    d.AccType = QStringLiteral("toybig");
    d.AccName = QStringLiteral("edited");
    d.MenuName = QStringLiteral("edited name");
    d.MenuPrice = 300;
    d.MenuUnlock = 3;
    d.MenuIcon = QStringLiteral("edited_icon");
    d.MenuAftermarket = false;
    d.MenuModel = QStringLiteral("/edited.pmd");
    d.UKEnabled = false;
    d.MenuUKModel = QStringLiteral("/edited_uk.pmd");
    d.ExtendSetting = {QStringLiteral("kept line")};
    d.IncludeFile = QStringLiteral("/kept.sui");
    return d;
}

// What the revision-2 reader gives for a file that holds nothing.
inline AccessoryDefinition revision2Defaults()
{
    AccessoryDefinition d;
    d.AccType.clear();
    return d;
}

struct Loaded {
    int revision = -1;
    AccessoryDefinition def;
    int warnings = 0;
};

inline Loaded loadInto(const QString& path, AccessoryDefinition start = editedDefinition())
{
    Loaded loaded;
    loaded.def = std::move(start);
    loaded.revision = loadProject(path, loaded.def, [&] { ++loaded.warnings; });
    return loaded;
}
