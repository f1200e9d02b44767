// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads the installed game's trucks (session/GameTruckSource) on a worker
// thread, so that no window ever waits for a large install: progress()
// while it reads, finished() with the result. A new start() cancels the
// reading it replaces, and so do cancel() and the reader's end: the worker
// sees the flag between archives and trucks and stops. Nothing here ever
// waits for a worker.

#include "app/PoolWorker.h"
#include "session/GameTruckSource.h"

class GameTruckReader : public PoolWorker<GameTruckSource> {
public:
    explicit GameTruckReader(QObject* parent = nullptr)
        : PoolWorker(WorkPool::TruckReadings, parent)
    {
        // Connected first, so that whoever hears progress() reads it here.
        connect(this, &PoolWorkerBase::progress, this, [this](int done, int total) {
            done_ = done;
            total_ = total;
        });
    }

    // Starts reading; a reading under way is cancelled.
    void start(const GameTruckRequest& request)
    {
        request_ = request;
        PoolWorker::start([request](const Cancellation& cancellation, const Progress& progress) {
            return readGameTruckSource(request, &cancellation, progress);
        });
    }
    // The reading under way ends now, as a cancelled result (finished()).
    void cancel()
    {
        if (!isReading())
            return;
        GameTruckSource cancelled;
        cancelled.request = *request_;
        cancelled.cancelled = true;
        PoolWorker::cancel(std::move(cancelled));
    }
    bool isReading() const { return isWorking(); }
    // The request of the reading under way, or of the last result.
    const std::optional<GameTruckRequest>& request() const { return request_; }
    // How far the reading under way is (0 of 0 before the first step).
    int done() const { return done_; }
    int total() const { return total_; }

private:
    std::optional<GameTruckRequest> request_;
    int done_ = 0;
    int total_ = 0;
};
