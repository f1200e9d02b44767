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
    const int generation = ++generation_;
    reading_ = true;
    auto result = std::make_shared<InstalledTrucks>();
    QThread* thread
        = QThread::create([result, game, setting, namesIn] { *result = readInstalledTrucks(game, setting, namesIn); });
    thread->setParent(this);
    latest_ = thread;
    latestResult_ = result;
    connect(thread, &QThread::finished, this, [this, thread, generation, result] {
        thread->deleteLater();
        if (latest_ == thread)
            latest_ = nullptr;
        deliver(generation, result);
    });
    thread->start();
}

void InstalledTrucksReader::waitForLatest()
{
    if (!reading_ || !latest_)
        return;
    QThread* thread = latest_;
    thread->wait();
    latest_ = nullptr;
    deliver(generation_, latestResult_);
}

void InstalledTrucksReader::deliver(int generation, const std::shared_ptr<InstalledTrucks>& result)
{
    if (generation != generation_ || !reading_)
        return; // stale, or already delivered by waitForLatest()
    reading_ = false;
    result_ = *result;
    emit finished();
}
