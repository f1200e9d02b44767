// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GamePath.h"

#include "base/Characters.h"

#include <algorithm>
#include <optional>

namespace {

// What follows folder in path, when path starts with it at a folder
// boundary; the rest keeps its leading separator, as the game paths have one.
std::optional<QString> belowFolder(const QString& path, const QString& folder, PathRules::System system)
{
    // An empty folder would otherwise match every path, and first() below needs a path at least as
    // long as folder.
    if (folder.isEmpty() || path.size() < folder.size())
        return std::nullopt;
    const bool windows = system == PathRules::System::Windows;
    QString head = path.first(folder.size());
    QString base = folder;
    if (windows) {
        // One character replaces one, so folder.size() still fits the unchanged path.
        head.replace(u'\\', u'/');
        base.replace(u'\\', u'/');
    }
    const bool same = head.compare(base, windows ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
    if (!same)
        return std::nullopt;
    // "/mods/duck" holds "/mods/duck/m.pmd", not "/mods/duck2/m.pmd".
    if (path.size() > folder.size() && !isPathSeparator(folder.back()) && !isPathSeparator(path[folder.size()]))
        return std::nullopt;
    // "/mods/duck/m.pmd" below "/mods/duck" gives "/m.pmd", cut from the path as chosen, with its
    // own case and backslashes.
    return path.sliced(folder.size());
}

} // namespace

QString toGamePath(const QString& chosenPath, const QString& baseFolder, PathRules::System system)
{
    QString path = belowFolder(chosenPath, baseFolder, system).value_or(chosenPath);
    path.replace(u'\\', u'/');
    return path;
}

QString iconName(const QString& chosenPath, const QString& baseFolder, PathRules::System system)
{
    QString name;
    if (const std::optional<QString> below = belowFolder(chosenPath, iconMaterialFolder(baseFolder), system)) {
        name = *below;
        name.replace(u'\\', u'/');
        // What is left below the icon folder can start with the separator: "/sub/duck.mat" becomes
        // "sub/duck.mat".
        while (name.startsWith(u'/'))
            name.remove(0, 1);
    } else {
        qsizetype cut = -1;
        // The rightmost of the three separators ends the folder part: in "C:\icons\duck.mat" the
        // second backslash wins over the colon and leaves "duck.mat". With none, cut stays -1 and
        // the whole path is kept.
        for (const QChar separator : {u'/', u'\\', u':'})
            cut = std::max(cut, chosenPath.lastIndexOf(separator));
        name = chosenPath.sliced(cut + 1);
    }
    if (name.endsWith(QStringLiteral(".mat")))
        name.chop(4);
    return name;
}
