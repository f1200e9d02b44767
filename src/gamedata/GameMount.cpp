// SPDX-License-Identifier: GPL-3.0-or-later
#include "gamedata/GameMount.h"

#include "base/Notify.h"
#include "base/TrinketeerError.h"
#include "gamedata/ArchivePart.h"
#include "gamedata/ArchivePaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// The fixed place of a base archive, or -1 for any other.
int basePlace(const QString& name)
{
    static const QStringList order{
        QStringLiteral("version.scs"),      QStringLiteral("base.scs"),       QStringLiteral("base_map.scs"),
        QStringLiteral("base_vehicle.scs"), QStringLiteral("base_share.scs"), QStringLiteral("def.scs"),
        QStringLiteral("core.scs"),         QStringLiteral("locale.scs"),     QStringLiteral("base_cfg.scs")};
    // The position in the list is the rank used for sorting; indexOf gives -1 for a name that is
    // not there. Letter case is ignored.
    return static_cast<int>(order.indexOf(name.toLower()));
}

bool isDlc(const QString& name)
{
    // Goes by the start of the file name alone. It decides both the place in the mount order and
    // the origin given in gameArchiveSources.
    return name.startsWith(QLatin1String("dlc_"), Qt::CaseInsensitive);
}

// How a skipped archive is reported.
QString skippedArchiveText(const QString& reason)
{
    return QCoreApplication::translate("GameMount", "%1 (このアーカイブは読み飛ばしました)").arg(reason);
}

QString folderMissingText(const QString& folder)
{
    return QCoreApplication::translate("GameMount", "フォルダ \"%1\" がありません。")
        .arg(QDir::toNativeSeparators(folder));
}

} // namespace

// For example, dlc_a.scs, my.scs, def.scs and base.scs come out as base.scs, def.scs, my.scs,
// dlc_a.scs.
QStringList gameMountOrder(QStringList names)
{
    // Three groups: the base archives in their fixed order, the others, the
    // DLCs; byte order within the last two.
    auto group = [](const QString& name) { return basePlace(name) >= 0 ? 0 : isDlc(name) ? 2 : 1; };
    std::sort(names.begin(), names.end(), [&](const QString& a, const QString& b) {
        const int ga = group(a);
        const int gb = group(b);
        if (ga != gb)
            return ga < gb;
        if (ga == 0)
            return basePlace(a) < basePlace(b);
        return inUtf8Order(a, b);
    });
    return names;
}

// A folder that is missing gives an empty list here, which is why gameArchiveSources tests for the
// folder itself first.
QStringList gameArchiveFiles(const QString& gameFolder)
{
    const QFileInfoList entries = QDir(gameFolder).entryInfoList(QDir::Files);
    QStringList names;
    for (const QFileInfo& entry : entries) {
        if (entry.suffix().compare(QLatin1String("scs"), Qt::CaseInsensitive) == 0)
            names.append(entry.fileName());
    }
    return gameMountOrder(names);
}

// Takes subfolders of any name besides .scs and .zip files, as a mod may be an unpacked folder.
// mountPackage uses the same list for the archives inside such a folder and passes over the
// subfolders itself.
QStringList modFolderEntries(const QString& modFolder)
{
    const QFileInfoList entries = QDir(modFolder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    QStringList names;
    for (const QFileInfo& entry : entries) {
        const QString suffix = entry.suffix().toLower();
        if (entry.isDir() || suffix == QLatin1String("scs") || suffix == QLatin1String("zip"))
            names.append(entry.fileName());
    }
    sortNames(names);
    return names;
}

std::vector<ArchiveSource> gameArchiveSources(const QString& gameFolder)
{
    if (!QFileInfo(gameFolder).isDir())
        throw TrinketeerError(folderMissingText(gameFolder));
    const QStringList files = gameArchiveFiles(gameFolder);
    // A folder without archives is an error for the game, while modFolderSources simply returns an
    // empty list.
    if (files.isEmpty())
        throw TrinketeerError(
            QCoreApplication::translate("GameMount", "フォルダ \"%1\" にゲームのアーカイブ (.scs) がありません。")
                .arg(QDir::toNativeSeparators(gameFolder)));
    std::vector<ArchiveSource> sources;
    for (const QString& name : files)
        sources.push_back(
            {QDir(gameFolder).filePath(name), name, isDlc(name) ? ArchiveOrigin::Dlc : ArchiveOrigin::Game});
    return sources;
}

std::vector<ArchiveSource> modFolderSources(const QString& modFolder)
{
    if (!QFileInfo(modFolder).isDir())
        throw TrinketeerError(folderMissingText(modFolder));
    std::vector<ArchiveSource> sources;
    for (const QString& name : modFolderEntries(modFolder))
        sources.push_back({QDir(modFolder).filePath(name), name, ArchiveOrigin::Mod});
    return sources;
}

// Adds to what the mount already holds, in the order of the sources. An archive that cannot be
// opened costs a warning, not the whole mount.
void mountSources(GameMount& mount, const std::vector<ArchiveSource>& sources, const Cancellation* cancellation,
                  const MountProgress& progress)
{
    int done = 0;
    for (const ArchiveSource& source : sources) {
        checkCancelled(cancellation);
        // Stays null when opening fails, and both branches below then pass the source over.
        std::shared_ptr<Archive> archive;
        try {
            archive = openArchive(source.path, cancellation);
        } catch (const TrinketeerError& error) {
            mount.warnings.append(skippedArchiveText(error.message()));
        }
        if (archive && isGameOrigin(source.origin))
            mount.archives.push_back(MountedArchive{std::move(archive), source.name, source.origin});
        else if (archive)
            mountPackage(mount, source, std::move(archive), cancellation);
        // Skipped sources count too, so the last call reports the full number.
        notify(progress, ++done, int(sources.size()));
    }
}

// Mounts the package itself, then for each part its folder inside the package and any archive of
// that name beside it. With dlc_a.scs mounted, my.zip can give my.zip, my.zip/base and
// my.zip/dlc_a. The game's archives must therefore be mounted first, or a mod's DLC parts are not
// found.
void mountPackage(GameMount& mount, const ArchiveSource& source, std::shared_ptr<Archive> package,
                  const Cancellation* cancellation)
{
    // The parts' names: base, then the DLCs the mount holds, in its order.
    QStringList parts{QStringLiteral("base")};
    for (const MountedArchive& mounted : mount.archives) {
        // The file name without its ending, in small letters: DLC_North.scs stands for the part
        // dlc_north.
        if (mounted.origin == ArchiveOrigin::Dlc)
            parts.append(QFileInfo(mounted.name).completeBaseName().toLower());
    }
    // Without this, a DLC listed twice would have its part of the package mounted twice.
    parts.removeDuplicates();
    const bool folder = package->kind() == ArchiveKind::Folder;
    // A packed mod is a single file, so there is no folder on disk to search for further archives.
    const QStringList besides = folder ? modFolderEntries(source.path) : QStringList();
    // The pointer is shared, not moved, because each ArchivePart made below needs the package too.
    mount.archives.push_back(MountedArchive{package, source.name, source.origin});
    for (const QString& part : parts) {
        checkCancelled(cancellation);
        if (package->isFolder(part))
            mount.archives.push_back(
                MountedArchive{std::make_shared<ArchivePart>(package, part), source.name + u'/' + part, source.origin});
        for (const QString& entry : besides) {
            const QFileInfo info(QDir(source.path).filePath(entry));
            // Subfolders were dealt with above through ArchivePart. The name is put in small
            // letters because the part names are, so Base.scs matches base.
            if (info.isDir() || info.completeBaseName().toLower() != part)
                continue;
            // Caught per archive, so one that cannot be read leaves the package and its other
            // parts mounted.
            try {
                mount.archives.push_back(MountedArchive{openArchive(info.filePath(), cancellation),
                                                        source.name + u'/' + entry, source.origin});
            } catch (const TrinketeerError& error) {
                mount.warnings.append(
                    QCoreApplication::translate("GameMount", "パッケージ %1 の %2 を読めないため、読み飛ばしました: %3")
                        .arg(source.name, entry, error.message()));
            }
        }
    }
}

void requireGameArchives(const GameMount& mount, const QString& gameFolder)
{
    // Having found .scs files is not enough: mountSources turns each failure to open into a
    // warning, so all of them may have failed. The message then carries those warnings as the
    // reasons.
    const bool anyOfTheGame = std::any_of(mount.archives.cbegin(), mount.archives.cend(),
                                          [](const MountedArchive& archive) { return isGameOrigin(archive.origin); });
    if (!anyOfTheGame) {
        throw TrinketeerError(
            QCoreApplication::translate("GameMount", "フォルダ \"%1\" のゲームのアーカイブをどれも読み込めません。\n%2")
                .arg(QDir::toNativeSeparators(gameFolder), mount.warnings.join(u'\n')));
    }
}

GameMount mountGame(const QString& gameFolder, const QString& modFolder)
{
    // Both folders are listed before any archive is opened, so a missing mod folder is reported at
    // once.
    const std::vector<ArchiveSource> game = gameArchiveSources(gameFolder);
    const std::vector<ArchiveSource> mods
        = modFolder.isEmpty() ? std::vector<ArchiveSource>() : modFolderSources(modFolder);
    GameMount result;
    // Game before mods, since mountPackage looks up the mounted DLCs. The check in between stops
    // before any mod is opened, and the warnings it shows are still the game's alone.
    mountSources(result, game);
    requireGameArchives(result, gameFolder);
    mountSources(result, mods);
    return result;
}
