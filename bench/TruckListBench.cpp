// SPDX-License-Identifier: GPL-3.0-or-later
// The truck list reader on a 1 MiB list against reading the same bytes in one
// go, decoding them and splitting them into the same entries.

#include "BenchFolder.h"
#include "BenchTable.h"
#include "PosixBaseline.h"

#include "base/SafeFile.h"
#include "trucks/TruckListFile.h"

#include <QFile>

namespace {

// The first call writes the list and later calls return the same path, so both benchmarks read the
// same file.
const QString& listPath()
{
    static const QString path = [] {
        const QString file = benchFolder() + QStringLiteral("/Trucks.txt");
        QByteArray bytes;
        // The size is tested before each line is added, so the list ends at 1 MiB or less than one
        // line past it. For i = 21 the line is brand1.model_21.
        for (int i = 0; bytes.size() < 1024 * 1024; ++i)
            bytes += "brand" + QByteArray::number(i % 20) + ".model_" + QByteArray::number(i) + "\r\n";
        replaceFile(file, bytes);
        return file;
    }();
    return path;
}

// Splits at \r, \n or \r\n and keeps blank lines as empty entries.
QStringList readAndSplit(const std::string& path)
{
    const QString text = QString::fromUtf8(posixReadWhole(path));
    QStringList entries;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        entries.append(text.sliced(start, i - start));
        // Steps over the \n of a pair, which would otherwise add an empty entry: in "a\r\nb" the
        // break at 1 moves i to 2 and start to 3.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // A last line without a break still counts; a text that ends in a break adds nothing here.
    if (start < text.size())
        entries.append(text.sliced(start));
    return entries;
}

void TruckListRead(benchmark::State& state)
{
    const QString& path = listPath();
    for (auto _ : state)
        benchmark::DoNotOptimize(readTruckList(path));
    state.counters["entries"] = static_cast<double>(readTruckList(path).size());
}

void BaselineReadSplit(benchmark::State& state)
{
    const std::string path = QFile::encodeName(listPath()).toStdString();
    // Compared once before the timing, since the ratio means something only if both sides yield
    // equal entries.
    if (readAndSplit(path) != readTruckList(listPath()))
        state.SkipWithError("the baseline reads other entries than the reader");
    for (auto _ : state)
        benchmark::DoNotOptimize(readAndSplit(path));
}

} // namespace

BENCHMARK(TruckListRead)->Unit(benchmark::kMicrosecond)->UseRealTime()->Apply(repeated);
BENCHMARK(BaselineReadSplit)->Unit(benchmark::kMicrosecond)->UseRealTime()->Apply(repeated);

namespace {
// Initialising this constant runs the lambda before main, which adds the row.
const bool rows = [] {
    addRatioRow("1 MiB truck list: readTruckList / read+decode+split", {"TruckListRead"}, {"BaselineReadSplit"}, 3);
    return true;
}();
} // namespace
