// SPDX-License-Identifier: GPL-3.0-or-later
// The project's game and where its trucks come from: the Tools menu's game,
// the trucks dialog and the status bar's count.
#include "app/InstalledTrucksReader.h"
#include "app/MainWindow.h"
#include "app/TrucksDialog.h"
#include "base/TrinketeerError.h"

#include <QApplication>
#include <QLabel>

void MainWindow::switchGame(Game game)
{
    takeFields();
    session_.setGame(game); // showSession() follows with the game's trucks
}

void MainWindow::refreshTruckSource()
{
    const TruckSourceSetting setting = session_.settings().trucksOf(session_.game());
    gameTrucksError_.clear();
    session_.setGameTrucks(std::nullopt);
    if (setting.source == TruckSource::Lists) {
        gameTrucksReader_->discard();
        unsetCursor();
    } else {
        setCursor(Qt::BusyCursor);
        gameTrucksReader_->start(session_.game(), setting, currentLanguage());
    }
    showTruckStatus();
}

bool MainWindow::isReadingGameTrucks() const
{
    return session_.settings().trucksOf(session_.game()).source == TruckSource::Game && gameTrucksReader_->isReading();
}

void MainWindow::takeGameTrucks()
{
    unsetCursor();
    if (session_.settings().trucksOf(session_.game()).source != TruckSource::Game)
        return showTruckStatus();
    const InstalledTrucks& result = gameTrucksReader_->result();
    gameTrucksError_ = result.error;
    if (result.error.isEmpty())
        session_.setGameTrucks(result.truckSet());
    else
        session_.setGameTrucks(std::nullopt);
    showTruckStatus();
}

void MainWindow::requireGameTrucks()
{
    if (session_.settings().trucksOf(session_.game()).source != TruckSource::Game)
        return;
    if (gameTrucksReader_->isReading()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        gameTrucksReader_->waitForLatest();
        QApplication::restoreOverrideCursor();
    }
    if (!gameTrucksError_.isEmpty())
        throw TrinketeerError(gameTrucksError_);
}

QString MainWindow::truckStatusText() const
{
    const QString game = gameShortName(session_.game());
    if (isReadingGameTrucks())
        return tr("%1 · 読み込み中…").arg(game);
    if (!gameTrucksError_.isEmpty())
        return tr("%1 · ゲームを読めません").arg(game);
    try {
        return tr("%1 · %n台", nullptr, int(session_.trucks().size())).arg(game);
    } catch (const TrinketeerError&) {
        return game; // the list that cannot be read is reported when it is used
    }
}

void MainWindow::showTruckStatus()
{
    truckStatusLabel_->setText(truckStatusText());
    truckStatusLabel_->setToolTip(gameTrucksError_);
}

void MainWindow::showTrucks()
{
    takeFields();
    TrucksDialog dialog(this, session_.game(), session_.settings().trucksOf(session_.game()),
                        environment_.programFolder, session_.definition().accType);
    bool changed = false;
    if (dialog.exec() == QDialog::Accepted) {
        const TruckSourceSetting chosen = dialog.setting();
        std::optional<TruckSourceSetting>& kept = session_.settings().trucks(session_.game());
        // An untouched setting stays unwritten, so Trinketeer.ini keeps its bytes.
        changed = chosen != kept.value_or(TruckSourceSetting());
        if (changed)
            kept = chosen;
    }
    // The same source that was read is not read again (a failed one is: the
    // game may be there now); the lists may have been edited meanwhile.
    if (changed || !gameTrucksError_.isEmpty())
        refreshTruckSource();
    else
        showTruckStatus();
}
