// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where an accessory sits in each cabin of a truck, as the game will see it
// with the mod active: the truck's cabin units, the cabin model each names,
// the places (locators) named after the accessory's slot in the parts the
// unit's variant shows, and the accessory's model placed there.

#include "base/Cancellation.h"
#include "definition/AccessoryDefinition.h"
#include "definition/Finding.h"
#include "gamedata/GameModel.h"
#include "gamedata/GameMount.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

// The files as the game sees them with the mod active: the project's base
// folder first (the mod's own models, and a cabin model the mod replaces),
// then the game's and its DLCs' archives, the last mounted first. The mount
// must outlive it.
class CabinFiles {
public:
    CabinFiles(const QString& baseFolder, GameMount& mount);
    ~CabinFiles();
    CabinFiles(const CabinFiles&) = delete;
    CabinFiles& operator=(const CabinFiles&) = delete;

    ModelFileFound find(const QString& path) const;
    // The .sii files of a folder over every layer, each name once (the top
    // layer's), by name in byte order.
    std::vector<std::pair<QString, ModelFileFound>> siiFiles(const QString& folder) const;
    // A model read once and kept: the same cabin for two units is read once.
    // Throws TrinketeerError as readGameModel does.
    std::shared_ptr<const ModelRead> model(const QString& descriptorPath);

private:
    struct Layer {
        Archive* archive = nullptr;
        QString name;
    };
    std::unique_ptr<Archive> baseFolder_;
    std::vector<Layer> layers_;
    std::map<QString, std::shared_ptr<const ModelRead>> models_;
    std::map<QString, QString> failures_; // a model that could not be read: why
};

// One accessory_interior_data unit of a truck.
struct CabinUnit {
    QString file;   // def/vehicle/truck/<truck>/interior/<name>.sii
    QString source; // the archive (or the base folder) that holds it
    QString name;   // the unit's name
    QString model;  // as the unit names it: "/vehicle/truck/…/model.pmd"
    QString variant;
    QString look;
    // A right-hand-drive cabin: the unit's or its file's name has a "uk"
    // word ("uk", "_uk", "uk_"). The game then puts the UK model in it.
    bool rightHandDrive = false;

    bool operator==(const CabinUnit&) const = default;
};

// One place of the slot in a cabin.
struct SlotPlace {
    ModelLocator locator;  // in the cabin's space
    QString part;          // the part that holds it
    bool numbered = false; // <slot>_<n> rather than <slot>

    bool operator==(const SlotPlace&) const = default;
};

// The accessory in one unit's cabin.
struct CabinUnitPlacement {
    CabinUnit unit;
    std::shared_ptr<const ModelRead> cabin; // null when it could not be read
    QString cabinError;                     // why, when null
    int variant = -1;                       // in cabin->model.variants; -1 when it has no such variant
    QStringList partsShown;
    std::vector<SlotPlace> places;
    QString accessoryPath;                      // the model put there (the UK model in a right-hand-drive cabin)
    std::shared_ptr<const ModelRead> accessory; // null when it could not be read
    QString accessoryError;
};

struct TruckCabinPlacement {
    QString truck;
    QString slot;
    std::vector<CabinUnitPlacement> units; // by file name
    QList<Finding> findings;
};

// The truck's cabin units: every accessory_interior_data unit of the .sii
// files in def/vehicle/truck/<truck>/interior, by file name.
std::vector<CabinUnit> cabinUnits(const CabinFiles& files, const QString& truck);

// The places of the slot in the parts the variant shows: locators named
// <slot> or <slot>_<n>; none when the variant is not one of the cabin's.
std::vector<SlotPlace> slotPlaces(const GameModel& cabin, int variant, const QString& slot);

// The model the game puts in a cabin: the UK model in a right-hand-drive
// one when the accessory names one, else the model.
QString accessoryModelPath(const AccessoryDefinition& accessory, bool rightHandDrive);

// The accessory (one flat definition: its slot is accType, its models
// menuModel and, when ukEnabled, menuUkModel) in every cabin of the truck.
// Never throws for what the files hold: a model that cannot be found or
// read becomes an error in its unit and a finding. A cancellation is looked
// at before each cabin and before the findings (WorkCancelled).
TruckCabinPlacement placeInCabins(CabinFiles& files, const AccessoryDefinition& accessory, const QString& truck,
                                  const Cancellation* cancellation = nullptr);

// Whether the accessory's type sits in the cabin (an interior accessory),
// so placing it means anything.
bool isInteriorAccessory(const AccessoryDefinition& accessory);

// A point of the accessory's model in the cabin's space: rotated by the
// place's rotation, then moved to its position (the scale is not applied).
ModelVector placedPoint(const ModelLocator& place, const ModelVector& point);
ModelVector rotated(const ModelRotation& rotation, const ModelVector& point);
