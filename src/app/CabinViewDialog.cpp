// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CabinViewDialog.h"

#include "app/CabinReader.h"
#include "app/WindowFont.h"
#include "cabin/CabinSceneBuilder.h"
#include "definition/Finding.h"
#include "ui_CabinViewDialog.h"

#include <QPushButton>

namespace {

// Each coordinate is written in fixed notation with three decimals, so 1.25 reads as 1.250 m.
QString placeText(const SlotPlace& place)
{
    const ModelVector& at = place.locator.position;
    return CabinViewDialog::tr("%1 (部品 %2) x %3, y %4, z %5 m")
        .arg(place.locator.name, place.part)
        .arg(at.x, 0, 'f', 3)
        .arg(at.y, 0, 'f', 3)
        .arg(at.z, 0, 'f', 3);
}

} // namespace

// Signals are connected before the first row is chosen, because setCurrentRow(0) is what starts
// the first reading, through showTruck. An empty list emits no row change, so showTruck(-1) is
// called directly to put up the reason instead.
CabinViewDialog::CabinViewDialog(QWidget* owner, const Accessory& accessory, const QStringList& trucks,
                                 const PackGameRequest& game)
    : QDialog(owner)
    , ui(std::make_unique<Ui::CabinViewDialog>())
    , accessory_(accessory)
    , trucks_(trucks)
    , reader_(std::make_unique<CabinReader>(game, accessory))
{
    ui->setupUi(this);
    setFont(windowFont(12));
    // CustomizeWindowHint drops the default title bar hints, so each one wanted is named here.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    ui->buttonBox->button(QDialogButtonBox::Close)->setText(tr("閉じる"));
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(ui->resetViewButton, &QPushButton::clicked, this, &CabinViewDialog::resetView);
    // The counts are kept in members because showReading is also reached from other paths, such as
    // a language change, and has to repeat the latest tally.
    connect(reader_.get(), &CabinReader::progress, this, [this](int done, int total) {
        archivesDone_ = done;
        archivesTotal_ = total;
        showReading();
    });
    connect(reader_.get(), &CabinReader::finished, this, &CabinViewDialog::takeReading);
    // Closed, the dialog waits for nothing: the reading is called off.
    connect(this, &QDialog::finished, reader_.get(), [this] { reader_->cancel(); });

    for (const QString& truck : trucks_)
        ui->truckList->addItem(truck);
    connect(ui->truckList, &QListWidget::currentRowChanged, this, &CabinViewDialog::showTruck);
    connect(ui->cabinCombo, &QComboBox::currentIndexChanged, this, &CabinViewDialog::showUnit);
    connect(ui->variantCombo, &QComboBox::currentIndexChanged, this, &CabinViewDialog::showVariant);
    if (trucks_.isEmpty())
        showTruck(-1);
    else
        ui->truckList->setCurrentRow(0);
    ui->truckList->setFocus();
}

// Defined here, where CabinReader and the Ui class are complete types: the header only declares
// them, and unique_ptr needs the full type to delete.
CabinViewDialog::~CabinViewDialog() = default;

bool CabinViewDialog::isReading() const
{
    return reader_->isWorking();
}

// The unit picked in the combo, or null without a placement or a selection. The combo's rows
// follow the order of placement_->units, so its index serves for both. The pointer goes into
// placement_ and is dead once that is reset or assigned.
const CabinUnitPlacement* CabinViewDialog::unit() const
{
    const int index = ui->cabinCombo->currentIndex();
    if (!placement_ || index < 0 || std::size_t(index) >= placement_->units.size())
        return nullptr;
    return &placement_->units[std::size_t(index)];
}

// Drops everything of the previous truck before asking for the next, so no unit() pointer or place
// of the old one can be shown with the new row.
void CabinViewDialog::showTruck(int row)
{
    placement_.reset();
    places_.clear();
    // Clearing a combo emits currentIndexChanged; the flag keeps showUnit and showVariant from
    // acting on half-emptied lists.
    filling_ = true;
    ui->cabinCombo->clear();
    ui->variantCombo->clear();
    filling_ = false;
    ui->cabinCombo->setEnabled(false);
    ui->variantCombo->setEnabled(false);
    if (row < 0 || row >= trucks_.size()) {
        // Cancelled first, since showFindings and resetView both turn to showReading for as long
        // as the reader is working.
        reader_->cancel();
        showFindings();
        resetView();
        return;
    }
    // The reading has to be started before showReading, which does nothing when the reader is
    // idle.
    reader_->read(trucks_[row]);
    showReading();
}

// With 3 of 10 archives done the line shows "3 / 10"; at 10 of 10, or with no count yet (0 of 0),
// it names the truck instead.
void CabinViewDialog::showReading()
{
    if (!reader_->isWorking())
        return;
    const int row = ui->truckList->currentRow();
    const QString truck = row >= 0 && row < trucks_.size() ? trucks_[row] : QString();
    // The archives while the game is mounted, then the truck's own files.
    ui->cabinPicture->showMessage(
        archivesTotal_ > 0 && archivesDone_ < archivesTotal_
            ? tr("ゲームのアーカイブを読み込んでいます… (%1 / %2)").arg(archivesDone_).arg(archivesTotal_)
            : tr("%1 の車内を読み込んでいます…").arg(truck));
    ui->findingsView->clear();
    ui->placeLabel->clear();
}

void CabinViewDialog::takeReading()
{
    // Reset so that a tally left by this reading cannot appear in the message of the next one.
    archivesDone_ = 0;
    archivesTotal_ = 0;
    const std::optional<CabinRead>& read = reader_->result();
    if (!read)
        return; // called off: a new choice or the dialog's end follows
    // The error belongs to one reading; left in place it would come before every other reason in
    // resetView.
    gameError_.clear();
    switch (read->game) {
    case CabinRead::Game::NotFound:
        gameError_ = tr("インストールされたゲームが見つからないため、車内を読めません。ツール → "
                        "トラック一覧… でゲームのフォルダを選んでください。");
        break;
    case CabinRead::Game::Failed:
        gameError_ = tr("ゲームを読めないため、車内を読めません: %1").arg(read->error);
        break;
    case CabinRead::Game::Mounted:
        if (!read->placement)
            gameError_ = read->error;
        break;
    }
    placement_ = read->placement;
    if (placement_) {
        // The first addItem makes row 0 current and emits a change. It is held back here, so that
        // showUnit runs once, below, with the list complete.
        filling_ = true;
        // Only the file name is listed: "interior/a.sii" becomes "a.sii".
        for (const CabinUnitPlacement& unit : placement_->units)
            ui->cabinCombo->addItem(unit.unit.file.section(u'/', -1));
        filling_ = false;
    }
    ui->cabinCombo->setEnabled(ui->cabinCombo->count() > 1);
    showFindings();
    // Called even when no unit was added: the index is then -1, unit() gives null, and resetView
    // shows why there is no cabin.
    showUnit(ui->cabinCombo->currentIndex());
}

// The index passed is ignored, as unit() reads the combo itself. The variant list is refilled, and
// the places come ready from the placement for the variant it preselects, so only showVariant has
// to compute them.
void CabinViewDialog::showUnit(int)
{
    if (filling_)
        return;
    const CabinUnitPlacement* shown = unit();
    filling_ = true;
    ui->variantCombo->clear();
    if (shown && shown->cabin) {
        for (const ModelVariant& variant : shown->cabin->model.variants)
            ui->variantCombo->addItem(variant.name);
        ui->variantCombo->setCurrentIndex(shown->variant);
    }
    filling_ = false;
    ui->variantCombo->setEnabled(ui->variantCombo->count() > 1);
    places_ = shown ? shown->places : std::vector<SlotPlace>();
    // Comes after the variant combo and places_ are set, as resetView builds the scene from both.
    resetView();
}

// Finds the accessory's places anew for the chosen variant, then either keeps the camera or
// returns it to the driver's seat.
void CabinViewDialog::showVariant(int index)
{
    if (filling_)
        return;
    const CabinUnitPlacement* shown = unit();
    if (!shown || !shown->cabin)
        return;
    // Copied before places_ is overwritten, for the comparison below.
    const std::vector<SlotPlace> before = places_;
    places_ = slotPlaces(shown->cabin->model, index, accessory_.values.accType);
    const GameModel* accessory = shown->accessory ? &shown->accessory->model : nullptr;
    const CabinScene scene = cabinScene(shown->cabin->model, index, accessory, places_);
    // Comparing variants from where one stands; a toy that moved is looked at anew.
    const bool sameFirstPlace
        = !before.empty() && !places_.empty() && before.front().locator.position == places_.front().locator.position;
    // Only the first place decides: a second one that moved keeps the camera, while an empty list
    // before or after counts as a change and sets it anew.
    if (sameFirstPlace)
        ui->cabinPicture->replaceScene(scene);
    else
        ui->cabinPicture->showScene(scene, driverSeatCamera(places_));
    showPlaces();
}

// Draws the current unit from the driver's seat, or gives the reason there is none. Besides the
// button, showTruck and showUnit end here too.
void CabinViewDialog::resetView()
{
    if (reader_->isWorking()) {
        showReading();
        return;
    }
    const CabinUnitPlacement* shown = unit();
    if (!shown || !shown->cabin) {
        // The first reason that applies wins: a reading error, an empty truck list, an accessory
        // type not placed in the interior, a unit whose model failed, and last a placement without
        // units.
        QString why = gameError_;
        if (why.isEmpty() && trucks_.isEmpty())
            why = tr("トラック一覧が空です。");
        else if (why.isEmpty() && !isInteriorAccessory(accessory_.values))
            why = tr("種類「%1」のアクセサリは車内に置かれません。").arg(accessory_.values.accType);
        else if (why.isEmpty() && shown)
            why = tr("車内のモデルを読めません: %1").arg(shown->cabinError);
        else if (why.isEmpty() && placement_)
            why = tr("このトラックには車内の定義 (def/vehicle/truck/%1/interior/*.sii) がありません。")
                      .arg(placement_->truck);
        ui->cabinPicture->showMessage(why);
        showPlaces();
        return;
    }
    const GameModel* accessory = shown->accessory ? &shown->accessory->model : nullptr;
    const int variant = ui->variantCombo->currentIndex();
    ui->cabinPicture->showScene(cabinScene(shown->cabin->model, variant, accessory, places_),
                                driverSeatCamera(places_));
    showPlaces();
}

// Leaves the label blank when no cabin is shown. The accessory's model is reported even if the
// variant has no place for it.
void CabinViewDialog::showPlaces()
{
    if (reader_->isWorking())
        return;
    const CabinUnitPlacement* shown = unit();
    QStringList lines;
    if (shown && shown->cabin) {
        if (places_.empty()) {
            lines.append(tr("このバリエーションには「%1」の置き場所がありません。アクセサリは表示されません。")
                             .arg(accessory_.values.accType));
        } else {
            QStringList places;
            for (const SlotPlace& place : places_)
                places.append(placeText(place));
            lines.append(tr("置き場所: %1").arg(places.join(QStringLiteral("; "))));
        }
        if (!shown->accessory && !shown->accessoryError.isEmpty())
            lines.append(tr("アクセサリのモデルを読めません: %1").arg(shown->accessoryError));
        else if (shown->accessory)
            lines.append(tr("アクセサリのモデル: %1").arg(shown->accessoryPath));
    }
    ui->placeLabel->setText(lines.join(u'\n'));
}

void CabinViewDialog::showFindings()
{
    if (reader_->isWorking()) {
        showReading();
        return;
    }
    // Without a placement the reading's error, if there is one, takes the place of the findings.
    if (!placement_) {
        ui->findingsView->setPlainText(gameError_);
        return;
    }
    ui->findingsView->setPlainText(placement_->findings.isEmpty() ? tr("問題は見つかりませんでした。")
                                                                  : findingsText(placement_->findings));
}

// Texts set from code are not covered by retranslateUi and are made again here. During a reading,
// showFindings renews the progress line through showReading and showPlaces returns at once.
void CabinViewDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        ui->buttonBox->button(QDialogButtonBox::Close)->setText(tr("閉じる"));
        showFindings();
        showPlaces();
    }
    QDialog::changeEvent(event);
}
