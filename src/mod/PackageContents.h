// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which files of a mod's folder go into its package and which stay out: the
// walk over the base folder that packing and its checks share.

#include <QList>
#include <QString>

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
    RootFile,    // a file at the root other than the mod's own (ModManifest.h: modRootFileNames)
    NotAFile,    // neither a file nor a folder: a link that points nowhere, a device, a pipe
    LinkLoop,    // a link to a folder that contains it
};

struct SkippedItem {
    QString name; // relative; a folder's ends in '/'
    SkipReason reason = SkipReason::Hidden;

    bool operator==(const SkippedItem&) const = default;
};

struct PackageContents {
    QList<PackedFile> files; // sorted by name
    QList<SkippedItem> skipped;
};

// Every file in every folder below baseFolder that is not left out for one
// of the reasons above; links are followed. The mod's own files at the root
// (the manifest, the icon, the descriptions) are neither listed nor skipped:
// packing adds those itself once it has written them. Empty folders give
// nothing: a package holds no folder entries. Throws TrinketeerError naming
// a folder that cannot be read, since a package without its content would
// look complete.
PackageContents packageContents(const QString& baseFolder);

// Whether a root file name is one of the mod's own.
bool isModRootFile(const QString& name);

// "フォルダ "<path>" を読み込めません。"
QString folderReadErrorText(const QString& path);
