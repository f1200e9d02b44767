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
    ui->SourceLists->setChecked(setting.source == TruckSource::Lists);
    ui->SourceGame->setChecked(setting.source == TruckSource::Game);
    ui->GameFolder->setText(QDir::toNativeSeparators(setting.gameFolder));
    ui->WithMods->setChecked(setting.withMods);
    ui->ModFolder->setText(QDir::toNativeSeparators(setting.modFolder));
    ui->TruckTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The indicator shows only while reading; its place stays, so the count
    // does not jump.
    QSizePolicy busyPolicy = ui->Busy->sizePolicy();
    busyPolicy.setRetainSizeWhenHidden(true);
    ui->Busy->setSizePolicy(busyPolicy);
    ui->Busy->hide();

    connect(ui->Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(ui->Reload, &QPushButton::clicked, this, &TrucksDialog::reload);
    connect(ui->SourceLists, &QRadioButton::toggled, this, &TrucksDialog::reload);
    connect(ui->WithMods, &QCheckBox::toggled, this, &TrucksDialog::reload);
    connect(ui->GameFolder, &QLineEdit::editingFinished, this, &TrucksDialog::reload);
    connect(ui->ModFolder, &QLineEdit::editingFinished, this, &TrucksDialog::reload);
    connect(ui->ChooseGameFolder, &QPushButton::clicked, this,
            [this] { chooseFolder(ui->GameFolder, tr("ゲームのフォルダを選んでください")); });
    connect(ui->ChooseModFolder, &QPushButton::clicked, this,
            [this] { chooseFolder(ui->ModFolder, tr("mod フォルダを選んでください")); });
    connect(ui->FindGameFolder, &QPushButton::clicked, this, &TrucksDialog::findGameFolder);
    connect(reader_, &InstalledTrucksReader::finished, this, &TrucksDialog::showGameTrucks);
    showSourceState();
    reload();
}

TrucksDialog::~TrucksDialog() = default;

TruckSourceSetting TrucksDialog::setting() const
{
    TruckSourceSetting setting;
    setting.source = ui->SourceGame->isChecked() ? TruckSource::Game : TruckSource::Lists;
    setting.gameFolder = QDir::fromNativeSeparators(ui->GameFolder->text().trimmed());
    setting.withMods = ui->WithMods->isChecked();
    setting.modFolder = QDir::fromNativeSeparators(ui->ModFolder->text().trimmed());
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
    const bool fromGame = ui->SourceGame->isChecked();
    for (QWidget* widget : {static_cast<QWidget*>(ui->GameFolderLabel), static_cast<QWidget*>(ui->GameFolder),
                            static_cast<QWidget*>(ui->ChooseGameFolder), static_cast<QWidget*>(ui->FindGameFolder),
                            static_cast<QWidget*>(ui->WithMods)})
        widget->setEnabled(fromGame);
    const bool withMods = fromGame && ui->WithMods->isChecked();
    for (QWidget* widget : {static_cast<QWidget*>(ui->ModFolderLabel), static_cast<QWidget*>(ui->ModFolder),
                            static_cast<QWidget*>(ui->ChooseModFolder)})
        widget->setEnabled(withMods);
    ui->GameFolder->setPlaceholderText(tr("空欄なら Steam のライブラリから探します"));
    ui->ModFolder->setPlaceholderText(QDir::toNativeSeparators(modFolderForThisUser(game_)));
    const TruckListNames names = truckListNames(game_);
    ui->SourceLists->setText(tr("トラック一覧ファイル (%1 と %2)").arg(names.list, names.userList));
    ui->SourceGame->setText(tr("インストールされたゲーム (と %1)").arg(names.userList));
    setWindowTitle(tr("トラック一覧 - %1").arg(gameShortName(game_)));
    if (!accessoryType_.isEmpty())
        ui->TruckTable->horizontalHeaderItem(3)->setText(tr("アクセ種類「%1」のフォルダ").arg(accessoryType_));
}

void TrucksDialog::reload()
{
    showSourceState();
    ui->TruckTable->setSortingEnabled(false);
    ui->TruckTable->setRowCount(0);
    if (!ui->SourceGame->isChecked()) {
        // A stale reading of the game must not overwrite the lists' trucks.
        reader_->discard();
        showListTrucks();
        return;
    }
    ui->Busy->show();
    ui->Busy->start();
    ui->TruckCount->setText(tr("読み込み中…"));
    setCursor(Qt::BusyCursor);
    reader_->start(game_, setting(), currentLanguage());
}

void TrucksDialog::showListTrucks()
{
    ui->Busy->stop();
    ui->Busy->hide();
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
            ui->TruckTable->insertRow(row);
            ui->TruckTable->setItem(row, 0, new QTableWidgetItem(truck));
            ui->TruckTable->setItem(row, 1, new QTableWidgetItem());
            ui->TruckTable->setItem(row, 2, new QTableWidgetItem(name));
            ui->TruckTable->setItem(row, 3, new QTableWidgetItem(QStringLiteral("-")));
            ++row;
        }
    }
    ui->TruckTable->setSortingEnabled(true);
    ui->TruckTable->resizeColumnsToContents();
    ui->TruckCount->setText(problem.isEmpty() ? tr("%n台", nullptr, row) : problem);
}

void TrucksDialog::showGameTrucks()
{
    if (!ui->SourceGame->isChecked())
        return;
    ui->Busy->stop();
    ui->Busy->hide();
    unsetCursor();
    const InstalledTrucks& result = reader_->result();
    if (!result.error.isEmpty()) {
        ui->TruckCount->setText(result.error);
        return;
    }
    ui->TruckTable->setRowCount(int(result.trucks.size()));
    int row = 0;
    for (const GameTruck& truck : result.trucks) {
        const bool hasType = accessoryType_.isEmpty() || truck.accessoryTypes.contains(accessoryType_);
        ui->TruckTable->setItem(row, 0, new QTableWidgetItem(truck.id));
        ui->TruckTable->setItem(row, 1, new QTableWidgetItem(truck.name()));
        ui->TruckTable->setItem(row, 2, new QTableWidgetItem(originText(truck)));
        auto* type = new QTableWidgetItem(accessoryType_.isEmpty() ? QStringLiteral("-")
                                              : hasType            ? tr("あり")
                                                                   : tr("なし"));
        if (!hasType)
            type->setForeground(Qt::red);
        ui->TruckTable->setItem(row, 3, type);
        ++row;
    }
    ui->TruckTable->setSortingEnabled(true);
    ui->TruckTable->resizeColumnsToContents();
    QString count = tr("%n台", nullptr, row);
    if (!result.warnings.isEmpty())
        count += QStringLiteral(" ") + tr("(読めなかったファイル: %1)").arg(result.warnings.size());
    ui->TruckCount->setText(count);
    ui->TruckCount->setToolTip(result.warnings.join(u'\n'));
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
        ui->TruckCount->setText(gameNotFoundText(game_));
        return;
    }
    ui->GameFolder->setText(QDir::toNativeSeparators(*found));
    reload();
}
