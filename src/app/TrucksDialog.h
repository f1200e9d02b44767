// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tools > トラック一覧…: where the trucks of the project's game come from on
// this machine (the truck lists, or the installed game with or without its
// mods), the folders that source read, what it left out, and the trucks a
// run would write, read in the background. Closing it never waits for a
// reading: the reading is cancelled.

#include "app/FileDialog.h"
#include "base/Game.h"
#include "gamedata/GameLocation.h"
#include "session/GameTruckSource.h"
#include "storage/SettingsFile.h"

#include <QDialog>
#include <QLineEdit>

#include <memory>
#include <optional>

namespace Ui {
class TrucksDialog;
}
class GameTruckReader;
struct RunTruck;

class TrucksDialog : public QDialog {
    Q_OBJECT

public:
    TrucksDialog(QWidget* owner, Game game, const TruckSourceSetting& setting, const QString& programFolder,
                 const QString& accessoryType, const UserFolders& user);
    ~TrucksDialog() override;

    // The source as the dialog shows it now.
    TruckSourceSetting setting() const;
    bool isReading() const;
    // The reading of the game as the dialog shows it now, once it ended.
    std::optional<GameTruckSource> gameTruckSource() const;

    // Reads the trucks of the source shown: again when `again`, else only
    // when the source shown is not the one read or being read.
    void reload(bool again = false);

protected:
    void changeEvent(QEvent* event) override;

private:
    void showSourceState();
    // The table and the count: the trucks a run would write now.
    void showTrucks();
    void showReading(int done, int total);
    void showFolders(const GameTruckSource* source);
    void fillTable(const QList<RunTruck>& trucks);
    // The folder picker for the game folder or the mod folder; a choice
    // reads the trucks again.
    void chooseFolder(QLineEdit* field, const QString& title);
    void findGameFolder();
    GameTruckRequest request() const;

    std::unique_ptr<Ui::TrucksDialog> ui;
    Game game_;
    QString programFolder_;
    QString accessoryType_;
    UserFolders user_;
    GameTruckReader* reader_;
    FileDialog folderDialog_;
};
