// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads the installed game's trucks in a thread of its own, so that a large
// install never freezes a window; the result arrives through finished(). A
// new start() makes the result of an earlier one stale: only the latest is
// delivered.

#include "session/InstalledTrucks.h"

#include <QObject>

#include <memory>

class QThread;

class InstalledTrucksReader : public QObject {
    Q_OBJECT

public:
    explicit InstalledTrucksReader(QObject* parent = nullptr);
    ~InstalledTrucksReader() override;

    void start(Game game, const TruckSourceSetting& setting, Language namesIn);
    bool isReading() const { return latest_ != nullptr; }
    // The reading under way, if any, is no longer wanted.
    void discard() { latest_ = nullptr; }
    // Blocks until the latest reading is done and delivered (a run must not
    // go ahead on trucks that are still being read).
    void waitForLatest();
    const InstalledTrucks& result() const { return result_; }

signals:
    void finished();

private:
    void deliver(const std::shared_ptr<InstalledTrucks>& result);

    // The thread of the reading whose result is wanted; an earlier one's
    // result is dropped when it ends.
    QThread* latest_ = nullptr;
    std::shared_ptr<InstalledTrucks> latestResult_;
    InstalledTrucks result_;
};
