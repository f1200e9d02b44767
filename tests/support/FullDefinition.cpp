// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FullDefinition.h"

// Fills one AccessoryDefinition from fixed values and the given root without touching the disk.
// Two calls with the same root agree, so a test can compare what it read back with a fresh call.
AccessoryDefinition fullDefinition(const QString& root)
{
    AccessoryDefinition def;
    def.rootFolder = root;
    def.accName = QStringLiteral("duck");
    def.menuName = QStringLiteral("アヒル 100% \\ \"特製\"");
    def.menuPrice = MenuPriceMax;
    def.menuUnlock = MenuUnlockMax;
    def.menuIcon = QStringLiteral("duck_icon");
    def.menuAftermarket = false;
    def.menuModel = QStringLiteral("/model/duck/duck.pmd");
    def.ukEnabled = true;
    def.menuUkModel = QStringLiteral("/model/duck/duck_uk.pmd");
    def.extendSetting = {QString(), QStringLiteral("\tcolor: (1, 0.5, 0)")};
    def.includeFile = QStringLiteral("/def/duck_common.sui");
    return def;
}
