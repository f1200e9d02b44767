// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turns an item of the accessory list dropped in a new place into a request
// to move it there, leaving the list's rows alone: the session moves the
// accessory and the list is made afresh from it.

#include <QObject>

#include <functional>

class QTreeWidget;

class AccessoryListDrops : public QObject {
public:
    using Move = std::function<void(int from, int to)>;

    // Watches list's drops from now on; move gets the row dragged and the
    // row it is to take.
    AccessoryListDrops(QTreeWidget* list, Move move);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeWidget* list_;
    Move move_;
};
