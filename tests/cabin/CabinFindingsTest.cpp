// SPDX-License-Identifier: GPL-3.0-or-later
// What the placement finds, on a cabin and toys the tests write: each kind
// of finding from the smallest change that causes it, and none for a toy
// that sits on its place.

#include "CabinTestSupport.h"

#include "cabin/CabinFindings.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString cabinPath = u"/vehicle/truck/t/interior/model.pmd"_s;
const QString toyPath = u"/vehicle/truck/upgrade/interior_decors/toyac/mine.pmd"_s;

struct FindingCase {
    const char* name;
    const char* slot;
    float lift;             // the toy's lowest point above its origin
    bool toyWritten = true; // false: the model is nowhere
    bool cabinWritten = true;
    // Each finding expected, in order: its field and pieces of its text.
    std::vector<std::pair<const char*, std::vector<const char*>>> findings;
};

const FindingCase findingCases[] = {
    {"on its place", "toyac", 0, true, true, {}},
    {"no place in any variant", "toybed", 0, true, true, {{"AccType", {"t.x", "toybed"}}}},
    {"no place in one variant", "toyseat", 0, true, true, {{"AccType", {"t.x", "day.t.x.interior (day)", "toyseat"}}}},
    {"the model is nowhere", "toyac", 0, false, true, {{"MenuModel", {"mine.pmg"}}}},
    {"the cabin is nowhere", "toyac", 0, true, false, {{"AccType", {"t.x", "model.pmg"}}}},
    {"floats", "toyac", 0.2f, true, true, {{"MenuModel", {"mine.pmd", "20.0 cm", "5.0 cm"}}}},
    {"sinks", "toyac", -0.3f, true, true, {{"MenuModel", {"mine.pmd", "18.0 cm"}}}},
    // Centred on its origin, like most toys: half of it is in the dashboard.
    {"cuts into the dashboard",
     "toyac",
     -0.06f,
     true,
     true,
     {{"MenuModel", {"sleeper.t.x.interior", "toyac", "mine.pmd"}}, {"MenuModel", {"day.t.x.interior"}}}},
    // Within the tolerance of its place: touching is not cutting.
    {"a hair into the dashboard", "toyac", -0.004f, true, true, {}},
};

class CabinFinding : public ::testing::TestWithParam<FindingCase> {};

TEST_P(CabinFinding, IsFoundAndNamed)
{
    const FindingCase& c = GetParam();
    MadeUpGame game;
    if (c.cabinWritten)
        writeModel(game.game(), madeUpCabin(cabinPath));
    writeCabinUnit(game.game(), u"t.x"_s, u"a.sii"_s, u"sleeper.t.x.interior"_s, cabinPath, u"sleeper"_s);
    writeCabinUnit(game.game(), u"t.x"_s, u"b.sii"_s, u"day.t.x.interior"_s, cabinPath, u"day"_s);
    if (c.toyWritten)
        writeModel(game.base(), madeUpToy(toyPath, c.lift));

    AccessoryDefinition accessory;
    accessory.accType = QString::fromLatin1(c.slot);
    accessory.menuModel = toyPath;
    const TruckCabinPlacement placement = placeInCabins(game.files(), accessory, u"t.x"_s);
    ASSERT_EQ(placement.units.size(), 2u);

    ASSERT_EQ(placement.findings.size(), qsizetype(c.findings.size()))
        << findingsText(placement.findings).toStdString();
    for (std::size_t i = 0; i < c.findings.size(); ++i) {
        const Finding& finding = placement.findings[qsizetype(i)];
        EXPECT_EQ(finding.field, QString::fromLatin1(c.findings[i].first));
        for (const char* piece : c.findings[i].second)
            EXPECT_TRUE(finding.text.contains(QString::fromUtf8(piece)))
                << finding.text.toStdString() << " / " << piece;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CabinFinding, ::testing::ValuesIn(findingCases), [](const auto& info) {
    std::string name;
    for (const char ch : std::string(info.param.name))
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
});

TEST(CabinCut, IsWhereTheToyCrossesTheCabinAndOnlyInPartsTheVariantShows)
{
    const GameModel cabin = madeUpCabin(cabinPath);
    const GameModel sunk = madeUpToy(toyPath, -0.06f);
    // On the dashboard's top face, at the place.
    const std::optional<CabinCut> cut = cutIntoCabin(cabin, 0, sunk, cabin.locators[0]);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->cabinPiece, 0);
    EXPECT_NEAR(cut->at.y, -0.4f, 1e-4);
    // The bed is in the sleeper part: a toy in it cuts only while it shows.
    const ModelLocator inBed{u"toyseat"_s, 1, {1.2f, -0.72f, 0.7f}, {1, 0, 0, 0}, 1, {}};
    EXPECT_TRUE(cutIntoCabin(cabin, 0, sunk, inBed));
    EXPECT_FALSE(cutIntoCabin(cabin, 1, sunk, inBed));
}

TEST(OriginGap, IsZeroWhereTheModelSpansItsOriginAndSignedElsewhere)
{
    EXPECT_EQ(originGap(madeUpToy(toyPath, -0.06f)), (ModelVector{0, 0, 0}));
    EXPECT_EQ(originGap(madeUpToy(toyPath, 0.2f)), (ModelVector{0, 0.2f, 0}));
    EXPECT_EQ(originGap(madeUpToy(toyPath, -0.3f)), (ModelVector{0, -0.18f, 0}));
}

} // namespace
