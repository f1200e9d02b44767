// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finds and mounts the installed game a pack looks in (session/PackGame) on a
// worker thread, so that the window never waits for the game's archives:
// progress() counts the archives opened, finished() gives the result. A
// cancelled mount stops at its next archive; nothing waits for it.

#include "app/PoolWorker.h"
#include "session/PackGame.h"

class PackGameMounter : public PoolWorker<PackGame> {
public:
    explicit PackGameMounter(QObject* parent = nullptr)
        : PoolWorker(WorkPool::PackMounts, parent)
    {
    }

    // Starts mounting; a mount under way is called off.
    void start(const PackGameRequest& request)
    {
        PoolWorker::start([request](const Cancellation& cancellation, const Progress& progress) {
            return mountPackGame(request, &cancellation, progress);
        });
    }
};
