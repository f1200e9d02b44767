// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One folder of an archive seen as an archive of its own: a mod package's
// base/ or dlc_<name>/ part, which the game mounts as if it were a package.
// It shares the archive it is part of, opened once.

#include "gamedata/Archive.h"

#include <memory>

class ArchivePart : public Archive {
public:
    ArchivePart(std::shared_ptr<Archive> whole, QString folder);

    ArchiveKind kind() const override { return whole_->kind(); }
    QString location() const override;
    bool isFolder(const QString& path) override;
    bool isFile(const QString& path) override;
    std::optional<FolderListing> list(const QString& folder) override;
    QByteArray read(const QString& file) override;

private:
    // The path in the whole archive; nothing for a path that names nothing.
    std::optional<QString> inWhole(const QString& path) const;

    std::shared_ptr<Archive> whole_;
    QString folder_;
};
