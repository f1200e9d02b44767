// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's mod details: what the game's mod manager shows, and the
// mod folder that packages are installed into.
#include "app/MainWindow.h"

#include "app/ModDetailsDialog.h"
#include "app/ModFolderLookup.h"

#include <QFileInfo>

void MainWindow::editModDetails()
{
    takeFields();
    const Game game = session_.game();
    // With no picture yet, the picture dialog opens where the last picture
    // came from: the one it returned last, else the icon's picture, else
    // the base folder.
    if (session_.project().mod.icon.isEmpty() && modPictureDialog_.fileName().isEmpty()) {
        const QString iconPicture = session_.definition().iconPicture;
        const QString base = session_.definition().rootFolder;
        if (!iconPicture.isEmpty() && QFileInfo(iconPicture).isAbsolute())
            modPictureDialog_.setDirectory(QFileInfo(iconPicture).absolutePath());
        else if (!base.isEmpty())
            modPictureDialog_.setDirectory(base);
    }
    // The folder found is only the empty field's stand-in: a search the
    // user gives up on still opens the details, with none found.
    const QString found = lookUpModFolder(this, game, environment_.userFolders).value_or(QString());
    ModDetailsDialog dialog(this, session_.project().mod, session_.accessoryAt(0).values.menuName, modPictureDialog_);
    dialog.showModFolder(session_.settings().modFolder(game), found, modFolderDialog_);
    if (dialog.exec() != QDialog::Accepted)
        return;
    session_.setModDetails(dialog.details());
    chooseModFolderSetting(dialog.modFolder());
}

void MainWindow::chooseModFolderSetting(const QString& folder)
{
    // A setting of this machine, not of the project: written at once.
    const QString before = session_.settings().modFolder(session_.game());
    session_.settings().setModFolder(session_.game(), folder);
    if (session_.settings().modFolder(session_.game()) == before)
        return;
    saveSettingsNow();
    // The same folder is the one a reading with mods takes its mods from.
    refreshTruckSource();
}

void MainWindow::packMod()
{
    pack(false);
}

void MainWindow::packAndInstallMod()
{
    pack(true);
}
