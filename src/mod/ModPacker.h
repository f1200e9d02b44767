// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Packing a project's mod: the checks, the mod's own files at the root of the
// base folder (manifest, description, icon), then the one .scs archive the
// game loads. Questions and reports go through callbacks, so the window
// shows boxes and a progress bar and the command line prints lines;
// failures are thrown as TrinketeerError.

#include "definition/Accessory.h"
#include "definition/AccessoryDefinition.h"
#include "definition/DefinitionChecks.h"
#include "definition/DefinitionWriter.h"
#include "definition/ModDetails.h"
#include "definition/WrittenFiles.h"
#include "mod/GameReferences.h"
#include "mod/PackageContents.h"
#include "mod/ZipPackage.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Refused: the checks refused, nothing was written. Declined: the answer to
// the warnings was not to pack. Cancelled: the progress callback stopped the
// archive; the root files were written, no archive was. Listed: only looked
// at, as PackOptions::listOnly asks; nothing was written.
enum class PackOutcome { Completed, Refused, Declined, Cancelled, Listed };

// Every callback may be left empty.
struct PackCallbacks {
    // The refusals, once, before anything is written.
    std::function<void(const QList<Finding>& refusals)> refuse;
    // The warnings, once, before anything is written; returns whether to pack
    // all the same. Left empty, packing goes on.
    std::function<bool(const QList<Finding>& warnings)> packDespite;
    // Asked first when the manifest.sii at path is not one that packing
    // wrote; returns whether to replace it. Left empty, it is kept and packed
    // as it is, with the files it names.
    std::function<bool(const QString& path)> replaceManifest;
    // Each root file written, removed or kept, then the archive.
    std::function<void(const QString& path, FileAction action)> fileDone;
    // Each file or folder of the base folder that stays out, before the
    // archive is written.
    std::function<void(const SkippedItem& item)> skipped;
    // While the archive is written; returns false to stop.
    PackProgressCallback progress;
    // Once the root files are written: the root files that packing wrote,
    // now or earlier, that are still as it wrote them, for the project to
    // keep (PackOptions::earlierRootFiles of the next packing).
    std::function<void(const QList<WrittenFile>& files)> rootFilesRecorded;
};

struct PackOptions {
    QString output; // the archive; empty: defaultPackagePath() of the base folder
    // Check and list what would go in and stay out; write nothing.
    bool listOnly = false;
    // The root files earlier packings wrote. With packing's own manifest,
    // those that this one does not write (a description or picture cleared
    // in the details) are removed while they are still as written.
    QList<WrittenFile> earlierRootFiles;
    // The installed game's own files, where a path the definitions name may
    // be; empty: there is no game to look in.
    GameFileLookup inGame;
    // Warnings from beyond the mod's folder (the game could not be read),
    // shown after the checks' own.
    QList<Finding> moreWarnings;
};

struct PackResult {
    PackOutcome outcome = PackOutcome::Refused;
    QString archive;            // the archive's path (absolute)
    QStringList files;          // the archive's names in order; listed: those it would hold
    QList<SkippedItem> skipped; // what stays out of it
    QList<Finding> warnings;    // what the checks warned of
};

// <base folder's name>.scs beside the base folder; empty when the base
// folder has no parent to put it in.
QString defaultPackagePath(const QString& baseFolder);

// The mod of the project's accessories, the first one first: its base
// folder is the mod's, and its menu name the display name when the details
// give none; the checks (checkMod) look at every accessory's files.
PackResult packMod(const QList<Accessory>& accessories, const ModDetails& mod, const PackOptions& options,
                   const PackCallbacks& callbacks);
// The same for one accessory with these values on every truck.
PackResult packMod(const AccessoryDefinition& def, const ModDetails& mod, const PackOptions& options,
                   const PackCallbacks& callbacks);
