// SPDX-License-Identifier: GPL-3.0-or-later
// The project's game and where its trucks come from: the Tools menu's game,
// the trucks dialog, the reading of the installed game and the status bar's
// count.
#include "app/GameTruckReader.h"
#include "app/MainWindow.h"
#include "app/TrucksDialog.h"
#include "base/TrinketeerError.h"
#include "ui_MainWindow.h"

#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QProgressDialog>
#include <QToolButton>

namespace {

// The folders a reading took its archives from, then what it left out: the
// status bar's tool tip.
QString readingSummary(const GameTruckSource& source)
{
    QStringList lines;
    for (const FolderRead& folder : source.folders)
        lines.append(QDir::toNativeSeparators(folder.path));
    lines += source.warnings;
    return lines.join(u'\n');
}

} // namespace

void MainWindow::switchGame(Game game)
{
    takeFields();
    session_.setGame(game); // showSession() follows with the game's trucks
}

void MainWindow::refreshTruckSource()
{
    if (!session_.readsTheGame()) {
        gameTrucksReader_->cancel();
    } else {
        const GameTruckRequest request = session_.gameTruckRequest(currentLanguage());
        const GameTruckSource* held = session_.gameTruckSource();
        const bool readingIt = gameTrucksReader_->isReading() && gameTrucksReader_->request() == request;
        // A failed or cancelled reading is tried again: the game may be there now.
        if (!(held && held->isRead()) && !readingIt)
            gameTrucksReader_->start(request);
    }
    showTruckStatus();
}

bool MainWindow::isReadingGameTrucks() const
{
    return session_.readsTheGame() && gameTrucksReader_->isReading();
}

void MainWindow::cancelTruckReading()
{
    gameTrucksReader_->cancel();
}

void MainWindow::takeGameTrucks()
{
    if (const std::optional<GameTruckSource>& result = gameTrucksReader_->result())
        session_.setGameTruckSource(*result); // counts only while it answers the current choice
    showTruckStatus();
    showTruckTable(); // its rows are the trucks just read
}

bool MainWindow::waitForGameTrucks()
{
    if (!session_.readsTheGame())
        return true;
    refreshTruckSource();
    if (!gameTrucksReader_->isReading())
        return true;
    QProgressDialog box(tr("ゲームのトラックを読み込んでいます…"), tr("キャンセル"), 0, 0, this);
    box.setObjectName(QStringLiteral("truckReadingProgress"));
    box.setWindowModality(Qt::WindowModal);
    box.setAutoClose(false);
    box.setAutoReset(false);
    box.setMinimumDuration(0);
    const auto showProgress = [&box](int done, int total) {
        box.setMaximum(total);
        box.setValue(done);
    };
    showProgress(gameTrucksReader_->done(), gameTrucksReader_->total());
    QEventLoop wait;
    connect(gameTrucksReader_, &GameTruckReader::progress, &box, showProgress);
    connect(gameTrucksReader_, &GameTruckReader::finished, &wait, &QEventLoop::quit);
    connect(&box, &QProgressDialog::canceled, &wait, &QEventLoop::quit);
    box.show();
    wait.exec();
    if (gameTrucksReader_->isReading()) {
        gameTrucksReader_->cancel();
        return false;
    }
    const GameTruckSource* source = session_.gameTruckSource();
    return source && !source->cancelled;
}

QString MainWindow::truckStatusText() const
{
    const QString game = gameShortName(session_.game());
    if (isReadingGameTrucks()) {
        const int total = gameTrucksReader_->total();
        if (total <= 0)
            return tr("%1 · 読み込み中…").arg(game);
        return tr("%1 · 読み込み中… %2%").arg(game).arg(gameTrucksReader_->done() * 100 / total);
    }
    if (const GameTruckSource* source = session_.gameTruckSource()) {
        if (source->cancelled)
            return tr("%1 · 読み込みを中止しました").arg(game);
        if (!source->error.isEmpty())
            return tr("%1 · ゲームを読めません").arg(game);
    }
    try {
        return tr("%1 · %n台", nullptr, int(session_.trucks().size())).arg(game);
    } catch (const TrinketeerError&) {
        return game; // the list that cannot be read is reported when it is used
    }
}

void MainWindow::showTruckStatus()
{
    // The game beside the base folder, where a switch by a slip is seen.
    const Game game = session_.game();
    ui->gameLabel->setText(gameShortName(game));
    ui->gameLabel->setToolTip(tr("このプロジェクトのゲーム: %1\nゲームはツールメニューで切り替えます")
                                  .arg((game == Game::Ets2 ? ui->ets2Action : ui->atsAction)->text().remove(u'&')));
    truckStatusLabel_->setText(truckStatusText());
    const GameTruckSource* source = session_.gameTruckSource();
    QString tip;
    if (source)
        tip = source->error.isEmpty() ? readingSummary(*source) : source->error;
    truckStatusLabel_->setToolTip(tip);
    cancelTruckReadingButton_->setText(tr("中止"));
    cancelTruckReadingButton_->setToolTip(tr("ゲームの読み込みを中止します"));
    const bool reading = isReadingGameTrucks();
    currentProjectLabel_->setFixedWidth(reading ? ProjectPathWidth - cancelTruckReadingButton_->sizeHint().width()
                                                : ProjectPathWidth);
    cancelTruckReadingButton_->setVisible(reading);
}

void MainWindow::showTrucks()
{
    takeFields();
    TrucksDialog dialog(this, session_.game(), session_.settings().trucksOf(session_.game()),
                        environment_.programFolder, session_.definition().accType, environment_.userFolders);
    if (dialog.exec() == QDialog::Accepted) {
        const TruckSourceSetting chosen = dialog.setting();
        std::optional<TruckSourceSetting>& kept = session_.settings().trucks(session_.game());
        // An untouched setting stays unwritten, so Trinketeer.ini keeps its bytes.
        if (chosen != kept.value_or(TruckSourceSetting())) {
            kept = chosen;
            saveSettingsNow();
        }
        // What the dialog read for this choice need not be read again.
        if (const std::optional<GameTruckSource> read = dialog.gameTruckSource(); read && read->isRead())
            session_.setGameTruckSource(*read);
    }
    // The lists may have been edited meanwhile; a failed reading is tried again.
    refreshTruckSource();
    guarded([this] { showTruckTable(); });
}
