// SPDX-License-Identifier: GPL-3.0-or-later
// Where the accessory sits: the stand-in games' cabins (written by a tool
// that is not ours) against expected.json's interiors, then cabins the tests
// write: the base folder over the game, the UK model in a right-hand-drive
// cabin, places hidden with their part, numbered places, and the turn.

#include "CabinTestSupport.h"

#include "cabin/CabinPlacement.h"
#include "support/ExpectedModels.h"
#include "support/SharedGameData.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

class StandInCabins : public ::testing::TestWithParam<const char*> {};

// For each truck, asks for each accessory type that at least one of its units lists, then compares
// unit by unit and place by place. Both sides are paired by index, so the order of units and of
// places is checked as well as their contents.
TEST_P(StandInCabins, PlacesMatchWhatExpectedJsonSays)
{
    const QString game = QString::fromLatin1(GetParam());
    const QJsonObject expected = standInExpected(game);
    // An empty object is taken as the data not being there, so the test is skipped instead of
    // failing on a machine without it.
    if (expected.isEmpty())
        GTEST_SKIP() << "no stand-in game data";
    GameMount mount
        = mountGame(standInGameFolder(game), sharedGameData() + u'/' + game + u'/' + expected[u"mod_dir"].toString());
    CabinFiles files(QString(), mount);
    const QJsonObject interiors = expected[u"interiors"].toObject();
    // Without this, an empty object would let the loops below run zero times and the test pass
    // having compared nothing.
    ASSERT_FALSE(interiors.isEmpty());
    for (auto truck = interiors.begin(); truck != interiors.end(); ++truck) {
        SCOPED_TRACE(truck.key().toStdString());
        const QJsonArray units = truck.value().toArray();
        // Types are gathered over the truck's units together. One that a single variant shows is
        // then also asked of the others, which must answer with no places.
        QStringList types;
        for (const QJsonValue& unit : units)
            for (const QString& type : unit[u"locators_by_type"].toObject().keys())
                if (!types.contains(type))
                    types.append(type);
        ASSERT_FALSE(types.isEmpty());
        for (const QString& type : types) {
            SCOPED_TRACE(type.toStdString());
            AccessoryDefinition accessory;
            accessory.accType = type;
            const TruckCabinPlacement placement = placeInCabins(files, accessory, truck.key());
            // Has to be an ASSERT: the loop below indexes placement.units by the expected count
            // and would read past the end if fewer came back.
            ASSERT_EQ(placement.units.size(), std::size_t(units.size()));
            for (qsizetype u = 0; u < units.size(); ++u) {
                const QJsonObject want = units[u].toObject();
                const CabinUnitPlacement& got = placement.units[std::size_t(u)];
                SCOPED_TRACE(want[u"file"].toString().toStdString());
                EXPECT_EQ(got.unit.file, want[u"file"].toString());
                EXPECT_EQ(got.unit.source, want[u"archive"].toString());
                EXPECT_EQ(got.unit.name, want[u"unit"].toString());
                EXPECT_EQ(got.unit.model, want[u"model"].toString());
                EXPECT_EQ(got.unit.variant, want[u"variant"].toString());
                EXPECT_EQ(got.unit.look, want[u"look"].toString());
                // The lines below dereference the cabin, so a failed read ends the test here with
                // the reason it gave.
                ASSERT_TRUE(got.cabin) << got.cabinError.toStdString();
                EXPECT_EQ(got.cabin->descriptorSource, want[u"model_archive"].toString());
                EXPECT_EQ(got.cabin->geometrySource, want[u"model_archive"].toString());
                EXPECT_EQ(got.partsShown, jsonStrings(want[u"visible_parts"]));
                // A type this unit doesn't list gives an undefined value, which toArray() turns
                // into an empty array. The size check then demands zero places.
                const QJsonArray places = want[u"locators_by_type"][type].toArray();
                ASSERT_EQ(got.places.size(), std::size_t(places.size()));
                for (qsizetype p = 0; p < places.size(); ++p) {
                    const QJsonObject place = places[p].toObject();
                    const SlotPlace& mine = got.places[std::size_t(p)];
                    EXPECT_EQ(mine.locator.name, place[u"name"].toString());
                    EXPECT_EQ(mine.part, place[u"part"].toString());
                    EXPECT_EQ(mine.numbered, place[u"match"].toString() == u"numbered"_s);
                    EXPECT_EQ(mine.locator.position, jsonVector(place[u"position"]));
                    EXPECT_EQ(mine.locator.rotation, jsonRotation(place[u"rotation"]));
                    // JSON numbers are doubles. Narrowing to float first lets a scale such as 0.1
                    // compare equal, which it would not as a double.
                    EXPECT_EQ(mine.locator.scale, float(place[u"scale"].toDouble()));
                }
            }
        }
    }
}

// The awkward cases expected.json names, each seen in what the placement says.
TEST_P(StandInCabins, TheNamedAwkwardCasesComeOutAsTheySay)
{
    const QString game = QString::fromLatin1(GetParam());
    const QJsonObject expected = standInExpected(game);
    if (expected.isEmpty())
        GTEST_SKIP() << "no stand-in game data";
    const QJsonObject cases = expected[u"interior_cases"].toObject();
    GameMount mount = mountGame(standInGameFolder(game));
    CabinFiles files(QString(), mount);
    // Sets only the slot type and names no model, so the findings counted below are about the slot
    // and not about a toy's shape.
    auto place = [&](const QString& truck, const QString& type) {
        AccessoryDefinition accessory;
        accessory.accType = type;
        return placeInCabins(files, accessory, truck);
    };

    // A type whose locator sits in a part some variants hide: only the unit named by shown_by may
    // have places, and the single finding must name the one that hides it.
    const QJsonObject hidden = cases[u"type_only_in_hidden_part"].toObject();
    const TruckCabinPlacement split = place(hidden[u"truck"].toString(), hidden[u"type"].toString());
    for (const CabinUnitPlacement& unit : split.units) {
        const bool shown = unit.unit.name == hidden[u"shown_by"].toString();
        EXPECT_EQ(unit.places.empty(), !shown) << unit.unit.name.toStdString();
    }
    ASSERT_EQ(split.findings.size(), 1);
    EXPECT_TRUE(split.findings[0].text.contains(hidden[u"hidden_by"].toString()))
        << split.findings[0].text.toStdString();

    const QJsonObject missing = cases[u"type_without_locator"].toObject();
    const TruckCabinPlacement none = place(missing[u"truck"].toString(), missing[u"type"].toString());
    // Guards the loop below, which would check nothing if the truck had no units.
    ASSERT_FALSE(none.units.empty());
    for (const CabinUnitPlacement& unit : none.units)
        EXPECT_TRUE(unit.places.empty());
    // One finding speaks for the truck when none of its variants has the place; it is not repeated
    // for each unit.
    ASSERT_EQ(none.findings.size(), 1);
    EXPECT_EQ(none.findings[0].field, u"AccType"_s);

    // Two locators sharing one name are both places: neither replaces the other.
    const QJsonObject twice = cases[u"same_name_twice"].toObject();
    const TruckCabinPlacement two = place(twice[u"truck"].toString(), twice[u"type"].toString());
    ASSERT_EQ(two.units.size(), 1u);
    EXPECT_EQ(two.units[0].places.size(), 2u);

    const QJsonObject numbered = cases[u"numbered_locator_names"].toObject();
    for (const QString& name : jsonStrings(numbered[u"names"])) {
        // The type is the text before the first underscore, so toybig_1 is asked for as toybig and
        // has to be found through its number.
        const TruckCabinPlacement at = place(numbered[u"truck"].toString(), name.section(u'_', 0, 0));
        ASSERT_EQ(at.units.size(), 1u);
        // The low roof hides toybig_1's part in some cabins; where it is shown it is numbered.
        for (const SlotPlace& p : at.units[0].places) {
            // Holds for each place returned, so a second place of the same type under another name
            // would fail here.
            EXPECT_EQ(p.locator.name, name);
            EXPECT_TRUE(p.numbered);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Games, StandInCabins, ::testing::Values("ets2", "ats"));

TEST(CabinPlacement, TheBaseFolderComesBeforeTheGameAndTheUkModelGoesIntoARightHandDriveCabin)
{
    MadeUpGame game;
    const QString cabinPath = u"/vehicle/truck/t/interior/model.pmd"_s;
    writeModel(game.game(), madeUpCabin(cabinPath));
    // The mod replaces the cabin: its own has the place elsewhere.
    GameModel replaced = madeUpCabin(cabinPath);
    // Moves toyac from x 0.6, z -0.5 to x 0.5, z -0.3, which tells the two cabins apart. The
    // height stays at the dashboard's top, -0.4, and the toy still fits on it, so no finding
    // arises.
    replaced.locators[0].position = {0.5f, -0.4f, -0.3f};
    writeModel(game.base(), replaced);
    writeCabinUnit(game.game(), u"t.x"_s, u"sleeper.sii"_s, u"sleeper.t.x.interior"_s, cabinPath, u"sleeper"_s);
    // Apart from the variant, this unit differs from the first only by the _uk in its file and
    // unit names, so the right-hand-drive flag expected below has to come from there.
    writeCabinUnit(game.game(), u"t.x"_s, u"sleeper_uk.sii"_s, u"sleeper_uk.t.x.interior"_s, cabinPath, u"day"_s);
    writeModel(game.base(), madeUpToy(u"/vehicle/truck/upgrade/interior_decors/toyac/mine.pmd"_s));
    writeModel(game.base(), madeUpToy(u"/vehicle/truck/upgrade/interior_decors/toyac/mine_uk.pmd"_s));

    AccessoryDefinition accessory;
    accessory.accType = u"toyac"_s;
    accessory.menuModel = u"/vehicle/truck/upgrade/interior_decors/toyac/mine.pmd"_s;
    accessory.ukEnabled = true;
    accessory.menuUkModel = u"/vehicle/truck/upgrade/interior_decors/toyac/mine_uk.pmd"_s;
    // files() mounts the game folder when it is called, so the models and units have to be written
    // before this line.
    const TruckCabinPlacement placement = placeInCabins(game.files(), accessory, u"t.x"_s);

    ASSERT_EQ(placement.units.size(), 2u);
    const CabinUnitPlacement& left = placement.units[0];
    const CabinUnitPlacement& right = placement.units[1];
    // Units and models are looked up separately: the unit still comes from the game's archive
    // while the model it names comes from the base folder.
    EXPECT_EQ(left.unit.source, u"game.scs"_s);
    EXPECT_FALSE(left.unit.rightHandDrive);
    EXPECT_TRUE(right.unit.rightHandDrive);
    ASSERT_TRUE(left.cabin);
    EXPECT_EQ(left.cabin->descriptorSource, game.base());
    EXPECT_EQ(left.cabin, right.cabin) << "one model, read once";
    ASSERT_EQ(left.places.size(), 1u);
    EXPECT_EQ(left.places[0].locator.position, (ModelVector{0.5f, -0.4f, -0.3f}));
    EXPECT_EQ(left.accessoryPath, accessory.menuModel);
    EXPECT_EQ(right.accessoryPath, accessory.menuUkModel);
    // The path alone would not show that the UK model was found and read.
    ASSERT_TRUE(right.accessory) << right.accessoryError.toStdString();
    EXPECT_TRUE(placement.findings.isEmpty()) << findingsText(placement.findings).toStdString();

    // Without the UK model ticked, the right-hand-drive cabin gets the model.
    accessory.ukEnabled = false;
    // menuUkModel is still filled in here, so the flag alone decides.
    EXPECT_EQ(placeInCabins(game.files(), accessory, u"t.x"_s).units[1].accessoryPath, accessory.menuModel);

    // Called off, it stops before reading on; the files serve the next reading as before.
    Cancellation calledOff;
    // Cancelled before the call, so the throw does not depend on timing.
    calledOff.cancel();
    EXPECT_THROW(placeInCabins(game.files(), accessory, u"t.x"_s, &calledOff), WorkCancelled);
    EXPECT_EQ(placeInCabins(game.files(), accessory, u"t.x"_s).units.size(), 2u);
}

TEST(CabinPlacement, PlacesFollowTheirPartsAndNumberedNamesCountOnlyWithDigits)
{
    MadeUpGame game;
    const QString cabinPath = u"/vehicle/truck/t/interior/model.pmd"_s;
    GameModel cabin = madeUpCabin(cabinPath);
    // The three added locators share a position and a part, so only their names can decide which
    // count: _2 does, while _x and a longer word without an underscore do not.
    cabin.locators.push_back({u"toyseat_2"_s, 1, {1, -0.7f, 0.6f}, {1, 0, 0, 0}, 1, {}});
    cabin.locators.push_back({u"toyseat_x"_s, 1, {1, -0.7f, 0.6f}, {1, 0, 0, 0}, 1, {}});
    cabin.locators.push_back({u"toyseatbig"_s, 1, {1, -0.7f, 0.6f}, {1, 0, 0, 0}, 1, {}});
    // A part owns a run of locators by first index and count. The sleeper's starts at 2, so a
    // count of 4 takes in toyseat and the three appended after it, indices 2 to 5.
    cabin.parts[1].locatorCount = 4;
    writeModel(game.game(), cabin);
    // The a_, b_ and c_ prefixes fix the order of the units, which the checks below address by
    // index.
    writeCabinUnit(game.game(), u"t.x"_s, u"a_sleeper.sii"_s, u"sleeper.t.x.interior"_s, cabinPath, u"sleeper"_s);
    writeCabinUnit(game.game(), u"t.x"_s, u"b_day.sii"_s, u"day.t.x.interior"_s, cabinPath, u"day"_s);
    writeCabinUnit(game.game(), u"t.x"_s, u"c_gone.sii"_s, u"gone.t.x.interior"_s, cabinPath, u"nosuch"_s);

    AccessoryDefinition accessory;
    accessory.accType = u"toyseat"_s;
    const TruckCabinPlacement placement = placeInCabins(game.files(), accessory, u"t.x"_s);
    ASSERT_EQ(placement.units.size(), 3u);
    ASSERT_EQ(placement.units[0].places.size(), 2u);
    EXPECT_EQ(placement.units[0].places[0].locator.name, u"toyseat"_s);
    EXPECT_FALSE(placement.units[0].places[0].numbered);
    EXPECT_EQ(placement.units[0].places[1].locator.name, u"toyseat_2"_s);
    EXPECT_TRUE(placement.units[0].places[1].numbered);
    EXPECT_EQ(placement.units[0].places[1].part, u"sleeper"_s);
    // The day variant hides the sleeper part, and toyseat and toyseat_2 go with it.
    EXPECT_TRUE(placement.units[1].places.empty());
    EXPECT_EQ(placement.units[1].partsShown, QStringList{u"base"_s});
    // A variant name the cabin lacks gives -1 and no places, yet the unit stays in the list.
    EXPECT_EQ(placement.units[2].variant, -1);
    EXPECT_TRUE(placement.units[2].places.empty());
}

// The order matters. In the second case (0.1, 0, 0) turns to (0, 0, -0.1) and then moves by (1, 2,
// 3) to (1, 2, 2.9); moved first, it would end at (3, 2, -1.1).
TEST(CabinPlacement, APointIsTurnedThenMoved)
{
    const struct {
        // Quaternion with w first: {1, 0, 0, 0} is no turn, and 0.70710677 is the sine and cosine
        // of 45°, half of a 90° turn.
        ModelRotation rotation;
        ModelVector point;
        ModelVector placed;
    } cases[] = {
        {{1, 0, 0, 0}, {0.1f, 0, 0}, {1.1f, 2, 3}},
        // 90° about Y: +x goes to −z.
        {{0.70710677f, 0, 0.70710677f, 0}, {0.1f, 0, 0}, {1, 2, 2.9f}},
        // 180° about Z: +x goes to −x, +y to −y.
        {{0, 0, 0, 1}, {0.1f, 0.2f, 0}, {0.9f, 1.8f, 3}},
        // 90° about X: +y goes to +z.
        {{0.70710677f, 0.70710677f, 0, 0}, {0, 0.1f, 0}, {1, 2, 3.1f}},
    };
    for (const auto& c : cases) {
        const ModelLocator place{u"toyac"_s, 0, {1, 2, 3}, c.rotation, 1, {}};
        const ModelVector got = placedPoint(place, c.point);
        // A tolerance is needed because 0.70710677 is itself rounded, so the turned point is not
        // exact.
        EXPECT_NEAR(got.x, c.placed.x, 1e-6);
        EXPECT_NEAR(got.y, c.placed.y, 1e-6);
        EXPECT_NEAR(got.z, c.placed.z, 1e-6);
    }
}

} // namespace
