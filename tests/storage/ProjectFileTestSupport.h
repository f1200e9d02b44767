// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the project file tests share: a definition that shows every field a
// load touches, and loading or failing in one call.

#include "base/TrinketeerError.h"
#include "storage/ProjectFile.h"
#include "support/ErrorOf.h"

#include <QString>
#include <QStringList>

#include <functional>

// Values that no reader would produce by itself, so every field a load
// touches or leaves alone shows.
inline AccessoryDefinition editedDefinition()
{
    AccessoryDefinition d;
    d.rootFolder = QStringLiteral("/edited/root");
    d.accType = QStringLiteral("toybig");
    d.accName = QStringLiteral("edited");
    d.menuName = QStringLiteral("edited name");
    d.menuPrice = 300;
    d.menuUnlock = 3;
    d.menuIcon = QStringLiteral("edited_icon");
    d.menuAftermarket = false;
    d.menuModel = QStringLiteral("/edited.pmd");
    d.ukEnabled = false;
    d.menuUkModel = QStringLiteral("/edited_uk.pmd");
    d.extendSetting = {QStringLiteral("kept line")};
    d.includeFile = QStringLiteral("/kept.sui");
    return d;
}

// What the revision-2 reader gives for a file that holds nothing.
inline AccessoryDefinition revision2Defaults()
{
    AccessoryDefinition d;
    d.accType.clear();
    return d;
}

struct Loaded {
    int revision = -1;
    AccessoryDefinition def;
    int warnings = 0;
    QStringList notices;
};

inline Loaded loadInto(const QString& path, AccessoryDefinition start = editedDefinition())
{
    Loaded loaded;
    loaded.def = std::move(start);
    loaded.revision = loadProject(
        path, loaded.def, [&] { ++loaded.warnings; }, [&](const QString& text) { loaded.notices.append(text); });
    return loaded;
}

// What a load says of a price or unlock it brought into range.
inline QString priceNotice(const char* read, int kept)
{
    return QStringLiteral("price (MenuPrice) の値「%1」は 0～100000 の範囲外のため、%2 にしました。")
        .arg(QString::fromUtf8(read))
        .arg(kept);
}

inline QString unlockNotice(const char* read, int kept)
{
    return QStringLiteral("unlock (MenuUnlock) の値「%1」は 0～50 の範囲外のため、%2 にしました。")
        .arg(QString::fromUtf8(read))
        .arg(kept);
}
