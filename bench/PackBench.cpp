// SPDX-License-Identifier: GPL-3.0-or-later
// Packing a mod of about 50 MB: half of it geometry that deflates well, half
// textures that do not (noise). Reports the time of the whole pack (checks,
// root files, archive written, synced and renamed) and the archive's size.

#include "BenchFolder.h"

#include "mod/ModPacker.h"
#include "support/TestFiles.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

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

QByteArray noise(int seed, qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(static_cast<quint32>(seed));
    generator.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    return bytes;
}

void BM_PackFiftyMegabyteMod(benchmark::State& state)
{
    const QString root = benchFolder() + QStringLiteral("/pack");
    removeTree(root);
    const QString base = root + QStringLiteral("/duck");
    writeBytes(base + QStringLiteral("/def/vehicle/truck/daf.xf/accessory/toyhang/duck.sii"), "SiiNunit\r\n{\r\n}\r\n");
    for (int i = 0; i < 25; ++i) {
        writeBytes(base + QStringLiteral("/vehicle/truck/upgrade/toyhang/duck/part%1.pmg").arg(i),
                   geometry(i, 1 << 20));
        writeBytes(base + QStringLiteral("/vehicle/truck/upgrade/toyhang/duck/part%1.dds").arg(i), noise(i, 1 << 20));
    }
    AccessoryDefinition def;
    def.rootFolder = base;
    def.accType = QStringLiteral("toyhang");
    def.accName = QStringLiteral("duck");
    def.menuName = QStringLiteral("Duck charm");
    const QString archive = root + QStringLiteral("/duck.scs");

    for (auto _ : state) {
        const PackResult result = packMod(def, ModDetails{}, PackOptions{}, PackCallbacks{});
        if (result.outcome != PackOutcome::Completed)
            state.SkipWithError("packing did not complete");
    }
    qint64 input = 0;
    for (QDirIterator it(base, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        input += it.nextFileInfo().size();
    state.counters["input_MB"] = static_cast<double>(input) / 1e6;
    state.counters["archive_MB"] = static_cast<double>(QFileInfo(archive).size()) / 1e6;
    removeTree(root);
}

} // namespace

BENCHMARK(BM_PackFiftyMegabyteMod)->Unit(benchmark::kMillisecond)->Iterations(3);
