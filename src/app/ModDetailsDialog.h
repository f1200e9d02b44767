// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// ツール → MOD情報…: edits what the game's mod manager shows of the mod (the
// project's [Mod] section), with the icon as the game will show it.

#include "definition/ModDetails.h"

#include <QDialog>

#include <memory>

namespace Ui {
class ModDetailsDialog;
}
class DescriptionLanguages;
class FileDialog;
class QComboBox;

class ModDetailsDialog : public QDialog {
    Q_OBJECT

public:
    // menuName stands in for an empty display name, as it does in the
    // package. pictureDialog picks the picture and keeps its folder.
    ModDetailsDialog(QWidget* parent, const ModDetails& details, const QString& menuName, FileDialog& pictureDialog);
    ~ModDetailsDialog() override;

    // The details as the controls hold them now.
    ModDetails details() const;

    // The mod folder that packages are installed into, a setting of this
    // machine: folder (empty: the one found), found shown while it is
    // empty; folderDialog picks another.
    void showModFolder(const QString& folder, const QString& found, FileDialog& folderDialog);
    // As the field holds it; empty: the one found.
    QString modFolder() const;

    void choosePicture();
    void chooseModFolder();

protected:
    void changeEvent(QEvent* event) override;

private:
    void fillCategories(QComboBox* box, const QString& selected);
    void showIcon();
    void retranslate();

    std::unique_ptr<Ui::ModDetailsDialog> ui;
    FileDialog& pictureDialog_;
    FileDialog* modFolderDialog_ = nullptr;
    QString foundModFolder_;
    // Extra parts of a details value the controls do not show: categories
    // beyond the two the game reads stay as they were.
    QStringList extraCategories_;
    DescriptionLanguages* descriptions_;
};
