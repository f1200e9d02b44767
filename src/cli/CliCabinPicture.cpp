// SPDX-License-Identifier: GPL-3.0-or-later
// cabin --png: one truck's cabin drawn as the window's Cabin view draws it,
// the accessory highlighted at its place, seen from the driver's seat.
#include "base/SafeFile.h"
#include "base/TrinketeerError.h"
#include "cabin/CabinPlacement.h"
#include "cabin/CabinRenderer.h"
#include "cabin/CabinSceneBuilder.h"
#include "cli/CliCommands.h"
#include "cli/Console.h"

#include <QBuffer>
#include <QDir>

namespace {

// The unit drawn: with --variant, the first whose own variant it is, else the
// first whose cabin has it; without, the first unit.
struct ChosenUnit {
    // Points into the placement given to chooseUnit, so that placement must outlive it.
    const CabinUnitPlacement* unit = nullptr;
    // Negative when the variant is not one of the cabin model's; every part is then drawn.
    int variant = -1;
};

ChosenUnit chooseUnit(const TruckCabinPlacement& placement, const QString& variant)
{
    // front() needs at least one unit, which runCabinPicture checks before calling. This unit's
    // cabin may be unread; the caller tests that afterwards.
    if (variant.isEmpty())
        return {&placement.units.front(), placement.units.front().variant};
    // This pass ends before the next one starts, so a unit's own variant wins over an earlier unit
    // whose cabin merely has it. Say the first unit's variant is a, its cabin has a and b, and the
    // second unit's is b: asking for b gives the second, if its cabin was read.
    for (const CabinUnitPlacement& unit : placement.units) {
        if (unit.cabin && unit.unit.variant == variant)
            return {&unit, unit.cabin->model.variantIndex(variant)};
    }
    QStringList known;
    for (const CabinUnitPlacement& unit : placement.units) {
        if (!unit.cabin)
            continue;
        if (const int index = unit.cabin->model.variantIndex(variant); index >= 0)
            return {&unit, index};
        for (const ModelVariant& each : unit.cabin->model.variants) {
            if (!known.contains(each.name))
                known.append(each.name);
        }
    }
    throw TrinketeerError(QStringLiteral("the cabin of %1 has no variant '%2'; it has: %3")
                              .arg(placement.truck, variant, known.join(QStringLiteral(", "))));
}

QByteArray pngBytes(const QImage& picture)
{
    // Encoding in memory first means that a failure, such as the null picture of an empty size,
    // throws before replaceFile is called.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG"))
        throw TrinketeerError(QStringLiteral("the picture could not be made into a PNG"));
    return bytes;
}

} // namespace

int runCabinPicture(const CliRequest& request, const CliEnvironment& environment)
{
    const Session session = openCabinSession(request, environment);
    const QList<Accessory> named = session.accessories();
    if (named.size() > 1)
        throw TrinketeerError(
            QStringLiteral("the project has %1 accessories; name the one to draw with --accessory").arg(named.size()));
    // The request must name a truck here. The placement is kept as a local copy because
    // chosen.unit points into it until the end.
    const TruckCabinPlacement placement = session.cabinPlacements(named.first(), {*request.truck}).front();
    // Warnings go out before the checks below can throw, and unlike in runCabin they do not change
    // the exit status.
    for (const Finding& finding : placement.findings)
        printMessage(warningLine(finding));
    if (placement.units.empty())
        throw TrinketeerError(QStringLiteral("%1 has no cabin: no accessory_interior_data unit in "
                                             "def/vehicle/truck/%1/interior/*.sii")
                                  .arg(*request.truck));

    const ChosenUnit chosen = chooseUnit(placement, request.variant);
    const CabinUnitPlacement& unit = *chosen.unit;
    if (!unit.cabin)
        throw TrinketeerError(unit.cabinError);
    const GameModel& cabin = unit.cabin->model;
    // Asked for the chosen variant instead of taking unit.places, since --variant may pick another
    // than the unit's own.
    const std::vector<SlotPlace> places = slotPlaces(cabin, chosen.variant, placement.slot);
    const GameModel* model = unit.accessory ? &unit.accessory->model : nullptr;
    const CabinScene scene = cabinScene(cabin, chosen.variant, model, places);
    const QImage picture = renderCabin(scene, driverSeatCamera(places), request.pictureSize);

    const QString output = QDir::toNativeSeparators(QDir::cleanPath(QDir::current().absoluteFilePath(request.png)));
    replaceFile(output, pngBytes(picture));
    // A negative index has no entry to name, so the unit's own variant name is shown.
    const QString variantName
        = chosen.variant >= 0 ? cabin.variants[std::size_t(chosen.variant)].name : unit.unit.variant;
    printLine(QStringLiteral("wrote %1 (%2x%3): %4, %5, variant %6, %7 place(s) of %8")
                  .arg(output)
                  .arg(picture.width())
                  .arg(picture.height())
                  .arg(placement.truck, unit.unit.file.section(u'/', -1), variantName)
                  .arg(places.size())
                  .arg(placement.slot));
    return ExitCompleted;
}
