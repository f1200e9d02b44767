// SPDX-License-Identifier: GPL-3.0-or-later
#include "mod/UnitNamesInBase.h"

#include "base/FileNameCase.h"
#include "base/SafeFile.h"
#include "definition/DefinitionChecks.h"
#include "definition/SiiText.h"
#include "gamedata/SiiUnits.h"
#include "mod/FilesInUse.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace {

// A name below the base folder as the system tells files apart.
QString fileKey(const QString& name)
{
    // The key is only for comparing: both the planned names and the names found on disk go through
    // here, while files are opened by their unchanged name.
    return FileNameCase == Qt::CaseInsensitive ? name.toLower() : name;
}

// What the run will write for one unit; accessory is an index into the plan, used again for the
// label in the finding.
struct RunUnit {
    qsizetype accessory;
    QString truck;
    QString file; // below the base folder
};

// The part of a definition file's name that is the same on every truck.
QString withoutTruck(const QString& name)
{
    // The first four pieces go: def/vehicle/truck/x/accessory/hook/a.sii becomes
    // accessory/hook/a.sii for any truck x. A name of four pieces or fewer stays whole.
    const QStringList pieces = name.split(u'/');
    return pieces.size() > 4 ? pieces.mid(4).join(u'/') : name;
}

// The first meeting of an accessory with another file, whose unit, truck and name the text quotes;
// later ones only raise moreTrucks.
struct Clash {
    QString unit;
    RunUnit run;
    QString other;
    qsizetype moreTrucks = 0;
};

} // namespace

QList<Finding> checkUnitNamesInBase(const QString& baseFolder, const QList<PlannedAccessory>& plan)
{
    if (baseFolder.isEmpty() || !QFileInfo(baseFolder).isDir())
        return {};
    QHash<QString, RunUnit> units;
    QSet<QString> writes;
    for (qsizetype i = 0; i < plan.size(); ++i) {
        for (const TruckDefinition& truck : plan[i].trucks) {
            const AccessoryDefinition& def = truck.definition;
            const QString file
                = QStringLiteral("def/vehicle/truck/%1/accessory/%2/%3.sii").arg(truck.truck, def.accType, def.accName);
            // Should two planned definitions give the same unit name, the later one replaces the
            // earlier here, so a clash is told for the later.
            units.insert(unitName(def, truck.truck), RunUnit{i, truck.truck, file});
            writes.insert(fileKey(file));
        }
    }
    if (units.isEmpty())
        return {};

    const QString base = QFileInfo(baseFolder).absoluteFilePath();
    QList<Clash> clashes;
    QHash<QString, qsizetype> clashOf; // accessory and other file without its truck -> clashes' index
    for (const QString& name : definitionFilesBelow(base)) {
        if (writes.contains(fileKey(name)))
            continue;
        const std::optional<QByteArray> bytes = readWholeFileIfReadable(base + u'/' + name);
        // A file that cannot be read is passed over and gives no finding.
        if (!bytes)
            continue;
        for (const SiiUnit& unit : readSiiUnits(*bytes)) {
            // A name that starts with a dot is the file's own.
            if (unit.name.startsWith(u'.'))
                continue;
            const auto run = units.constFind(unit.name);
            if (run == units.cend())
                continue;
            // The index is digits only, so the first '|' ends it and two different pairs cannot
            // share a key. Accessory 0 meeting the same slot and file name under three trucks
            // gives one clash with moreTrucks 2.
            const QString key = QString::number(run->accessory) + u'|' + withoutTruck(name);
            if (const auto known = clashOf.constFind(key); known != clashOf.cend()) {
                ++clashes[*known].moreTrucks;
                continue;
            }
            // The size before the append is the index the new clash gets, so this line has to come
            // first.
            clashOf.insert(key, clashes.size());
            clashes.append(Clash{unit.name, *run, name, 0});
        }
    }

    QList<Finding> findings;
    for (const Clash& clash : clashes) {
        // translate fills in %n only; the single arg call then replaces %1 to %5 in one pass, so a
        // percent sign inside a file name is not taken for a placeholder.
        const QString text
            = (clash.moreTrucks == 0
                   ? QCoreApplication::translate(
                       "UnitNamesInBase",
                       "ユニット名「%1」を、%2 (%3) が書き出す %4 と、ベースパスにすでにある "
                       "%5 の両方が宣言します。ユニット名が重なると、ゲームは MOD "
                       "全体を読み込めません。トークンか種類を変えるか、%5 を確かめてください。")
                   : QCoreApplication::translate(
                       "UnitNamesInBase",
                       "ユニット名「%1」を、%2 (%3) が書き出す %4 と、ベースパスにすでにある %5 の両方が宣言します。"
                       "ほかに %n 台のトラックで同じように重なります。ユニット名が重なると、ゲームは MOD "
                       "全体を読み込めません。トークンか種類を変えるか、%5 を確かめてください。",
                       nullptr, int(clash.moreTrucks)))
                  .arg(shownInFinding(clash.unit), plan[clash.run.accessory].label, clash.run.truck,
                       shownInFinding(clash.run.file), shownInFinding(clash.other));
        findings.append(Finding{QStringLiteral("Token"), text});
    }
    return findings;
}
