// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tools > トラック一覧…: where the trucks of the project's game come from on
// this machine (the truck lists, or the installed game with or without its
// mods), and the trucks that source gives, read in the background.

#include "app/FileDialog.h"
#include "base/Game.h"
#include "storage/SettingsFile.h"

#include <QDialog>
#include <QLineEdit>

#include <memory>

namespace Ui {
class TrucksDialog;
}
class InstalledTrucksReader;

class TrucksDialog : public QDialog {
    Q_OBJECT

public:
    TrucksDialog(QWidget* owner, Game game, const TruckSourceSetting& setting, const QString& programFolder,
                 const QString& accessoryType);
    ~TrucksDialog() override;

    // The source as the dialog shows it now.
    TruckSourceSetting setting() const;
    bool isReading() const;

    // Reads the trucks of the source shown, again.
    void reload();

protected:
    void changeEvent(QEvent* event) override;

private:
    void showSourceState();
    void showListTrucks();
    void showGameTrucks();
    // The folder picker for the game folder or the mod folder; a choice
    // reads the trucks again.
    void chooseFolder(QLineEdit* field, const QString& title);
    void findGameFolder();

    std::unique_ptr<Ui::TrucksDialog> ui;
    Game game_;
    QString programFolder_;
    QString accessoryType_;
    InstalledTrucksReader* reader_;
    FileDialog folderDialog_;
};
