// SPDX-License-Identifier: GPL-3.0-or-later
// The paths the accessory's definition files name, looked up in the package
// and in an installed game written for the test.
#include "mod/GameReferences.h"

#include "ModTestSupport.h"
#include "definition/SiiText.h"
#include "support/TestArchives.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The order matters: the findings list the trucks as "daf.xf, scania.r".
const QStringList Trucks{QStringLiteral("daf.xf"), QStringLiteral("scania.r")};

// A texture object naming its texture: the 40 bytes every UI icon has, the
// path's length, the path.
QByteArray textureObject(const QByteArray& texture)
{
    // 4, 16 and 20 bytes make up the 40.
    QByteArray bytes = QByteArray::fromHex("010ab170") + QByteArray(16, '\0')
        + QByteArray::fromHex("0100000002000303020002020001000000010000");
    char length[8];
    // The length is 64 bits, little-endian on any host. For "/material/ui/accessory/duck.dds" it
    // is 31, one byte 1f and seven zeros, so the whole object is 40 + 8 + 31 = 79 bytes.
    qToLittleEndian<quint64>(static_cast<quint64>(texture.size()), length);
    // The explicit 8 keeps the zero bytes of the length, which would otherwise end the string.
    return bytes + QByteArray(length, 8) + texture;
}

// The texture is named by "source" inside a nested block, unlike the one-line form used for the
// game's icon below.
QByteArray material(const QByteArray& source)
{
    return "effect : \"ui.rfx\" {\n\ttexture : \"texture\" {\n\t\tsource : \"" + source
        + "\"\n\t\tu_address : clamp\n\t}\n}\n";
}

// A game of one archive and a mod folder of one zip mod, as mounted for a pack.
struct InstalledGame {
    // Declared before the mount and so destroyed after it: the mounted archives go first, then the
    // folder they were opened from.
    TempFolder folder;
    GameMount mount;

    InstalledGame()
    {
        TestArchiveFiles game;
        game[QStringLiteral("model/game_duck.pmd")] = {"game model"};
        // Names dice.tobj, which the game does not contain. A check that followed the game's own
        // materials would report it, and the case for the game's own icon would fail.
        game[QStringLiteral("material/ui/accessory/dice.mat")] = {"material : \"ui\" { texture : \"dice.tobj\" }"};
        writeBytes(folder.file(QStringLiteral("game/base.scs")), hashFsV2Bytes(game));
        TestArchiveFiles mod;
        // This model exists only in the mod, so it is mounted but must not count as a file of the
        // game.
        mod[QStringLiteral("model/mod_duck.pmd")] = {"another mod's model"};
        writeBytes(folder.file(QStringLiteral("mods/other.scs")), zipBytes(mod));
        mount = mountGame(folder.file(QStringLiteral("game")), folder.file(QStringLiteral("mods")));
    }
};

// A mod folder and a definition in which every named path exists. A case changes one thing and
// then calls check(), so a finding can only come from that change.
struct Situation {
    ModWorkspace ws;
    // Made from ws, so ws has to be declared first.
    AccessoryDefinition def = ws.definition();

    Situation()
    {
        def.menuModel = QStringLiteral("/model/duck.pmd");
        def.ukEnabled = true;
        def.menuUkModel = QStringLiteral("/model/duck_uk.pmd");
        def.includeFile = QStringLiteral("/def/duck.sui");
        def.menuIcon = QStringLiteral("duck");
        for (const char* file :
             {"model/duck.pmd", "model/duck_uk.pmd", "def/duck.sui", "material/ui/accessory/duck.dds"})
            ws.add(QString::fromLatin1(file));
        // The icon is a chain: the definition leads to duck.mat, that to duck.tobj and that to
        // duck.dds. The material names its file relative to its own folder, the texture object by
        // a full path, so both forms are resolved.
        ws.add(QStringLiteral("material/ui/accessory/duck.mat"), material("duck.tobj"));
        ws.add(QStringLiteral("material/ui/accessory/duck.tobj"), textureObject("/material/ui/accessory/duck.dds"));
    }

    // Writes the definitions only now, so that they carry the changes a case made to def. The
    // folder has to be listed after that, or the new files would not be in the contents being
    // checked. An empty inGame means that there is no game to look in.
    ReferenceFindings check(const GameFileLookup& inGame)
    {
        for (const QString& truck : Trucks)
            ws.add(QStringLiteral("def/vehicle/truck/%1/accessory/toyhang/duck.sii").arg(truck), siiText(def, truck));
        const PackageContents contents = ownContents(ws.base);
        return checkReferences(packedDefinitions(def, contents), contents, inGame);
    }
};

} // namespace

TEST(GameReferences, EachPathIsInThePackageInTheGameOrAFinding)
{
    // The refusals and warnings hold the field names of the expected findings, in order. The texts
    // in "shown" are looked for in the first refusal, or in the first warning when nothing is
    // refused.
    struct Case {
        const char* label;
        std::function<void(Situation&)> arrange;
        bool withGame;
        QStringList refusals;
        QStringList warnings;
        QStringList shown; // in the first finding
    };
    const QString model = QStringLiteral("MenuModel");
    const QString icon = QStringLiteral("MenuIcon");
    // A file that is there but will not be packed is a refusal; one found nowhere is a warning, as
    // it may belong to something else. Equal paths share one finding, but an include named from
    // the definition's folder resolves to a different path for each truck, so two trucks give two
    // IncludeFile warnings.
    const Case cases[] = {
        {"everything in the package", [](Situation&) {}, false, {}, {}, {}},
        {"a model at the root is left out",
         [](Situation& s) {
             // The file does exist, but at the root of the mod, where packing skips it. Both
             // trucks' definitions name it, so the one finding lists both.
             s.def.menuModel = QStringLiteral("/duck.pmd");
             s.ws.add(QStringLiteral("duck.pmd"));
         },
         true,
         {model},
         {},
         {QStringLiteral("「/duck.pmd」"), skipReasonText(SkipReason::RootFile), QStringLiteral("daf.xf, scania.r")}},
        {"a model in a hidden folder is left out",
         [](Situation& s) {
             // A single folder starting with a dot anywhere in the path is enough to leave the
             // file out.
             s.def.menuModel = QStringLiteral("/model/.old/duck.pmd");
             s.ws.add(QStringLiteral("model/.old/duck.pmd"));
         },
         false,
         {model},
         {},
         {skipReasonText(SkipReason::Hidden)}},
        {"a model nowhere, no game to look in",
         [](Situation& s) { s.def.menuModel = QStringLiteral("/model/gone.pmd"); },
         false,
         {},
         {model},
         {QStringLiteral("「/model/gone.pmd」"), QStringLiteral("--game-folder")}},
        {"the game's own model",
         [](Situation& s) { s.def.menuModel = QStringLiteral("/model/game_duck.pmd"); },
         true,
         {},
         {},
         {}},
        {"another mod's model is not the game's",
         [](Situation& s) { s.def.menuModel = QStringLiteral("/model/mod_duck.pmd"); },
         true,
         {},
         {model},
         {QStringLiteral("「/model/mod_duck.pmd」")}},
        {"the UK model nowhere, the game looked in",
         [](Situation& s) { s.def.menuUkModel = QStringLiteral("/model/gone_uk.pmd"); },
         true,
         {},
         {QStringLiteral("MenuUKModel")},
         {QStringLiteral("「/model/gone_uk.pmd」")}},
        {"a material naming a texture object that is not there",
         [](Situation& s) {
             // Replaces the good material. The ".." is resolved from material/ui/accessory, which
             // leads back into the same folder, and the finding must show the resolved path along
             // with the material that named it.
             s.ws.add(QStringLiteral("material/ui/accessory/duck.mat"), material("../accessory/gone.tobj"));
         },
         false,
         {},
         {icon},
         {QStringLiteral("「/material/ui/accessory/gone.tobj」"), QStringLiteral("/material/ui/accessory/duck.mat")}},
        {"a texture object naming a texture that is not there",
         [](Situation& s) { QFile::remove(s.ws.path(QStringLiteral("material/ui/accessory/duck.dds"))); },
         false,
         {},
         {icon},
         {QStringLiteral("「/material/ui/accessory/duck.dds」"), QStringLiteral("duck.tobj")}},
        {"the game's own icon, whose texture is the game's business",
         [](Situation& s) { s.def.menuIcon = QStringLiteral("dice"); },
         true,
         {},
         {},
         {}},
        {"an icon in a sub-folder, missing",
         [](Situation& s) { s.def.menuIcon = QStringLiteral("flag/duck"); },
         false,
         {},
         {icon},
         {QStringLiteral("「/material/ui/accessory/flag/duck.mat」")}},
        {"an include file named from the definition's folder",
         [](Situation& s) { s.def.includeFile = QStringLiteral("duck.sui"); },
         false,
         {},
         {QStringLiteral("IncludeFile"), QStringLiteral("IncludeFile")},
         {QStringLiteral("「/def/vehicle/truck/daf.xf/accessory/toyhang/duck.sui」")}},
        {"empty values name nothing",
         [](Situation& s) {
             s.def.menuModel.clear();
             s.def.menuIcon.clear();
             // The UK model keeps its path; switching it off is what must keep it from being
             // looked up.
             s.def.ukEnabled = false;
             s.def.includeFile.clear();
         },
         false,
         {},
         {},
         {}},
    };
    InstalledGame game;
    // Mounted once for all cases, which only read it; the Situation is new for each.
    const GameFileLookup inGame = gameFileLookup(game.mount);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Situation s;
        c.arrange(s);
        // The empty lookup stands for a pack made without a game folder.
        const ReferenceFindings findings = s.check(c.withGame ? inGame : GameFileLookup{});
        EXPECT_EQ(fields(findings.refusals), c.refusals);
        EXPECT_EQ(fields(findings.warnings), c.warnings);
        const QList<Finding>& all = findings.refusals.isEmpty() ? findings.warnings : findings.refusals;
        for (const QString& part : c.shown) {
            // first() needs an element, so a missing finding has to stop the test before it is
            // called.
            ASSERT_FALSE(all.isEmpty());
            EXPECT_TRUE(all.first().text.contains(part))
                << all.first().text.toStdString() << "\nlacks " << part.toStdString();
        }
    }
}

TEST(GameReferences, APathNamedByManyTrucksIsOneFindingNamingAFew)
{
    Situation s;
    s.def.menuModel = QStringLiteral("/model/gone.pmd");
    // Eight more definitions naming the same missing model. check() adds those of daf.xf and
    // scania.r, which makes ten trucks for one path.
    for (int i = 0; i < 8; ++i)
        s.ws.add(QStringLiteral("def/vehicle/truck/brand.m%1/accessory/toyhang/duck.sii").arg(i),
                 siiText(s.def, QStringLiteral("brand.m%1").arg(i)));
    const ReferenceFindings findings = s.check({});
    ASSERT_EQ(findings.warnings.size(), 1);
    const QString& text = findings.warnings.first().text;
    // Five trucks are named, in sorted order, and the comma after brand.m4 shows that the text
    // goes on.
    EXPECT_TRUE(text.contains(QStringLiteral("brand.m0, brand.m1, brand.m2, brand.m3, brand.m4,")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("brand.m5")));
    // Ten trucks less the five named leaves 5. The line above has ruled out "brand.m5" as the
    // source of that digit, and the model's path has none.
    EXPECT_TRUE(text.contains(QStringLiteral("5"))); // the ones not named are counted
}
