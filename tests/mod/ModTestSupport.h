// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the mod tests share: a base folder with the files a mod maker has
// after a run, and reading a package back with a zip reader of another
// program.

#include "definition/AccessoryDefinition.h"
#include "mod/ModPacker.h"
#include "mod/PackageContents.h"
#include "support/TestFiles.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

// A temporary folder holding the base folder "duck" of the accessory
// duck / toyhang, with its definition file for daf.xf written.
struct ModWorkspace {
    TempFolder temp;
    QString base = temp.file(QStringLiteral("duck"));

    ModWorkspace();
    AccessoryDefinition definition() const;
    // Writes a file below the base folder, making its folders.
    void add(const QString& relative, const QByteArray& bytes = "x") const;
    QString path(const QString& relative) const { return base + u'/' + relative; }
};

// The base folder's contents as packing with its own manifest takes them.
PackageContents ownContents(const QString& base);

inline const QString DuckDefinition = QStringLiteral("def/vehicle/truck/daf.xf/accessory/toyhang/duck.sii");

struct ZipMember {
    QString name;
    int method = -1; // 0 stored, 8 deflated
    QByteArray bytes;
    qint64 compressedSize = -1; // as the central directory says
};

// The members of a zip archive in the order of its central directory, each
// checked against its CRC: read by Python's zipfile, a reader that shares no
// code with ours (on Windows, where the tests have no Python, by libzip).
// Fails the test (and returns nothing) when the archive is refused.
QList<ZipMember> readZip(const QString& path);

// The fields the findings name, in order.
QStringList fields(const QList<Finding>& findings);

// The names of the members, in order.
QStringList names(const QList<ZipMember>& members);

// Bytes that do not deflate.
QByteArray noise(qsizetype size);

// Records every callback of a pack and answers its questions.
struct PackRecorder {
    bool packDespite = true;
    bool replaceManifest = false;
    std::function<bool(const PackProgress&)> onProgress;

    QList<Finding> refusals;
    QList<Finding> warnings;
    QStringList manifestQuestions;
    QList<QPair<QString, FileAction>> files;
    QStringList skipped;
    QList<PackProgress> progress;
    QList<WrittenFile> rootFilesRecorded;

    PackCallbacks callbacks();
};

// Packs the workspace's mod with these details into output (default: beside
// the base folder), with the root files earlier packings wrote.
PackResult pack(const ModWorkspace& ws, const ModDetails& mod, PackRecorder& recorder, const QString& output = {},
                const QList<WrittenFile>& earlierRootFiles = {});
