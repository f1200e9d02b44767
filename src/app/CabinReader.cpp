// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CabinReader.h"

#include "base/TrinketeerError.h"

#include <mutex>

// The game of one Cabin view, shared by its readings. The cabin files keep
// the models they read, for the next truck: one reading at a time uses
// them, under the lock; a reading called off lets go of it at its next
// cabin, and the mount it started goes on for the reading after it. Owned by the readings as much as by the reader, it
// goes with whichever ends last.
struct CabinGame {
    CabinGame(PackGameRequest request, QString baseFolder)
        : request(std::move(request))
        , baseFolder(std::move(baseFolder))
    {
    }

    const PackGameRequest request;
    const QString baseFolder;
    Cancellation closed; // the reader is gone: the mount is not wanted either

    std::mutex lock;
    bool tried = false; // the game was looked for and mounted, or failed to be
    PackGame game;
    std::unique_ptr<CabinFiles> files;
    QString filesError;
};

namespace {

// The game found and mounted, on the first reading that gets there; false
// when the mount was called off with the reader's end.
bool mountOnce(CabinGame& game, const PoolWorkerBase::Progress& progress)
{
    if (game.tried)
        return true;
    game.game = mountPackGame(game.request, &game.closed, progress);
    if (game.game.cancelled)
        return false;
    game.tried = true;
    if (game.game.mount) {
        try {
            game.files = std::make_unique<CabinFiles>(game.baseFolder, *game.game.mount);
        } catch (const TrinketeerError& error) {
            game.filesError = error.message();
        } catch (const std::exception& error) {
            game.filesError = QString::fromLocal8Bit(error.what());
        }
    }
    return true;
}

CabinRead readCabins(CabinGame& game, const AccessoryDefinition& accessory, const QString& truck,
                     const Cancellation& replaced, const PoolWorkerBase::Progress& progress)
{
    CabinRead read;
    read.truck = truck;
    if (replaced.isCancelled())
        return read;
    const std::lock_guard hold(game.lock);
    if (replaced.isCancelled() || !mountOnce(game, progress))
        return read; // nobody wants it any more
    if (game.game.folder.isEmpty()) {
        read.game = CabinRead::Game::NotFound;
        return read;
    }
    if (!game.files) {
        read.game = CabinRead::Game::Failed;
        read.error = game.game.error.isEmpty() ? game.filesError : game.game.error;
        return read;
    }
    try {
        read.placement = placeInCabins(*game.files, accessory, truck, &replaced);
    } catch (const WorkCancelled&) {
        // Replaced by a new choice: the lock is free for it at once.
    } catch (const TrinketeerError& error) {
        read.error = error.message();
    } catch (const std::exception& error) {
        // Whatever else a library throws ends this reading, never the program.
        read.error = QString::fromLocal8Bit(error.what());
    }
    return read;
}

} // namespace

CabinReader::CabinReader(const PackGameRequest& game, const Accessory& accessory, QObject* parent)
    : PoolWorker(WorkPool::CabinReadings, parent)
    , game_(std::make_shared<CabinGame>(game, accessory.values.rootFolder))
    , accessory_(accessory)
{
}

CabinReader::~CabinReader()
{
    game_->closed.cancel();
}

void CabinReader::read(const QString& truck)
{
    start([game = game_, accessory = resolve(accessory_, truck), truck](const Cancellation& replaced,
                                                                        const Progress& progress) {
        return readCabins(*game, accessory, truck, replaced, progress);
    });
}
