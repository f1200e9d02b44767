// SPDX-License-Identifier: GPL-3.0-or-later
#include "mod/ModChecks.h"

#include "ModTestSupport.h"
#include "mod/ModIcon.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs checkMod over a small mod on disk and compares the fields that its refusals and warnings
// name. For each row of a table a fresh Situation is made, the row's arrange function changes the
// definition, the details or the files, and only then is check() called. check() asks ownContents
// for the base folder's files at that moment, so a change on disk counts as long as it comes
// before the call. Two further tests cover the limit on findings about names and, outside Windows,
// a backslash in a file name.
struct Situation {
    ModWorkspace ws;
    // Members are initialised in the order they are declared, so ws has to stay above def, which
    // is taken from it.
    AccessoryDefinition def = ws.definition();
    ModDetails mod;

    ModFindings check() const { return checkMod(def, mod, ownContents(ws.base)); }
};

} // namespace

TEST(ModChecks, EachProblemGivesItsFinding)
{
    // The two lists hold one field name per finding, in order, so a field found twice is listed
    // twice. A null shown skips the look at the text.
    struct Case {
        const char* label;
        std::function<void(Situation&)> arrange;
        QStringList refusals; // fields
        QStringList warnings; // fields
        const char* shown;    // a value the first finding must show
    };
    const QString icon = QStringLiteral("Icon");
    const QString root = QStringLiteral("RootFolder");
    const Case cases[] = {
        {"nothing to find", [](Situation&) {}, {}, {}, nullptr},
        {"no display name and no menu name",
         [](Situation& s) { s.def.menuName.clear(); },
         {QStringLiteral("DisplayName")},
         {},
         nullptr},
        {"a double quote in the display name",
         [](Situation& s) { s.mod.displayName = QStringLiteral("The \"duck\""); },
         {QStringLiteral("DisplayName")},
         {},
         "The \"duck\""},
        {"a double quote in the menu name that stands in for it",
         [](Situation& s) { s.def.menuName = QStringLiteral("\"duck\""); },
         {QStringLiteral("DisplayName")},
         {},
         "\"duck\""},
        {"a tab in the author",
         [](Situation& s) { s.mod.author = QStringLiteral("Mia\tK"); },
         {QStringLiteral("Author")},
         {},
         "Mia\\tK"},
        {"a line break in a DLC id",
         [](Situation& s) { s.mod.dlcDependencies = {QStringLiteral("dlc_toys\n")}; },
         {QStringLiteral("DlcDependencies")},
         {},
         "dlc_toys\\n"},
        {"a quote in a version",
         [](Situation& s) { s.mod.compatibleVersions = {QStringLiteral("1.53\"")}; },
         {QStringLiteral("CompatibleVersions")},
         {},
         "1.53\""},
        {"an unknown category",
         [](Situation& s) {
             s.mod.categories = {QStringLiteral("interior"), QStringLiteral("toys")};
         },
         {},
         {QStringLiteral("Categories")},
         "toys"},
        {"three categories",
         [](Situation& s) {
             // All three are known, but a manifest takes only the first two, so the warning has to
             // show "interior, truck". One too many is no reason to refuse.
             s.mod.categories = {QStringLiteral("interior"), QStringLiteral("truck"), QStringLiteral("sound")};
         },
         {},
         {QStringLiteral("Categories")},
         "interior, truck"},
        {"a picture that cannot be read",
         [](Situation& s) { s.mod.icon = s.ws.temp.file(QStringLiteral("missing.png")); },
         {icon},
         {},
         "missing.png"},
        {"no definition file yet",
         [](Situation& s) { QFile::remove(s.ws.path(DuckDefinition)); },
         {root},
         {},
         "toyhang/duck.sii"},
        {"only another accessory's definition",
         [](Situation& s) {
             // The folder still holds a definition, but under goose and not under duck, so the mod
             // has none for its own accessory.
             QFile::remove(s.ws.path(DuckDefinition));
             s.ws.add(QStringLiteral("def/vehicle/truck/daf.xf/accessory/toyhang/goose.sii"));
         },
         {root},
         {},
         nullptr},
        {"a definition in a hidden folder does not count",
         [](Situation& s) {
             QFile::remove(s.ws.path(DuckDefinition));
             s.ws.add(QStringLiteral(".old/def/vehicle/truck/daf.xf/accessory/toyhang/duck.sii"));
         },
         {root},
         {},
         nullptr},
        {"upper case and spaces, a folder named once",
         [](Situation& s) {
             // Two files in Models give one finding for the folder, and the space in "duck
             // seat.pmd" gives the second. The folder's has to come first, since the first warning
             // is searched for its name.
             s.ws.add(QStringLiteral("Models/a.pmd"));
             s.ws.add(QStringLiteral("Models/b.pmd"));
             s.ws.add(QStringLiteral("model/duck seat.pmd"));
         },
         {},
         {root, root},
         "「Models」"},
        {"an icon at the root that is not 276 x 162",
         [](Situation& s) {
             // mod.icon stays empty, so the picture at the root is the one looked at. A wrong size
             // there is a warning, not a refusal.
             QImage small(100, 100, QImage::Format_RGB32);
             small.fill(Qt::red);
             small.save(s.ws.path(QStringLiteral("mod_icon.jpg")), "JPEG");
         },
         {},
         {icon},
         "100 × 100"},
        {"an icon at the root that is right",
         [](Situation& s) {
             QImage right(ModIconWidth, ModIconHeight, QImage::Format_RGB32);
             right.fill(Qt::red);
             right.save(s.ws.path(QStringLiteral("mod_icon.jpg")), "JPEG");
         },
         {},
         {},
         nullptr},
        {"an icon at the root is not looked at when a picture is set",
         [](Situation& s) {
             // The root file is no picture at all, and still nothing is found. The 10 x 10 size of
             // the set picture is no finding either: the size rule concerns a finished icon at the
             // root.
             s.ws.add(QStringLiteral("mod_icon.jpg"), "not a picture");
             QImage picture(10, 10, QImage::Format_RGB32);
             picture.fill(Qt::blue);
             s.mod.icon = s.ws.temp.file(QStringLiteral("picture.png"));
             picture.save(s.mod.icon);
         },
         {},
         {},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Situation s;
        c.arrange(s);
        const ModFindings findings = s.check();
        EXPECT_EQ(fields(findings.refusals), c.refusals);
        EXPECT_EQ(fields(findings.warnings), c.warnings);
        if (c.shown) {
            // Refusals go before warnings when a row has both. The assertion has to come before
            // first(), which must not be called on an empty list.
            const QList<Finding>& all = findings.refusals.isEmpty() ? findings.warnings : findings.refusals;
            ASSERT_FALSE(all.isEmpty());
            EXPECT_TRUE(all.first().text.contains(QString::fromUtf8(c.shown))) << all.first().text.toStdString();
        }
    }
}

TEST(ModChecks, ManyBadNamesAreCountedAfterTheFirstTwenty)
{
    Situation s;
    // Five names over the limit, each bad for its capital P. Padding to two digits keeps name
    // order and number order the same: with a limit of 20 they run from Piece00 to Piece24.
    for (int i = 0; i < MaxNameFindings + 5; ++i)
        s.ws.add(QStringLiteral("model/Piece%1.pmd").arg(i, 2, 10, QChar(u'0')));
    const ModFindings findings = s.check();
    // One warning for each name up to the limit and a last one for the rest, which gives their
    // number, 5, and names none of them.
    ASSERT_EQ(findings.warnings.size(), MaxNameFindings + 1);
    EXPECT_TRUE(findings.warnings.first().text.contains(QStringLiteral("model/Piece00.pmd")));
    EXPECT_TRUE(findings.warnings.last().text.contains(QStringLiteral("5")));
    EXPECT_FALSE(findings.warnings.last().text.contains(QStringLiteral("Piece")));
}

#ifndef Q_OS_WIN
TEST(ModChecks, ANameWithABackslashIsRefused)
{
    // Another path inside the archive for every reader that takes '\' for '/'.
    Situation s;
    // The file's name has a single backslash; the second is C++ escaping. On Windows the same
    // string would mean a file b.pmd in a folder model/a, so the test could not make such a name
    // there.
    s.ws.add(QStringLiteral("model/a\\b.pmd"));
    const ModFindings findings = s.check();
    EXPECT_EQ(fields(findings.refusals), QStringList{QStringLiteral("RootFolder")});
    EXPECT_TRUE(findings.refusals.value(0).text.contains(QStringLiteral("model/a\\b.pmd")));
}
#endif
