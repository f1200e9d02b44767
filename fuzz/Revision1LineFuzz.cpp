// SPDX-License-Identifier: GPL-3.0-or-later
// The prefix table of the revision-1 project reader on arbitrary lines (the
// input split at LF, decoded as UTF-8 with replacement). Properties: the only
// failure is the conversion error (a TrinketeerError, nothing else); price and unlock stay in the spinners'
// ranges; texts lose their quotes; only the fields of the table change, and
// only when the line holds one of its prefixes; UK is never switched off.

#include "FuzzCheck.h"

#include "base/TrinketeerError.h"
#include "storage/ProjectFile.h"

namespace {

const QString Prefixes[] = {
    QStringLiteral("name: "),
    QStringLiteral("price: "),
    QStringLiteral("unlock: "),
    QStringLiteral("icon: "),
    QStringLiteral("part_type: "),
    QStringLiteral("interior_model: "),
    QStringLiteral("interior_model_uk: "),
};

bool holdsAPrefix(const QString& line)
{
    for (const QString& prefix : Prefixes) {
        if (line.contains(prefix))
            return true;
    }
    return false;
}

// The fields outside the table, which no line may touch.
bool sameOutsideTheTable(const AccessoryDefinition& a, const AccessoryDefinition& b)
{
    return a.rootFolder == b.rootFolder && a.accType == b.accType && a.accName == b.accName
        && a.extendSetting == b.extendSetting && a.includeFile == b.includeFile;
}

void checkDefinition(const AccessoryDefinition& def, const AccessoryDefinition& before, const QString& line)
{
    check(def.menuPrice >= 0 && def.menuPrice <= MenuPriceMax, "price within the spinner's range", line);
    check(def.menuUnlock >= 0 && def.menuUnlock <= MenuUnlockMax, "unlock within the spinner's range", line);
    auto setWithoutQuotes = [&](const QString& now, const QString& old) {
        check(now == old || !now.contains(u'"'), "a text set from a line has no quotes", line);
    };
    setWithoutQuotes(def.menuName, before.menuName);
    setWithoutQuotes(def.menuIcon, before.menuIcon);
    setWithoutQuotes(def.menuModel, before.menuModel);
    setWithoutQuotes(def.menuUkModel, before.menuUkModel);
    check(sameOutsideTheTable(def, before), "only the fields of the table change", line);
    check(!before.ukEnabled || def.ukEnabled, "UK is never switched off", line);
    if (!holdsAPrefix(line))
        check(def == before, "a line without a prefix changes nothing", line);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const QStringList lines = QString::fromUtf8(inputBytes(data, size)).split(u'\n');
    AccessoryDefinition def;
    def.menuName = QStringLiteral("\"quoted\" before");
    def.ukEnabled = size % 2 == 0;
    for (const QString& line : lines) {
        const AccessoryDefinition before = def;
        try {
            applyRevision1Line(line, def);
        } catch (const TrinketeerError& e) {
            // Not only a line that holds "price: " or "unlock: ": cutting
            // "name: " out of "unlocname: k: 1" makes one.
            check(e.message().startsWith(u'\'') && e.message().endsWith(QStringLiteral("' は整数ではありません")),
                  "the conversion error", e.message());
        }
        checkDefinition(def, before, line);
    }
    return 0;
}
