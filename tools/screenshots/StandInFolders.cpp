// SPDX-License-Identifier: GPL-3.0-or-later
// The stand-in user's folders: a mod being built, its project, a picture,
// Steam with both games (copies of the stand-in games beside the project's
// folder) and the games' own mod folders. make.sh gives the program an empty
// private home, so nothing here touches a real one.
#include "StandInFolders.h"

#include "Scene.h"
#include "base/SafeFile.h"
#include "base/TrinketeerError.h"
#include "storage/ProjectFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>

namespace {

// Puts on disk the folders that standIn() only names; main() calls this once, before the first
// scene. makeStandInFolders() refuses a home that holds anything, then writes the truck lists, the
// mod's files, the picture and the project, and copies the games last. write() and copyTree()
// create missing parent folders themselves, while the picture and the project need a mkpath()
// before they are saved.
void write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    replaceFile(path, bytes);
}

void copyTree(const QString& from, const QString& to)
{
    // QDirIterator finds nothing in a missing folder and reports no error, so without this check a
    // wrong path would pass as an empty game.
    if (!QFileInfo(from).isDir())
        throw TrinketeerError(QStringLiteral("no stand-in game folder at %1").arg(from));
    // Only files are visited, hidden ones included; an empty folder in the source is not
    // recreated.
    for (QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        // QFile::copy() does not overwrite: it fails when the target exists, so the copy counts on
        // a fresh home.
        if (!QFile::copy(file, target))
            throw TrinketeerError(QStringLiteral("cannot copy %1 to %2").arg(file, target));
    }
}

// A yellow duck on a round blue ground: something a modder might pick.
QImage duckPicture()
{
    QImage image(640, 480, QImage::Format_ARGB32);
    image.fill(QColor(0x2b, 0x5d, 0x8c));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient ground(QPointF(320, 240), 260);
    ground.setColorAt(0, QColor(0x7f, 0xb8, 0xe8));
    // The corners lie 400 pixels from the centre, beyond the radius of 260, and take this last
    // colour.
    ground.setColorAt(1, QColor(0x2b, 0x5d, 0x8c));
    p.fillRect(image.rect(), ground);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xcc, 0x1a));
    p.drawEllipse(QPointF(300, 300), 150, 105); // body
    p.drawEllipse(QPointF(400, 190), 72, 72);   // head
    p.setBrush(QColor(0xf2, 0x8c, 0x1b));
    // Drawn after the head, whose right edge is at x 472, so that the beak (430 to 510) lies over
    // it.
    p.drawEllipse(QPointF(470, 205), 40, 18); // beak
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(415, 175), 10, 10); // eye
    return image;
}

} // namespace

void makeStandInFolders(const QString& sharedGameData, const QString& dataFolder)
{
    const StandIn& s = standIn();
    // Tested before the first write, so a refused home stays as it was. Hidden has to be asked
    // for, or a home with only dot files would count as empty.
    if (!QDir(s.home).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        throw TrinketeerError(
            QStringLiteral("%1 is not empty: run this through make.sh, which gives it a private home").arg(s.home));

    for (const char* list : {"Trucks.txt", "TrucksATS.txt"})
        write(s.programFolder + u'/' + QLatin1String(list), readWholeFile(dataFolder + u'/' + QLatin1String(list)));

    write(s.baseFolder + QStringLiteral("/model/duck_charm/duck.pmd"), "pmd");
    write(s.baseFolder + QStringLiteral("/model/duck_charm/duck_uk.pmd"), "pmd");
    write(s.baseFolder + QStringLiteral("/material/ui/accessory/duck_charm.mat"), "mat");
    QDir().mkpath(QFileInfo(s.picture).absolutePath());
    duckPicture().save(s.picture);

    Project project;
    AccessoryDefinition& d = project.definition;
    d.rootFolder = s.baseFolder;
    d.accType = QStringLiteral("toyhang");
    d.accName = QStringLiteral("duckcharm");
    d.menuName = QStringLiteral("アヒルのお守り");
    d.menuPrice = 12500;
    d.menuUnlock = 12;
    d.menuIcon = QStringLiteral("duck_charm");
    // Model paths start at the mod's root folder: rootFolder plus this path is the duck.pmd
    // written above, so change both together.
    d.menuModel = QStringLiteral("/model/duck_charm/duck.pmd");
    d.ukEnabled = true;
    d.menuUkModel = QStringLiteral("/model/duck_charm/duck_uk.pmd");
    d.extendSetting = {QStringLiteral("# swings with the cabin"), QStringLiteral("collision_radius: 0.02")};
    project.mod.displayName = QStringLiteral("Duck charm");
    project.mod.author = QStringLiteral("Mia");
    project.mod.version = QStringLiteral("1.2");
    project.mod.categories = {QStringLiteral("interior")};
    project.mod.icon = s.picture;
    // The empty string in the middle is a blank line between the two sentences.
    project.mod.description = {QStringLiteral("A little rubber duck that swings with the cabin."), QString(),
                               QStringLiteral("For every truck of the game.")};
    QDir().mkpath(QFileInfo(s.project).absolutePath());
    saveProject(s.project, project);

    for (const bool ats : {false, true}) {
        const QString game = sharedGameData + (ats ? QStringLiteral("/ats/") : QStringLiteral("/ets2/"));
        const QString name
            = ats ? QStringLiteral("American Truck Simulator") : QStringLiteral("Euro Truck Simulator 2");
        copyTree(game + name, s.gameFolder(ats));
        copyTree(game + QStringLiteral("mod"), s.modFolder(ats));
    }
    // Names the Steam folder itself as the one library, the folder whose steamapps/common just
    // received both games.
    write(s.steamFolder + QStringLiteral("/steamapps/libraryfolders.vdf"),
          QStringLiteral("\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"%1\"\n\t}\n}\n")
              .arg(s.steamFolder)
              .toUtf8());
}
