// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads what the Cabin view shows on a worker thread, so that the dialog never
// waits for Steam's lists or the game's archives: the game is found (through
// Steam's libraries when no folder is known) and mounted once, by the first
// reading, and each read() then places the accessory in one truck's cabins. A
// new read() calls off the one it replaces (the game's mount goes on for it);
// the reader's end calls off the mount too. Nothing here waits for a worker.

#include "app/PoolWorker.h"
#include "cabin/CabinPlacement.h"
#include "definition/Accessory.h"
#include "session/PackGame.h"

#include <QString>

#include <memory>
#include <optional>

// One truck's cabins as read, or why they could not be.
struct CabinRead {
    enum class Game { Mounted, NotFound, Failed };

    QString truck;
    Game game = Game::Mounted;
    QString error; // the mount's reason (Failed), or why the truck's files could not be read
    std::optional<TruckCabinPlacement> placement;
};

struct CabinGame;

class CabinReader : public PoolWorker<CabinRead> {
public:
    // game: the installed game to show the cabins of (Session::packGameRequest);
    // the accessory is placed on each truck with that truck's own values.
    CabinReader(const PackGameRequest& game, const Accessory& accessory, QObject* parent = nullptr);
    ~CabinReader() override;

    // Starts reading the truck's cabins; a reading under way is called off.
    void read(const QString& truck);

private:
    std::shared_ptr<CabinGame> game_;
    Accessory accessory_;
};
