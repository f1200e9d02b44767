// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameFolderFixtures.h"

#include "gamedata/GameMount.h"
#include "gamedata/GameTrucks.h"
#include "support/CaseNames.h"
#include "support/TestArchives.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

const QString Trucks = QStringLiteral("def/vehicle/truck/");

// One line per truck: id, name, types, origin and archive, so that a
// failure shows the whole answer.
QStringList described(const GameTrucks& trucks)
{
    QStringList lines;
    for (const GameTruck& truck : trucks.trucks) {
        // Whatever is neither the game's nor a DLC's is written as mod, so a new ArchiveOrigin
        // value would show up here as a mod.
        const char* origin = truck.origin == ArchiveOrigin::Game ? "game"
            : truck.origin == ArchiveOrigin::Dlc                 ? "dlc"
                                                                 : "mod";
        // The five values go in through a single arg call, which fills all the places at once;
        // chained calls would replace a %1 that happened to be part of a name. A truck without
        // name and types reads acme.bad|||dlc dlc_a.scs.
        lines.append(QStringLiteral("%1|%2|%3|%4 %5")
                         .arg(truck.id, truck.name(), truck.accessoryTypes.join(u','), QString::fromLatin1(origin),
                              truck.archive));
    }
    return lines;
}

// A small game: trucks spread over archives of every kind, some without the
// upper listings or with a split one, names over locale files, a damaged
// entry, and a mod folder that adds a truck and replaces a name.
class SmallGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A well-formed file without any units: for the accessories only the path counts, as the
        // types are taken from folder names.
        const QByteArray empty = "SiiNunit\n{\n}\n";
        // The upper folders have no listing, so def/vehicle/truck cannot be found by walking down
        // from the root and has to be asked for directly. notes.sii is a file and acme.ghost has
        // no data.sii, so neither may appear as a truck. The data.sii of acme.two is only a short
        // binary header; its name has to come from the mod that replaces it.
        writeBytes(
            game(QStringLiteral("def.scs")),
            hashFsV2Bytes({{Trucks + QStringLiteral("acme.one/data.sii"),
                            {truckData(QStringLiteral("acme.one"), QStringLiteral("@@brand_acme@@"),
                                       QStringLiteral("@@series_one@@"))}},
                           {Trucks + QStringLiteral("acme.one/accessory/beacon/x.sii"), {empty}},
                           {Trucks + QStringLiteral("acme.two/data.sii"), {QByteArray("BSII\x02\x00\x00\x00", 8)}},
                           {Trucks + QStringLiteral("notes.sii"), {empty}},
                           {Trucks + QStringLiteral("acme.ghost/accessory/toyseat/a.sii"), {empty}}},
                          {.unlisted = {QString(), QStringLiteral("def"), QStringLiteral("def/vehicle")}}));
        // The Japanese file lacks series_one, and the only Japanese text for it is in other.sii. A
        // name that came out as ワン would mean that a file outside local*.sii had been read.
        writeBytes(game(QStringLiteral("locale.scs")),
                   hashFsV2Bytes({{QStringLiteral("locale/en_us/local.sii"),
                                   {localeFile({{QStringLiteral("brand_acme"), QStringLiteral("Acme")},
                                                {QStringLiteral("series_one"), QStringLiteral("One")}})}},
                                  {QStringLiteral("locale/ja_jp/local.sii"),
                                   {localeFile({{QStringLiteral("brand_acme"), QStringLiteral("アクメ")}})}},
                                  {QStringLiteral("locale/ja_jp/other.sii"), // not local*.sii: not read
                                   {localeFile({{QStringLiteral("series_one"), QStringLiteral("ワン")}})}}},
                                 {.unlisted = {QString(), QStringLiteral("locale")}}));
        // Adds toyseat to a truck defined in def.scs and repeats its beacon, so the types must be
        // joined over archives without doubles. It uses the older archive format with a split
        // listing, and acme.dlc's name has a key that no locale file knows.
        writeBytes(game(QStringLiteral("dlc_b.scs")),
                   hashFsV1Bytes({{Trucks + QStringLiteral("acme.one/accessory/toyseat/y.sii"), {empty}},
                                  {Trucks + QStringLiteral("acme.one/accessory/beacon/z.sii"), {empty}},
                                  {Trucks + QStringLiteral("acme.dlc/data.sii"),
                                   {truckData(QStringLiteral("acme.dlc"), QStringLiteral("@@brand_acme@@"),
                                              QStringLiteral("Road @@series_gone@@"))}}},
                                 {.split = {QStringLiteral("def/vehicle/truck")}}));
        // Stored, so that its bytes can be found and changed: they no longer
        // match the CRC.
        QByteArray damaged
            = zipBytes({{Trucks + QStringLiteral("acme.bad/data.sii"),
                         {truckData(QStringLiteral("acme.bad"), QStringLiteral("Damaged"), QString()), false}}});
        // The replacement has the same length, so the offsets and sizes in the zip stay right and
        // only the checksum fails.
        damaged.replace("Damaged", "Dxmaged");
        // These are zip bytes under an .scs name: the format has to be told from the content, not
        // the extension.
        writeBytes(game(QStringLiteral("dlc_a.scs")), damaged);

        // An unpacked package, named pack in the mount after its folder.
        const QString mod = temp_.file(QStringLiteral("mod/pack"));
        // Replaces a data.sii of the game: the name changes, but the truck must remain the game's.
        writeBytes(
            mod + u'/' + Trucks + QStringLiteral("acme.two/data.sii"),
            truckData(QStringLiteral("acme.two"), QStringLiteral("@@brand_acme@@"), QStringLiteral("Two (mod)")));
        writeBytes(mod + u'/' + Trucks + QStringLiteral("mod.truck/data.sii"),
                   truckData(QStringLiteral("mod.truck"), QStringLiteral("Modder"), QStringLiteral("@@series_mod@@")));
        writeBytes(mod + u'/' + Trucks + QStringLiteral("acme.one/accessory/cablight/c.sii"), empty);
        // Matches local*.sii although it is not called local.sii, and exists in English only,
        // which the Japanese run uses for its fallback.
        writeBytes(mod + QStringLiteral("/locale/en_us/local.pack.sii"),
                   localeFile({{QStringLiteral("series_mod"), QStringLiteral("Mod Series")}}));
    }

    QString game(const QString& name) const { return temp_.file(QStringLiteral("game/") + name); }
    QString gameFolder() const { return temp_.file(QStringLiteral("game")); }
    QString modFolder() const { return temp_.file(QStringLiteral("mod")); }

    TempFolder temp_;
};

} // namespace

TEST_F(SmallGame, TrucksAreTheUnionOfTheArchivesWithNamesFromTheTopmostDataSii)
{
    GameMount mount = mountGame(gameFolder(), modFolder());
    const GameTrucks english = readGameTrucks(mount, {Language::English});
    // The lines are sorted by id. A truck belongs to the first archive in mount order that defines
    // it, while its name comes from the last: acme.two therefore shows the mod's name next to
    // def.scs. A key without a translation is shown without its @@ marks, as in Road series_gone.
    // The damaged truck stays in the list with an empty name, because its folder can be seen
    // without reading the file.
    EXPECT_EQ(described(english),
              (QStringList{QStringLiteral("acme.bad|||dlc dlc_a.scs"),
                           QStringLiteral("acme.dlc|Acme Road series_gone||dlc dlc_b.scs"),
                           // The mod's cablight folder is no folder of the game's truck.
                           QStringLiteral("acme.one|Acme One|beacon,toyseat|game def.scs"),
                           QStringLiteral("acme.two|Acme Two (mod)||game def.scs"),
                           QStringLiteral("mod.truck|Modder Mod Series||mod pack")}));
    // Exactly one warning, for the failed checksum; it has to name both the archive and the path
    // inside it, as many archives can hold the same path.
    ASSERT_EQ(english.warnings.size(), 1) << english.warnings.join(u'\n').toStdString();
    EXPECT_TRUE(english.warnings[0].contains(QStringLiteral("dlc_a.scs"))
                && english.warnings[0].contains(Trucks + QStringLiteral("acme.bad/data.sii")))
        << english.warnings[0].toStdString();

    // The same mount is read again with another language, so the first reading must leave it
    // usable.
    const GameTrucks japanese = readGameTrucks(mount, {Language::Japanese});
    QStringList names;
    for (const GameTruck& truck : japanese.trucks)
        names.append(truck.name());
    // Each key falls back by itself, not the name as a whole: for acme.one the brand is found in
    // Japanese and the series only in English, giving アクメ One.
    EXPECT_EQ(names,
              (QStringList{QString(), QStringLiteral("アクメ Road series_gone"), QStringLiteral("アクメ One"),
                           QStringLiteral("アクメ Two (mod)"), QStringLiteral("Modder Mod Series")}))
        << "Japanese first, then English, then the bare key";
}

TEST_F(SmallGame, WithoutNamesNoDataSiiIsReadAndWithoutModsOnlyTheGameCounts)
{
    GameMount mount = mountGame(gameFolder());
    // No languages are passed, so the names stay empty and the files that hold them are left
    // alone. Without the mod folder mod.truck is gone, while the other trucks keep their archives
    // and types.
    const GameTrucks trucks = readGameTrucks(mount);
    EXPECT_EQ(described(trucks),
              (QStringList{QStringLiteral("acme.bad|||dlc dlc_a.scs"), QStringLiteral("acme.dlc|||dlc dlc_b.scs"),
                           QStringLiteral("acme.one||beacon,toyseat|game def.scs"),
                           QStringLiteral("acme.two|||game def.scs")}));
    EXPECT_TRUE(trucks.warnings.isEmpty())
        << "the damaged data.sii is never read: " << trucks.warnings.join(u'\n').toStdString();
}

// --- the stand-in games ---------------------------------------------------------------

struct StandInCase {
    const char* game;
    // Decides both whether the mod folder is mounted and which list of truck ids is expected.
    bool withMods;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// StandInCase; otherwise a failure would show the parameter as raw bytes.
void PrintTo(const StandInCase& c, std::ostream* os)
{
    *os << c.game << (c.withMods ? " with mods" : " alone");
}

class StandInGame : public ::testing::TestWithParam<StandInCase> {};

// The ids, accessory types and origins that expected.json gives; the names
// are checked through trinketeer-cli (tests/cli).
TEST_P(StandInGame, FindsWhatTheExpectedFileSays)
{
    if (!haveSharedGameData())
        GTEST_SKIP() << "no stand-in game folders at " << sharedGameData().toStdString();
    const StandInCase& c = GetParam();
    const QString root = sharedGameData() + u'/' + QString::fromLatin1(c.game);
    const QJsonObject expected = QJsonDocument::fromJson(readBytes(root + QStringLiteral("/expected.json"))).object();
    const QString gameFolder = root + u'/' + expected[QStringLiteral("game_dir")].toString();
    // An empty path stands for no mods, as in the call of mountGame without a second argument.
    const QString modFolder = c.withMods ? root + u'/' + expected[QStringLiteral("mod_dir")].toString() : QString();

    GameMount mount = mountGame(gameFolder, modFolder);
    QStringList order;
    for (const MountedArchive& mounted : mount.archives) {
        // The JSON's load_order lists the game's own archives, so the mods are left out before
        // comparing.
        if (mounted.origin != ArchiveOrigin::Mod)
            order.append(mounted.name);
    }
    QStringList expectedOrder;
    for (const QJsonValue& name : expected[QStringLiteral("load_order")].toArray())
        expectedOrder.append(name.toString());
    EXPECT_EQ(order, expectedOrder);

    const GameTrucks trucks = readGameTrucks(mount);
    EXPECT_TRUE(trucks.warnings.isEmpty()) << trucks.warnings.join(u'\n').toStdString();
    QStringList ids;
    // With the game alone, trucks that come from mods must not be expected; the chosen id list
    // filters the truck entries further down.
    for (const QJsonValue& id :
         expected[c.withMods ? QStringLiteral("all_truck_ids") : QStringLiteral("game_truck_ids")].toArray())
        ids.append(id.toString());
    QStringList expectedLines;
    for (const QJsonValue& value : expected[QStringLiteral("trucks")].toArray()) {
        const QJsonObject truck = value.toObject();
        if (!ids.contains(truck[QStringLiteral("id")].toString()))
            continue;
        // A truck's types with the mods are those of its own archives and
        // the game's: a mod's folder for a game truck is not the truck's.
        QStringList types;
        for (const QJsonValue& type : truck[QStringLiteral("accessory_types")].toArray())
            types.append(type.toString());
        const QString archive = truck[QStringLiteral("defined_in")].toString();
        // Only mod is taken from the JSON's origin field. For the rest, the name of the defining
        // archive decides: one that starts with dlc_ makes the truck a DLC's, any other the
        // game's.
        const QString origin = truck[QStringLiteral("origin")].toString() == QLatin1String("mod")
            ? QStringLiteral("mod")
            : archive.startsWith(QLatin1String("dlc_")) ? QStringLiteral("dlc")
                                                        : QStringLiteral("game");
        // Has the form that described produces; the name between the first two bars is empty
        // because the trucks were read without languages.
        expectedLines.append(QStringLiteral("%1||%2|%3 %4")
                                 .arg(truck[QStringLiteral("id")].toString(), types.join(u','), origin, archive));
    }
    // Compares order as well, so the entries in expected.json have to be in the order in which
    // readGameTrucks returns them.
    EXPECT_EQ(described(trucks), expectedLines);
}

// Runs each game both ways, so that a truck or type leaking in from the mods shows as a difference
// between the two runs of one game.
INSTANTIATE_TEST_SUITE_P(Both, StandInGame,
                         ::testing::Values(StandInCase{"ets2", false}, StandInCase{"ets2", true},
                                           StandInCase{"ats", false}, StandInCase{"ats", true}),
                         ByLabel());
