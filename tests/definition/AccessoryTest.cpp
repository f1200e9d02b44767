// SPDX-License-Identifier: GPL-3.0-or-later
#include "definition/Accessory.h"
#include "definition/AccessoryFields.h"
#include "definition/SiiText.h"

#include <gtest/gtest.h>

namespace {

// Checks how an accessory's own values combine with those set for single trucks. The tests cover
// which trucks of a run an accessory goes to, how resolve() lays a truck's values over the common
// ones, and which values setTruckValue() refuses. These start from the accessory that mirror()
// builds; the last test works on a bare definition and sends each field through text and back.
Accessory mirror()
{
    Accessory accessory;
    accessory.values.accName = QStringLiteral("cam_mirror");
    accessory.values.accType = QStringLiteral("f_mirror");
    accessory.values.menuName = QStringLiteral("Camera mirror");
    accessory.values.menuModel = QStringLiteral("/model/cam/cam.pmd");
    accessory.values.menuPrice = 500;
    return accessory;
}

// The name volvo.fh16 is also the start of volvo.fh16_2012, so a match on the beginning of a name
// would choose one truck too many and fail the Only case.
const QStringList RunTrucks{QStringLiteral("daf.xf"), QStringLiteral("man.tgx"), QStringLiteral("volvo.fh16"),
                            QStringLiteral("volvo.fh16_2012")};

} // namespace

// The result follows the run's order, not the order of choosing: volvo.fh16 and daf.xf come back
// as daf.xf, volvo.fh16. A chosen truck outside the run, scania.r, is dropped. Every ignores the
// chosen list, and Only with an empty list gives no trucks.
TEST(Accessory, TrucksEveryOnlyOrAllButChosenInTheRunsOrder)
{
    struct Case {
        TruckChoice choice;
        QStringList chosen;
        QStringList expected;
    };
    const Case cases[] = {
        {TruckChoice::Every, {QStringLiteral("man.tgx")}, RunTrucks},
        {TruckChoice::Only,
         {QStringLiteral("volvo.fh16"), QStringLiteral("daf.xf"), QStringLiteral("scania.r")},
         {QStringLiteral("daf.xf"), QStringLiteral("volvo.fh16")}},
        {TruckChoice::AllBut,
         {QStringLiteral("volvo.fh16"), QStringLiteral("volvo.fh16_2012")},
         {QStringLiteral("daf.xf"), QStringLiteral("man.tgx")}},
        {TruckChoice::Only, {}, {}},
    };
    for (const Case& c : cases) {
        Accessory accessory = mirror();
        accessory.trucks.choice = c.choice;
        accessory.trucks.chosen = c.chosen;
        EXPECT_EQ(accessoryTrucks(accessory, RunTrucks), c.expected) << c.chosen.join(u',').toStdString();
    }
}

// Sets values for some trucks, resolves three of them, then takes values back and checks that the
// accessory's own show through again.
TEST(Accessory, ValuesSetForAGroupOfTrucksLieOverTheAccessorysAndReset)
{
    Accessory accessory = mirror();
    const QStringList volvos{QStringLiteral("volvo.fh16"), QStringLiteral("volvo.fh16_2012")};
    ASSERT_TRUE(setTruckValue(accessory, volvos, QStringLiteral("MenuModel"), QStringLiteral("/model/cam/volvo.pmd")));
    ASSERT_TRUE(
        setTruckValue(accessory, {QStringLiteral("man.tgx")}, QStringLiteral("Token"), QStringLiteral("cam_plast")));
    ASSERT_TRUE(setTruckValue(accessory, {QStringLiteral("man.tgx")}, QStringLiteral("Kind"),
                              QStringLiteral("accessory_addon_data")));
    // A list is given as one text with a line break between entries; it must resolve to two
    // entries in the same order.
    ASSERT_TRUE(setTruckValue(accessory, {QStringLiteral("man.tgx")}, QStringLiteral("SuitableFor"),
                              QStringLiteral("xl_cab.man.tgx.cabin\nnormal.man.tgx.cabin")));
    // Counted per truck and field: MenuModel for two trucks makes 2, and Token, Kind and
    // SuitableFor for man.tgx make 3.
    EXPECT_EQ(truckValueCount(accessory), 5);

    // Nothing was set for this truck, so the whole definition must equal the common values.
    const AccessoryDefinition daf = resolve(accessory, QStringLiteral("daf.xf"));
    EXPECT_EQ(daf, accessory.values);
    const AccessoryDefinition volvo = resolve(accessory, QStringLiteral("volvo.fh16_2012"));
    EXPECT_EQ(volvo.menuModel, QStringLiteral("/model/cam/volvo.pmd"));
    // Only the field that was set is replaced; the name still comes from the accessory.
    EXPECT_EQ(volvo.menuName, QStringLiteral("Camera mirror"));
    const AccessoryDefinition man = resolve(accessory, QStringLiteral("man.tgx"));
    EXPECT_EQ(man.kind, UnitKind::Addon);
    EXPECT_EQ(man.suitableFor,
              (QStringList{QStringLiteral("xl_cab.man.tgx.cabin"), QStringLiteral("normal.man.tgx.cabin")}));
    // The truck's token takes the place of the file name cam_mirror at the front of the unit name.
    EXPECT_EQ(unitName(man, QStringLiteral("man.tgx")), QStringLiteral("cam_plast.man.tgx.f_mirror"));
    EXPECT_TRUE(
        siiText(man, QStringLiteral("man.tgx")).contains("\taccessory_addon_data : cam_plast.man.tgx.f_mirror\r\n"));

    resetTruckValue(accessory, volvos, QStringLiteral("MenuModel"));
    EXPECT_FALSE(hasTruckValue(accessory, QStringLiteral("volvo.fh16"), QStringLiteral("MenuModel")));
    EXPECT_FALSE(accessory.trucks.values.contains(QStringLiteral("volvo.fh16"))); // nothing left for it
    EXPECT_EQ(resolve(accessory, QStringLiteral("volvo.fh16")).menuModel, QStringLiteral("/model/cam/cam.pmd"));
    resetTruckValue(accessory, {QStringLiteral("man.tgx")}, QStringLiteral("Token"));
    EXPECT_TRUE(hasTruckValue(accessory, QStringLiteral("man.tgx"), QStringLiteral("Kind")));
    // Of the 5 values, the first reset removed 2 and the second 1, which leaves Kind and
    // SuitableFor for man.tgx.
    EXPECT_EQ(truckValueCount(accessory), 2);
}

TEST(Accessory, RefusesWhatIsNoValuePerTruck)
{
    Accessory accessory = mirror();
    const QStringList truck{QStringLiteral("daf.xf")};
    // Covers text that is no number, numbers out of range, a kind that is not accepted, a flag not
    // written as 0 or 1, fields that can't differ per truck, and an unknown field.
    const std::pair<const char*, const char*> refused[] = {
        {"MenuPrice", "cheap"}, {"MenuPrice", "100001"}, {"MenuUnlock", "-1"},    {"Kind", "accessory_hookup_data"},
        {"UKEnabled", "yes"},   {"AccName", "other"},    {"Category", "toyseat"}, {"BasePath", "/elsewhere"},
        {"NoSuchValue", "1"},
    };
    for (const auto& [field, text] : refused)
        EXPECT_FALSE(setTruckValue(accessory, truck, QString::fromLatin1(field), QString::fromLatin1(text))) << field;
    // A refused value may not leave even an empty entry for the truck behind.
    EXPECT_TRUE(accessory.trucks.values.isEmpty());
}

TEST(AccessoryFields, EveryValueReadsBackAsItWasSet)
{
    // One definition collects all the values, so the checks after the loop also show that later
    // fields didn't overwrite earlier ones.
    AccessoryDefinition def;
    for (const QString& field : truckValueFields()) {
        QString text = QStringLiteral("text_of_") + field;
        if (field == u"MenuPrice" || field == u"MenuUnlock")
            text = QStringLiteral("7");
        else if (field == u"MenuAftermarket" || field == u"UKEnabled" || field == u"HangingToy")
            text = fieldText(def, field) == u"1" ? QStringLiteral("0") : QStringLiteral("1");
        else if (field == u"Kind")
            text = QStringLiteral("accessory_addon_int_ui_data");
        else if (isListField(field))
            text = QStringLiteral("one\ntwo");
        // If the field already held this text, a setter that does nothing would pass the check
        // below.
        ASSERT_NE(fieldText(def, field), text) << field.toStdString();
        ASSERT_TRUE(setFieldText(def, field, text)) << field.toStdString();
        EXPECT_EQ(fieldText(def, field), text) << field.toStdString();
    }
    // Reads the members directly, since the loop alone would also pass if a field were written to
    // and read from the wrong place.
    EXPECT_EQ(def.physics.value(QStringLiteral("toy_mass")), QStringLiteral("text_of_Physics.toy_mass"));
    EXPECT_EQ(def.extendSetting, (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
}
