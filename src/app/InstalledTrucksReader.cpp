// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/InstalledTrucksReader.h"

#include <QThread>

InstalledTrucksReader::InstalledTrucksReader(QObject* parent)
    : QObject(parent)
{
}

InstalledTrucksReader::~InstalledTrucksReader()
{
    // A thread still reading holds only its own objects; it is waited for
    // so that nothing outlives the program's shutdown.
    for (QThread* thread : findChildren<QThread*>())
        thread->wait();
}

void InstalledTrucksReader::start(Game game, const TruckSourceSetting& setting, Language namesIn)
{
    auto result = std::make_shared<InstalledTrucks>();
    QThread* thread
        = QThread::create([result, game, setting, namesIn] { *result = readInstalledTrucks(game, setting, namesIn); });
    thread->setParent(this);
    latest_ = thread;
    latestResult_ = result;
    connect(thread, &QThread::finished, this, [this, thread, result] {
        thread->deleteLater();
        // Stale, or already delivered by waitForLatest().
        if (thread != latest_)
            return;
        latest_ = nullptr;
        deliver(result);
    });
    thread->start();
}

void InstalledTrucksReader::waitForLatest()
{
    if (!latest_)
        return;
    latest_->wait();
    latest_ = nullptr;
    deliver(latestResult_);
}

void InstalledTrucksReader::deliver(const std::shared_ptr<InstalledTrucks>& result)
{
    result_ = *result;
    emit finished();
}
