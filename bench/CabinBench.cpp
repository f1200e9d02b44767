// SPDX-License-Identifier: GPL-3.0-or-later
// The cabin view's work for one picture: reading a cabin model (descriptor
// and geometry, every count checked) and its toy from a folder, placing the
// toy and drawing a 1280 x 720 picture in software, against reading the same
// two files' bytes alone, which any view must do. The cabin has about as
// many triangles as a game's: a shell of boxes and 3,000 small boxes of detail.

#include "BenchFolder.h"
#include "BenchTable.h"

#include "cabin/CabinPlacement.h"
#include "cabin/CabinRenderer.h"
#include "cabin/CabinSceneBuilder.h"
#include "gamedata/Archive.h"
#include "gamedata/GameModel.h"
#include "support/TestFiles.h"
#include "support/TestModels.h"

#include <QDir>

namespace {

// Builds a cabin and a toy in memory, writes each as a descriptor and a geometry file, and times
// two loops over the resulting folder. One loop goes from the files to a finished picture, the
// other only reads the four files' bytes. The folder is written once, by whichever benchmark asks
// for it first, and outside the timed loops. These two paths have no leading slash because they
// are joined to the folder's path; the model functions get them with a slash put in front.
const QString CabinPath = QStringLiteral("vehicle/truck/bench/interior/model.pmd");
const QString ToyPath = QStringLiteral("vehicle/truck/upgrade/interior_decors/toyac/bench.pmd");
constexpr int DetailBoxes = 3000;
const QSize PictureSize(1280, 720);

ModelBox box(float x0, float y0, float z0, float x1, float y1, float z1)
{
    return ModelBox{{x0, y0, z0}, {x1, y1, z1}};
}

GameModel cabinModel()
{
    std::vector<ModelPiece> pieces{
        boxPiece(box(-0.7f, -2.1f, -1.1f, 2.1f, -2.0f, 1.1f), {90, 90, 95, 255}),    // floor
        boxPiece(box(-0.7f, 1.15f, -1.1f, 2.1f, 1.25f, 1.1f), {160, 150, 140, 255}), // roof
        boxPiece(box(-0.7f, -2.1f, 1.0f, 2.1f, 1.25f, 1.1f), {120, 110, 100, 255}),  // back wall
        boxPiece(box(-0.7f, -2.1f, -1.1f, -0.6f, 1.25f, 1.1f), {120, 110, 100, 255}),
        boxPiece(box(2.0f, -2.1f, -1.1f, 2.1f, 1.25f, 1.1f), {120, 110, 100, 255}),
        boxPiece(box(-0.6f, -1.2f, -1.1f, 2.0f, -0.45f, -0.55f), {60, 60, 65, 255}), // dashboard
        boxPiece(box(-0.3f, -1.6f, -0.2f, 0.3f, -1.1f, 0.4f), {70, 40, 40, 255}),    // seats
        boxPiece(box(1.1f, -1.6f, -0.2f, 1.7f, -1.1f, 0.4f), {70, 40, 40, 255}),
    };
    // Knobs, vents and seams: small boxes over the dashboard and the walls.
    for (int i = 0; i < DetailBoxes; ++i) {
        // The boxes form a grid of 60 columns and 50 rows, with i % 60 as the column and i / 60,
        // an integer division, as the row. Box 125 is in column 5, row 2, at x = -0.383 and y =
        // -1.108. The last one, 2999, ends at about x = 1.98 and y = 1.07, still inside the right
        // wall and below the roof.
        const float x = -0.6f + 2.6f * float(i % 60) / 60;
        const float y = -1.2f + 2.3f * float(i / 60) / float(DetailBoxes / 60);
        pieces.push_back(boxPiece(box(x, y, -1.1f, x + 0.02f, y + 0.02f, -1.08f), {180, 180, 185, 255}));
    }
    // The locator carries the same name that the timed loop passes to slotPlaces, so a change to
    // one needs the other.
    const ModelLocator place{QStringLiteral("toyac"), 0, {0.6f, -0.41f, -0.52f}, {0.966f, 0, 0.259f, 0}, 1, {}};
    return boxesModel(QLatin1Char('/') + CabinPath, std::move(pieces), {place});
}

GameModel toyModel()
{
    return boxesModel(QLatin1Char('/') + ToyPath,
                      {boxPiece(box(-0.04f, 0, -0.045f, 0.04f, 0.08f, 0.045f), {240, 220, 40, 255}),
                       boxPiece(box(-0.02f, 0.08f, -0.02f, 0.02f, 0.12f, 0.02f), {240, 240, 240, 255})});
}

void writeModel(const QString& root, const QString& path, const GameModel& model)
{
    // The section call drops the file name, leaving vehicle/truck/bench/interior for the cabin,
    // and mkpath creates every folder on that way.
    QDir().mkpath(QDir(root).filePath(path.section(u'/', 0, -2)));
    writeBytes(QDir(root).filePath(path), testDescriptorBytes(model));
    // The geometry file's name comes from modelGeometryPath, which the byte-reading loop uses as
    // well, so both sides agree on where it is.
    writeBytes(QDir(root).filePath(modelGeometryPath(path)), testGeometryBytes(model));
}

const QString& modelFolder()
{
    static const QString folder = [] {
        const QString root = QDir(benchFolder()).filePath(QStringLiteral("cabin"));
        writeModel(root, CabinPath, cabinModel());
        writeModel(root, ToyPath, toyModel());
        return root;
    }();
    return folder;
}

void CabinPicture1280x720(benchmark::State& state)
{
    // Writing the models and opening the folder happen before the loop and are not part of the
    // measured time.
    const std::unique_ptr<Archive> folder = openArchive(modelFolder());
    std::int64_t triangles = 0;
    for (auto _ : state) {
        const GameModel cabin = readGameModel(*folder, QLatin1Char('/') + CabinPath);
        const GameModel toy = readGameModel(*folder, QLatin1Char('/') + ToyPath);
        // The places found here serve twice: they position the toy in the scene and they set the
        // camera.
        const std::vector<SlotPlace> places = slotPlaces(cabin, 0, QStringLiteral("toyac"));
        const QImage picture = renderCabin(cabinScene(cabin, 0, &toy, places), driverSeatCamera(places), PictureSize);
        benchmark::DoNotOptimize(picture.constBits());
        // The cabin lives only for one iteration, so its count is copied out for the counter after
        // the loop.
        triangles = cabin.triangleCount();
    }
    // At 12 triangles a box, the 8 shell boxes and 3,000 detail boxes make 36,096.
    state.counters["triangles"] = double(triangles);
}

void BaselineCabinModelBytes(benchmark::State& state)
{
    const std::unique_ptr<Archive> folder = openArchive(modelFolder());
    for (auto _ : state) {
        for (const QString& path : {CabinPath, modelGeometryPath(CabinPath), ToyPath, modelGeometryPath(ToyPath)}) {
            const QByteArray bytes = folder->read(path);
            benchmark::DoNotOptimize(bytes.constData());
        }
    }
}

} // namespace

// UseRealTime makes the library judge the run length by wall-clock time, the same time the summary
// table stores.
BENCHMARK(CabinPicture1280x720)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(repeated);
BENCHMARK(BaselineCabinModelBytes)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(repeated);

namespace {
const bool rows = [] {
    addRatioRow("Cabin model read, toy placed, 1280x720 picture drawn / the model's bytes read",
                {"CabinPicture1280x720"}, {"BaselineCabinModelBytes"});
    addCountRow("Triangles of the benchmark's cabin", {"CabinPicture1280x720", "triangles"}, "");
    return true;
}();
} // namespace
