// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/PackGame.h"

#include "base/Notify.h"
#include "base/TrinketeerError.h"

#include <QCoreApplication>

// Settles which game folder a pack looks in, then mounts that game's archives. mountPackGame()
// takes its folder from packGameFolder(), and turns the exceptions it catches into fields of the
// returned PackGame, so a caller tests error and cancelled first and then mount.
QString packGameFolder(const PackGameRequest& request)
{
    if (!request.folder.isEmpty() || !request.lookFor)
        return request.folder;
    return findGameFolder(*request.lookFor, request.user).value_or(QString());
}

PackGame mountPackGame(const PackGameRequest& request, const Cancellation* cancellation, const MountProgress& progress)
{
    PackGame game;
    try {
        checkCancelled(cancellation);
        notify(progress, 0, 0);
        game.folder = packGameFolder(request);
        // No folder is no failure: the result has neither mount nor error.
        if (game.folder.isEmpty())
            return game;
        const std::vector<ArchiveSource> sources = gameArchiveSources(game.folder);
        auto mount = std::make_shared<GameMount>();
        mountSources(*mount, sources, cancellation, progress);
        requireGameArchives(*mount, game.folder);
        // Set last, so a throw above leaves mount null although folder is already filled in.
        game.mount = std::move(mount);
    } catch (const TrinketeerError& error) {
        game.error = error.message();
    } catch (const WorkCancelled&) {
        game.cancelled = true;
    } catch (const std::bad_alloc&) {
        game.error = QCoreApplication::translate("PackGame", "ゲームを読み込むためのメモリが足りません。");
    } catch (const std::exception& error) {
        // Whatever else a library throws ends this mount, never the program.
        game.error = QString::fromLocal8Bit(error.what());
    }
    return game;
}
