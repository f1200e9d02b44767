// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tools > 車内ビュー…: each truck's cabin as the game builds it with the mod
// active, the accessory highlighted at its slot, seen first from the
// driver's seat; the cabin unit and the variant chosen from the cabin's
// lists, and the truck's findings beside it. It reads the game's files and
// the base folder, on a worker (CabinReader), and changes nothing.

#include "cabin/CabinPlacement.h"
#include "definition/Accessory.h"
#include "session/PackGame.h"

#include <QDialog>
#include <QStringList>

#include <memory>
#include <optional>

namespace Ui {
class CabinViewDialog;
}
class CabinReader;

class CabinViewDialog : public QDialog {
    Q_OBJECT

public:
    // game: the installed game whose cabins are shown, found and read once
    // the dialog is up (Session::packGameRequest). The accessory on each
    // truck with that truck's own values.
    CabinViewDialog(QWidget* owner, const Accessory& accessory, const QStringList& trucks, const PackGameRequest& game);
    CabinViewDialog(QWidget* owner, const AccessoryDefinition& accessory, const QStringList& trucks,
                    const PackGameRequest& game)
        : CabinViewDialog(owner, Accessory{accessory, {}}, trucks, game)
    {
    }
    ~CabinViewDialog() override;

    // A truck's cabins are being read; what is shown waits for them.
    bool isReading() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void showTruck(int row);
    void takeReading();
    void showReading();
    void showUnit(int index);
    void showVariant(int index);
    void showPlaces();
    void showFindings();
    void resetView();
    const CabinUnitPlacement* unit() const;

    std::unique_ptr<Ui::CabinViewDialog> ui;
    Accessory accessory_;
    QStringList trucks_;
    QString gameError_; // why the game cannot be read; empty when it can
    // Ends before the widgets it fills: called off, its result never comes.
    std::unique_ptr<CabinReader> reader_;
    int archivesDone_ = 0; // of the game's mount, while the first reading mounts it
    int archivesTotal_ = 0;
    std::optional<TruckCabinPlacement> placement_;
    std::vector<SlotPlace> places_; // of the slot in the variant shown
    bool filling_ = false;          // the combos being filled: their changes are not the user's
};
