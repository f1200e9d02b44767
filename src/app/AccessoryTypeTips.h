// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What each accessory type of the Type list is: the place in the cabin that
// a truck offers under that name, as the list's tool tips say it.

#include <QString>

// The type's place and what it means for a truck; for a type the list does
// not know (typed by hand), what any type means.
QString accessoryTypeTip(const QString& type);
