// SPDX-License-Identifier: GPL-3.0-or-later
// archive model (what a model of the game holds) and cabin (where the
// accessory sits in each truck's cabin, and what keeps it from sitting well).

#include "base/TrinketeerError.h"
#include "cabin/CabinFindings.h"
#include "cabin/CabinPlacement.h"
#include "cli/CliCommands.h"
#include "cli/Console.h"
#include "gamedata/Archive.h"
#include "gamedata/GameModel.h"

#include <charconv>

namespace {

// The shortest form that reads back as the same float.
QString number(float value)
{
    // Without a precision, std::to_chars picks the fewest digits that still name this float,
    // whatever the locale: 0.1f gives 0.1, where widening it to double first would give
    // 0.10000000149011612. 32 characters are more than any float needs this way.
    char text[32];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
    // to_chars writes no closing null, so the length comes from where it stopped.
    return QString::fromLatin1(text, end.ptr - text);
}

QString vector(const ModelVector& v)
{
    return QStringLiteral("%1 %2 %3").arg(number(v.x), number(v.y), number(v.z));
}

QString rotation(const ModelRotation& r)
{
    return QStringLiteral("%1 %2 %3 %4").arg(number(r.w), number(r.x), number(r.y), number(r.z));
}

QString locatorLine(const ModelLocator& locator, const QString& part)
{
    // All five texts go in with one arg call, which replaces the markers in a single pass, so a
    // locator's name that itself holds something like %2 is printed as it is.
    QString line
        = QStringLiteral("  %1 part %2 position %3 rotation %4 scale %5")
              .arg(locator.name, part, vector(locator.position), rotation(locator.rotation), number(locator.scale));
    if (!locator.hookup.isEmpty())
        line += QStringLiteral(" hookup ") + locator.hookup;
    return line;
}

} // namespace

int runArchiveModel(const CliRequest& request)
{
    const std::unique_ptr<Archive> archive = openArchive(request.archive);
    QString path = request.archivePath;
    if (!path.startsWith(u'/'))
        path.prepend(u'/');
    // The whole model is read before the first line goes out, so a reading that throws leaves no
    // half listing behind.
    const GameModel model = readGameModel(*archive, path);
    printLine(QStringLiteral("model %1 version %2").arg(model.descriptorPath).arg(model.descriptorVersion));
    printLine(QStringLiteral("geometry %1 version 0x%2").arg(model.geometryPath).arg(model.geometryVersion, 0, 16));
    printLine(QStringLiteral("box %1 .. %2").arg(vector(model.box.min), vector(model.box.max)));
    printLine(QStringLiteral("parts %1").arg(model.parts.size()));
    for (const ModelPart& part : model.parts)
        printLine(
            QStringLiteral("  %1 pieces %2 locators %3").arg(part.name).arg(part.pieceCount).arg(part.locatorCount));
    printLine(QStringLiteral("looks %1").arg(model.looks.size()));
    for (const ModelLook& look : model.looks)
        printLine(QStringLiteral("  %1: %2").arg(look.name, look.materials.join(u' ')));
    printLine(QStringLiteral("variants %1").arg(model.variants.size()));
    for (std::size_t v = 0; v < model.variants.size(); ++v)
        printLine(QStringLiteral("  %1: %2").arg(model.variants[v].name, model.partsShown(int(v)).join(u' ')));
    printLine(QStringLiteral("pieces %1 vertices %2 triangles %3")
                  .arg(model.pieces.size())
                  .arg(model.vertexCount())
                  .arg(model.triangleCount()));
    for (std::size_t i = 0; i < model.pieces.size(); ++i) {
        const ModelPiece& piece = model.pieces[i];
        // Each chained arg fills the lowest marker still left, so the calls must keep the order of
        // the numbers; the last one fills %6 and %7 together.
        printLine(QStringLiteral("  %1 material %2 vertices %3 triangles %4 colours %5 box %6 .. %7")
                      .arg(i)
                      .arg(piece.material)
                      .arg(piece.positions.size())
                      .arg(piece.triangles.size())
                      .arg(piece.colours.empty() ? QStringLiteral("no") : QStringLiteral("yes"))
                      .arg(vector(piece.box.min), vector(piece.box.max)));
    }
    printLine(QStringLiteral("locators %1").arg(model.locators.size()));
    // A negative part means the locator belongs to none, and the part's name is printed empty. The
    // test comes before the cast, which would turn -1 into a huge index.
    for (const ModelLocator& locator : model.locators)
        printLine(locatorLine(locator, locator.part >= 0 ? model.parts[std::size_t(locator.part)].name : QString()));
    return ExitCompleted;
}

Session openCabinSession(const CliRequest& request, const CliEnvironment& environment)
{
    // Must come first: it settles which game the session is for, and findGameFolder below is asked
    // about that game. The search runs only when neither the option nor the session gives a
    // folder, and finding nothing leaves the folder empty instead of throwing here.
    Session session = openSession(request, environment);
    if (!request.gameFolder.isEmpty())
        session.setGameFolder(request.gameFolder);
    else if (session.gameFolder().isEmpty())
        session.setGameFolder(findGameFolder(session.game(), environment.user).value_or(QString()));
    const QList<Accessory> chosen = session.accessories();
    // One accessory that sits in a cabin is enough to go on, so a project mixing both kinds passes
    // and runCabin drops the others itself.
    if (std::none_of(chosen.cbegin(), chosen.cend(),
                     [](const Accessory& accessory) { return isInteriorAccessory(accessory.values); }))
        throw TrinketeerError(QStringLiteral("the accessory's type %1 names no place in a cabin")
                                  .arg(shownInFinding(chosen.first().values.accType)));
    return session;
}

int runCabin(const CliRequest& request, const CliEnvironment& environment)
{
    const Session session = openCabinSession(request, environment);
    QList<Finding> findings;
    QList<Accessory> chosen = session.accessories();
    chosen.removeIf([](const Accessory& accessory) { return !isInteriorAccessory(accessory.values); });
    // Several accessories: each line says whose it is.
    for (const Accessory& accessory : chosen) {
        // Counted after the removal above: with two accessories of which one sits in a cabin, one
        // is left and its lines carry no prefix.
        const QString whose = chosen.size() > 1 ? accessoryLabel(accessory.values) + QStringLiteral(": ") : QString();
        const QStringList trucks = accessoryTrucks(accessory, session.trucks());
        for (const TruckCabinPlacement& placement : session.cabinPlacements(accessory, trucks)) {
            if (placement.units.empty())
                printLine(whose + QStringLiteral("%1: no cabin").arg(placement.truck));
            for (const CabinUnitPlacement& unit : placement.units) {
                QStringList places;
                for (const SlotPlace& place : unit.places)
                    places.append(QStringLiteral("%1 at %2").arg(place.locator.name, vector(place.locator.position)));
                // The unread cabin is tested first, so that it is not reported as a cabin lacking
                // the slot's place.
                printLine(whose
                          + QStringLiteral("%1: %2 variant %3: %4")
                                .arg(placement.truck, unit.unit.name, unit.unit.variant,
                                     !unit.cabin            ? QStringLiteral("cabin not read")
                                         : places.isEmpty() ? QStringLiteral("no place for %1").arg(placement.slot)
                                                            : places.join(QStringLiteral(", "))));
            }
            // Several trucks or accessories can raise the same finding; it is kept once, where it
            // first turned up, and printed after all the placements.
            for (const Finding& finding : placement.findings)
                if (!findings.contains(finding))
                    findings.append(finding);
        }
    }
    for (const Finding& finding : findings)
        printMessage(warningLine(finding));
    // Only findings decide the status: a line saying "no cabin" or "cabin not read" does not fail
    // the command by itself.
    return findings.isEmpty() ? ExitCompleted : ExitFailed;
}
