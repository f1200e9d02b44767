// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads the installed game's trucks (session/GameTruckSource) on a worker
// thread, so that no window ever waits for a large install: progress()
// while it reads, finished() with the result. A new start() cancels the
// reading it replaces, and so do cancel() and the reader's end: the worker
// sees the flag between archives and trucks and stops. Nothing here ever
// waits for a worker; the workers run in a pool that the application waits
// for only when it ends.

#include "session/GameTruckSource.h"

#include <QObject>

#include <memory>
#include <optional>

class GameTruckReading;

class GameTruckReader : public QObject {
    Q_OBJECT

public:
    explicit GameTruckReader(QObject* parent = nullptr);
    ~GameTruckReader() override;

    // Starts reading; a reading under way is cancelled.
    void start(const GameTruckRequest& request);
    // The reading under way ends now, as a cancelled result (finished()).
    void cancel();
    bool isReading() const { return reading_ != nullptr; }
    // The request of the reading under way, or of the last result.
    const std::optional<GameTruckRequest>& request() const { return request_; }
    // The last result; nothing before the first ends.
    const std::optional<GameTruckSource>& result() const { return result_; }
    // How far the reading under way is (0 of 0 before the first step).
    int done() const { return done_; }
    int total() const { return total_; }

signals:
    void progress(int done, int total);
    void finished();

private:
    void stopWorker();
    void deliver(GameTruckSource result);

    std::shared_ptr<GameTruckReading> reading_;
    std::optional<GameTruckRequest> request_;
    std::optional<GameTruckSource> result_;
    int done_ = 0;
    int total_ = 0;
};
