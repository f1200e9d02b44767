// SPDX-License-Identifier: GPL-3.0-or-later
#include "gamedata/GameTrucks.h"

#include "base/Characters.h"
#include "base/Notify.h"
#include "base/TrinketeerError.h"
#include "gamedata/ArchivePaths.h"
#include "gamedata/GameLocale.h"
#include "gamedata/SiiUnits.h"

#include <QSet>

#include <algorithm>
#include <functional>

namespace {

const QString TruckFolder = QStringLiteral("def/vehicle/truck");

// A folder name that can stand as a line of a truck list and as one piece
// of a path: a truck's id, an accessory type.
bool usableId(const QString& id)
{
    return !id.isEmpty()
        && std::none_of(id.cbegin(), id.cend(), [](QChar c) { return isControlCharacter(c) || isPathSeparator(c); });
}

class TruckReader {
public:
    TruckReader(GameMount& mount, QStringList& warnings)
        : mount_(mount)
        , warnings_(warnings)
    {
    }

    // Whatever an archive throws costs only that question.
    template <typename Result>
    Result ask(const std::function<Result()>& question, Result failed)
    {
        try {
            return question();
        } catch (const TrinketeerError& error) {
            warnings_.append(error.message());
            return failed;
        }
    }

    QStringList candidateIds()
    {
        QSet<QString> seen;
        QStringList ids;
        auto add = [&](const QString& id) {
            if (usableId(id) && !seen.contains(id)) {
                seen.insert(id);
                ids.append(id);
            }
        };
        for (MountedArchive& mounted : mount_.archives) {
            const auto listing
                = ask<std::optional<FolderListing>>([&] { return mounted.archive->list(TruckFolder); }, std::nullopt);
            if (listing)
                std::for_each(listing->folders.cbegin(), listing->folders.cend(), add);
        }
        return ids;
    }

    // The archives that hold the truck's data.sii, in mount order.
    std::vector<MountedArchive*> definingArchives(const QString& id)
    {
        const QString data = TruckFolder + u'/' + id + QStringLiteral("/data.sii");
        std::vector<MountedArchive*> holders;
        for (MountedArchive& mounted : mount_.archives) {
            if (ask<bool>([&] { return mounted.archive->isFile(data); }, false))
                holders.push_back(&mounted);
        }
        return holders;
    }

    // Over the game's archives and the given mod archives that define it.
    QStringList accessoryTypes(const QString& id, const std::vector<MountedArchive*>& definingMods)
    {
        const QString folder = TruckFolder + u'/' + id + QStringLiteral("/accessory");
        QStringList types;
        for (MountedArchive& mounted : mount_.archives) {
            if (!isGameOrigin(mounted.origin)
                && std::find(definingMods.cbegin(), definingMods.cend(), &mounted) == definingMods.cend())
                continue;
            const auto listing
                = ask<std::optional<FolderListing>>([&] { return mounted.archive->list(folder); }, std::nullopt);
            if (listing) {
                for (const QString& type : listing->folders) {
                    if (usableId(type))
                        types.append(type);
                }
            }
        }
        sortNames(types);
        return types;
    }

    // info[] of the data.sii that the game reads: the one highest in the
    // mount. Empty when that file is not text.
    QStringList info(const QString& id, const std::vector<MountedArchive*>& holders)
    {
        const QString data = TruckFolder + u'/' + id + QStringLiteral("/data.sii");
        for (auto it = holders.rbegin(); it != holders.rend(); ++it) {
            const QByteArray bytes = ask<QByteArray>([&] { return (*it)->archive->read(data); }, QByteArray());
            if (bytes.isNull())
                continue; // unreadable: the one below may serve
            if (siiFormat(bytes) != SiiFormat::Text)
                return {};
            for (const SiiUnit& unit : readSiiUnits(bytes)) {
                if (unit.className == QLatin1String("accessory_truck_data"))
                    return unit.array(QStringLiteral("info"));
            }
            return {};
        }
        return {};
    }

private:
    GameMount& mount_;
    QStringList& warnings_;
};

} // namespace

QString GameTruck::name() const
{
    if (brand.isEmpty() || series.isEmpty())
        return brand + series;
    return brand + u' ' + series;
}

GameTrucks readGameTrucks(GameMount& mount, std::optional<Language> namesIn, const Cancellation* cancellation,
                          const TruckProgress& progress)
{
    GameTrucks result;
    result.warnings = mount.warnings;
    TruckReader reader(mount, result.warnings);

    std::optional<GameLocale> primary;
    std::optional<GameLocale> fallback;
    if (namesIn) {
        const QString language = localeFolderName(*namesIn);
        const QString english = localeFolderName(Language::English);
        primary = GameLocale::read(mount, language, result.warnings);
        fallback = language == english ? *primary : GameLocale::read(mount, english, result.warnings);
    }

    const QStringList ids = reader.candidateIds();
    int done = 0;
    for (const QString& id : ids) {
        checkCancelled(cancellation);
        notify(progress, done++, int(ids.size()));
        const std::vector<MountedArchive*> holders = reader.definingArchives(id);
        if (holders.empty())
            continue; // an accessory folder for a truck that some other game or DLC defines
        GameTruck truck;
        truck.id = id;
        truck.origin = holders.front()->origin;
        truck.archive = holders.front()->name;
        std::vector<MountedArchive*> definingMods;
        if (!isGameOrigin(truck.origin))
            definingMods = holders;
        truck.accessoryTypes = reader.accessoryTypes(id, definingMods);
        if (primary) {
            const QStringList info = reader.info(id, holders);
            truck.brand = resolveLocalized(info.value(0), *primary, *fallback);
            truck.series = resolveLocalized(info.value(1), *primary, *fallback);
        }
        result.trucks.push_back(std::move(truck));
    }
    notify(progress, done, int(ids.size()));
    std::sort(result.trucks.begin(), result.trucks.end(),
              [](const GameTruck& a, const GameTruck& b) { return inUtf8Order(a.id, b.id); });
    return result;
}
