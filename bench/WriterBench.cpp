// SPDX-License-Identifier: GPL-3.0-or-later
// The definition writer over 1,000 and 10,000 trucks, into an empty base
// folder and over the files of an earlier run, with and without the per-file
// sync, against the same bytes written to the same paths with bare POSIX
// calls and the same temporary-file, sync and rename steps. The two take
// turns within one benchmark, so both see the same state of the disk and of
// the machine. Also: the SII text of one file, and the writer's peak memory.

#include "WriterBench.h"

#include "BenchFolder.h"
#include "BenchTable.h"
#include "PosixBaseline.h"

#include "definition/DefinitionPaths.h"
#include "definition/DefinitionWriter.h"
#include "definition/SiiText.h"

#include <QFile>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

AccessoryDefinition benchDefinition(const QString& root)
{
    AccessoryDefinition def;
    def.rootFolder = root;
    def.accType = QStringLiteral("toyhang");
    def.accName = QStringLiteral("duck");
    def.menuName = QStringLiteral("アヒルのおもちゃ");
    def.menuPrice = 12000;
    def.menuUnlock = 3;
    def.menuIcon = QStringLiteral("duck_icon");
    def.menuModel = QStringLiteral("/vehicle/truck/upgrade/toyhang/duck/duck.pmd");
    def.ukEnabled = true;
    def.menuUkModel = QStringLiteral("/vehicle/truck/upgrade/toyhang/duck/duck_uk.pmd");
    def.extendSetting = {QStringLiteral("data_float[]: 0.5"), QStringLiteral("suitable_for[]: \"toyhang\"")};
    def.includeFile = QStringLiteral("/def/vehicle/truck/duck_common.sui");
    return def;
}

QStringList truckIds(int count)
{
    QStringList trucks;
    trucks.reserve(count);
    for (int i = 0; i < count; ++i)
        trucks.append(QStringLiteral("brand%1.model_%2").arg(i % 20).arg(i));
    return trucks;
}

std::string localPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// What the baseline writes: the writer's paths and bytes, made before timing.
struct PlannedFile {
    std::string folder;
    std::string file;
    QByteArray bytes;
};

std::vector<PlannedFile> plan(const AccessoryDefinition& def, const QStringList& trucks)
{
    std::vector<PlannedFile> files;
    files.reserve(static_cast<size_t>(trucks.size()));
    for (const QString& truck : trucks)
        files.push_back(
            {localPath(definitionFolder(def, truck)), localPath(definitionFilePath(def, truck)), siiText(def, truck)});
    return files;
}

template <typename Run>
double secondsOf(const Run& run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void WriterRun(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    const bool replace = state.range(1) != 0;
    const bool sync = state.range(2) != 0;
    const QString root = benchFolder() + QStringLiteral("/mod");
    removeTree(root);

    const AccessoryDefinition def = benchDefinition(root);
    const QStringList trucks = truckIds(count);
    const std::vector<PlannedFile> files = plan(def, trucks);
    // What a replacing run finds: an earlier run's files of another price,
    // of the same size, so the writer reads each one before it replaces it
    // (a file with the very bytes it would write is left as it is).
    AccessoryDefinition earlierDef = def;
    earlierDef.menuPrice = def.menuPrice - 1000;
    const std::vector<PlannedFile> earlier = plan(earlierDef, trucks);
    WriterOptions options;
    options.sync = sync ? FileSync::Durable : FileSync::Unsynced;

    auto runWriter = [&] { writeDefinitions(def, trucks, options, {}); };
    auto runPosix = [&] {
        for (const PlannedFile& f : files) {
            posixMakeFolders(f.folder);
            posixReplace(f.file, f.bytes, sync);
        }
    };
    // Untimed: a fresh run starts from an empty base folder, a replacing run
    // from the files of an earlier one; neither inherits the other's unwritten
    // pages.
    auto timed = [&](const auto& run) {
        if (replace) {
            for (const PlannedFile& f : earlier) {
                posixMakeFolders(f.folder);
                posixReplace(f.file, f.bytes, false);
            }
        } else {
            removeTree(root);
        }
        ::sync();
        return secondsOf(run);
    };

    double writer = 0;
    double posix = 0;
    bool posixFirst = false;
    for (auto _ : state) {
        double w = 0;
        double p = 0;
        if (posixFirst) {
            p = timed(runPosix);
            w = timed(runWriter);
        } else {
            w = timed(runWriter);
            p = timed(runPosix);
        }
        posixFirst = !posixFirst;
        writer += w;
        posix += p;
        state.SetIterationTime(w);
    }
    state.counters["writer_s"] = benchmark::Counter(writer, benchmark::Counter::kAvgIterations);
    state.counters["posix_s"] = benchmark::Counter(posix, benchmark::Counter::kAvgIterations);
    removeTree(root);
}

void SiiText(benchmark::State& state)
{
    const AccessoryDefinition def = benchDefinition(QStringLiteral("/home/modder/mods/duck"));
    const QString truck = QStringLiteral("scania.s_2016");
    for (auto _ : state)
        benchmark::DoNotOptimize(siiText(def, truck));
    state.counters["bytes"] = static_cast<double>(siiText(def, truck).size());
}

// Runs this program again as the child process and returns what it printed.
std::string runChild(const std::vector<std::string>& args)
{
    int out[2];
    if (::pipe(out) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv("/proc/self/exe", argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(got));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : std::string();
}

void WriterPeakMemory(benchmark::State& state)
{
    const QString root = benchFolder() + QStringLiteral("/peak");
    long long peak = -1;
    long long texts = -1;
    for (auto _ : state) {
        removeTree(root);
        const std::string out
            = runChild({"trinketeer_bench", WriterPeakMemoryOption, std::to_string(state.range(0)), localPath(root)});
        if (std::sscanf(out.c_str(), "%lld %lld", &peak, &texts) != 2)
            state.SkipWithError("the measuring process failed");
    }
    state.counters["peak_KiB"] = static_cast<double>(peak);
    state.counters["texts_KiB"] = static_cast<double>(texts);
    removeTree(root);
}

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM").
long long statusKiB(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field + ":"))
            return std::atoll(line.c_str() + field.size() + 1);
    }
    return -1;
}

} // namespace

int writerPeakMemoryChild(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    const QString root = QFile::decodeName(argv[3]);
    const AccessoryDefinition def = benchDefinition(root);
    const QStringList trucks = truckIds(std::atoi(argv[2]));
    long long textBytes = 0;
    for (const QString& truck : trucks)
        textBytes += siiText(def, truck).size();
    WriterOptions options;
    options.sync = FileSync::Unsynced; // the memory is the same either way; this is quicker

    // "5" resets the peak (VmHWM) to the present resident size.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long long before = statusKiB("VmRSS");
    writeDefinitions(def, trucks, options, {});
    const long long peak = statusKiB("VmHWM");
    std::printf("%lld %lld\n", peak - before, textBytes / 1024);
    return 0;
}

BENCHMARK(SiiText);
BENCHMARK(WriterRun)
    ->ArgNames({"trucks", "replace", "sync"})
    ->ArgsProduct({{1000}, {0, 1}, {1, 0}})
    ->Iterations(6)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(WriterRun)
    ->ArgNames({"trucks", "replace", "sync"})
    ->ArgsProduct({{10000}, {0, 1}, {1, 0}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(WriterPeakMemory)->ArgName("trucks")->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

namespace {

std::string runName(int trucks, bool replace, bool sync)
{
    return "WriterRun/trucks:" + std::to_string(trucks) + "/replace:" + (replace ? "1" : "0")
        + "/sync:" + (sync ? "1" : "0");
}

const bool rows = [] {
    for (const int trucks : {1000, 10000}) {
        for (const bool replace : {false, true}) {
            const std::string what = std::to_string(trucks) + " trucks, " + (replace ? "replace" : "fresh");
            const std::string synced = runName(trucks, replace, true);
            const std::string unsynced = runName(trucks, replace, false);
            addRatioRow("Writer " + what + ", synced: writer / POSIX", {synced, "writer_s"}, {synced, "posix_s"}, 1.3);
            addRatioRow("Writer " + what + ", unsynced: writer / POSIX", {unsynced, "writer_s"}, {unsynced, "posix_s"});
            addRatioRow("Writer " + what + ": synced / unsynced (durability)", {synced, "writer_s"},
                        {unsynced, "writer_s"});
        }
    }
    addTimeRow("SII text of one file", {"SiiText"});
    addCountRow("Writer peak memory growth, 1,000 trucks", {"WriterPeakMemory/trucks:1000", "peak_KiB"}, "KiB");
    addCountRow("Writer peak memory growth, 10,000 trucks", {"WriterPeakMemory/trucks:10000", "peak_KiB"}, "KiB");
    addCountRow("All SII texts of 10,000 trucks together (not held)", {"WriterPeakMemory/trucks:10000", "texts_KiB"},
                "KiB");
    return true;
}();

} // namespace
