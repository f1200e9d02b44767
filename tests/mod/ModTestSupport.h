// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the mod tests share: a base folder with the files a mod maker has
// after a run, and reading a package back with a zip reader of another
// program.

#include "definition/AccessoryDefinition.h"
#include "support/TestFiles.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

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

inline const QString DuckDefinition = QStringLiteral("def/vehicle/truck/daf.xf/accessory/toyhang/duck.sii");

struct ZipMember {
    QString name;
    int method = -1; // 0 stored, 8 deflated
    QByteArray bytes;
};

// The members of a zip archive in the order of its central directory, each
// checked against its CRC: read by Python's zipfile, a reader that shares no
// code with ours (on Windows, where the tests have no Python, by libzip).
// Fails the test (and returns nothing) when the archive is refused.
QList<ZipMember> readZip(const QString& path);
