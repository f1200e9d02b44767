// SPDX-License-Identifier: GPL-3.0-or-later
// Packing a mod-sized folder of about 500 MB against `zip -r -6` of the same
// folder: the time of the whole pack (checks, root files, archive written,
// synced and renamed; zip does not sync) and the archive's size. The folder
// holds what accessory mods hold: models that deflate to about half,
// textures that deflate well, block-compressed textures that deflate a
// little, pictures and sounds that do not deflate at all, and a few thousand
// small definition files.

#include "BenchFolder.h"
#include "BenchTable.h"

#include "mod/ModPacker.h"
#include "support/TestFiles.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <thread>

namespace {

constexpr qsizetype MiB = 1024 * 1024;

// Vertex positions and normals as a model file holds them: floats that
// change smoothly, which deflate takes to about half.
QByteArray geometry(int seed, qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    auto* floats = reinterpret_cast<float*>(bytes.data());
    for (qsizetype i = 0; i < size / qsizetype(sizeof(float)); ++i)
        floats[i] = std::round(std::sin(float(i + seed) * 0.001f) * 1000.0f) / 1000.0f;
    return bytes;
}

// An uncompressed texture: gradients with a little grain.
QByteArray texture(int seed, qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(static_cast<quint32>(seed));
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(((i % 1024) / 4 + (i / 4096) + (generator.generate() & 7)) & 0xff);
    return bytes;
}

// A block-compressed texture: in each 8-byte block, two colours from a small
// palette and 32 bits of indices that look random.
QByteArray blockTexture(int seed, qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(static_cast<quint32>(seed));
    for (qsizetype i = 0; i + 8 <= size; i += 8) {
        const quint32 palette = generator.bounded(16u);
        const quint32 colours = (palette * 0x1111u) | ((palette + 1) * 0x11110000u);
        const quint32 indices = generator.generate();
        std::memcpy(bytes.data() + i, &colours, 4);
        std::memcpy(bytes.data() + i + 4, &indices, 4);
    }
    return bytes;
}

// Pictures and sounds that are compressed already.
QByteArray noise(int seed, qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(static_cast<quint32>(seed));
    generator.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    return bytes;
}

struct ModFolder {
    QString root; // holds the base folder "duck" and the archives
    QString base;
    AccessoryDefinition def;
    qint64 bytes = 0;
};

// Made once, outside the timing, and shared by both benchmarks.
const ModFolder& modFolder()
{
    static const ModFolder folder = [] {
        ModFolder made;
        made.root = benchFolder() + QStringLiteral("/pack");
        made.base = made.root + QStringLiteral("/duck");
        const QString parts = made.base + QStringLiteral("/vehicle/truck/upgrade/toyhang/duck/");
        for (int i = 0; i < 60; ++i)
            writeBytes(parts + QStringLiteral("part%1.pmg").arg(i), geometry(i, 5 * MiB / 2));
        for (int i = 0; i < 80; ++i)
            writeBytes(parts + QStringLiteral("plain%1.dds").arg(i), texture(i, 2 * MiB));
        for (int i = 0; i < 60; ++i)
            writeBytes(parts + QStringLiteral("block%1.dds").arg(i), blockTexture(i, 3 * MiB / 2));
        for (int i = 0; i < 40; ++i)
            writeBytes(parts + QStringLiteral("sound%1.ogg").arg(i), noise(i, 5 * MiB / 2));
        for (int i = 0; i < 2000; ++i)
            writeBytes(made.base + QStringLiteral("/def/vehicle/truck/brand.m%1/accessory/toyhang/duck.sii").arg(i),
                       QByteArray("SiiNunit\r\n{\r\naccessory_addon_int_data : duck.brand.m.toyhang\r\n{\r\n")
                           + QByteArray("\t\tname: \"Duck\"\r\n").repeated(20) + "}\r\n}\r\n");
        made.def.rootFolder = made.base;
        made.def.accType = QStringLiteral("toyhang");
        made.def.accName = QStringLiteral("duck");
        made.def.menuName = QStringLiteral("Duck charm");
        for (QDirIterator it(made.base, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            made.bytes += it.nextFileInfo().size();
        return made;
    }();
    return folder;
}

void PackMod(benchmark::State& state)
{
    const ModFolder& folder = modFolder();
    const QString archive = folder.root + QStringLiteral("/duck.scs");
    for (auto _ : state) {
        const PackResult result = packMod(folder.def, ModDetails{}, PackOptions{}, PackCallbacks{});
        if (result.outcome != PackOutcome::Completed)
            state.SkipWithError("packing did not complete");
    }
    state.counters["input_MB"] = static_cast<double>(folder.bytes) / 1e6;
    state.counters["archive_MB"] = static_cast<double>(QFileInfo(archive).size()) / 1e6;
    state.counters["cores"] = std::thread::hardware_concurrency();
}

// Info-ZIP's zip at its default level, as a mod maker packs by hand.
void ZipBaseline(benchmark::State& state)
{
    const ModFolder& folder = modFolder();
    const QString zip = QStandardPaths::findExecutable(QStringLiteral("zip"));
    if (zip.isEmpty()) {
        state.SkipWithError("zip is not installed (bench/run installs it)");
        return;
    }
    const QString archive = folder.root + QStringLiteral("/zip.zip");
    for (auto _ : state) {
        QFile::remove(archive);
        QProcess process;
        process.setWorkingDirectory(folder.base);
        process.start(zip,
                      {QStringLiteral("-r"), QStringLiteral("-6"), QStringLiteral("-q"), archive, QStringLiteral(".")});
        if (!process.waitForFinished(-1) || process.exitCode() != 0)
            state.SkipWithError("zip failed");
    }
    state.counters["archive_MB"] = static_cast<double>(QFileInfo(archive).size()) / 1e6;
}

} // namespace

BENCHMARK(PackMod)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(ZipBaseline)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

namespace {
const bool rows = [] {
    addRatioRow("Pack a 500 MB mod / zip -r -6 of it (time)", {"PackMod"}, {"ZipBaseline"}, 0.6);
    addRatioRow("Pack a 500 MB mod / zip -r -6 of it (size)", {"PackMod", "archive_MB"}, {"ZipBaseline", "archive_MB"},
                1.0, "MB");
    addCountRow("Pack a 500 MB mod: input", {"PackMod", "input_MB"}, "MB");
    addCountRow("Pack a 500 MB mod: cores", {"PackMod", "cores"}, "cores");
    return true;
}();
} // namespace
