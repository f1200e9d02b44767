// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A made-up game in temporary folders for the cabin tests: a "game" folder
// mounted as the game's one archive, and the project's base folder, each
// with models our writer makes and the cabin units that name them.

#include "cabin/CabinPlacement.h"
#include "gamedata/GameMount.h"
#include "support/TestFiles.h"
#include "support/TestModels.h"

#include <QDir>
#include <QFileInfo>

inline void writeModel(const QString& root, const GameModel& model)
{
    const QString at = root + model.descriptorPath;
    QDir().mkpath(QFileInfo(at).path());
    writeBytes(at, testDescriptorBytes(model));
    writeBytes(root + model.geometryPath, testGeometryBytes(model));
}

inline void writeText(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    writeBytes(path, text);
}

// One accessory_interior_data unit in def/vehicle/truck/<truck>/interior/<file>.
inline void writeCabinUnit(const QString& root, const QString& truck, const QString& file, const QString& unit,
                           const QString& model, const QString& variant,
                           const QString& look = QStringLiteral("default"))
{
    writeText(root + QStringLiteral("/def/vehicle/truck/%1/interior/%2").arg(truck, file),
              QStringLiteral("SiiNunit\n{\naccessory_interior_data : %1\n{\n\tmodel: \"%2\"\n\tvariant: %3\n"
                             "\tlook: %4\n}\n}\n")
                  .arg(unit, model, variant, look)
                  .toUtf8());
}

class MadeUpGame {
public:
    MadeUpGame()
    {
        QDir().mkpath(game());
        QDir().mkpath(base());
    }
    QString game() const { return folder_.file(QStringLiteral("game")); }
    QString base() const { return folder_.file(QStringLiteral("base")); }

    // Mounts the game folder (after the test wrote into it) and sees it with
    // the base folder on top.
    CabinFiles& files()
    {
        mount_.archives.clear();
        mount_.archives.push_back({openArchive(game()), QStringLiteral("game.scs"), ArchiveOrigin::Game});
        files_ = std::make_unique<CabinFiles>(base(), mount_);
        return *files_;
    }

private:
    TempFolder folder_;
    GameMount mount_;
    std::unique_ptr<CabinFiles> files_;
};

// A cabin of boxes: part "base" with a dashboard whose top is at y = -0.4
// (its place "toyac" on it, x 0.6, z -0.5, turned 90° about Y) and part
// "sleeper" with a bed (its place "toyseat"); variant "sleeper" shows both,
// "day" only the base.
inline GameModel madeUpCabin(const QString& path)
{
    GameModel model = boxesModel(path,
                                 {boxPiece({{0.2f, -0.5f, -0.8f}, {1.0f, -0.4f, -0.2f}}),
                                  boxPiece({{-0.6f, -0.9f, 0.4f}, {2.0f, -0.7f, 1.0f}})});
    model.parts = {{QStringLiteral("base"), 0, 1, 0, 2}, {QStringLiteral("sleeper"), 1, 1, 2, 1}};
    model.locators = {
        {QStringLiteral("toyac"), 0, {0.6f, -0.4f, -0.5f}, {0.70710677f, 0, 0.70710677f, 0}, 1, {}},
        {QStringLiteral("steering_w"), 0, {0, -0.5f, -0.6f}, {1, 0, 0, 0}, 1, {}},
        {QStringLiteral("toyseat"), 1, {1.2f, -0.7f, 0.7f}, {1, 0, 0, 0}, 1, {}},
    };
    model.variants = {{QStringLiteral("sleeper"), {true, true}}, {QStringLiteral("day"), {true, false}}};
    return model;
}

// A toy 8 × 12 × 9 cm whose lowest point is lift above its origin (negative:
// below).
inline GameModel madeUpToy(const QString& path, float lift = 0)
{
    return boxesModel(path, {boxPiece({{-0.04f, lift, -0.045f}, {0.04f, lift + 0.12f, 0.045f}})});
}
