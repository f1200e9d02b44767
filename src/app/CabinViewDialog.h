// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tools > 車内ビュー…: each truck's cabin as the game builds it with the mod
// active, the accessory highlighted at its slot, seen first from the
// driver's seat; the cabin unit and the variant chosen from the cabin's
// lists, and the truck's findings beside it. It reads the game's files and
// the base folder; it changes nothing.

#include "cabin/CabinPlacement.h"
#include "definition/Accessory.h"
#include "gamedata/GameMount.h"

#include <QDialog>
#include <QStringList>

#include <memory>
#include <optional>

namespace Ui {
class CabinViewDialog;
}

class CabinViewDialog : public QDialog {
    Q_OBJECT

public:
    // gameFolder: the installed game whose cabins are shown; empty when none was found.
    // The accessory on each truck with that truck's own values.
    CabinViewDialog(QWidget* owner, const Accessory& accessory, const QStringList& trucks, const QString& gameFolder);
    CabinViewDialog(QWidget* owner, const AccessoryDefinition& accessory, const QStringList& trucks,
                    const QString& gameFolder)
        : CabinViewDialog(owner, Accessory{accessory, {}}, trucks, gameFolder)
    {
    }
    ~CabinViewDialog() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void showTruck(int row);
    void showUnit(int index);
    void showVariant(int index);
    void showPlaces();
    void showFindings();
    void resetView();
    const CabinUnitPlacement* unit() const;

    std::unique_ptr<Ui::CabinViewDialog> ui;
    Accessory accessory_;
    QStringList trucks_;
    QString gameFolder_;
    QString gameError_; // why the game cannot be read; empty when it can
    std::optional<GameMount> mount_;
    std::unique_ptr<CabinFiles> files_;
    std::optional<TruckCabinPlacement> placement_;
    std::vector<SlotPlace> places_; // of the slot in the variant shown
    bool filling_ = false;          // the combos being filled: their changes are not the user's
};
