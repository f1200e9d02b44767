#pragma once
// What the archive fuzz targets share: a walk over an archive from the root
// through what its listings name, reading every listed file. Properties: a
// failure is a TrinketeerError and nothing else (anything else escapes and
// crashes the run); every listing holds plain names, sorted by their UTF-8
// bytes, without duplicates; a folder that lists is a folder.

#include "FuzzCheck.h"

#include "base/TrinketeerError.h"
#include "gamedata/Archive.h"

namespace {

void checkNames(const QStringList& names, const QString& folder)
{
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString& name = names[i];
        check(!name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\'),
              "a listed name is one plain piece", folder + QStringLiteral(": ") + name);
        if (i > 0)
            check(names[i - 1].toUtf8() < name.toUtf8(), "a listing is sorted and without duplicates",
                  names[i - 1] + QStringLiteral(" / ") + name);
    }
}

QString joined(const QString& folder, const QString& name)
{
    return folder.isEmpty() ? name : folder + u'/' + name;
}

void walk(Archive& archive, const QString& folder, int depth, int& budget)
{
    std::optional<FolderListing> listing;
    try {
        listing = archive.list(folder);
    } catch (const TrinketeerError&) {
        return;
    }
    if (!listing)
        return;
    check(archive.isFolder(folder), "a folder that lists is a folder", folder);
    checkNames(listing->folders, folder);
    checkNames(listing->files, folder);
    for (const QString& file : listing->files) {
        if (--budget < 0)
            return;
        try {
            archive.read(joined(folder, file));
        } catch (const TrinketeerError&) {
        }
    }
    if (depth < 4) {
        for (const QString& sub : listing->folders) {
            if (--budget < 0)
                return;
            walk(archive, joined(folder, sub), depth + 1, budget);
        }
    }
}

// Opens with `open` (which may throw TrinketeerError alone) and walks.
template <typename Open>
void openAndWalk(Open&& open)
{
    std::unique_ptr<Archive> archive;
    try {
        archive = open();
    } catch (const TrinketeerError&) {
        return;
    }
    int budget = 64;
    walk(*archive, QString(), 0, budget);
    // Paths that name nothing in any archive must not reach anything.
    for (const QString& path : {QStringLiteral(".."), QStringLiteral("../x"), QStringLiteral("a/./b")}) {
        check(!archive->isFile(path) && !archive->isFolder(path), "a refused path names nothing", path);
    }
}

} // namespace
