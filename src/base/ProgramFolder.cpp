// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/ProgramFolder.h"

#include "base/MakeFolders.h"
#include "base/SafeFile.h"
#include "base/TruckListNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

// Every list the program ships, one per game.
const QStringList ShippedTruckListNames{truckListNames(Game::Ets2).list, truckListNames(Game::Ats).list};

// Trying is the only answer that holds everywhere: permission bits say nothing
// of access control lists, read-only mounts or a full quota of files.
bool canCreateFilesIn(const QString& folder)
{
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".trinketeer-probe-XXXXXX")));
    return probe.open();
}

bool isFile(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

} // namespace

ProgramLocations ProgramLocations::forThisProgram()
{
    ProgramLocations locations;
    locations.executableFolder = QCoreApplication::applicationDirPath();
    // Not AppConfigLocation: that follows the application's name, and the
    // window and trinketeer-cli must share one folder.
    locations.userFolder = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                               .filePath(QStringLiteral("trinketeer"));
    // The data folder's place relative to the executable's comes from the
    // install layout (packaging/CMakeLists.txt), so any prefix works.
    locations.installedTruckList = QDir::cleanPath(
        QDir(locations.executableFolder)
            .filePath(QStringLiteral(TRINKETEER_SHIPPED_DATA_DIR "/") + truckListNames(Game::Ets2).list));
    return locations;
}

QString chooseProgramFolder(const ProgramLocations& locations)
{
    // An installed copy never writes beside itself, even when it could (root
    // in /usr/bin, a prefix in the user's home): the files there would belong
    // to no package, and the truck list would start empty instead of shipped.
    if (!isFile(locations.installedTruckList) && canCreateFilesIn(locations.executableFolder))
        return locations.executableFolder;
    return locations.userFolder;
}

QString shippedTruckList(const ProgramLocations& locations, const QString& name)
{
    // The installed ETS2 list marks an installation; the others lie beside it.
    if (isFile(locations.installedTruckList)) {
        const QString installed = QFileInfo(locations.installedTruckList).dir().filePath(name);
        return isFile(installed) ? installed : QString();
    }
    const QString beside = QDir(locations.executableFolder).filePath(name);
    return isFile(beside) ? beside : QString();
}

QString prepareProgramFolder(const ProgramLocations& locations)
{
    const QString folder = chooseProgramFolder(locations);
    if (folder == locations.executableFolder)
        return folder;

    makeFolders(folder);
    for (const QString& name : ShippedTruckListNames) {
        const QString target = QDir(folder).filePath(name);
        const QString source = shippedTruckList(locations, name);
        if (!QFileInfo::exists(target) && !source.isEmpty())
            replaceFile(target, readWholeFile(source));
    }
    return folder;
}

QStringList defaultTruckListFiles(const ProgramLocations& locations, const QString& listName,
                                  const QString& userListName)
{
    const QString folder = chooseProgramFolder(locations);
    QString trucks = QDir(folder).filePath(listName);
    if (folder != locations.executableFolder && !QFileInfo::exists(trucks))
        trucks = shippedTruckList(locations, listName);
    QStringList files;
    if (!trucks.isEmpty())
        files << trucks;
    files << QDir(folder).filePath(userListName);
    return files;
}
