// SPDX-License-Identifier: GPL-3.0-or-later
// A whole accessory mod in one project: 80 accessories on 26 trucks (2,080
// files; a tenth of the accessories set values per truck). The session's run
// as generate starts it (its checks, the files, the record kept in the
// project file) against the same bytes written to the same paths with bare
// POSIX calls, taking turns as the writer's benchmark does; and opening and
// saving that project once a run has recorded its files.

#include "BenchFolder.h"
#include "BenchTable.h"
#include "PosixBaseline.h"

#include "definition/Accessory.h"
#include "definition/DefinitionPaths.h"
#include "definition/SiiText.h"
#include "mod/UnitNamesInBase.h"
#include "session/Session.h"
#include "storage/ProjectAccessories.h"
#include "support/TestFiles.h"

#include <QFile>

#include <chrono>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// One accessory set, built in memory and saved as a project, feeds the benchmarks here except the
// one at the accessory bound. setFolder makes it at first use and keeps it for the rest of the
// process; recordedSet runs a session on it once, so that opening and saving meet a project with a
// full record. Where two ways are compared, secondsOf times each and the averages go out as
// counters, which the rows at the end divide by each other. The project file and base folder are
// shared state, so a benchmark that changes them has to put them back or run ahead of those that
// need the record.
constexpr int AccessoryCount = 80;
constexpr int TruckCount = 26;

// Taken in turn by i % 10, so a slot goes with the last digit of an accessory's number: item_0,
// item_10 and so on up to item_70 are the eight of toyhang.
const QStringList& setSlots()
{
    static const QStringList names{QStringLiteral("toyhang"),   QStringLiteral("toystand"),  QStringLiteral("toyac"),
                                   QStringLiteral("toyseat"),   QStringLiteral("curtain_f"), QStringLiteral("l_pillow"),
                                   QStringLiteral("set_glass"), QStringLiteral("f_mirror"),  QStringLiteral("flag_l"),
                                   QStringLiteral("hud")};
    return names;
}

// The running number keeps the ids apart where the brands repeat: truck 0 is daf.model_0 and truck
// 7 is daf.model_7. The order matters, as setAccessories picks its groups of trucks by position in
// this list.
QStringList setTrucks()
{
    const QStringList brands{QStringLiteral("daf"),      QStringLiteral("iveco"),   QStringLiteral("man"),
                             QStringLiteral("mercedes"), QStringLiteral("renault"), QStringLiteral("scania"),
                             QStringLiteral("volvo")};
    QStringList trucks;
    for (int i = 0; i < TruckCount; ++i)
        trucks.append(QStringLiteral("%1.model_%2").arg(brands[i % brands.size()]).arg(i));
    return trucks;
}

// Hanging toys with their physics, two unit kinds, names in Japanese; every
// tenth accessory with a model of its own on four trucks and a price of its
// own on a group of six.
QList<Accessory> setAccessories(const QString& base, const QStringList& trucks)
{
    QList<Accessory> set;
    for (int i = 0; i < AccessoryCount; ++i) {
        Accessory accessory;
        AccessoryDefinition& def = accessory.values;
        def.rootFolder = base;
        def.accType = setSlots()[i % setSlots().size()];
        def.accName = QStringLiteral("item_%1").arg(i);
        def.menuName = QStringLiteral("アクセサリ %1").arg(i);
        def.menuPrice = 1000 + i;
        def.menuUnlock = i % 10;
        def.menuIcon = QStringLiteral("set_icon");
        def.menuModel = QStringLiteral("/vehicle/truck/upgrade/set/item_%1.pmd").arg(i);
        // toyhang is the first of the ten slots, so the accessories with physics are the same
        // eight that get values per truck further down.
        if (def.accType == u"toyhang") {
            def.hangingToy = true;
            def.physics
                = {{QStringLiteral("phys_model"), QStringLiteral("/vehicle/truck/upgrade/set/toy_%1.pmd").arg(i)},
                   {QStringLiteral("toy_type"), QStringLiteral("TT_rope")},
                   {QStringLiteral("toy_mass"), QStringLiteral("0.2")},
                   {QStringLiteral("rope_length"), QStringLiteral("0.15")},
                   {QStringLiteral("rope_hook_offset"), QStringLiteral("(0.0, -0.008, 0.0)")}};
        }
        // Two of the ten slots, so 16 of the 80 accessories are of the second unit kind and carry
        // an exterior model.
        if (def.accType == u"f_mirror" || def.accType == u"set_glass") {
            def.kind = UnitKind::Addon;
            def.exteriorModel = QStringLiteral("/vehicle/truck/upgrade/set/item_%1_ext.pmd").arg(i);
        }
        // The group of four moves on with each tenth accessory and starts over after six: item_30
        // gets (30 / 10) % 6 * 4 = 12, so trucks 12 to 15, and item_60 is back at trucks 0 to 3.
        // The price goes to trucks 20 to 25 each time; for item_50, whose model group is 20 to 23,
        // four trucks therefore carry both values. With fewer than 24 trucks mid would return
        // shorter or empty groups.
        if (i % 10 == 0) {
            setTruckValue(accessory, trucks.mid((i / 10) % 6 * 4, 4), QStringLiteral("MenuModel"),
                          QStringLiteral("/vehicle/truck/upgrade/set/item_%1_own.pmd").arg(i));
            setTruckValue(accessory, trucks.mid(20), QStringLiteral("MenuPrice"), QString::number(2000 + i));
        }
        set.append(accessory);
    }
    return set;
}

// The POSIX calls take bytes, so the path is encoded as QFile encodes its own. Both sides then
// reach the same file names.
std::string localPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// The set's project, base folder and truck list, made once per run of the
// benchmarks.
struct SetFolder {
    // Members are initialised in the order of their declaration, so folder has to stay ahead of
    // the paths built from it.
    QString folder = benchFolder() + QStringLiteral("/set");
    QString base = folder + QStringLiteral("/base");
    QString project = folder + QStringLiteral("/set.trnprj");
    QString trucks = folder + QStringLiteral("/trucks.txt");
    QStringList truckIds = setTrucks();
    Project values;

    SetFolder()
    {
        values.definition.rootFolder = base;
        setProjectAccessories(values, setAccessories(base, truckIds));
        // One id per line, the last one ended by CRLF too. open() hands this file to the session
        // while plannedFiles works from truckIds; if the two lists differed, the count of written
        // files would not match the plan.
        writeBytes(trucks, (truckIds.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        saveProject(project, values);
    }

    // A session of the project as generate opens it.
    Session open() const
    {
        // The project is read from disk each time, so the session starts from whatever record the
        // file holds at that moment. A run that must begin without one needs values saved over the
        // file first.
        Session session(folder);
        session.openExisting(project);
        session.setTruckListFiles({trucks}, MissingList::Refuse);
        return session;
    }
};

const SetFolder& setFolder()
{
    // Built at the first call and not at program start, so a run filtered to other benchmarks
    // writes none of these files. It is handed out const: values never takes up the record of a
    // run, which is why saving it again resets the project file.
    static const SetFolder folder;
    return folder;
}

struct PlannedFile {
    std::string folder;
    std::string file;
    QByteArray bytes;
};

// Paths and contents are worked out ahead of time, so the POSIX side is timed for making folders
// and writing alone, while the session is timed with everything its run does. The definition comes
// from each planned truck and not from the accessory, since some differ by truck.
std::vector<PlannedFile> plannedFiles(const SetFolder& set)
{
    std::vector<PlannedFile> files;
    for (const PlannedAccessory& accessory : planRun(projectAccessories(set.values), set.truckIds)) {
        for (const TruckDefinition& truck : accessory.trucks)
            files.push_back({localPath(definitionFolder(truck.definition, truck.truck)),
                             localPath(definitionFilePath(truck.definition, truck.truck)),
                             siiText(truck.definition, truck.truck)});
    }
    return files;
}

template <typename Run>
double secondsOf(const Run& run)
{
    // A steady clock does not jump when the system time is set during a run.
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void AccessorySetGenerate(benchmark::State& state)
{
    const bool sync = state.range(0) != 0;
    const SetFolder& set = setFolder();
    const std::vector<PlannedFile> files = plannedFiles(set);
    WriterOptions options;
    // The argument decides for both sides: it chooses the writer's FileSync here and is passed to
    // posixReplace below, so neither pays for syncs that the other skips.
    options.sync = sync ? FileSync::Durable : FileSync::Unsynced;
    WriterCallbacks callbacks;
    callbacks.writeDespite = [](const QList<Finding>&, const QStringList&) { return FindingsAnswer::WriteAll; };
    callbacks.askOverwrite = [](const QString&) { return OverwriteAnswer::YesToAll; };
    std::size_t written = 0;
    // Adds 1 for a file reported as Written and 0 for any other action. The total shows whether
    // the session did all the work it is timed for.
    callbacks.fileDone = [&written](const QString&, FileAction action) { written += action == FileAction::Written; };

    // Each from an empty base folder and a project without a record, made
    // untimed; neither inherits the other's unwritten pages.
    auto runSession = [&] {
        // Opening the project stays out of the time, and so does the end of the session, which
        // comes after seconds has been taken.
        Session session = set.open();
        const double seconds = secondsOf([&] { session.run(options, callbacks); });
        return seconds;
    };
    auto runPosix = [&] {
        return secondsOf([&] {
            for (const PlannedFile& f : files) {
                posixMakeFolders(f.folder);
                posixReplace(f.file, f.bytes, sync);
            }
        });
    };
    // Called before each side and not once per iteration, as the second would otherwise find the
    // files of the first. Saving values drops the record that the last run left in the project
    // file. The sync call needs its leading colons, because the local bool of that name hides the
    // function.
    auto fresh = [&] {
        removeTree(set.base);
        saveProject(set.project, set.values);
        ::sync();
    };

    double session = 0;
    double posix = 0;
    // Swapped after each iteration: of the six registered, the session goes first in the 1st, 3rd
    // and 5th and the POSIX side in the others, so any gain from going first falls to both alike.
    bool posixFirst = false;
    for (auto _ : state) {
        double s = 0;
        double p = 0;
        // Reset each time, because the check below compares the count of a single session with
        // files.size().
        written = 0;
        if (posixFirst) {
            fresh();
            p = runPosix();
            fresh();
            s = runSession();
        } else {
            fresh();
            s = runSession();
            fresh();
            p = runPosix();
        }
        if (written != files.size())
            state.SkipWithError("the run did not write every file");
        posixFirst = !posixFirst;
        session += s;
        posix += p;
        // With manual time only the session's seconds count as the benchmark's own. The POSIX side
        // appears as a counter, and the clean-up not at all.
        state.SetIterationTime(s);
    }
    // The library divides the sum by the number of iterations: 12 s over six of them is shown as 2
    // s.
    state.counters["session_s"] = benchmark::Counter(session, benchmark::Counter::kAvgIterations);
    state.counters["posix_s"] = benchmark::Counter(posix, benchmark::Counter::kAvgIterations);
    state.counters["files"] = static_cast<double>(files.size());
    // Leaves the shared set as setFolder made it, with no files under the base folder and no
    // record in the project.
    removeTree(set.base);
    saveProject(set.project, set.values);
}

// The project as it is after a run: every file it wrote in its record.
const SetFolder& recordedSet()
{
    // The initialiser of the static does the run at the first call only. Opening and saving thus
    // share one recorded project, and nothing may save it without its record in between.
    static const bool ran = [] {
        const SetFolder& set = setFolder();
        removeTree(set.base);
        saveProject(set.project, set.values);
        Session session = set.open();
        WriterOptions options;
        // This run is preparation outside any timed loop, so it need not wait for the disk.
        options.sync = FileSync::Unsynced;
        WriterCallbacks callbacks;
        callbacks.writeDespite = [](const QList<Finding>&, const QStringList&) { return FindingsAnswer::WriteAll; };
        session.run(options, callbacks);
        return true;
    }();
    (void)ran;
    return setFolder();
}

void AccessorySetOpen(benchmark::State& state)
{
    const SetFolder& set = recordedSet();
    for (auto _ : state) {
        Session session(set.folder);
        session.openExisting(set.project);
        benchmark::DoNotOptimize(session.project());
    }
    state.counters["bytes"] = static_cast<double>(QFile(set.project).size());
}

void AccessorySetSave(benchmark::State& state)
{
    const SetFolder& set = recordedSet();
    // Opened once, untimed. Each iteration then writes the same loaded project over the file it
    // came from.
    Session session(set.folder);
    session.openExisting(set.project);
    for (auto _ : state)
        session.saveTo(set.project);
}

// The unit names of a run against a base folder that holds another
// project's 2,080 files (which the run does not write, so each is read),
// against reading the same files with bare POSIX calls.
void UnitNamesInBase(benchmark::State& state)
{
    const SetFolder& set = setFolder();
    const QString base = benchFolder() + QStringLiteral("/shared");
    removeTree(base);
    // Changes to this copy do not reach the shared set. The suffix gives the other project names
    // of its own, so item_0_b lies beside the run's item_0 in one base folder and does not take
    // its path.
    QList<Accessory> others = projectAccessories(set.values);
    for (Accessory& other : others) {
        other.values.rootFolder = base;
        other.values.accName += QStringLiteral("_b");
    }
    std::vector<std::string> otherFiles;
    for (const PlannedAccessory& accessory : planRun(others, set.truckIds)) {
        for (const TruckDefinition& truck : accessory.trucks) {
            writeBytes(definitionFilePath(truck.definition, truck.truck), siiText(truck.definition, truck.truck));
            otherFiles.push_back(localPath(definitionFilePath(truck.definition, truck.truck)));
        }
    }
    // The same folder with the names unchanged. These accessories are planned but never written,
    // so base holds nothing but the other project's files while the check runs.
    QList<Accessory> own = projectAccessories(set.values);
    for (Accessory& accessory : own)
        accessory.values.rootFolder = base;
    // Planned once ahead of the loop, so that check_s holds the check alone.
    const QList<PlannedAccessory> plan = planRun(own, set.truckIds);
    double check = 0;
    double posix = 0;
    for (auto _ : state) {
        const double c = secondsOf([&] { benchmark::DoNotOptimize(checkUnitNamesInBase(base, plan)); });
        const double p = secondsOf([&] {
            for (const std::string& file : otherFiles)
                benchmark::DoNotOptimize(posixReadWhole(file));
        });
        check += c;
        posix += p;
        state.SetIterationTime(c);
    }
    state.counters["check_s"] = benchmark::Counter(check, benchmark::Counter::kAvgIterations);
    state.counters["posix_s"] = benchmark::Counter(posix, benchmark::Counter::kAvgIterations);
    removeTree(base);
}

// A project at the bound of its accessories (MaxAccessories), each with a
// price of its own on three trucks: opening it goes through each
// accessory's own section, not the whole file once per accessory.
void AccessoryBoundOpen(benchmark::State& state)
{
    const QString project = benchFolder() + QStringLiteral("/bound.trnprj");
    Project values;
    values.definition.rootFolder = benchFolder() + QStringLiteral("/bound");
    QList<Accessory> accessories;
    const QStringList trucks = setTrucks().mid(0, 3);
    for (int i = 0; i < MaxAccessories; ++i) {
        // The reference is good only until the next emplace_back, which may move the elements, so
        // each pass takes a new one.
        Accessory& accessory = accessories.emplace_back();
        accessory.values.accName = QStringLiteral("a%1").arg(i);
        setTruckValue(accessory, trucks, QStringLiteral("MenuPrice"), QString::number(i));
    }
    setProjectAccessories(values, accessories);
    saveProject(project, values);
    for (auto _ : state) {
        // A new Project for each pass, so that none is loaded into what the last one left behind.
        Project loaded;
        loadProject(project, loaded, {});
        benchmark::DoNotOptimize(loaded);
    }
    QFile::remove(project);
}
} // namespace

BENCHMARK(UnitNamesInBase)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
// Registered ahead of AccessorySetOpen and AccessorySetSave, and it has to stay there: it ends by
// saving the project without a record, while recordedSet makes the record only once.
BENCHMARK(AccessorySetGenerate)
    ->ArgName("sync")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(6)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(AccessorySetOpen)->Unit(benchmark::kMillisecond)->Apply(repeated);
BENCHMARK(AccessorySetSave)->Unit(benchmark::kMillisecond)->Apply(repeated);
// Shown in the console output only, as no row of the summary names it.
BENCHMARK(AccessoryBoundOpen)->Iterations(3)->Unit(benchmark::kMillisecond);

namespace {

// Runs while globals are initialised, before main. The names have to match what the library
// reports: ArgName and Arg turn into "/sync:1" and "/sync:0", and the counters are those set in
// the benchmark. A misspelt name does not fail; its row just says that it was not run.
const bool rows = [] {
    addRatioRow("80 accessories x 26 trucks, synced: run / POSIX", {"AccessorySetGenerate/sync:1", "session_s"},
                {"AccessorySetGenerate/sync:1", "posix_s"}, 1.2);
    addRatioRow("80 accessories x 26 trucks, unsynced: run / POSIX", {"AccessorySetGenerate/sync:0", "session_s"},
                {"AccessorySetGenerate/sync:0", "posix_s"}, 1.2);
    addRatioRow("Unit names against 2,080 other files: check / POSIX read", {"UnitNamesInBase", "check_s"},
                {"UnitNamesInBase", "posix_s"});
    addTimeRow("Open the 80-accessory project (2,080 files recorded)", {"AccessorySetOpen"}, 0.050);
    addTimeRow("Save the 80-accessory project (2,080 files recorded)", {"AccessorySetSave"}, 0.050);
    return true;
}();

} // namespace
