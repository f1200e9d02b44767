// SPDX-License-Identifier: GPL-3.0-or-later
// A cabin model the size of a real one (about 100,000 triangles in pieces
// of up to 48,000 vertices, 20 locators, three parts) in a HashFS v2
// archive, compressed as the game's are: reading it into a GameModel against
// its floor, reading the same two files' bytes from the archive alone.

#include "BenchFolder.h"
#include "BenchTable.h"

#include "gamedata/Archive.h"
#include "gamedata/GameModel.h"
#include "support/TestArchives.h"
#include "support/TestFiles.h"
#include "support/TestModels.h"

namespace {

// Joins small boxes into four large pieces, adds locators, parts and variants, and packs the
// model's two files into an archive once, on first use. One timed loop then parses the model from
// the open archive and the other only fetches the bytes of the same two entries. The piece count,
// the part ranges and the triangle figure in the table's label depend on each other and have to
// change together.
constexpr int pieceCount = 4;
// A piece has 2,000 x 24 = 48,000 vertices, which its 16-bit indices can address. The limit is
// 2,730 boxes; one more would need index 65,543, past 65,535. Four pieces give 4 x 2,000 x 12 =
// 96,000 triangles.
constexpr int boxesPerPiece = 2000; // 24 vertices, 12 triangles each
const QString cabinPath = QStringLiteral("/vehicle/truck/bench/interior/model.pmd");

ModelPiece manyBoxes(int piece)
{
    ModelPiece joined;
    for (int b = 0; b < boxesPerPiece; ++b) {
        // Boxes stand in 50 columns and 40 rows, 0.05 apart and 0.04 wide, so neighbours don't
        // touch. Box 125 is in column 25, row 2, at x = 0.55 and y = -1.9.
        const float x = float(b % 50) * 0.05f - 0.7f;
        const float y = float(b / 50) * 0.05f - 2.0f;
        const float z = float(piece) * 0.5f - 1.0f;
        const ModelPiece box = boxPiece({{x, y, z}, {x + 0.04f, y + 0.04f, z + 0.4f}});
        // Taken before the box's vertices are appended, this is where they will start. For the
        // third box it is 48, so its indices 0 to 23 become 48 to 71.
        const auto first = quint16(joined.positions.size());
        joined.positions.insert(joined.positions.end(), box.positions.begin(), box.positions.end());
        joined.normals.insert(joined.normals.end(), box.normals.begin(), box.normals.end());
        joined.colours.insert(joined.colours.end(), box.colours.begin(), box.colours.end());
        for (const auto& t : box.triangles)
            joined.triangles.push_back({quint16(t[0] + first), quint16(t[1] + first), quint16(t[2] + first)});
    }
    // The bounds depend on the positions, so they are computed after the last box is in.
    joined.box = boxAround({joined});
    return joined;
}

const QString& archivePath()
{
    static const QString path = [] {
        std::vector<ModelPiece> pieces;
        for (int p = 0; p < pieceCount; ++p)
            pieces.push_back(manyBoxes(p));
        std::vector<ModelLocator> locators;
        for (int l = 0; l < 20; ++l)
            locators.push_back(
                {QStringLiteral("place_%1").arg(l), 0, {float(l) * 0.1f, 0, -0.5f}, {1, 0, 0, 0}, 1, {}});
        GameModel cabin = boxesModel(cabinPath, std::move(pieces), std::move(locators));
        // The part ranges follow on from each other: pieces 0 and 1, then 2, then 3, which covers
        // all four. The base has all 20 locators; the roofs start at 20 with none.
        cabin.parts = {{QStringLiteral("base"), 0, 2, 0, 20},
                       {QStringLiteral("roof_hi"), 2, 1, 20, 0},
                       {QStringLiteral("roof_low"), 3, 1, 20, 0}};
        // Each variant has one flag per part, in the order of the parts above, so the two differ
        // only in which roof is on.
        cabin.variants = {{QStringLiteral("standard"), {true, true, false}},
                          {QStringLiteral("standard_low"), {true, false, true}}};
        const QString file = benchFolder() + QStringLiteral("/cabin/base.scs");
        // Archive entries are named without the leading slash, hence mid(1) here and in the
        // byte-reading loop, while readGameModel gets the path with it.
        writeBytes(file,
                   hashFsV2Bytes({{cabinPath.mid(1), {testDescriptorBytes(cabin)}},
                                  {cabin.geometryPath.mid(1), {testGeometryBytes(cabin)}}}));
        return file;
    }();
    return path;
}

void CabinModelRead(benchmark::State& state)
{
    const std::unique_ptr<Archive> archive = openArchive(archivePath());
    int triangles = 0;
    for (auto _ : state)
        triangles = readGameModel(*archive, cabinPath).triangleCount();
    state.counters["triangles"] = triangles;
}

void BaselineCabinModelBytes(benchmark::State& state)
{
    const std::unique_ptr<Archive> archive = openArchive(archivePath());
    for (auto _ : state) {
        benchmark::DoNotOptimize(archive->read(cabinPath.mid(1)));
        benchmark::DoNotOptimize(archive->read(modelGeometryPath(cabinPath).mid(1)));
    }
}

} // namespace

BENCHMARK(CabinModelRead)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(repeated);
BENCHMARK(BaselineCabinModelBytes)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(repeated);

namespace {
const bool rows = [] {
    addRatioRow("cabin model, 96,000 triangles: read / its bytes alone", {"CabinModelRead"},
                {"BaselineCabinModelBytes"});
    addCountRow("cabin model: triangles", {"CabinModelRead", "triangles"}, "triangles");
    return true;
}();
} // namespace
