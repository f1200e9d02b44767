// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finds and mounts the installed game a pack looks in (session/PackGame) on a
// worker thread, so that the window never waits for the game's archives:
// progress() while it mounts, finished() with the result. cancel() and the
// mounter's end call the worker off; it stops at its next archive, and
// nothing here ever waits for it.

#include "session/PackGame.h"

#include <QObject>

#include <memory>
#include <optional>

class PackGameMount;

class PackGameMounter : public QObject {
    Q_OBJECT

public:
    explicit PackGameMounter(QObject* parent = nullptr);
    ~PackGameMounter() override;

    // Starts mounting; a mount under way is called off.
    void start(const PackGameRequest& request);
    // The mount under way ends now, as a cancelled result (finished()).
    void cancel();
    bool isMounting() const { return mount_ != nullptr; }
    // The last result; nothing before the first ends.
    const std::optional<PackGame>& result() const { return result_; }

signals:
    // Archives opened of how many; 0 of 0 until the folder is known.
    void progress(int done, int total);
    void finished();

private:
    void stopWorker();
    void deliver(PackGame result);

    std::shared_ptr<PackGameMount> mount_;
    std::optional<PackGame> result_;
};
