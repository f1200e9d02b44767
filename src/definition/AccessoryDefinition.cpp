// SPDX-License-Identifier: GPL-3.0-or-later
#include "definition/AccessoryDefinition.h"

// Gives the fixed list of accessory types, built on the first call and shared by later ones, so
// the returned reference stays valid. Its first entry is also the default accType of a new
// definition.
const QStringList& accessoryTypes()
{
    static const QStringList types{
        QStringLiteral("toyhang"),    QStringLiteral("toyseat"),   QStringLiteral("toybig"),
        QStringLiteral("toystand"),   QStringLiteral("toyac"),     QStringLiteral("toybed"),
        QStringLiteral("l_pillow"),   QStringLiteral("drv_plate"), QStringLiteral("codrv_plate"),
        QStringLiteral("curtain_f"),  QStringLiteral("set_glass"), QStringLiteral("set_lglass"),
        QStringLiteral("steering_w"), QStringLiteral("flag_l"),
    };
    return types;
}
