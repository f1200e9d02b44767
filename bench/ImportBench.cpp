// SPDX-License-Identifier: GPL-3.0-or-later
// Importing a mod of 1,000 definition files (40 accessories on 25 trucks,
// each a hanging toy with its physics sub-unit, one model per truck on a few)
// against reading the same files and parsing them with the game data's SII
// reader alone, their paths given.

#include "BenchFolder.h"
#include "BenchTable.h"

#include "base/SafeFile.h"
#include "gamedata/SiiUnits.h"
#include "mod/ModImport.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr int Accessories = 40;
constexpr int Trucks = 25;

// Fills the template by chained arg calls, each replacing the lowest-numbered placeholder left:
// the accessory goes into every %1, then the truck id, price and model into %2 to %4. A
// placeholder added or dropped shifts the values after it. Prices run from 100 to 139.
QByteArray definition(int accessory, int truck)
{
    // Has to stay the same expression as the one in benchMod, so that the unit name agrees with
    // the folder the file lies in. Truck 9 gives brand2.model_9; the truck number keeps ids unique
    // though brands repeat.
    const QString truckId = QStringLiteral("brand%1.model_%2").arg(truck % 7).arg(truck);
    // Trucks 0, 5, 10, 15 and 20 get a model of their own, the rest share one: accessory 3 names
    // toy_3_own_10.pmd on truck 10 but toy_3.pmd on truck 11. That makes six different models per
    // accessory.
    const QString model = truck % 5 == 0 ? QStringLiteral("/model/toy_%1_own_%2.pmd").arg(accessory).arg(truck)
                                         : QStringLiteral("/model/toy_%1.pmd").arg(accessory);
    return QStringLiteral(
               "SiiNunit\r\n{\r\n"
               "accessory_addon_int_data : toy%1.%2.toyhang\r\n{\r\n"
               "    name: \"@@toy_%1@@\"   # the mod's key\r\n"
               "    price: %3\r\n    unlock: 0\r\n    icon: \"toy_%1\"\r\n    part_type: aftermarket\r\n"
               "    interior_model: \"%4\"\r\n    data[]: .tag.phys_data\r\n}\r\n"
               "physics_toy_data : .tag.phys_data\r\n{\r\n"
               "    phys_model: \"/model/toy_%1_phys.pmd\"\r\n    phys_model_coll: \"/model/toy_%1_phys.pmc\"\r\n"
               "    phys_model_variant: default\r\n    phys_model_look: default\r\n"
               "    toy_type: \"TT_rope\"\r\n    toy_mass: 0.2\r\n    linear_damping: 0.3\r\n"
               "    linear_stiffness: 15\r\n    locator_hook_offset: (0.0, -0.008f, 0.0)\r\n"
               "    rope_width: 0.005\r\n    rope_length: 0.15\r\n    rope_hook_offset: (0.0, 0.0, 0.0)\r\n"
               "    rope_toy_offset: (0.0, 0.02, 0.0)\r\n    rope_resolution: 8\r\n"
               "    rope_linear_density: 0.1\r\n    position_iterations: 12\r\n    node_damping: 0.5\r\n"
               "    rope_material: \"/material/rope.mat\"\r\n}\r\n}\r\n")
        .arg(accessory)
        .arg(truckId)
        .arg(100 + accessory)
        .arg(model)
        .toUtf8();
}

struct BenchMod {
    QString folder;
    QStringList files; // absolute
};

// Built on the first call and shared afterwards. Both benchmarks call it before their loop, so
// writing the files is not timed.
const BenchMod& benchMod()
{
    static const BenchMod mod = [] {
        BenchMod made;
        made.folder = benchFolder() + QStringLiteral("/import_mod");
        for (int truck = 0; truck < Trucks; ++truck) {
            const QString truckId = QStringLiteral("brand%1.model_%2").arg(truck % 7).arg(truck);
            const QString folder = made.folder + QStringLiteral("/def/vehicle/truck/%1/accessory/toyhang").arg(truckId);
            QDir().mkpath(folder);
            for (int accessory = 0; accessory < Accessories; ++accessory) {
                const QString file = folder + QStringLiteral("/toy_%1.sii").arg(accessory);
                replaceFile(file, definition(accessory, truck), FileSync::Unsynced);
                made.files.append(file);
            }
        }
        // The keys match the @@toy_N@@ names in the definitions. This file stays out of
        // made.files, so the baseline does not read it and the count remains 1,000.
        QString locale = QStringLiteral("SiiNunit\n{\nlocalization_db : .localization\n{\n");
        for (int accessory = 0; accessory < Accessories; ++accessory)
            locale += QStringLiteral("\tkey[]: \"toy_%1\"\n\tval[]: \"Toy %1\"\n").arg(accessory);
        QDir().mkpath(made.folder + QStringLiteral("/locale/en_us"));
        replaceFile(made.folder + QStringLiteral("/locale/en_us/local_module.toys.sii"),
                    (locale + QStringLiteral("}\n}\n")).toUtf8(), FileSync::Unsynced);
        return made;
    }();
    return mod;
}

void ImportMod1000(benchmark::State& state)
{
    const BenchMod& mod = benchMod();
    for (auto _ : state) {
        // Each iteration imports from the folder anew, and destroying the result is timed too.
        ImportResult result = importMod({mod.folder, {}, Game::Ets2, {}});
        benchmark::DoNotOptimize(result);
    }
    state.counters["files"] = static_cast<double>(mod.files.size());
}

void BaselineSiiRead1000(benchmark::State& state)
{
    const BenchMod& mod = benchMod();
    for (auto _ : state) {
        // Units are freed after each file, so the baseline never holds the whole mod.
        for (const QString& file : mod.files) {
            std::vector<SiiUnit> units = readSiiUnits(readWholeFile(file));
            benchmark::DoNotOptimize(units);
        }
    }
}

} // namespace

// Wall-clock time includes waiting for the disk, which CPU time would miss.
BENCHMARK(ImportMod1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(repeated);
BENCHMARK(BaselineSiiRead1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(repeated);

// Runs during static initialisation, before main. The figure names must equal the registered
// function names. An import of 30 ms against a baseline of 16 ms gives 1.875 and meets the target
// of 2.
const bool rows = [] {
    addRatioRow("Import, 1,000 definition files / read + SII reader alone", {"ImportMod1000"}, {"BaselineSiiRead1000"},
                2);
    return true;
}();
