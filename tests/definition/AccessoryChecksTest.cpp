// SPDX-License-Identifier: GPL-3.0-or-later
#include "definition/AccessoryChecks.h"
#include "definition/Accessory.h"
#include "definition/DefinitionChecks.h"
#include "definition/UnitKinds.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Keeps only the field of each finding, in the order the check gave them. A comparison against its
// result therefore also fails on a changed order or a field reported twice, while the wording of
// the findings stays free.
QStringList fieldsOf(const QList<Finding>& findings)
{
    QStringList fields;
    for (const Finding& finding : findings)
        fields.append(finding.field);
    return fields;
}

// Gives the starting point for every case below: a definition for which checkKindValues() has no
// finding, so that whatever a test finds comes from its own change. Kinds other than InteriorUi
// and Patch get just a name and the kind.
AccessoryDefinition valid(UnitKind kind)
{
    AccessoryDefinition def;
    def.accName = QStringLiteral("item");
    def.kind = kind;
    const SubUnit* sub = nullptr;
    if (kind == UnitKind::InteriorUi) {
        def.uiPath = QStringLiteral("/ui/hud.sii");
        def.uiDrawableTexturePath = QStringLiteral("/material/ui/hud.tobj");
        def.uiDrawableSize = QStringLiteral("(512, 256)");
    } else if (kind == UnitKind::Patch) {
        // A patch has to have zero here; the case that sets 5 expects a finding at MenuUnlock.
        def.menuUnlock = 0;
        def.exteriorModel = QStringLiteral("/model/flag.pmd");
        def.coll = QStringLiteral("/model/flag.pmc");
        // The pointer stays null for the other kinds, which leaves their physics empty. That
        // matters because physics on an accessory that is not a hanging toy is a finding.
        sub = &patchPhysics();
    }
    if (sub) {
        // Taking the keys from the table itself keeps the patch complete when a key is added
        // there. Each value only has to fit its key's form: "1" where a number is wanted, "x"
        // elsewhere.
        for (const SubUnitKey& key : sub->keys)
            def.physics.insert(key.key, key.form == ValueForm::Number ? QStringLiteral("1") : QStringLiteral("x"));
    }
    return def;
}

} // namespace

TEST(AccessoryChecks, EachKindsKeysPresentNoneOfAnotherKindAndValuesInTheirForms)
{
    // The order counts: it is the order in which the findings are expected, as fieldsOf() keeps
    // it.
    const QStringList uiKeys{QStringLiteral("UiPath"), QStringLiteral("UiDrawableTexturePath"),
                             QStringLiteral("UiDrawableSize")};
    struct Case {
        const char* label;
        UnitKind kind;
        // Applied to a fresh valid(kind), so a case names only what it breaks.
        std::function<void(AccessoryDefinition&)> change;
        // The fields of all findings expected, in order; empty when the change should go
        // unnoticed.
        QStringList fields;
    };
    const Case cases[] = {
        {"a valid interior accessory", UnitKind::InteriorAddon, [](AccessoryDefinition&) {}, {}},
        {"a valid screen", UnitKind::InteriorUi, [](AccessoryDefinition&) {}, {}},
        {"a valid patch", UnitKind::Patch, [](AccessoryDefinition&) {}, {}},
        {"a screen without its keys", UnitKind::InteriorUi,
         [](AccessoryDefinition& def) {
             // Each screen key left empty is a finding of its own, so three cleared keys give
             // three fields. Physics keys left empty are gathered into one instead.
             def.uiPath.clear();
             def.uiDrawableTexturePath.clear();
             def.uiDrawableSize.clear();
         },
         uiKeys},
        {"a screen's size not a pair",
         UnitKind::InteriorUi,
         [](AccessoryDefinition& def) { def.uiDrawableSize = QStringLiteral("512x256"); },
         {QStringLiteral("UiDrawableSize")}},
        {"screen keys on an accessory",
         UnitKind::Addon,
         [](AccessoryDefinition& def) { def.uiPath = QStringLiteral("/ui/hud.sii"); },
         {QStringLiteral("UiPath")}},
        {"a patch without its models, with an unlock",
         UnitKind::Patch,
         [](AccessoryDefinition& def) {
             def.exteriorModel.clear();
             def.coll.clear();
             // The unlock is reported after the two empty models, although nothing about the
             // patch's physics is wrong.
             def.menuUnlock = 5;
         },
         {QStringLiteral("ExteriorModel"), QStringLiteral("Coll"), QStringLiteral("MenuUnlock")}},
        // The keys left empty are one finding, at the first of them.
        {"a patch without physics",
         UnitKind::Patch,
         [](AccessoryDefinition& def) { def.physics.clear(); },
         {QStringLiteral("Physics.material")}},
        {"a hanging toy without physics",
         UnitKind::InteriorAddon,
         [](AccessoryDefinition& def) { def.hangingToy = true; },
         {QStringLiteral("Physics.phys_model")}},
        {"a patch without one key",
         UnitKind::Patch,
         [](AccessoryDefinition& def) { def.physics.remove(QStringLiteral("x_res")); },
         {QStringLiteral("Physics.x_res")}},
        {"a toy's physics on a patch",
         UnitKind::Patch,
         [](AccessoryDefinition& def) {
             // The patch's own keys are all still filled, so nothing is reported as missing. The
             // two findings are the toy flag, which a patch cannot have, and the one key that
             // belongs to a toy.
             def.hangingToy = true;
             def.physics.insert(QStringLiteral("toy_mass"), QStringLiteral("0.2"));
         },
         {QStringLiteral("HangingToy"), QStringLiteral("Physics.toy_mass")}},
        {"physics without a toy",
         UnitKind::Addon,
         [](AccessoryDefinition& def) { def.physics.insert(QStringLiteral("rope_length"), QStringLiteral("0.1")); },
         {QStringLiteral("Physics.rope_length")}},
        {"values out of their forms",
         UnitKind::Patch,
         [](AccessoryDefinition& def) {
             // The findings come in the check's order, not in the order of these lines: Look
             // first, then material, then area_density. The first value here is no number, the
             // second carries quotes of its own, and the look has capitals and a blank.
             def.physics[QStringLiteral("area_density")] = QStringLiteral("light");
             def.physics[QStringLiteral("material")] = QStringLiteral("\"cloth\"");
             def.look = QStringLiteral("Dark Blue");
         },
         {QStringLiteral("Look"), QStringLiteral("Physics.material"), QStringLiteral("Physics.area_density")}},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so no change leaks into the next one.
        AccessoryDefinition def = valid(c.kind);
        c.change(def);
        EXPECT_EQ(fieldsOf(checkKindValues(def)), c.fields) << c.label;
    }

    // That one finding names every key left empty, and its sub-unit.
    AccessoryDefinition toy = valid(UnitKind::InteriorAddon);
    toy.hangingToy = true;
    // One key is filled and the others are absent, which must give a single finding that lists
    // just the absent ones.
    toy.physics = {{QStringLiteral("phys_model"), QStringLiteral("/model/duck.pmd")}};
    const QList<Finding> findings = checkKindValues(toy);
    // Stops the test here on a wrong count, since first() on an empty list is not allowed.
    ASSERT_EQ(findings.size(), 1);
    EXPECT_TRUE(findings.first().text.contains(QStringLiteral("physics_toy_data")));
    const QString& text = findings.first().text;
    // phys_model is left out of the loop because contains() could not tell it apart: the text
    // holds phys_model_coll, which begins with the same letters. The check after the loop, with
    // the colon in front, settles where the list starts.
    for (const SubUnitKey& key : toyPhysics().keys) {
        if (key.key != u"phys_model")
            EXPECT_TRUE(text.contains(key.key)) << key.key.toStdString();
    }
    // The list starts at the first key left empty: phys_model has its value.
    EXPECT_TRUE(text.contains(QStringLiteral(": phys_model_coll, "))) << text.toStdString();
}

TEST(AccessoryChecks, ATokenOfItsOwnIsCheckedInPlaceOfTheFileName)
{
    AccessoryDefinition def = valid(UnitKind::Addon);
    // With no such folder the check may have more to report, so this test looks for single fields
    // and does not compare the whole list.
    def.rootFolder = QStringLiteral("/nowhere");
    // Capitals and a hyphen make this unfit as a unit name, which is a finding only while no token
    // is set.
    def.accName = QStringLiteral("Optical-HUD");
    const QList<Finding> withoutToken = checkDefinitionValues(def);
    EXPECT_TRUE(fieldsOf(withoutToken).contains(QStringLiteral("AccName")));
    // All 19 characters are allowed ones, so only the length, over the limit of 12, makes this
    // token wrong. The finding has to move from AccName to Token.
    def.token = QStringLiteral("ohud_large_too_long");
    const QList<Finding> withToken = checkDefinitionValues(def);
    EXPECT_FALSE(fieldsOf(withToken).contains(QStringLiteral("AccName")));
    ASSERT_TRUE(fieldsOf(withToken).contains(QStringLiteral("Token")));
    // fieldsOf() keeps the order, so an index in its list is also the index in the findings. The
    // assertion above rules out -1.
    EXPECT_TRUE(withToken[fieldsOf(withToken).indexOf(QStringLiteral("Token"))].text.contains(
        QStringLiteral("ohud_large_too_long")));
}

TEST(AccessoryChecks, UnitNamesAndFilesTwoAccessoriesShareAreFoundNamingBoth)
{
    Accessory mirror;
    mirror.values.accName = QStringLiteral("cam_mirror");
    mirror.values.accType = QStringLiteral("f_mirror");
    // The copy keeps the slot f_mirror, so the two can meet in both file and unit name; only the
    // name set next keeps them apart.
    Accessory plastic = mirror;
    plastic.values.accName = QStringLiteral("cam_plastic");
    // On one truck the second takes the first's token: one unit name twice.
    ASSERT_TRUE(
        setTruckValue(plastic, {QStringLiteral("man.tgx")}, QStringLiteral("Token"), QStringLiteral("cam_mirror")));
    Accessory again = mirror; // the same slot and file name
    again.values.menuName = QStringLiteral("again");
    // A token of its own keeps this one's unit names distinct, so that it clashes with mirror in
    // the file alone.
    again.values.token = QStringLiteral("cam_again");
    const QStringList trucks{QStringLiteral("daf.xf"), QStringLiteral("man.tgx")};

    const QList<Finding> findings = checkSharedNames(planRun({mirror, plastic, again}, trucks));
    // mirror and plastic share a unit name on man.tgx only. mirror and again share a file on both
    // trucks, yet that makes one finding, not one per truck, and its text is checked with the
    // first truck, daf.xf.
    ASSERT_EQ(findings.size(), 2);
    EXPECT_EQ(findings[0].field, QStringLiteral("Token"));
    EXPECT_TRUE(findings[0].text.contains(QStringLiteral("cam_mirror.man.tgx.f_mirror")));
    EXPECT_TRUE(findings[0].text.contains(QStringLiteral("f_mirror/cam_mirror (man.tgx)")));
    EXPECT_TRUE(findings[0].text.contains(QStringLiteral("f_mirror/cam_plastic (man.tgx)")));
    EXPECT_EQ(findings[1].field, QStringLiteral("AccName"));
    EXPECT_TRUE(
        findings[1].text.contains(QStringLiteral("def/vehicle/truck/daf.xf/accessory/f_mirror/cam_mirror.sii")));
    EXPECT_TRUE(findings[1].text.contains(QStringLiteral("f_mirror/cam_mirror (daf.xf)")));
}

TEST(AccessoryChecks, FileNamesThatDifferInCaseAloneAreOneFile)
{
    Accessory mirror;
    mirror.values.accName = QStringLiteral("cam_mirror");
    mirror.values.accType = QStringLiteral("f_mirror");
    Accessory shouting = mirror;
    shouting.values.accName = QStringLiteral("Cam_Mirror");
    // Without its own token the capitals would matter to the unit name too; this way only the file
    // name is compared.
    shouting.values.token = QStringLiteral("cam_shout");
    Accessory other = mirror;
    // Begins like the first name but is a different file, so it must not be drawn into the
    // finding.
    other.values.accName = QStringLiteral("cam_mirror2");
    other.values.token = QStringLiteral("cam_other");

    const QList<Finding> findings = checkSharedNames(planRun({mirror, shouting, other}, {QStringLiteral("daf.xf")}));
    ASSERT_EQ(findings.size(), 1);
    EXPECT_EQ(findings[0].field, QStringLiteral("AccName"));
    EXPECT_TRUE(findings[0].text.contains(QStringLiteral("f_mirror/cam_mirror (daf.xf)")));
    EXPECT_TRUE(findings[0].text.contains(QStringLiteral("f_mirror/Cam_Mirror (daf.xf)")));
}

TEST(AccessoryChecks, ARunOfSeveralNamesTheAccessoryAndTheTrucksOfEachFinding)
{
    Accessory duck;
    // No model can be found below this folder, which gives each accessory a finding that does not
    // depend on a truck.
    duck.values.rootFolder = QStringLiteral("/nowhere");
    duck.values.accName = QStringLiteral("duck");
    duck.values.menuModel = QStringLiteral("/model/duck.pmd");
    // Shares duck's model path, so the same missing file must be reported twice, each time under
    // its own accessory.
    Accessory flag = duck;
    flag.values.accName = QStringLiteral("flag");
    flag.values.accType = QStringLiteral("flag_l");
    ASSERT_TRUE(setTruckValue(flag, {QStringLiteral("daf.xf"), QStringLiteral("man.tgx")}, QStringLiteral("Look"),
                              QStringLiteral("Bad Look")));
    // The repeated truck on the third line is a fault of the list and not of an accessory, so it
    // must appear once although two accessories are run.
    const QStringList trucks{QStringLiteral("daf.xf"), QStringLiteral("man.tgx"), QStringLiteral("man.tgx")};

    const QList<Finding> findings = checkRun(planRun({duck, flag}, trucks), trucks);
    QStringList texts;
    for (const Finding& finding : findings)
        texts.append(finding.text);
    // The truck list once; the model missing below the base folder once per accessory.
    EXPECT_EQ(std::count_if(texts.cbegin(), texts.cend(), [](const QString& text) { return text.contains(u"3 行目"); }),
              1);
    EXPECT_EQ(std::count_if(
                  texts.cbegin(), texts.cend(),
                  [](const QString& text) { return text.startsWith(u"toyhang/duck: ") && text.contains(u"duck.pmd"); }),
              1);
    EXPECT_EQ(std::count_if(
                  texts.cbegin(), texts.cend(),
                  [](const QString& text) { return text.startsWith(u"flag_l/flag: ") && text.contains(u"duck.pmd"); }),
              1);
    // A value set per truck brings the trucks into the prefix. man.tgx is in the list twice but is
    // named once here.
    EXPECT_EQ(std::count_if(texts.cbegin(), texts.cend(),
                            [](const QString& text) {
                                return text.startsWith(u"flag_l/flag (daf.xf, man.tgx): ")
                                    && text.contains(u"Bad Look");
                            }),
              1);
}
