// SPDX-License-Identifier: GPL-3.0-or-later
#include "cabin/CabinPlacement.h"

#include "base/TrinketeerError.h"
#include "cabin/CabinFindings.h"
#include "gamedata/ArchivePaths.h"
#include "gamedata/SiiUnits.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

// Finds where an accessory lands in each cabin of a truck. Lookups go through an ordered stack of
// layers in which the first hit wins, so a file in the base folder hides the game's file of the
// same path. A placement run reads the truck's units from that stack, loads each unit's cabin and
// accessory models through a cache, matches locator names to the slot, and derives the findings
// last from the collected units. Models that cannot be read become text in the result, so one bad
// cabin does not stop the others.
const QString interiorUnitClass = QStringLiteral("accessory_interior_data");

// The first entry with the key wins. A missing attribute and an empty one both come back as an
// empty string, so callers cannot tell them apart.
QString attribute(const SiiUnit& unit, const QString& name)
{
    for (const auto& [key, value] : unit.attributes)
        if (key == name)
            return value;
    return {};
}

// "uk" as a word of a unit's or file's name: uk.x.interior, x_uk.sii, uk_sleeper.
bool namesRightHandDrive(const QString& name)
{
    // A dot, an underscore or an end of the name must stand on both sides, so the "uk" inside
    // "truck" does not count.
    static const QRegularExpression word(QStringLiteral("(^|[._])uk([._]|$)"),
                                         QRegularExpression::CaseInsensitiveOption);
    return word.match(name).hasMatch();
}

// <slot> itself, or <slot>_<digits>.
std::optional<bool> slotMatch(const QString& name, const QString& slot)
{
    // The result has three states: nullopt for no match, false for the bare slot, true for a
    // numbered one. Callers must test whether there is a value, not the value itself.
    if (name == slot)
        return false;
    // The size test demands at least one character after the underscore and keeps at() in range:
    // for slot "toy", "toy_" has 4 characters and is refused, while "toy_1" goes on to the digit
    // check.
    if (name.size() <= slot.size() + 1 || !name.startsWith(slot) || name.at(slot.size()) != u'_')
        return std::nullopt;
    for (qsizetype i = slot.size() + 1; i < name.size(); ++i)
        if (!name.at(i).isDigit())
            return std::nullopt;
    return true;
}

QString withoutLeadingSlash(QString path)
{
    // Units write model paths with a leading slash, while the archives are asked for paths without
    // one.
    while (path.startsWith(u'/'))
        path.remove(0, 1);
    return path;
}

} // namespace

CabinFiles::CabinFiles(const QString& baseFolder, GameMount& mount)
{
    if (!baseFolder.isEmpty()) {
        try {
            // The member owns the archive and the layer only borrows a pointer to it. The layer is
            // added after opening has succeeded, so a failure leaves no empty layer behind.
            baseFolder_ = openArchive(baseFolder);
            layers_.push_back({baseFolder_.get(), baseFolder});
        } catch (const TrinketeerError&) {
            // No base folder yet: the game's files alone.
        }
    }
    // Walked backwards because lookups stop at the first hit: the archive mounted last has to come
    // before those it overrides.
    for (auto it = mount.archives.rbegin(); it != mount.archives.rend(); ++it)
        if (isGameOrigin(it->origin))
            layers_.push_back({it->archive.get(), it->name});
}

CabinFiles::~CabinFiles() = default;

ModelFileFound CabinFiles::find(const QString& path) const
{
    const QString inArchive = withoutLeadingSlash(path);
    for (const Layer& layer : layers_)
        if (layer.archive->isFile(inArchive))
            return {layer.archive, layer.name};
    return {};
}

std::vector<std::pair<QString, ModelFileFound>> CabinFiles::siiFiles(const QString& folder) const
{
    std::vector<std::pair<QString, ModelFileFound>> found;
    QStringList names;
    for (const Layer& layer : layers_) {
        std::optional<FolderListing> listing;
        try {
            listing = layer.archive->list(folder);
        } catch (const TrinketeerError&) {
            continue; // a listing that cannot be read names no file
        }
        if (!listing)
            continue;
        for (const QString& name : listing->files) {
            // The suffix is matched in any case, but duplicates are recognised by exact spelling.
            // Layers are visited from the top, so a name already seen belongs to a higher layer
            // and stays.
            if (!name.endsWith(QLatin1String(".sii"), Qt::CaseInsensitive) || names.contains(name))
                continue;
            names.append(name);
            found.push_back({name, {layer.archive, layer.name}});
        }
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return inUtf8Order(a.first, b.first); });
    return found;
}

std::shared_ptr<const ModelRead> CabinFiles::model(const QString& descriptorPath)
{
    // Both outcomes are remembered under the path exactly as given, so a broken model is not read
    // again for each unit but throws the same message. The same path with and without its leading
    // slash makes two entries.
    if (const auto known = models_.find(descriptorPath); known != models_.end())
        return known->second;
    if (const auto failed = failures_.find(descriptorPath); failed != failures_.end())
        throw TrinketeerError(failed->second);
    try {
        // The reader gets find() as its lookup, so each file it asks for is resolved through the
        // layers separately and may come from a different one than the descriptor.
        auto read = std::make_shared<const ModelRead>(
            readGameModel([this](const QString& path) { return find(path); }, descriptorPath));
        models_.emplace(descriptorPath, read);
        return read;
    } catch (const TrinketeerError& error) {
        failures_.emplace(descriptorPath, error.message());
        throw;
    }
}

std::vector<CabinUnit> cabinUnits(const CabinFiles& files, const QString& truck)
{
    std::vector<CabinUnit> units;
    const QString folder = QStringLiteral("def/vehicle/truck/%1/interior").arg(truck);
    for (const auto& [name, found] : files.siiFiles(folder)) {
        const QString file = folder + u'/' + name;
        QByteArray bytes;
        try {
            bytes = found.archive->read(file);
        } catch (const TrinketeerError&) {
            continue; // as the game: a file it cannot read adds no cabin
        }
        for (const SiiUnit& unit : readSiiUnits(bytes)) {
            if (unit.className != interiorUnitClass)
                continue;
            CabinUnit cabin;
            cabin.file = file;
            cabin.source = found.name;
            cabin.name = unit.name;
            cabin.model = attribute(unit, QStringLiteral("model"));
            cabin.variant = attribute(unit, QStringLiteral("variant"));
            cabin.look = attribute(unit, QStringLiteral("look"));
            // siiFiles() returns only names ending in ".sii", so there are always four characters
            // to cut: "cab_uk.sii" is tested as "cab_uk".
            cabin.rightHandDrive = namesRightHandDrive(unit.name) || namesRightHandDrive(name.chopped(4));
            units.push_back(cabin);
        }
    }
    return units;
}

bool isInteriorAccessory(const AccessoryDefinition& accessory)
{
    // Every accessory the project writes is an accessory_addon_int_data:
    // the cabin's. What matters is a slot a locator can be named after.
    return !accessory.accType.isEmpty() && isModelTokenName(accessory.accType);
}

QString accessoryModelPath(const AccessoryDefinition& accessory, bool rightHandDrive)
{
    if (rightHandDrive && accessory.ukEnabled && !accessory.menuUkModel.isEmpty())
        return accessory.menuUkModel;
    return accessory.menuModel;
}

std::vector<SlotPlace> slotPlaces(const GameModel& cabin, int variant, const QString& slot)
{
    std::vector<SlotPlace> places;
    if (variant < 0 || std::size_t(variant) >= cabin.variants.size())
        return places;
    const std::vector<bool>& shown = cabin.variants[std::size_t(variant)].partsShown;
    for (const ModelLocator& locator : cabin.locators) {
        const std::optional<bool> numbered = slotMatch(locator.name, slot);
        // An exact match holds false and still passes, since the first test asks only whether
        // there is a value. The part index is checked against the variant's flags, and the lookup
        // in parts below relies on there being no more flags than parts.
        if (!numbered || locator.part < 0 || std::size_t(locator.part) >= shown.size()
            || !shown[std::size_t(locator.part)])
            continue;
        places.push_back({locator, cabin.parts[std::size_t(locator.part)].name, *numbered});
    }
    return places;
}

TruckCabinPlacement placeInCabins(CabinFiles& files, const AccessoryDefinition& accessory, const QString& truck,
                                  const Cancellation* cancellation)
{
    TruckCabinPlacement placement;
    placement.truck = truck;
    placement.slot = accessory.accType;
    // An unusable slot returns with the truck and slot filled in, but with no units and no
    // findings.
    if (!isInteriorAccessory(accessory))
        return placement;
    for (const CabinUnit& unit : cabinUnits(files, truck)) {
        checkCancelled(cancellation);
        CabinUnitPlacement one;
        one.unit = unit;
        try {
            one.cabin = files.model(unit.model);
        } catch (const TrinketeerError& error) {
            one.cabinError = error.message();
        }
        // Without a cabin the variant stays -1 and the places stay empty, yet the accessory is
        // still loaded, so its own error is reported too.
        if (one.cabin) {
            const GameModel& cabin = one.cabin->model;
            one.variant = cabin.variantIndex(unit.variant);
            one.partsShown = cabin.partsShown(one.variant);
            one.places = slotPlaces(cabin, one.variant, placement.slot);
        }
        one.accessoryPath = accessoryModelPath(accessory, unit.rightHandDrive);
        // With no path, both the model and its error stay empty, which sets this case apart from a
        // failed read.
        if (!one.accessoryPath.isEmpty()) {
            try {
                one.accessory = files.model(one.accessoryPath);
            } catch (const TrinketeerError& error) {
                one.accessoryError = error.message();
            }
        }
        placement.units.push_back(std::move(one));
    }
    checkCancelled(cancellation);
    placement.findings = cabinFindings(placement);
    return placement;
}

// Computes t = 2(u × v) once and returns v + w·t + u × t, which is a pure rotation only for a
// quaternion of length 1. A quarter turn about y (w = y = 0.7071) takes (1, 0, 0) to t = (0, 0,
// -1.4142) and so to (0, 0, -1).
ModelVector rotated(const ModelRotation& q, const ModelVector& p)
{
    // v' = v + 2w(u × v) + 2 u × (u × v), u the quaternion's vector part.
    const float tx = 2 * (q.y * p.z - q.z * p.y);
    const float ty = 2 * (q.z * p.x - q.x * p.z);
    const float tz = 2 * (q.x * p.y - q.y * p.x);
    return {p.x + q.w * tx + (q.y * tz - q.z * ty), p.y + q.w * ty + (q.z * tx - q.x * tz),
            p.z + q.w * tz + (q.x * ty - q.y * tx)};
}

ModelVector placedPoint(const ModelLocator& place, const ModelVector& point)
{
    // Rotation comes first because it turns about the model's own origin; moving first would swing
    // the place's position round as well. With that quarter turn and a position of (0, 1, 2), the
    // point (1, 0, 0) ends at (0, 1, 1).
    const ModelVector r = rotated(place.rotation, point);
    return {r.x + place.position.x, r.y + place.position.y, r.z + place.position.z};
}
