// SPDX-License-Identifier: GPL-3.0-or-later
// The key-value file with a 1 MiB project (10,000 extra lines): opening and
// reading it against reading and decoding the bytes alone, and WriteBack
// against writing the same bytes the same way with bare POSIX calls.

#include "BenchFolder.h"
#include "BenchTable.h"
#include "PosixBaseline.h"

#include "base/SafeFile.h"
#include "storage/KeyValueFile.h"
#include "storage/ProjectFile.h"

#include <QFile>
#include <QStringDecoder>

namespace {

// Saves one large project to disk on first use and times reading it, turning it into bytes and
// writing it back, each next to a baseline doing the bare work. The reading benchmarks share the
// project file, while the writing ones replace a second file, so they leave the first as it was.
// Files and stores are prepared before the timed loops.
constexpr int ExtraLines = 10'000;

// An extra definition line of about 94 bytes, some of it Japanese.
QString extraLine(int i)
{
    // One arg call fills both places marked %1, padded to five digits: 42 gives data_00042 and
    // アヒル_00042.pmd.
    QString line
        = QStringLiteral("\t\tdata_%1: \"/vehicle/truck/upgrade/duck/アヒル_%1.pmd\" ").arg(i, 5, 10, QLatin1Char('0'));
    // The length is counted in UTF-8 bytes, not characters, as アヒル is 3 characters but 9 bytes.
    // The line starts at 64 bytes, so 30 one-byte # signs bring it to exactly 94; 10,000 such
    // lines make 940,000 bytes.
    while (line.toUtf8().size() < 94)
        line += u'#';
    return line;
}

// A project as Save writes it, made once per run.
const QString& projectPath()
{
    static const QString path = [] {
        const QString file = benchFolder() + QStringLiteral("/big.trnprj");
        AccessoryDefinition def;
        def.rootFolder = QStringLiteral("/home/modder/mods/duck");
        def.accName = QStringLiteral("duck");
        def.menuName = QStringLiteral("アヒル");
        for (int i = 0; i < ExtraLines; ++i)
            def.extendSetting.append(extraLine(i));
        saveProject(file, def);
        return file;
    }();
    return path;
}

std::string localPath(const QString& path)
{
    // The POSIX calls take bytes, so the path is converted to the encoding Qt uses for file names.
    return QFile::encodeName(path).toStdString();
}

void ProjectOpenRead(benchmark::State& state)
{
    const QString& path = projectPath();
    for (auto _ : state) {
        // A new definition for each iteration, so that no load starts with the lines of the one
        // before.
        AccessoryDefinition def;
        loadProject(path, def, {});
        benchmark::DoNotOptimize(def);
    }
    state.counters["bytes"] = static_cast<double>(QFile(path).size());
}

void KeyValueFileOpen(benchmark::State& state)
{
    const QString& path = projectPath();
    for (auto _ : state) {
        KeyValueFile store(path);
        benchmark::DoNotOptimize(store);
    }
}

void BaselineReadDecode(benchmark::State& state)
{
    const std::string path = localPath(projectPath());
    for (auto _ : state) {
        const QByteArray bytes = posixReadWhole(path);
        // Stateless treats the bytes as complete: a character cut off at the end counts as an
        // error instead of waiting for more input.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // decode() returns a proxy, and the conversion happens when it is assigned to a QString.
        // With auto here, hasError() would be asked before anything was decoded.
        QString text = decoder.decode(bytes);
        if (decoder.hasError())
            state.SkipWithError("the project is not UTF-8");
        benchmark::DoNotOptimize(text);
    }
}

KeyValueFile storeToWrite()
{
    // The store gets the project's content but another path, so writing it never touches the file
    // the reading benchmarks use.
    return KeyValueFile::fromBytes(benchFolder() + QStringLiteral("/written.trnprj"), readWholeFile(projectPath()));
}

void KeyValueFileWriteBack(benchmark::State& state)
{
    const KeyValueFile store = storeToWrite();
    for (auto _ : state)
        store.writeBack();
}

void KeyValueFileToBytes(benchmark::State& state)
{
    const KeyValueFile store = storeToWrite();
    for (auto _ : state)
        benchmark::DoNotOptimize(store.toBytes());
}

void KeyValueFileWriteBackUnsynced(benchmark::State& state)
{
    const KeyValueFile store = storeToWrite();
    // The bytes are made anew in each iteration, so this time includes toBytes(); the baseline
    // makes them once, before its loop.
    for (auto _ : state)
        replaceFile(store.path(), store.toBytes(), FileSync::Unsynced);
}

void BaselineReplace(benchmark::State& state, bool sync)
{
    const KeyValueFile store = storeToWrite();
    const QByteArray bytes = store.toBytes();
    // The baseline replaces the same file as the store does, so both work in the same folder and
    // on the same disk.
    const std::string path = localPath(store.path());
    for (auto _ : state)
        posixReplace(path, bytes, sync);
}

void BaselineReplaceDurable(benchmark::State& state)
{
    BaselineReplace(state, true);
}
void BaselineReplaceUnsynced(benchmark::State& state)
{
    BaselineReplace(state, false);
}

} // namespace

BENCHMARK(ProjectOpenRead)->Unit(benchmark::kMicrosecond)->UseRealTime()->Apply(repeated);
BENCHMARK(KeyValueFileOpen)->Unit(benchmark::kMicrosecond)->UseRealTime()->Apply(repeated);
BENCHMARK(BaselineReadDecode)->Unit(benchmark::kMicrosecond)->UseRealTime()->Apply(repeated);
BENCHMARK(KeyValueFileWriteBack)->Unit(benchmark::kMicrosecond)->UseRealTime()->Apply(repeated);
BENCHMARK(BaselineReplaceDurable)->Unit(benchmark::kMicrosecond)->UseRealTime()->Apply(repeated);
BENCHMARK(KeyValueFileToBytes)->Unit(benchmark::kMicrosecond)->UseRealTime()->Apply(repeated);
BENCHMARK(KeyValueFileWriteBackUnsynced)->Unit(benchmark::kMicrosecond)->UseRealTime()->Apply(repeated);
BENCHMARK(BaselineReplaceUnsynced)->Unit(benchmark::kMicrosecond)->UseRealTime()->Apply(repeated);

namespace {
const bool rows = [] {
    // Opening may take up to three times as long as the baseline before the table prints MISSED.
    addRatioRow("1 MiB project: KeyValueFile open / read+decode", {"KeyValueFileOpen"}, {"BaselineReadDecode"}, 3);
    // Each of the 10,000 values read is a string of its own (a look-up, an
    // allocation and a copy), which the decode-only baseline does not make.
    addRatioRow("1 MiB project: loadProject, 10,000 values / read+decode", {"ProjectOpenRead"}, {"BaselineReadDecode"});
    // Synced is compared with synced and unsynced with unsynced, as waiting for the disk would
    // otherwise swamp the difference. Only the synced pair has a target.
    addRatioRow("1 MiB project: WriteBack / POSIX replace (synced)", {"KeyValueFileWriteBack"},
                {"BaselineReplaceDurable"}, 2);
    addRatioRow("1 MiB project: WriteBack / POSIX replace (unsynced)", {"KeyValueFileWriteBackUnsynced"},
                {"BaselineReplaceUnsynced"});
    addTimeRow("1 MiB project: toBytes", {"KeyValueFileToBytes"});
    return true;
}();
} // namespace
