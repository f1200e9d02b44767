// SPDX-License-Identifier: GPL-3.0-or-later
// The zip reader's folder tree on a zip with 200,000 sibling folders (one
// file in each): what trinketeer-cli archive ls does (open the archive, list
// its root, order the lines) against what no reader can skip, libzip reading
// the central directory and every member's name. The tree must cost no more
// than twice that again.

#include "BenchFolder.h"
#include "BenchTable.h"

#include "gamedata/Archive.h"
#include "support/TestArchives.h"
#include "support/TestFiles.h"

#include <QFile>

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int folderCount = 200000;

const QString& siblingsZip()
{
    static const QString path = [] {
        TestArchiveFiles files;
        for (int i = 0; i < folderCount; ++i)
            files[QStringLiteral("folder_%1/data.sii").arg(i, 6, 10, QLatin1Char('0'))] = {"x", false};
        const QString file = benchFolder() + QStringLiteral("/siblings.zip");
        writeBytes(file, zipBytes(files));
        return file;
    }();
    return path;
}

// archive ls ARCHIVE: the lines it prints, in byte order.
std::size_t listRoot(const QString& path)
{
    const std::unique_ptr<Archive> archive = openArchive(path);
    const std::optional<FolderListing> listing = archive->list(QString());
    std::vector<QByteArray> lines;
    lines.reserve(static_cast<std::size_t>(listing->folders.size() + listing->files.size()));
    for (const QString& folder : listing->folders)
        lines.push_back(folder.toUtf8() + '/');
    for (const QString& file : listing->files)
        lines.push_back(file.toUtf8());
    std::sort(lines.begin(), lines.end());
    return lines.size();
}

// The floor: libzip opens the file and hands out every name.
std::size_t readCentralDirectory(const QString& path)
{
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!zip)
        qFatal("libzip cannot open the benchmark zip");
    std::size_t bytes = 0;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i)
        bytes += std::strlen(zip_get_name(zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS));
    zip_discard(zip);
    return bytes;
}

void ZipArchiveList(benchmark::State& state)
{
    const QString& path = siblingsZip();
    std::size_t lines = 0;
    for (auto _ : state)
        lines = listRoot(path);
    if (lines != folderCount)
        state.SkipWithError("archive ls did not list every folder");
    state.counters["folders"] = static_cast<double>(lines);
}

void BaselineZipCentralDirectory(benchmark::State& state)
{
    const QString& path = siblingsZip();
    for (auto _ : state)
        benchmark::DoNotOptimize(readCentralDirectory(path));
}

} // namespace

BENCHMARK(ZipArchiveList)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(repeated);
BENCHMARK(BaselineZipCentralDirectory)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(repeated);

namespace {
const bool rows = [] {
    addRatioRow("zip, 200,000 sibling folders: archive ls / central directory read", {"ZipArchiveList"},
                {"BaselineZipCentralDirectory"}, 3);
    addCountRow("zip archive ls: folders listed", {"ZipArchiveList", "folders"}, "folders");
    return true;
}();
} // namespace
