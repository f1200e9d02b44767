// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PoolWorker.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

#include <array>

// One run of the work: its flag and its signals. It lives in the thread of
// the worker that started it; the pool thread emits, so the worker hears of
// it in its own (queued). It may outlive the worker: the pool thread holds it
// until the work ends.
class PoolRun : public QObject {
    Q_OBJECT

public:
    Cancellation cancellation;

signals:
    void progressed(int done, int total);
    void ended();
};

QThreadPool& workPool(WorkPool kind)
{
    struct Kind {
        WorkPool pool;
        // Called-off work still finishes its step (an archive, a read that
        // waits on a slow drive); new work must not queue behind it.
        int threads;
    };
    static constexpr std::array<Kind, 4> kinds{{{WorkPool::TruckReadings, 4},
                                                {WorkPool::PackMounts, 2},
                                                {WorkPool::ModFolderLookups, 2},
                                                {WorkPool::CabinReadings, 2}}};
    static std::array<QPointer<QThreadPool>, kinds.size()> pools;
    const std::size_t index = std::size_t(kind);
    if (!pools[index]) {
        pools[index] = new QThreadPool(QCoreApplication::instance());
        pools[index]->setMaxThreadCount(kinds[index].threads);
    }
    return *pools[index];
}

PoolWorkerBase::PoolWorkerBase(WorkPool pool, QObject* parent)
    : QObject(parent)
    , pool_(pool)
{
}

PoolWorkerBase::~PoolWorkerBase()
{
    stopWork();
}

void PoolWorkerBase::startTask(Task task, std::function<void()> done)
{
    stopWork();
    // Deleted in its own thread once neither side needs it.
    std::shared_ptr<PoolRun> run(new PoolRun, [](PoolRun* ended) { ended->deleteLater(); });
    run_ = run;
    connect(run.get(), &PoolRun::progressed, this, [this, raw = run.get()](int done, int total) {
        if (run_.get() == raw)
            emit progress(done, total);
    });
    connect(run.get(), &PoolRun::ended, this, [this, raw = run.get(), done = std::move(done)] {
        if (run_.get() != raw)
            return; // called off meanwhile: its result is not wanted
        run_.reset();
        done();
    });
    workPool(pool_).start([run, task = std::move(task)] {
        task(run->cancellation, [&run](int done, int total) { emit run->progressed(done, total); });
        emit run->ended();
    });
    emit progress(0, 0);
}

bool PoolWorkerBase::stopWork()
{
    if (!run_)
        return false;
    run_->cancellation.cancel();
    disconnect(run_.get(), nullptr, this, nullptr);
    run_.reset();
    return true;
}

#include "PoolWorker.moc"
