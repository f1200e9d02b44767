// SPDX-License-Identifier: GPL-3.0-or-later
// The mod folder search behind its box, shared by the install and the mod
// details.
#include "app/ModFolderLookup.h"

#include "app/MainWindow.h"
#include "gamedata/GameLocation.h"

std::optional<QString> lookUpModFolder(QWidget* window, Game game, const UserFolders& user)
{
    QProgressDialog progress(MainWindow::tr("MODフォルダを探しています…"), MainWindow::tr("キャンセル"), 0, 0, window);
    progress.setObjectName(QStringLiteral("modFolderProgress"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    PoolWorker<QString> lookup(WorkPool::ModFolderLookups);
    lookup.start(
        [game, user](const Cancellation&, const PoolWorkerBase::Progress&) { return defaultModFolder(game, user); });
    return waitInProgress(lookup, progress);
}
