// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which files of a mod's folder go into its package and which stay out: the
// walk over the base folder that packing and its checks share.

#include <QList>
#include <QString>

#include <functional>

struct PackedFile {
    QString name; // in the archive: relative to the base folder, '/' between the pieces
    QString path; // on the disk
    qint64 size = 0;

    bool operator==(const PackedFile&) const = default;
};

enum class SkipReason {
    Hidden,      // a name that starts with '.', at any depth; a folder's content is not looked at
    ProjectFile, // a Trinketeer project (.trnprj)
    Archive,     // another archive (.scs, .zip, .7z, .rar): a package never holds one
    RootFile,    // a file at the root other than the mod's own (the manifest and what it names)
    NotAFile,    // neither a file nor a folder: a link that points nowhere, a device, a pipe
    LinkLoop,    // a link to a folder that contains it
    BlankTruck,  // def/vehicle/truck/accessory/: written for a blank line of the truck list
};

// Why an item stays out, as the window and the command line say it.
QString skipReasonText(SkipReason reason);

struct SkippedItem {
    QString name; // relative; a folder's ends in '/'
    SkipReason reason = SkipReason::Hidden;

    bool operator==(const SkippedItem&) const = default;
};

struct PackageContents {
    QList<PackedFile> rootFiles; // the mod's own files at the root, sorted by name
    QList<PackedFile> files;     // everything below the root, sorted by name
    QList<SkippedItem> skipped;

    // The item that leaves out the file of this name (relative, '/' between
    // the pieces): the file itself or a folder above it. Nothing when the
    // file is not left out.
    const SkippedItem* leavingOut(const QString& name) const;
};

// Which files at the root are the mod's own: true for a name that goes in.
using RootFileRule = std::function<bool(const QString& name)>;

// Every file in every folder below baseFolder that is not left out for one
// of the reasons above; links are followed. At the root only the files that
// isModRootFile takes go in (an empty rule takes none). Empty folders give
// nothing: a package holds no folder entries. Throws TrinketeerError naming
// a folder that cannot be read, since a package without its content would
// look complete.
PackageContents packageContents(const QString& baseFolder, const RootFileRule& isModRootFile);

// The files at the root of baseFolder that isModRootFile takes, by name.
QList<PackedFile> modRootFiles(const QString& baseFolder, const RootFileRule& isModRootFile);

// "フォルダ "<path>" を読み込めません。"
QString folderReadErrorText(const QString& path);
