// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ModDetailsDialog.h"

#include "app/FileDialog.h"
#include "app/WindowFont.h"
#include "base/TrinketeerError.h"
#include "mod/ModIcon.h"
#include "mod/ModManifest.h"
#include "storage/ProjectFile.h"
#include "ui_ModDetailsDialog.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QPixmap>

namespace {

// The project file keeps these lists comma-separated; the fields show them so.
QString joinList(const QStringList& items)
{
    return items.join(QStringLiteral(", "));
}

QString comboValue(const QComboBox* box)
{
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
    ui->DisplayName->setPlaceholderText(menuName);
    ui->DisplayName->setText(details.displayName);
    ui->Author->setText(details.author);
    ui->Version->setText(details.version);
    fillCategories(ui->Category1, details.categories.value(0));
    fillCategories(ui->Category2, details.categories.value(1));
    extraCategories_ = details.categories.mid(MaxModCategories);
    ui->Picture->setText(details.icon);
    ui->Description->setPlainText(details.description.join(u'\n'));
    ui->CompatibleVersions->setText(joinList(details.compatibleVersions));
    ui->DlcDependencies->setText(joinList(details.dlcDependencies));

    connect(ui->ChoosePicture, &QPushButton::clicked, this, &ModDetailsDialog::choosePicture);
    connect(ui->Picture, &QLineEdit::editingFinished, this, &ModDetailsDialog::showIcon);
    retranslate();
    showIcon();
}

ModDetailsDialog::~ModDetailsDialog() = default;

void ModDetailsDialog::fillCategories(QComboBox* box, const QString& selected)
{
    box->addItem(QString(), QString());
    for (const QString& category : knownModCategories())
        box->addItem(category, category);
    // A category the list does not know stays what it is until the user
    // picks another; the checks before packing warn about it.
    if (!selected.isEmpty() && box->findData(selected) < 0)
        box->addItem(selected, selected);
    box->setCurrentIndex(std::max(0, box->findData(selected)));
}

ModDetails ModDetailsDialog::details() const
{
    ModDetails details;
    details.displayName = ui->DisplayName->text();
    details.author = ui->Author->text();
    details.version = ui->Version->text();
    for (const QComboBox* box : {ui->Category1, ui->Category2}) {
        const QString category = comboValue(box);
        if (!category.isEmpty() && !details.categories.contains(category))
            details.categories.append(category);
    }
    details.categories.append(extraCategories_);
    details.icon = ui->Picture->text();
    const QString description = ui->Description->toPlainText();
    if (!description.isEmpty())
        details.description = description.split(u'\n');
    details.compatibleVersions = splitModList(ui->CompatibleVersions->text());
    details.dlcDependencies = splitModList(ui->DlcDependencies->text());
    return details;
}

void ModDetailsDialog::choosePicture()
{
    const QString current = ui->Picture->text();
    if (!current.isEmpty())
        pictureDialog_.setDirectory(QFileInfo(current).absolutePath());
    pictureDialog_.setTitle(tr("MODの画像を選択してください"));
    const QStringList chosen = pictureDialog_.exec();
    if (chosen.isEmpty())
        return;
    ui->Picture->setText(chosen.first());
    showIcon();
}

void ModDetailsDialog::showIcon()
{
    const QString path = ui->Picture->text();
    ui->IconPreview->setPixmap(QPixmap());
    if (path.isEmpty()) {
        ui->IconPreview->setText(tr("画像なし"));
        return;
    }
    // The same cut as the package's mod_icon.jpg, so what is seen here is
    // what the game's mod manager will show.
    try {
        ui->IconPreview->setPixmap(QPixmap::fromImage(modIconImage(readPicture(path))));
    } catch (const TrinketeerError& error) {
        ui->IconPreview->setText(error.message());
    }
}

void ModDetailsDialog::retranslate()
{
    if (ui->Picture->text().isEmpty())
        ui->IconPreview->setText(tr("画像なし"));
    ui->Category1->setItemText(0, tr("（なし）"));
    ui->Category2->setItemText(0, tr("（なし）"));
}

void ModDetailsDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        retranslate();
    }
    QDialog::changeEvent(event);
}
