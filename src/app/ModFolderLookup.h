// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's mod folder looked up on a worker with a box the user can
// cancel, and the wait for a PoolWorker behind such a box: Steam's library
// list may be on a drive that does not answer, and the window never waits
// for it.

#include "app/PoolWorker.h"
#include "base/Game.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QString>

#include <optional>

class QWidget;
struct UserFolders;

// Runs the window's event loop until the worker's result comes or the
// progress box is cancelled; none then. Nobody waits for a worker called
// off: it stops at its next step, and its result is dropped.
template <class Result>
std::optional<Result> waitInProgress(PoolWorker<Result>& worker, QProgressDialog& progress)
{
    QEventLoop wait;
    QObject::connect(&worker, &PoolWorkerBase::finished, &wait, &QEventLoop::quit);
    QObject::connect(&progress, &QProgressDialog::canceled, &wait, &QEventLoop::quit);
    progress.show();
    wait.exec();
    if (worker.isWorking() || progress.wasCanceled())
        return std::nullopt;
    return worker.result();
}

// The first of the game's mod folders that is there: empty when none is,
// none when the user cancelled the search.
std::optional<QString> lookUpModFolder(QWidget* window, Game game, const UserFolders& user);
