// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What runs and packing wrote below the base folder, as the project keeps it,
// so that the files the project no longer makes (those of an accessory
// renamed or moved to another type, a description cleared) can be found and
// removed: only while their bytes show that this program wrote them, and
// never outside the base folder.

#include "definition/AccessoryDefinition.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct WrittenFile {
    QString name;   // relative to the base folder, '/' between the pieces
    QString sha256; // of the bytes written, in hexadecimal

    bool operator==(const WrittenFile&) const = default;
};

// The files that runs wrote for one accessory, known by its internal name
// and type: definition files and whatever else a run makes for it.
struct AccessoryFiles {
    QString accType;
    QString accName;
    QList<WrittenFile> files;

    bool operator==(const AccessoryFiles&) const = default;
};

// What one project wrote itself: a project file keeps it with the path it
// was saved as, and a copy of the file elsewhere starts without it.
struct WrittenRecord {
    QList<AccessoryFiles> accessories; // one per internal name and type
    QList<WrittenFile> packed;         // the mod's root files that packing wrote

    bool isEmpty() const { return accessories.isEmpty() && packed.isEmpty(); }
    bool operator==(const WrittenRecord&) const = default;
};

// A file an earlier run wrote that the project no longer makes, and why.
struct StaleFile {
    QString path;    // absolute
    QString accType; // the accessory whose run wrote it
    QString accName;
    QString leftOutTruck; // the truck it is the definition for, when this run leaves that truck out

    bool operator==(const StaleFile&) const = default;
};

// The SHA-256 of bytes in hexadecimal.
QString contentHash(const QByteArray& bytes);

// The file a record's name stands for below baseFolder: empty when the name
// is not a plain relative path (absolute, a drive, "." or "..", a
// backslash), or when, links followed, it leads out of the base folder.
QString recordedFilePath(const QString& baseFolder, const QString& name);
// The entry for the file at path as it is now: its name below baseFolder
// and the hash of its bytes. Nothing when it is not below the base folder or
// cannot be read.
std::optional<WrittenFile> writtenFile(const QString& baseFolder, const QString& path);
// Whether the file is still there with exactly the bytes that were written.
bool isStillAsWritten(const QString& baseFolder, const WrittenFile& file);

// Whether a name below the base folder is of a kind a run writes: a
// definition (def/vehicle/truck/<truck>/accessory/<type>/<name>.sii), an
// icon's file (material/ui/accessory/….mat, .tobj or .dds), a locale file
// (locale/<language>/local_module.<key>.sii). Nothing else is ever offered
// for removal, whatever a record says.
bool isRunFileKind(const QString& name);

// The files that runs for another internal name or type than def's wrote,
// and those that runs of def's own wrote for the trucks in leftOut, that
// are still theirs: as written, or, for a definition file, still one this
// program wrote for that name and type (ownDefinitionTruck), as a mod
// maker's own edit of it leaves it. Only of the kinds a run writes, in the
// record's order. Whether anything still uses them is not looked at here.
QList<StaleFile> staleRunFiles(const WrittenRecord& record, const AccessoryDefinition& def,
                               const QStringList& leftOut = {});

// An accessory a run makes now, by its internal name and type, and the
// trucks it no longer writes a file for.
struct CurrentAccessory {
    QString accType;
    QString accName;
    QStringList leftOut;
};
// The same for a run of several accessories: a file is stale when no
// current accessory wrote it, or when the one that did leaves its truck out.
QList<StaleFile> staleRunFiles(const WrittenRecord& record, const QString& baseFolder,
                               const QList<CurrentAccessory>& current);

// The record after a run of def that wrote the files at written and removed
// those at removed (absolute paths): the run's entries take the new hashes,
// and entries whose files are gone, or are no longer another run's, are
// forgotten.
void recordRun(WrittenRecord& record, const AccessoryDefinition& def, const QStringList& written,
               const QStringList& removed);

// One accessory of a run: its values and the files the run wrote for it.
struct AccessoryRun {
    AccessoryDefinition values;
    QStringList written;
};
// The record after a run of several accessories in one base folder, as
// recordRun of each in turn would leave it, each entry looked at once: a
// file two of them wrote is the last one's, and the entries of an accessory
// of the run are kept without reading their files again. hashes holds the
// SHA-256 of what a written file holds, by its path, where the run knew it
// (WriterCallbacks::fileHolds); any other file is read.
void recordRuns(WrittenRecord& record, const QString& baseFolder, const QList<AccessoryRun>& runs,
                const QStringList& removed, const QHash<QString, QString>& hashes = {});

struct Removal {
    QStringList removed; // absolute paths
    QStringList errors;  // one text per file that could not be removed
};
// Removes the files at paths (below baseFolder) and the folders that this
// leaves empty, up to the base folder, which always stays.
Removal removeWrittenFiles(const QString& baseFolder, const QStringList& paths);
