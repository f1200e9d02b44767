// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PackGameMounter.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

// One mount: its flag, what it mounts and its signals. It lives in the
// thread of the mounter that started it; the worker emits from its own
// thread, so the mounter hears of it in its own (queued). The worker alone
// touches the archives until ended(); after it, the mounter alone.
class PackGameMount : public QObject {
    Q_OBJECT

public:
    explicit PackGameMount(PackGameRequest request)
        : request(std::move(request))
    {
    }

    const PackGameRequest request;
    Cancellation cancellation;
    PackGame result; // written by the worker before ended()

signals:
    void progressed(int done, int total);
    void ended();
};

namespace {

// Apart from the trucks readings' pool: a pack never queues behind readings
// that were called off and still finish an archive. It belongs to the
// application, which waits for it as it ends; a cancelled mount stops at its
// next archive.
QThreadPool& mountPool()
{
    static QPointer<QThreadPool> pool;
    if (!pool) {
        pool = new QThreadPool(QCoreApplication::instance());
        pool->setMaxThreadCount(2);
    }
    return *pool;
}

} // namespace

PackGameMounter::PackGameMounter(QObject* parent)
    : QObject(parent)
{
}

PackGameMounter::~PackGameMounter()
{
    stopWorker();
}

void PackGameMounter::start(const PackGameRequest& request)
{
    stopWorker();
    // The worker may outlive this mounter: the mount is shared, and deleted
    // in its own thread once neither needs it.
    std::shared_ptr<PackGameMount> mount(new PackGameMount(request), [](PackGameMount* done) { done->deleteLater(); });
    mount_ = mount;
    connect(mount.get(), &PackGameMount::progressed, this, [this, raw = mount.get()](int done, int total) {
        if (mount_.get() == raw)
            emit progress(done, total);
    });
    connect(mount.get(), &PackGameMount::ended, this, [this, raw = mount.get()] {
        if (mount_.get() != raw)
            return; // called off meanwhile: its result is not wanted
        PackGame result = std::move(raw->result);
        mount_.reset();
        deliver(std::move(result));
    });
    mountPool().start([mount] {
        mount->result = mountPackGame(mount->request, &mount->cancellation,
                                      [&](int done, int total) { emit mount->progressed(done, total); });
        emit mount->ended();
    });
}

void PackGameMounter::cancel()
{
    if (!mount_)
        return;
    stopWorker();
    PackGame cancelled;
    cancelled.cancelled = true;
    deliver(std::move(cancelled));
}

void PackGameMounter::stopWorker()
{
    if (!mount_)
        return;
    mount_->cancellation.cancel();
    disconnect(mount_.get(), nullptr, this, nullptr);
    mount_.reset();
}

void PackGameMounter::deliver(PackGame result)
{
    result_ = std::move(result);
    emit finished();
}

#include "PackGameMounter.moc"
