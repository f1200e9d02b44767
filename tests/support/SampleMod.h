// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small accessory mod as hand-written mods are: several accessories of the
// four unit kinds on several trucks, physics sub-units, models per truck, a
// key some trucks' copies lack, @@key@@ names with the mod's locale files,
// a manifest with its description, and the untidy forms real files have
// (spaces, inline comments, CR LF and LF, a byte-order mark, no final line
// break, a unit header over two lines, a truck id with two dots); beside
// them what an import does not carry (hookups, a file of two accessories,
// a binary file, a unit name that is not its truck's). The import tests,
// the CLI's and the benchmark write it as a folder, a zip or a HashFS file.

#include "support/TestArchives.h"

#include <QString>
#include <QStringList>

// game path -> bytes
TestArchiveFiles sampleModFiles();
// The trucks its accessory folders hold, sorted.
QStringList sampleModTrucks();
// The definition files an import carries (the others are noted).
QStringList sampleModDefinitions();

// Writes the files below folder.
void writeModFolder(const QString& folder, const TestArchiveFiles& files);

// What differs between two definition files in their units, keys, values
// and order (and @include lines), as a text; empty when nothing does.
// Comments, whitespace and the first line's comment do not count.
QString unitDifference(const QByteArray& original, const QByteArray& written);
