// SPDX-License-Identifier: GPL-3.0-or-later
#include "definition/SiiText.h"
#include "definition/UnitKinds.h"
#include "support/FullDefinition.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// The fixtures are the files version 2.0.0 wrote; another version writes its
// own in the header line and the same bytes everywhere else.
QByteArray fixture(const char* name)
{
    // TRINKETEER_FIXTURES is joined to "/" by the preprocessor, so it has to be a plain string
    // literal naming the folder, without a slash at its end.
    QByteArray bytes = readBytes(QStringLiteral(TRINKETEER_FIXTURES "/") + QLatin1String(name));
    const QByteArray header = "SiiNunit\t\t# Made by Trinketeer Ver 2.0.0\r\n";
    // EXPECT and not ASSERT, because an ASSERT can only stand in a function that returns void. A
    // fixture with another header is reported by name here, and the function still goes on to
    // return bytes.
    EXPECT_TRUE(bytes.startsWith(header)) << name;
    // Only the first header.size() bytes are exchanged, so the rest of the fixture is compared as
    // it is on disk, line ends included.
    return bytes.replace(0, header.size(), "SiiNunit\t\t# Made by Trinketeer Ver " TRINKETEER_VERSION "\r\n");
}

} // namespace

// Checks the same text in two ways: byte for byte against the fixture with the current version put
// into its header, then through sameDefinitionText against the fixture as it lies on disk. The
// second check keeps files of version 2.0.0 recognised after TRINKETEER_VERSION moves on.
TEST(SiiText, AllOptionsOnMatchesFixtureByteForByte)
{
    AccessoryDefinition def = fullDefinition(QStringLiteral("/mods/duck"));
    def.menuAftermarket = true; // the fixture's part_type line

    EXPECT_EQ(siiText(def, QStringLiteral("daf.xf")), fixture("all_options.sii"));
    // As version 2.0.0 wrote it, the same definition.
    EXPECT_TRUE(sameDefinitionText(readBytes(QStringLiteral(TRINKETEER_FIXTURES "/all_options.sii")),
                                   siiText(def, QStringLiteral("daf.xf"))));
}

// The counterpart with the switches off. The definition still carries a UK model, so the fixture
// also shows that a value behind a switched-off option leaves no line in the text.
TEST(SiiText, AllOptionsOffMatchesFixtureByteForByte)
{
    AccessoryDefinition def;
    def.rootFolder = QStringLiteral("/mods/duck");
    def.accName = QStringLiteral("duck");
    def.menuAftermarket = false;
    def.ukEnabled = false;
    def.menuUkModel = QStringLiteral("/model/duck/duck_uk.pmd"); // kept, but not written while off

    EXPECT_EQ(siiText(def, QStringLiteral("daf.xf")), fixture("all_options_off.sii"));
}

// Writes one definition for two trucks and compares line by line, so a truck name that slipped
// into another line would show up. The second truck is an empty string, which must still give a
// well-formed line and not a shorter one.
TEST(SiiText, TrucksDifferOnlyInTheUnitName)
{
    AccessoryDefinition def;
    def.accName = QStringLiteral("duck");
    def.accType = QStringLiteral("flag_l");
    // Splitting at LF leaves the CR at the end of each line, which is why the expected unit lines
    // below end in \r.
    const QList<QByteArray> a = siiText(def, QStringLiteral("man.tgx")).split('\n');
    const QList<QByteArray> b = siiText(def, QString()).split('\n');
    // Has to stop the test when the sizes differ, because the loop indexes b up to the size of a.
    ASSERT_EQ(a.size(), b.size());
    for (qsizetype i = 0; i < a.size(); ++i) {
        // Index 2 is the unit line: the header and one more line come before it. Its name is
        // accName, truck and accType joined by dots, so an empty truck leaves two dots in a row,
        // as in duck..flag_l.
        if (i == 2) {
            EXPECT_EQ(a[i], "\taccessory_addon_int_data : duck.man.tgx.flag_l\r");
            EXPECT_EQ(b[i], "\taccessory_addon_int_data : duck..flag_l\r");
        } else {
            EXPECT_EQ(a[i], b[i]) << "line " << i + 1;
        }
    }
}

// A file an earlier release wrote holds the same definition when only the
// version in our first line differs; anything else that differs is another
// definition.
TEST(SiiText, TheVersionInTheFirstLineIsNoPartOfTheDefinition)
{
    AccessoryDefinition def;
    def.accName = QStringLiteral("duck");
    def.menuModel = QStringLiteral("/model/duck/duck.pmd");
    const QByteArray now = siiText(def, QStringLiteral("daf.xf"));
    // Replaces in a copy, since QByteArray::replace changes the object it is called on and the
    // cases below all need now unchanged.
    auto replaced = [&now](const QByteArray& from, const QByteArray& to) { return QByteArray(now).replace(from, to); };
    const QByteArray header = "SiiNunit\t\t# Made by Trinketeer Ver " TRINKETEER_VERSION "\r\n";
    // The cases put other first lines before rest, and sliced() needs a position inside the array,
    // so the test stops here if the header is not the expected one.
    ASSERT_TRUE(now.startsWith(header));
    const QByteArray rest = now.sliced(header.size());

    struct Case {
        const char* label;
        QByteArray file;
        bool same;
    };
    // Pairs that are the same differ at most in what follows "Ver " or in how the first line ends.
    // The others change a value, add a line, or have a first line without "Ver ", and two have no
    // definition after the first line at all.
    const Case cases[] = {
        {"the same bytes", now, true},
        {"an earlier version", "SiiNunit\t\t# Made by Trinketeer Ver 1.9.3\r\n" + rest, true},
        {"a version with more to it", "SiiNunit\t\t# Made by Trinketeer Ver 3.0.0-rc1 (test)\r\n" + rest, true},
        {"the first line ended by LF alone", "SiiNunit\t\t# Made by Trinketeer Ver 1.0\n" + rest, true},
        {"another value", replaced("interior_model: \"/model/duck/duck.pmd\"", "interior_model: \"/model/x.pmd\""),
         false},
        {"another value and another version",
         "SiiNunit\t\t# Made by Trinketeer Ver 1.9.3\r\n"
             + QByteArray(rest).replace("/model/duck/duck.pmd", "/model/x.pmd"),
         false},
        {"a line added at the end", now + "// tuned\r\n", false},
        {"a first line of another program", "SiiNunit\r\n" + rest, false},
        {"the first line without its version mark", "SiiNunit\t\t# Made by Trinketeer\r\n" + rest, false},
        {"our first line alone", "SiiNunit\t\t# Made by Trinketeer Ver 1.9.3", false},
        {"an empty file", QByteArray(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(sameDefinitionText(c.file, now), c.same);
    }
}
namespace {

// A hanging toy with its full set of rope values. The kind stays at its default, which siiText
// writes as accessory_addon_int_data. The offsets are text and go out as typed, so one with an f
// after each number stands beside others without it. Also used below as the base for every kind,
// so a change here reaches more than the fixture test.
AccessoryDefinition hangingToy()
{
    AccessoryDefinition def;
    def.accName = QStringLiteral("duck");
    def.menuName = QStringLiteral("Duck");
    def.menuPrice = 120;
    def.menuIcon = QStringLiteral("duck");
    def.menuModel = QStringLiteral("/vehicle/truck/upgrade/interior_decors/toyhang/fastening.dlc_toys.pmd");
    def.hangingToy = true;
    def.physics = {
        {QStringLiteral("phys_model"), QStringLiteral("/model/duck/duck.pmd")},
        {QStringLiteral("phys_model_coll"), QStringLiteral("/model/duck/duck.pmc")},
        {QStringLiteral("phys_model_variant"), QStringLiteral("default")},
        {QStringLiteral("phys_model_look"), QStringLiteral("yellow")},
        {QStringLiteral("toy_type"), QStringLiteral("TT_rope")},
        {QStringLiteral("toy_mass"), QStringLiteral("0.2")},
        {QStringLiteral("linear_damping"), QStringLiteral("0.35")},
        {QStringLiteral("linear_stiffness"), QStringLiteral("15")},
        {QStringLiteral("locator_hook_offset"), QStringLiteral("(0.0, -0.008, 0.0)")},
        {QStringLiteral("rope_width"), QStringLiteral("0.004")},
        {QStringLiteral("rope_length"), QStringLiteral("0.15")},
        {QStringLiteral("rope_hook_offset"), QStringLiteral("(0.0f, 0.0f, 0.0f)")},
        {QStringLiteral("rope_toy_offset"), QStringLiteral("(0.0, 0.02, 0.0)")},
        {QStringLiteral("rope_resolution"), QStringLiteral("8")},
        {QStringLiteral("rope_linear_density"), QStringLiteral("0.1")},
        {QStringLiteral("position_iterations"), QStringLiteral("4")},
        {QStringLiteral("node_damping"), QStringLiteral("0.5")},
        {QStringLiteral("rope_material"), QStringLiteral("/material/rope.mat")},
    };
    return def;
}

// A patch that also carries values its kind or options do not write: the unlock level, the UK
// model and the hangingToy switch. The fixture lacks them, so siiText has to choose by kind and
// not by which fields are filled. The token differs from accName on purpose: flageu against
// flag_eu.
AccessoryDefinition patchFlag()
{
    AccessoryDefinition def;
    def.accName = QStringLiteral("flag_eu");
    def.token = QStringLiteral("flageu");
    def.accType = QStringLiteral("flag_l");
    def.kind = UnitKind::Patch;
    def.menuName = QStringLiteral("EU flag");
    def.menuPrice = 300;
    def.menuUnlock = 7; // a patch has none: not written
    def.menuIcon = QStringLiteral("flag_eu");
    def.menuAftermarket = false;
    def.menuModel = QStringLiteral("/model/flag/pole.pmd");
    def.exteriorModel = QStringLiteral("/model/flag/flag.pmd");
    def.exteriorUkModel = QStringLiteral("/model/flag/flag_uk.pmd"); // kept, but not written without UK
    def.coll = QStringLiteral("/model/flag/flag.pmc");
    def.look = QStringLiteral("eu");
    def.hangingToy = true; // a patch's sub-unit is its own
    def.physics = {
        {QStringLiteral("material"), QStringLiteral("/material/flag_cloth.mat")},
        {QStringLiteral("area_density"), QStringLiteral("0.2")},
        {QStringLiteral("linear_stiffness"), QStringLiteral("30")},
        {QStringLiteral("drag_coefficient"), QStringLiteral("0.4")},
        {QStringLiteral("lift_coefficient"), QStringLiteral("0.1")},
        {QStringLiteral("aero_model_type"), QStringLiteral("AMT_two_sided")},
        {QStringLiteral("x_res"), QStringLiteral("8")},
        {QStringLiteral("y_res"), QStringLiteral("6")},
        {QStringLiteral("x_size"), QStringLiteral("0.6")},
        {QStringLiteral("y_size"), QStringLiteral("0.4")},
    };
    return def;
}

// The text without its first two lines, so that element 0 is the unit line. It splits at CRLF, and
// a line ended by LF alone would stay joined to the next one and fail the exact lookups made on
// this list.
QStringList bodyLines(const AccessoryDefinition& def)
{
    QStringList lines = QString::fromUtf8(siiText(def, QStringLiteral("daf.xf"))).split(QStringLiteral("\r\n"));
    return lines.mid(2);
}

} // namespace

TEST(SiiText, KindsWithTheirSubUnitMatchFixturesByteForByte)
{
    EXPECT_EQ(siiText(hangingToy(), QStringLiteral("daf.xf")), fixture("hanging_toy.sii"));
    EXPECT_EQ(siiText(patchFlag(), QStringLiteral("scania.s_2016")), fixture("patch_flag.sii"));
}

// One definition holds UI values, toy values and the values shared by the kinds, and only its kind
// changes between cases. What appears or disappears in the text is therefore decided by the kind
// alone.
TEST(SiiText, EachKindWritesItsOwnKeysOnly)
{
    AccessoryDefinition def;
    def.accName = QStringLiteral("hud");
    def.accType = QStringLiteral("hud");
    def.uiPath = QStringLiteral("/ui/hud.sii");
    def.uiDrawableTexturePath = QStringLiteral("/material/ui/hud.tobj");
    def.uiDrawableSize = QStringLiteral("(512, 256)");
    def.hangingToy = true;
    def.physics.insert(QStringLiteral("toy_mass"), QStringLiteral("0.2"));
    def.suitableFor = {QStringLiteral("normal.scania.s_2016.cabin"), QStringLiteral("xl_cab.man.tgx.cabin")};
    def.variant = QStringLiteral("dark");

    const QString uiKeys = QStringLiteral("\t\tui_path: \"/ui/hud.sii\"");
    const QString toyPointer = QStringLiteral("\t\tdata[]: .tag.phys_data");
    const QString suitable = QStringLiteral("\t\tsuitable_for[]: \"xl_cab.man.tgx.cabin\"");
    struct Case {
        UnitKind kind;
        QString unitLine;
        bool ui;
        bool toy;
    };
    const Case cases[] = {
        {UnitKind::InteriorAddon, QStringLiteral("\taccessory_addon_int_data : hud.daf.xf.hud"), false, true},
        {UnitKind::Addon, QStringLiteral("\taccessory_addon_data : hud.daf.xf.hud"), false, true},
        {UnitKind::InteriorUi, QStringLiteral("\taccessory_addon_int_ui_data : hud.daf.xf.hud"), true, false},
        {UnitKind::Patch, QStringLiteral("\taccessory_addon_patch_data : hud.daf.xf.hud"), false, false},
    };
    for (const Case& c : cases) {
        def.kind = c.kind;
        const QStringList lines = bodyLines(def);
        SCOPED_TRACE(c.unitLine.toStdString());
        // value(0) gives an empty string for an empty list, so a text that is too short fails the
        // comparison instead of ending the test program.
        EXPECT_EQ(lines.value(0), c.unitLine);
        EXPECT_EQ(lines.contains(uiKeys), c.ui);
        EXPECT_EQ(lines.contains(QStringLiteral("\t\tui_drawable_size: (512, 256)")), c.ui);
        EXPECT_EQ(lines.contains(toyPointer), c.toy);
        EXPECT_EQ(lines.contains(QStringLiteral("\tphysics_toy_data : .tag.phys_data")), c.toy);
        // The patch points to its sub-unit with a single data key, while the toy kinds use the
        // array form data[]. The two pointers also differ in name, .patch.phys_data against
        // .tag.phys_data, so the toy checks above cannot match a patch by chance.
        EXPECT_EQ(lines.contains(QStringLiteral("\t\tdata: .patch.phys_data")), c.kind == UnitKind::Patch);
        EXPECT_EQ(lines.contains(QStringLiteral("\t\tunlock: 0")), c.kind != UnitKind::Patch);
        EXPECT_TRUE(lines.contains(suitable));
        EXPECT_TRUE(lines.contains(QStringLiteral("\t\tvariant: dark")));
    }
}

// Writes a definition for each kind, with and without a token, and asks ownDefinitionTruck whose
// file it is. The answer is the truck when the path and the unit name in the bytes agree with the
// accessory, and an empty string otherwise.
TEST(SiiText, WrittenByUsIsToldForEveryKindAndOnlyForItsPlace)
{
    auto place = [](const AccessoryDefinition& def, const QString& truck) {
        return QStringLiteral("def/vehicle/truck/%1/accessory/%2/%3.sii").arg(truck, def.accType, def.accName);
    };
    for (UnitKind kind : unitKinds()) {
        for (const QString& token : {QString(), QStringLiteral("dk2")}) {
            SCOPED_TRACE(unitKindName(kind).toStdString() + " token " + token.toStdString());
            AccessoryDefinition def = hangingToy();
            def.kind = kind;
            def.token = token;
            const QByteArray bytes = siiText(def, QStringLiteral("man.tgx"));
            const QString name = place(def, QStringLiteral("man.tgx"));
            // A token of its own is no unit the record can know: only its
            // unchanged bytes show that file to be ours.
            EXPECT_EQ(ownDefinitionTruck(def.accType, def.accName, name, bytes),
                      token.isEmpty() ? QStringLiteral("man.tgx") : QString());
            // The file of another truck, or of another name, is not this one.
            EXPECT_TRUE(
                ownDefinitionTruck(def.accType, def.accName, place(def, QStringLiteral("daf.xf")), bytes).isEmpty());
            // Here the path is right for goose on man.tgx, but the bytes still name duck, and
            // their truck is changed to daf.xf. A path that fits is not enough when the unit
            // inside is another one.
            AccessoryDefinition other = def;
            other.accName = QStringLiteral("goose");
            EXPECT_TRUE(ownDefinitionTruck(other.accType, other.accName, place(other, QStringLiteral("man.tgx")),
                                           QByteArray(bytes).replace(".man.tgx.", ".daf.xf."))
                            .isEmpty());
        }
    }
}

// The forms differ in what they let through: "0.2f" is no Number, yet a Triple may have an f after
// each of its numbers. "thirteen_char" uses the same kind of characters as the valid "yellow_2"
// and fails by its length of 13.
TEST(ValueForms, NumbersTuplesStringsAndTokens)
{
    struct Case {
        const char* text;
        ValueForm form;
        bool valid;
    };
    const Case cases[] = {
        {"0.35", ValueForm::Number, true},
        {"-15", ValueForm::Number, true},
        {".5", ValueForm::Number, true},
        {"1e-3", ValueForm::Number, true},
        {"0,35", ValueForm::Number, false},
        {"", ValueForm::Number, false},
        {"0.2f", ValueForm::Number, false},
        {"(0.0, -0.008, 0.0)", ValueForm::Triple, true},
        {"(0.0f,-0.008f, 0f)", ValueForm::Triple, true},
        {"(0.0, 1.0)", ValueForm::Triple, false},
        {"(0.0, 1.0, 2.0", ValueForm::Triple, false},
        {"(512, 256)", ValueForm::Pair, true},
        {"512 256", ValueForm::Pair, false},
        {"TT_rope", ValueForm::String, true},
        {"a \"b\"", ValueForm::String, false},
        {"a\tb", ValueForm::String, false},
        {"yellow_2", ValueForm::Token, true},
        {"Yellow", ValueForm::Token, false},
        {"thirteen_char", ValueForm::Token, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hasValueForm(QString::fromUtf8(c.text), c.form), c.valid) << c.text;
}

// A definition read from a mod writes its keys in the mod's order; a key we
// always write is left out when the order lacks it, and a value set since
// (not in the order) follows the others.
TEST(SiiText, AModsOwnKeyOrderIsKept)
{
    AccessoryDefinition def;
    def.accName = QStringLiteral("duck");
    def.menuName = QStringLiteral("Duck");
    def.menuPrice = 5;
    def.menuModel = QStringLiteral("/m.pmd");
    def.menuAftermarket = true;
    def.hangingToy = true;
    def.suitableFor = {QStringLiteral("a"), QStringLiteral("b")};
    // These lines fill the "*" places of keyOrder in turn: my_key goes to the first, the @include
    // to the second. The @include is written without the two tabs the other lines get.
    def.extendSetting = {QStringLiteral("my_key: 1"), QStringLiteral("@include \"x.sui\"")};
    def.physics = {{QStringLiteral("toy_mass"), QStringLiteral("0.2")},
                   {QStringLiteral("phys_model"), QStringLiteral("/p.pmd")}};
    // Replaces the name built from accName, truck and accType, so daf.xf, passed to siiText below,
    // does not appear in the unit line.
    def.ownUnitName = QStringLiteral("duck.typo.toyhang");
    // A repeated key takes its values one by one: the first suitable_for[] writes "a", the second
    // "b". Names starting with "Physics." order the sub-unit, where toy_mass comes before
    // phys_model. The price of 5 has no place here and is not written, while part_type and look
    // are added after the last listed key.
    def.keyOrder = {QStringLiteral("interior_model"),
                    QStringLiteral("suitable_for[]"),
                    QStringLiteral("*"),
                    QStringLiteral("name"),
                    QStringLiteral("suitable_for[]"),
                    QStringLiteral("data[]"),
                    QStringLiteral("*"),
                    QStringLiteral("Physics.toy_mass"),
                    QStringLiteral("Physics.phys_model")};
    def.look = QStringLiteral("red"); // set since: not in the order
    const QByteArray expected = "\taccessory_addon_int_data : duck.typo.toyhang\r\n\t{\r\n"
                                "\t\tinterior_model: \"/m.pmd\"\r\n"
                                "\t\tsuitable_for[]: \"a\"\r\n"
                                "\t\tmy_key: 1\r\n"
                                "\t\tname: \"Duck\"\r\n"
                                "\t\tsuitable_for[]: \"b\"\r\n"
                                "\t\tdata[]: .tag.phys_data\r\n"
                                "@include \"x.sui\"\r\n"
                                "\t\tpart_type: aftermarket\r\n"
                                "\t\tlook: red\r\n"
                                "\t}\r\n"
                                "\tphysics_toy_data : .tag.phys_data\r\n\t{\r\n"
                                "\t\ttoy_mass: 0.2\r\n"
                                "\t\tphys_model: \"/p.pmd\"\r\n"
                                "\t}\r\n}\r\n";
    const QByteArray text = siiText(def, QStringLiteral("daf.xf"));
    // The expected text starts at the unit line, so endsWith leaves only the lines before it
    // unchecked, and the version in the header does not matter here.
    EXPECT_TRUE(text.endsWith(expected)) << text.toStdString();
}
