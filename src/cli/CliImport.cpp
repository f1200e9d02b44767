// SPDX-License-Identifier: GPL-3.0-or-later
// import: an existing mod into a new project file, with the report on
// standard output.
#include "base/TrinketeerError.h"
#include "cli/CliCommands.h"
#include "cli/Console.h"
#include "mod/ModImport.h"
#include "trucks/TruckListFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The project file beside the base folder, named after it.
QString defaultProjectPath(const QString& baseFolder)
{
    // "mods/duck/" names the folder duck too.
    const QFileInfo folder(QDir::cleanPath(QFileInfo(baseFolder).absoluteFilePath()));
    return QDir(folder.absolutePath()).filePath(folder.fileName() + QStringLiteral(".trnprj"));
}

} // namespace

int runImport(const CliRequest& request, const CliEnvironment& environment)
{
    ImportRequest import;
    import.mod = request.project;
    import.into = request.into;
    import.game = request.game;
    import.knownTrucks = [&environment](Game game) { QStringList trucks;
    if (!environment.defaultTruckLists)
        return trucks;
    for (const QString& list : environment.defaultTruckLists(game)) {
        if (QFileInfo(list).isFile())
            trucks += readTruckList(list);
    }
    return trucks;
};
// The project file is new: an import never replaces one.
const QString base = request.into.isEmpty() ? request.project : request.into;
const QString output = request.output.isEmpty() ? defaultProjectPath(base) : request.output;
if (QFileInfo::exists(output))
    throw TrinketeerError(QStringLiteral("the project file %1 exists already: give another with --output")
                              .arg(QDir::toNativeSeparators(QFileInfo(output).absoluteFilePath())));
const ImportResult result = importMod(import);
saveProject(output, result.project);
for (const QString& line : importReportLines(result.report))
    printLine(line);
printLine(QStringLiteral("wrote ") + QDir::toNativeSeparators(QFileInfo(output).absoluteFilePath()));
return ExitCompleted;
}
