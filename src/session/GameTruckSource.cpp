// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/GameTruckSource.h"

#include "base/Notify.h"
#include "base/TrinketeerError.h"
#include "gamedata/Workshop.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// One reading from start to end: find the folders, mount the game, then the mod folder, then the
// Workshop items, and read the trucks from the whole mount. Failures leave it as exceptions, which
// readGameTruckSource() turns into a result. It serves for one read() only, as that moves the
// result out.
class Reading {
public:
    Reading(const GameTruckRequest& request, const Cancellation* cancellation, const ReadingProgress& progress)
        : request_(request)
        , cancellation_(cancellation)
        , progress_(progress)
    {
        result_.request = request;
    }

    GameTruckSource read()
    {
        checkCancelled(cancellation_); // a reading cancelled before it began
        const TruckSourceSetting& setting = request_.setting;
        QString gameFolder = setting.gameFolder;
        // An empty setting means that the folder is to be searched for; a chosen one is used as it
        // is.
        if (gameFolder.isEmpty()) {
            const std::optional<QString> found = findGameFolder(request_.game, request_.user);
            if (!found)
                throw TrinketeerError(gameNotFoundText(request_.game));
            gameFolder = *found;
        }
        // The game's and the mod folder's archives are listed before either is mounted, so a
        // missing folder ends the reading early and the first total covers both.
        const std::vector<ArchiveSource> game = gameArchiveSources(gameFolder);
        std::vector<ArchiveSource> mods;
        QString modFolder;
        if (setting.withMods) {
            modFolder
                = setting.modFolder.isEmpty() ? defaultModFolder(request_.game, request_.user) : setting.modFolder;
            if (modFolder.isEmpty())
                result_.warnings.append(
                    noModFolderText(request_.game, modFolderCandidates(request_.game, request_.user)));
            else
                mods = modFolderSources(modFolder); // a chosen folder that is gone is an error
        }
        result_.gameFolder = gameFolder;
        result_.folders.push_back({FolderRead::Kind::Game, gameFolder});
        if (!modFolder.isEmpty())
            result_.folders.push_back({FolderRead::Kind::ModFolder, modFolder});

        planned_ = int(game.size() + mods.size());
        // The version is read while only the game is mounted, so no mod can supply it. The
        // Workshop items below need it.
        mountSources(mount_, game);
        requireGameArchives(mount_, gameFolder);
        result_.gameVersion = readGameVersion(mount_);
        mountSources(mount_, mods);

        if (setting.withMods) {
            QStringList workshopLibraries = steamLibraries(steamFolders(request_.user));
            // The game may be in a library that the search did not list; its Workshop items are
            // then found through the game folder itself.
            if (const QString library = steamLibraryOf(gameFolder);
                !library.isEmpty() && !workshopLibraries.contains(library))
                workshopLibraries.append(library);
            for (const QString& itemFolder : workshopItemFolders(request_.game, workshopLibraries)) {
                checkCancelled(cancellation_);
                const WorkshopItem item = workshopItem(itemFolder, result_.gameVersion);
                if (!item.warning.isEmpty())
                    result_.warnings.append(item.warning);
                // An item can give a warning and still have nothing to mount; it is then not
                // listed among the folders.
                if (item.sources.empty())
                    continue;
                result_.folders.push_back({FolderRead::Kind::Workshop, itemFolder});
                // The total grows with each item, so the share done can fall back during the
                // reading.
                planned_ += int(item.sources.size());
                mountSources(mount_, item.sources);
            }
        }

        // Continues the count of the archives: after 12 of 12 opened, 3 of 40 here is told as 15
        // of 52.
        GameTrucks trucks = readGameTrucks(mount_, request_.namesIn, cancellation_, [this](int done, int total) {
            notify(progress_, opened_ + done, planned_ + total);
        });
        result_.trucks = std::move(trucks.trucks);
        result_.warnings += trucks.warnings; // the mount's first
        return std::move(result_);
    }

private:
    // Hides the free function of the same name, hence the :: in the call. It adds progress and the
    // record of what was mounted.
    void mountSources(GameMount& mount, const std::vector<ArchiveSource>& sources)
    {
        // The callback counts from the start of each call, so the archives of earlier calls are
        // added.
        const int before = opened_;
        ::mountSources(mount, sources, cancellation_, [&](int done, int) {
            opened_ = before + done;
            notify(progress_, opened_, planned_);
        });
        // Reached only when the mounting did not throw. The order matters, since mount() repeats
        // this list.
        result_.archives.insert(result_.archives.end(), sources.begin(), sources.end());
    }

    GameTruckRequest request_;
    const Cancellation* cancellation_;
    ReadingProgress progress_;
    GameTruckSource result_;
    GameMount mount_;
    int planned_ = 0;
    int opened_ = 0;
};

} // namespace

// Builds a new mount from the recorded archives at every call, without progress or cancellation.
// The mount used for the reading is gone by then.
GameMount GameTruckSource::mount() const
{
    GameMount mounted;
    ::mountSources(mounted, archives);
    return mounted;
}

GameTruckSource readGameTruckSource(const GameTruckRequest& request, const Cancellation* cancellation,
                                    const ReadingProgress& progress)
{
    // Separate from the reading's own result, so a failure halfway returns the request and the
    // reason but no folders or trucks gathered so far.
    GameTruckSource failed;
    failed.request = request;
    // The handler for bad_alloc has to precede the one for std::exception, its base class, which
    // would otherwise take it.
    try {
        return Reading(request, cancellation, progress).read();
    } catch (const TrinketeerError& error) {
        failed.error = error.message();
    } catch (const WorkCancelled&) {
        failed.cancelled = true;
    } catch (const std::bad_alloc&) {
        // Each archive names itself when it runs out; what is left is the
        // reading as a whole.
        failed.error = QCoreApplication::translate("GameTruckSource", "ゲームを読み込むためのメモリが足りません。");
    } catch (const std::exception& error) {
        // Whatever else a library throws ends this reading, never the program.
        failed.error = QCoreApplication::translate("GameTruckSource", "%1 のゲームを読み込めません: %2")
                           .arg(gameShortName(request.game), QString::fromLocal8Bit(error.what()));
    }
    return failed;
}

// Puts each folder on a line of its own, with the separators of the system.
QString noModFolderText(Game game, const QStringList& lookedIn)
{
    QStringList shown;
    for (const QString& folder : lookedIn)
        shown.append(QDir::toNativeSeparators(folder));
    return QCoreApplication::translate("GameTruckSource",
                                       "%1 の MOD フォルダが見つからないため、ゲームだけを読みました "
                                       "(ゲームを一度起動すると作られます)。\n探した場所:\n%2")
        .arg(gameShortName(game), shown.join(u'\n'));
}
