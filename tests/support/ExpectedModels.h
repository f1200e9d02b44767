// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The values expected.json gives for models and places: lists of names, and
// the files' float32 numbers written as exact doubles.

#include "gamedata/GameModel.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QStringList>

inline QStringList jsonStrings(const QJsonValue& value)
{
    QStringList list;
    for (const QJsonValue& item : value.toArray())
        list.append(item.toString());
    return list;
}

inline ModelVector jsonVector(const QJsonValue& value)
{
    const QJsonArray a = value.toArray();
    return {float(a[0].toDouble()), float(a[1].toDouble()), float(a[2].toDouble())};
}

// [W, X, Y, Z]
inline ModelRotation jsonRotation(const QJsonValue& value)
{
    const QJsonArray a = value.toArray();
    return {float(a[0].toDouble()), float(a[1].toDouble()), float(a[2].toDouble()), float(a[3].toDouble())};
}
