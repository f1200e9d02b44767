// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GameTruckReader.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

// One reading: its flag, what it reads and its signals. It lives in the
// thread of the reader that started it; the worker emits from its own thread,
// so the reader hears of it in its own (queued).
class GameTruckReading : public QObject {
    Q_OBJECT

public:
    explicit GameTruckReading(GameTruckRequest request)
        : request(std::move(request))
    {
    }

    const GameTruckRequest request;
    Cancellation cancellation;
    GameTruckSource result; // written by the worker before ended()

signals:
    void progressed(int done, int total);
    void ended();
};

namespace {

// The pool of the readings. It belongs to the application, which waits for
// it as it ends; a cancelled reading stops at its next step, so that wait is
// short.
QThreadPool& readingPool()
{
    static QPointer<QThreadPool> pool;
    if (!pool) {
        pool = new QThreadPool(QCoreApplication::instance());
        // Cancelled readings still finish their current step; a new one
        // must not queue behind them.
        pool->setMaxThreadCount(4);
    }
    return *pool;
}

} // namespace

GameTruckReader::GameTruckReader(QObject* parent)
    : QObject(parent)
{
}

GameTruckReader::~GameTruckReader()
{
    stopWorker();
}

void GameTruckReader::start(const GameTruckRequest& request)
{
    stopWorker();
    // The worker may outlive this reader: the reading is shared, and deleted
    // in its own thread once neither needs it.
    std::shared_ptr<GameTruckReading> reading(new GameTruckReading(request),
                                              [](GameTruckReading* done) { done->deleteLater(); });
    reading_ = reading;
    request_ = request;
    done_ = 0;
    total_ = 0;
    connect(reading.get(), &GameTruckReading::progressed, this, [this, raw = reading.get()](int done, int total) {
        if (reading_.get() != raw)
            return;
        done_ = done;
        total_ = total;
        emit progress(done, total);
    });
    connect(reading.get(), &GameTruckReading::ended, this, [this, raw = reading.get()] {
        if (reading_.get() != raw)
            return; // cancelled meanwhile: its result is not wanted
        GameTruckSource result = raw->result;
        reading_.reset();
        deliver(std::move(result));
    });
    readingPool().start([reading] {
        reading->result = readGameTruckSource(reading->request, &reading->cancellation,
                                              [&](int done, int total) { emit reading->progressed(done, total); });
        emit reading->ended();
    });
    emit progress(0, 0);
}

void GameTruckReader::cancel()
{
    if (!reading_)
        return;
    const GameTruckRequest request = reading_->request;
    stopWorker();
    GameTruckSource cancelled;
    cancelled.request = request;
    cancelled.cancelled = true;
    deliver(std::move(cancelled));
}

void GameTruckReader::stopWorker()
{
    if (!reading_)
        return;
    reading_->cancellation.cancel();
    disconnect(reading_.get(), nullptr, this, nullptr);
    reading_.reset();
}

void GameTruckReader::deliver(GameTruckSource result)
{
    result_ = std::move(result);
    emit finished();
}

#include "GameTruckReader.moc"
