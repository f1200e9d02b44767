// SPDX-License-Identifier: GPL-3.0-or-later
#include "gamedata/ArchivePart.h"

#include "gamedata/ArchivePaths.h"

// Presents one folder of a larger archive as an archive of its own. Each question goes through
// inWhole, which checks the path and puts the folder in front, and the whole archive then answers
// it. Parts can share one whole, which lives as long as any of them holds it.
ArchivePart::ArchivePart(std::shared_ptr<Archive> whole, QString folder)
    : whole_(std::move(whole))
    , folder_(std::move(folder))
{
}

QString ArchivePart::location() const
{
    return whole_->location() + u'/' + folder_;
}

std::optional<QString> ArchivePart::inWhole(const QString& path) const
{
    const std::optional<QString> checked = checkedGamePath(path);
    if (!checked)
        return std::nullopt;
    // With the folder "a/b", "c.sii" becomes "a/b/c.sii". The root "" becomes "a/b" itself,
    // without a trailing slash, which a game path may not have.
    return checked->isEmpty() ? folder_ : folder_ + u'/' + *checked;
}

bool ArchivePart::isFolder(const QString& path)
{
    const std::optional<QString> whole = inWhole(path);
    return whole && whole_->isFolder(*whole);
}

bool ArchivePart::isFile(const QString& path)
{
    const std::optional<QString> whole = inWhole(path);
    return whole && whole_->isFile(*whole);
}

std::optional<FolderListing> ArchivePart::list(const QString& folder)
{
    const std::optional<QString> whole = inWhole(folder);
    if (!whole)
        return std::nullopt;
    return whole_->list(*whole);
}

QByteArray ArchivePart::read(const QString& file)
{
    // The whole refuses a path that names nothing, in its own words.
    return whole_->read(inWhole(file).value_or(file));
}
