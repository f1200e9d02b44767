// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Packing a project's mod: the checks, the mod's own files at the root of the
// base folder (manifest, description, icon), then the one .scs archive the
// game loads. Questions and reports go through callbacks, so the window
// shows boxes and a progress bar and the command line prints lines;
// failures are thrown as TrinketeerError.

#include "definition/AccessoryDefinition.h"
#include "definition/DefinitionChecks.h"
#include "definition/DefinitionWriter.h"
#include "definition/ModDetails.h"
#include "mod/PackageContents.h"
#include "mod/ZipPackage.h"

#include <QList>
#include <QString>

#include <functional>

// Refused: the checks refused, nothing was written. Declined: the answer to
// the warnings was not to pack. Cancelled: the progress callback stopped the
// archive; the root files were written, no archive was.
enum class PackOutcome { Completed, Refused, Declined, Cancelled };

// Every callback may be left empty.
struct PackCallbacks {
    // The refusals, once, before anything is written.
    std::function<void(const QList<Finding>& refusals)> refuse;
    // The warnings, once, before anything is written; returns whether to pack
    // all the same. Left empty, packing goes on.
    std::function<bool(const QList<Finding>& warnings)> packDespite;
    // Asked when the manifest.sii at path is not one that packing wrote;
    // returns whether to replace it. Left empty, it is kept and packed as it is.
    std::function<bool(const QString& path)> replaceManifest;
    // Each root file written or kept, then the archive.
    std::function<void(const QString& path, FileAction action)> fileDone;
    // Each file or folder of the base folder that stays out, before the
    // archive is written.
    std::function<void(const SkippedItem& item)> skipped;
    // While the archive is written; returns false to stop.
    PackProgressCallback progress;
};

struct PackOptions {
    QString output; // the archive; empty: defaultPackagePath() of the base folder
};

struct PackResult {
    PackOutcome outcome = PackOutcome::Refused;
    QString archive;     // the archive's path (absolute)
    qsizetype files = 0; // files in the archive
};

// <base folder's name>.scs beside the base folder; empty when the base
// folder has no parent to put it in.
QString defaultPackagePath(const QString& baseFolder);

PackResult packMod(const AccessoryDefinition& def, const ModDetails& mod, const PackOptions& options,
                   const PackCallbacks& callbacks);
