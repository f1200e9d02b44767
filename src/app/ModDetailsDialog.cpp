// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ModDetailsDialog.h"

#include "app/DescriptionLanguages.h"
#include "app/FileDialog.h"
#include "app/WindowFont.h"
#include "base/TrinketeerError.h"
#include "mod/ModIcon.h"
#include "mod/ModManifest.h"
#include "storage/ProjectFile.h"
#include "ui_ModDetailsDialog.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QPixmap>

namespace {

// The project file keeps these lists comma-separated; the fields show them so.
QString joinList(const QStringList& items)
{
    // "a" and "b" become "a, b"; details() takes the field apart again with splitModList().
    return items.join(QStringLiteral(", "));
}

QString comboValue(const QComboBox* box)
{
    // Reads the item's data, not its text: the first item shows a translated word for none, but
    // its data is empty.
    return box->currentData().toString();
}

} // namespace

ModDetailsDialog::ModDetailsDialog(QWidget* parent, const ModDetails& details, const QString& menuName,
                                   FileDialog& pictureDialog)
    : QDialog(parent)
    , ui(std::make_unique<Ui::ModDetailsDialog>())
    , pictureDialog_(pictureDialog)
{
    ui->setupUi(this);
    setFont(windowFont(12));
    // Seen only while the name field is empty. It is not a value: details() then returns an empty
    // name.
    ui->displayNameEdit->setPlaceholderText(menuName);
    ui->displayNameEdit->setText(details.displayName);
    ui->authorEdit->setText(details.author);
    ui->versionEdit->setText(details.version);
    // value() gives an empty string when the list is shorter, which selects the item for none.
    fillCategories(ui->firstCategoryCombo, details.categories.value(0));
    fillCategories(ui->secondCategoryCombo, details.categories.value(1));
    // Categories beyond the limit have no field here. They are kept aside so that details() can
    // hand them back instead of losing them.
    extraCategories_ = details.categories.mid(MaxModCategories);
    ui->pictureEdit->setText(details.icon);
    descriptions_ = new DescriptionLanguages(ui->descriptionLanguageCombo, ui->descriptionEdit, details);
    ui->compatibleVersionsEdit->setText(joinList(details.compatibleVersions));
    ui->dlcDependenciesEdit->setText(joinList(details.dlcDependencies));

    connect(ui->choosePictureButton, &QPushButton::clicked, this, &ModDetailsDialog::choosePicture);
    connect(ui->chooseModFolderButton, &QPushButton::clicked, this, &ModDetailsDialog::chooseModFolder);
    // Fires on Enter or when the field loses the focus, so a half-typed path is not read at each
    // key.
    connect(ui->pictureEdit, &QLineEdit::editingFinished, this, &ModDetailsDialog::showIcon);
    // Needs the filled category boxes and descriptions_, as it renames their first items and calls
    // into the latter.
    retranslate();
    showIcon();
}

// Defined here, where the Ui class is complete, because the unique_ptr has to delete it.
ModDetailsDialog::~ModDetailsDialog() = default;

void ModDetailsDialog::fillCategories(QComboBox* box, const QString& selected)
{
    // Must stay at index 0: retranslate() puts the word for none there by position.
    box->addItem(QString(), QString());
    for (const QString& category : knownModCategories())
        box->addItem(category, category);
    // A category the list does not know stays what it is until the user
    // picks another; the checks before packing warn about it.
    if (!selected.isEmpty() && box->findData(selected) < 0)
        box->addItem(selected, selected);
    // findData() returns -1 when it finds nothing; that falls back to the item for none.
    box->setCurrentIndex(std::max(0, box->findData(selected)));
}

ModDetails ModDetailsDialog::details() const
{
    ModDetails details;
    details.displayName = ui->displayNameEdit->text();
    details.author = ui->authorEdit->text();
    details.version = ui->versionEdit->text();
    // An empty pick is skipped and a double one kept once: A and A give only A, while none and B
    // give B in first place.
    for (const QComboBox* box : {ui->firstCategoryCombo, ui->secondCategoryCombo}) {
        const QString category = comboValue(box);
        if (!category.isEmpty() && !details.categories.contains(category))
            details.categories.append(category);
    }
    details.categories.append(extraCategories_);
    details.icon = ui->pictureEdit->text();
    descriptions_->fill(details);
    details.compatibleVersions = splitModList(ui->compatibleVersionsEdit->text());
    details.dlcDependencies = splitModList(ui->dlcDependenciesEdit->text());
    return details;
}

void ModDetailsDialog::choosePicture()
{
    // Where the picture in use, or else the last one picked, came from.
    const QString current = ui->pictureEdit->text();
    const QString last = pictureDialog_.fileName();
    // With neither path known, the dialog's folder is left as it is.
    if (!current.isEmpty())
        pictureDialog_.setDirectory(QFileInfo(current).absolutePath());
    else if (!last.isEmpty())
        pictureDialog_.setDirectory(QFileInfo(last).absolutePath());
    pictureDialog_.setTitle(tr("MODの画像を選択してください"));
    const QStringList chosen = pictureDialog_.exec();
    if (chosen.isEmpty())
        return;
    ui->pictureEdit->setText(chosen.first());
    // setText() does not emit editingFinished, so the preview has to be refreshed by hand.
    showIcon();
}

void ModDetailsDialog::showModFolder(const QString& folder, const QString& found, FileDialog& folderDialog)
{
    // Only borrowed: the caller's dialog must live for as long as the folder button can be
    // clicked.
    modFolderDialog_ = &folderDialog;
    foundModFolder_ = found;
    ui->modFolderEdit->setText(QDir::toNativeSeparators(folder));
    retranslate();
}

QString ModDetailsDialog::modFolder() const
{
    // A field with nothing but blanks counts as empty. The path comes back with forward slashes,
    // whatever the field shows.
    return QDir::fromNativeSeparators(ui->modFolderEdit->text().trimmed());
}

void ModDetailsDialog::chooseModFolder()
{
    // Until showModFolder() has handed over a dialog, the button does nothing.
    if (!modFolderDialog_)
        return;
    const QString current = modFolder().isEmpty() ? foundModFolder_ : modFolder();
    if (!current.isEmpty())
        modFolderDialog_->setDirectory(current);
    modFolderDialog_->setTitle(tr("インストール先のMODフォルダを選択してください"));
    const QStringList chosen = modFolderDialog_->exec();
    if (!chosen.isEmpty())
        ui->modFolderEdit->setText(QDir::toNativeSeparators(chosen.first()));
}

void ModDetailsDialog::showIcon()
{
    const QString path = ui->pictureEdit->text();
    // The old picture goes first, so a path that is empty or cannot be read does not leave it
    // standing.
    ui->iconPreview->setPixmap(QPixmap());
    if (path.isEmpty()) {
        ui->iconPreview->setText(tr("画像なし"));
        return;
    }
    // The same cut as the package's mod_icon.jpg, so what is seen here is
    // what the game's mod manager will show.
    try {
        // A TrinketeerError from reading or cutting the picture is shown in the preview's place,
        // and the dialog goes on without a message box.
        ui->iconPreview->setPixmap(QPixmap::fromImage(modIconImage(readPicture(path))));
    } catch (const TrinketeerError& error) {
        ui->iconPreview->setText(error.message());
    }
}

void ModDetailsDialog::retranslate()
{
    // Only for an empty path; otherwise the label holds a picture or an error text that must not
    // be overwritten.
    if (ui->pictureEdit->text().isEmpty())
        ui->iconPreview->setText(tr("画像なし"));
    ui->firstCategoryCombo->setItemText(0, tr("（なし）"));
    ui->secondCategoryCombo->setItemText(0, tr("（なし）"));
    descriptions_->retranslate();
    // The folder found stands in for an empty field, as it does when installing.
    ui->modFolderEdit->setPlaceholderText(foundModFolder_.isEmpty()
                                              ? tr("（見つかりません。インストールのときに選びます）")
                                              : QDir::toNativeSeparators(foundModFolder_));
}

void ModDetailsDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi() sets the form's own texts again, so retranslate() has to come after it
        // to put back those that depend on the dialog's state.
        ui->retranslateUi(this);
        retranslate();
    }
    QDialog::changeEvent(event);
}
