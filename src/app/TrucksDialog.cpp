// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TrucksDialog.h"

#include "app/InstalledTrucksReader.h"
#include "app/WindowFont.h"
#include "base/TrinketeerError.h"
#include "base/TruckListNames.h"
#include "gamedata/GameLocation.h"
#include "trucks/TruckListFile.h"
#include "ui_TrucksDialog.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString originText(const GameTruck& truck)
{
    switch (truck.origin) {
    case ArchiveOrigin::Game:
        return QCoreApplication::translate("TrucksDialog", "ゲーム");
    case ArchiveOrigin::Dlc:
        return QCoreApplication::translate("TrucksDialog", "DLC (%1)").arg(truck.archive);
    case ArchiveOrigin::Mod:
        return QCoreApplication::translate("TrucksDialog", "mod (%1)").arg(truck.archive);
    }
    return truck.archive;
}

} // namespace

TrucksDialog::TrucksDialog(QWidget* owner, Game game, const TruckSourceSetting& setting, const QString& programFolder,
                           const QString& accessoryType)
    : QDialog(owner)
    , ui(std::make_unique<Ui::TrucksDialog>())
    , game_(game)
    , programFolder_(programFolder)
    , accessoryType_(accessoryType)
    , reader_(new InstalledTrucksReader(this))
    , folderDialog_(this, {})
{
    ui->setupUi(this);
    setFont(windowFont(12));
    folderDialog_.setMode(FileDialog::Mode::Folders);
    ui->listsRadio->setChecked(setting.source == TruckSource::Lists);
    ui->gameRadio->setChecked(setting.source == TruckSource::Game);
    ui->gameFolderEdit->setText(QDir::toNativeSeparators(setting.gameFolder));
    ui->withModsCheck->setChecked(setting.withMods);
    ui->modFolderEdit->setText(QDir::toNativeSeparators(setting.modFolder));
    ui->truckTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The indicator shows only while reading; its place stays, so the count
    // does not jump.
    QSizePolicy busyPolicy = ui->busyIndicator->sizePolicy();
    busyPolicy.setRetainSizeWhenHidden(true);
    ui->busyIndicator->setSizePolicy(busyPolicy);
    ui->busyIndicator->hide();

    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(ui->reloadButton, &QPushButton::clicked, this, &TrucksDialog::reload);
    connect(ui->listsRadio, &QRadioButton::toggled, this, &TrucksDialog::reload);
    connect(ui->withModsCheck, &QCheckBox::toggled, this, &TrucksDialog::reload);
    connect(ui->gameFolderEdit, &QLineEdit::editingFinished, this, &TrucksDialog::reload);
    connect(ui->modFolderEdit, &QLineEdit::editingFinished, this, &TrucksDialog::reload);
    connect(ui->chooseGameFolderButton, &QPushButton::clicked, this,
            [this] { chooseFolder(ui->gameFolderEdit, tr("ゲームのフォルダを選んでください")); });
    connect(ui->chooseModFolderButton, &QPushButton::clicked, this,
            [this] { chooseFolder(ui->modFolderEdit, tr("mod フォルダを選んでください")); });
    connect(ui->findGameFolderButton, &QPushButton::clicked, this, &TrucksDialog::findGameFolder);
    connect(reader_, &InstalledTrucksReader::finished, this, &TrucksDialog::showGameTrucks);
    showSourceState();
    reload();
}

TrucksDialog::~TrucksDialog() = default;

TruckSourceSetting TrucksDialog::setting() const
{
    TruckSourceSetting setting;
    setting.source = ui->gameRadio->isChecked() ? TruckSource::Game : TruckSource::Lists;
    setting.gameFolder = QDir::fromNativeSeparators(ui->gameFolderEdit->text().trimmed());
    setting.withMods = ui->withModsCheck->isChecked();
    setting.modFolder = QDir::fromNativeSeparators(ui->modFolderEdit->text().trimmed());
    return setting;
}

bool TrucksDialog::isReading() const
{
    return reader_->isReading();
}

void TrucksDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        showSourceState();
    }
    QDialog::changeEvent(event);
}

void TrucksDialog::showSourceState()
{
    const bool fromGame = ui->gameRadio->isChecked();
    for (QWidget* widget : {static_cast<QWidget*>(ui->gameFolderLabel), static_cast<QWidget*>(ui->gameFolderEdit),
                            static_cast<QWidget*>(ui->chooseGameFolderButton),
                            static_cast<QWidget*>(ui->findGameFolderButton), static_cast<QWidget*>(ui->withModsCheck)})
        widget->setEnabled(fromGame);
    const bool withMods = fromGame && ui->withModsCheck->isChecked();
    for (QWidget* widget : {static_cast<QWidget*>(ui->modFolderLabel), static_cast<QWidget*>(ui->modFolderEdit),
                            static_cast<QWidget*>(ui->chooseModFolderButton)})
        widget->setEnabled(withMods);
    ui->gameFolderEdit->setPlaceholderText(tr("空欄なら Steam のライブラリから探します"));
    ui->modFolderEdit->setPlaceholderText(QDir::toNativeSeparators(modFolderForThisUser(game_)));
    const TruckListNames names = truckListNames(game_);
    ui->listsRadio->setText(tr("トラック一覧ファイル (%1 と %2)").arg(names.list, names.userList));
    ui->gameRadio->setText(tr("インストールされたゲーム (と %1)").arg(names.userList));
    setWindowTitle(tr("トラック一覧 - %1").arg(gameShortName(game_)));
    if (!accessoryType_.isEmpty())
        ui->truckTable->horizontalHeaderItem(3)->setText(tr("アクセ種類「%1」のフォルダ").arg(accessoryType_));
}

void TrucksDialog::reload()
{
    showSourceState();
    ui->truckTable->setSortingEnabled(false);
    ui->truckTable->setRowCount(0);
    if (!ui->gameRadio->isChecked()) {
        // A stale reading of the game must not overwrite the lists' trucks.
        reader_->discard();
        showListTrucks();
        return;
    }
    ui->busyIndicator->show();
    ui->busyIndicator->start();
    ui->truckCountLabel->setText(tr("読み込み中…"));
    setCursor(Qt::BusyCursor);
    reader_->start(game_, setting(), currentLanguage());
}

void TrucksDialog::showListTrucks()
{
    ui->busyIndicator->stop();
    ui->busyIndicator->hide();
    unsetCursor();
    const TruckListNames names = truckListNames(game_);
    const QDir folder(programFolder_);
    int row = 0;
    QString problem;
    for (const QString& name : {names.list, names.userList}) {
        const QString path = folder.filePath(name);
        if (!QFileInfo(path).isFile())
            continue;
        QStringList trucks;
        try {
            trucks = readTruckList(path);
        } catch (const TrinketeerError& error) {
            problem = error.message();
            continue;
        }
        for (const QString& truck : trucks) {
            ui->truckTable->insertRow(row);
            ui->truckTable->setItem(row, 0, new QTableWidgetItem(truck));
            ui->truckTable->setItem(row, 1, new QTableWidgetItem());
            ui->truckTable->setItem(row, 2, new QTableWidgetItem(name));
            ui->truckTable->setItem(row, 3, new QTableWidgetItem(QStringLiteral("-")));
            ++row;
        }
    }
    ui->truckTable->setSortingEnabled(true);
    ui->truckTable->resizeColumnsToContents();
    ui->truckCountLabel->setText(problem.isEmpty() ? tr("%n台", nullptr, row) : problem);
}

void TrucksDialog::showGameTrucks()
{
    if (!ui->gameRadio->isChecked())
        return;
    ui->busyIndicator->stop();
    ui->busyIndicator->hide();
    unsetCursor();
    const InstalledTrucks& result = reader_->result();
    if (!result.error.isEmpty()) {
        ui->truckCountLabel->setText(result.error);
        return;
    }
    ui->truckTable->setRowCount(int(result.trucks.size()));
    int row = 0;
    for (const GameTruck& truck : result.trucks) {
        const bool hasType = accessoryType_.isEmpty() || truck.accessoryTypes.contains(accessoryType_);
        ui->truckTable->setItem(row, 0, new QTableWidgetItem(truck.id));
        ui->truckTable->setItem(row, 1, new QTableWidgetItem(truck.name()));
        ui->truckTable->setItem(row, 2, new QTableWidgetItem(originText(truck)));
        auto* type = new QTableWidgetItem(accessoryType_.isEmpty() ? QStringLiteral("-")
                                              : hasType            ? tr("あり")
                                                                   : tr("なし"));
        if (!hasType)
            type->setForeground(Qt::red);
        ui->truckTable->setItem(row, 3, type);
        ++row;
    }
    ui->truckTable->setSortingEnabled(true);
    ui->truckTable->resizeColumnsToContents();
    QString count = tr("%n台", nullptr, row);
    if (!result.warnings.isEmpty())
        count += QStringLiteral(" ") + tr("(読めなかったファイル: %1)").arg(result.warnings.size());
    ui->truckCountLabel->setText(count);
    ui->truckCountLabel->setToolTip(result.warnings.join(u'\n'));
}

void TrucksDialog::chooseFolder(QLineEdit* field, const QString& title)
{
    folderDialog_.setTitle(title);
    const QStringList chosen = folderDialog_.exec();
    if (chosen.isEmpty())
        return;
    field->setText(QDir::toNativeSeparators(chosen.first()));
    reload();
}

void TrucksDialog::findGameFolder()
{
    const std::optional<QString> found = findGameFolderForThisUser(game_);
    if (!found) {
        ui->truckCountLabel->setText(gameNotFoundText(game_));
        return;
    }
    ui->gameFolderEdit->setText(QDir::toNativeSeparators(*found));
    reload();
}
