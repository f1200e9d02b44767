// SPDX-License-Identifier: GPL-3.0-or-later
// The HashFS v2 reader on an archive the size of a game's def.scs and more:
// 200,000 entries, a few trucks among them, some large files. The program's
// own truck discovery on a game folder holding it (mount, list
// def/vehicle/truck, read each truck's data.sii, list its accessory folder)
// against its floor: reading the header and inflating the two tables, which
// no reader can skip. Beside it, how many bytes the scan read of the file.

#include "BenchFolder.h"
#include "BenchTable.h"

#include "gamedata/GameMount.h"
#include "gamedata/GameTrucks.h"
#include "gamedata/HashFsArchive.h"
#include "support/TestArchives.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <zlib.h>

namespace {

constexpr int entryTarget = 200000;
constexpr int truckCount = 24;
constexpr int accessoryTypes = 12;

const QString& archivePath()
{
    static const QString path = [] {
        TestArchiveFiles files;
        for (int t = 0; t < truckCount; ++t) {
            const QString truck = QStringLiteral("def/vehicle/truck/brand%1.model_%2/").arg(t % 6).arg(t);
            QByteArray data = "SiiNunit\n{\naccessory_truck_data : truck.data\n{\n";
            while (data.size() < 3000)
                data += "\tinfo[]: \"@@brand_key@@\"\n\tcamera: (0, 2.35, 7.9)\n";
            files[truck + QStringLiteral("data.sii")] = {data + "}\n}\n"};
            for (int a = 0; a < accessoryTypes; ++a)
                files[truck + QStringLiteral("accessory/type_%1/default.sii").arg(a)] = {"SiiNunit\n{\n}\n"};
        }
        // Large files, stored as textures and sounds are: 4 of 16 MiB.
        QByteArray large(16 * 1024 * 1024, 0);
        quint32 seed = 7;
        for (char& byte : large) {
            seed = seed * 1103515245 + 12345;
            byte = static_cast<char>(seed >> 24);
        }
        for (int i = 0; i < 4; ++i)
            files[QStringLiteral("sound/large_%1.bank").arg(i)] = {large, false};
        // Everything else: small files in folders of 100, until the archive
        // holds 200,000 entries with the listings.
        for (int i = 0; static_cast<int>(files.size()) + i / 100 + 343 < entryTarget; ++i)
            files[QStringLiteral("material/set_%1/file_%2.mat").arg(i / 100).arg(i)] = {"material : .mat { }\n"};
        // A game folder of its own: the other benchmarks write beside it.
        const QString file = benchFolder() + QStringLiteral("/game/def.scs");
        writeBytes(file, hashFsV2Bytes(files));
        return file;
    }();
    return path;
}

struct ScanResult {
    int trucks = 0;
    int types = 0;
    quint64 bytesRead = 0;
};

ScanResult scanTrucks(const QString& path)
{
    GameMount mount = mountGame(QFileInfo(path).path());
    const GameTrucks found = readGameTrucks(mount, Language::English);
    ScanResult result;
    result.trucks = static_cast<int>(found.trucks.size());
    for (const GameTruck& truck : found.trucks)
        result.types += static_cast<int>(truck.accessoryTypes.size());
    result.bytesRead = static_cast<const HashFsArchive&>(*mount.archives.front().archive).bytesRead();
    return result;
}

QByteArray inflated(const QByteArray& packed, qsizetype size)
{
    QByteArray out(size, Qt::Uninitialized);
    uLongf length = static_cast<uLongf>(size);
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(packed.constData()),
                   static_cast<uLong>(packed.size()))
        != Z_OK)
        qFatal("the benchmark archive's table does not inflate");
    return out;
}

// The floor: the header, the two tables read and inflated, nothing else.
qsizetype readTables(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot open the benchmark archive");
    const QByteArray header = file.read(49);
    const auto word = [&](int at) { return qFromLittleEndian<quint32>(header.constData() + at); };
    file.seek(static_cast<qint64>(qFromLittleEndian<quint64>(header.constData() + 28)));
    const QByteArray entries = inflated(file.read(word(16)), static_cast<qsizetype>(word(12)) * 16);
    file.seek(static_cast<qint64>(qFromLittleEndian<quint64>(header.constData() + 36)));
    const QByteArray metadata = inflated(file.read(word(24)), static_cast<qsizetype>(word(20)) * 4);
    return entries.size() + metadata.size();
}

void HashFsTruckScan(benchmark::State& state)
{
    const QString& path = archivePath();
    ScanResult result;
    for (auto _ : state)
        result = scanTrucks(path);
    if (result.trucks != truckCount || result.types != truckCount * accessoryTypes)
        state.SkipWithError("the scan did not find every truck and type");
    state.counters["trucks"] = result.trucks;
    state.counters["bytes_read"] = static_cast<double>(result.bytesRead);
    state.counters["file_bytes"] = static_cast<double>(QFile(path).size());
    state.counters["entries"] = static_cast<double>(qFromLittleEndian<quint32>([&] {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.read(16);
    }()
                                                                                   .constData()
                                                                               + 12));
}

void BaselineHashFsTables(benchmark::State& state)
{
    const QString& path = archivePath();
    for (auto _ : state)
        benchmark::DoNotOptimize(readTables(path));
}

} // namespace

BENCHMARK(HashFsTruckScan)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(repeated);
BENCHMARK(BaselineHashFsTables)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(repeated);

namespace {
const bool rows = [] {
    addRatioRow("HashFS v2, 200,000 entries: truck scan / header+tables inflated", {"HashFsTruckScan"},
                {"BaselineHashFsTables"}, 2);
    addCountRow("HashFS v2 truck scan: entries", {"HashFsTruckScan", "entries"}, "entries");
    addCountRow("HashFS v2 truck scan: bytes read", {"HashFsTruckScan", "bytes_read"}, "bytes");
    addCountRow("HashFS v2 truck scan: archive size", {"HashFsTruckScan", "file_bytes"}, "bytes");
    return true;
}();
} // namespace
