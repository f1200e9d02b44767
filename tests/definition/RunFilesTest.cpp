// SPDX-License-Identifier: GPL-3.0-or-later
// A run's files beyond the definitions: the icon made from a picture and the
// name's locale files, written, asked about and refused as definitions are.
#include "definition/RunFiles.h"
#include "definition/IconFiles.h"
#include "definition/LocalizedNames.h"
#include "definition/SiiText.h"
#include "support/CaseNames.h"
#include "support/ErrorOf.h"
#include "support/FullDefinition.h"
#include "support/TestFiles.h"
#include "support/WriterTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Runs the definition writer against temporary folders and compares the bytes on disk, the
// reported file actions and the questions asked with what is expected. Helpers build a definition
// whose root is a folder inside the test's TempFolder, and the tests pass it to writeDefinitions
// with callbacks from a WriterRecorder, which collects the files and questions to check
// afterwards. extraRunFilePaths is held against the same runs, since it has to name the icon and
// locale files in the order they are written. The order checked is definitions first, then .mat,
// .tobj and .dds, then the locale files.
const QString Truck = QStringLiteral("daf.xf");

QByteArray fixture(const char* name)
{
    // TRINKETEER_FIXTURES has to be a string literal macro, because it is joined to the "/" at
    // compile time.
    return readBytes(QStringLiteral(TRINKETEER_FIXTURES "/") + QLatin1String(name));
}

// 2:1, left half red and right half green: 128 × 64 in the middle of the icon.
QString writePicture(const TempFolder& temp, const QString& name = QStringLiteral("duck.png"))
{
    // PNG is lossless, so the pure red and green survive the save and the icon's pixels can be
    // compared exactly.
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::red);
    for (int y = 0; y < 100; ++y)
        for (int x = 100; x < 200; ++x)
            picture.setPixel(x, y, qRgb(0, 255, 0));
    const QString path = temp.file(name);
    // A failed save marks the test as failed but does not stop it, so the path is returned either
    // way.
    EXPECT_TRUE(picture.save(path));
    return path;
}

AccessoryDefinition iconDefinition(const TempFolder& temp)
{
    // The root is only a path here; the folder does not exist until a run makes it, which the
    // refusal test relies on. The picture lies beside it, not below it.
    AccessoryDefinition def = duckDefinition(temp.file(QStringLiteral("base")));
    // The slash puts the icon in a subfolder, so the paths must carry "trinkets/" while the .mat
    // refers to its neighbour by bare file name.
    def.menuIcon = QStringLiteral("trinkets/duck");
    def.iconPicture = writePicture(temp);
    return def;
}

// As the writer names it: the Windows way on Windows.
QString iconFile(const AccessoryDefinition& def, const char* suffix)
{
    return QDir::toNativeSeparators(def.rootFolder + QStringLiteral("/material/ui/accessory/trinkets/duck")
                                    + QLatin1String(suffix));
}

QStringList iconFiles(const AccessoryDefinition& def)
{
    // The order matters: it is compared as a list with extraRunFilePaths, which follows the order
    // of writing.
    return {iconFile(def, ".mat"), iconFile(def, ".tobj"), iconFile(def, ".dds")};
}

QString localeFile(const AccessoryDefinition& def, const QString& folder)
{
    return def.rootFolder + u'/' + localeFileGamePath(def, folder);
}

quint32 u32At(const QByteArray& bytes, qsizetype offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

QByteArray ddsPixel(const QByteArray& dds, int x, int y)
{
    // Pixel data starts at byte 148: 4 bytes of magic, the 124-byte DDS header and the 20-byte
    // DX10 header. Rows follow without padding at 4 bytes a pixel, so with a width of 256 pixel
    // (100, 32) is at 148 + (32 * 256 + 100) * 4 = 33316.
    return dds.mid(148 + (qsizetype(y) * IconWidth + x) * 4, 4);
}

} // namespace

// --- without a picture or translations, a run is what it always was -------------

struct UnchangedCase {
    const char* label;
    const char* fixture;
    bool allOptions;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of UnchangedCase;
// without it a failing parameter is printed as raw bytes.
void PrintTo(const UnchangedCase& c, std::ostream* os)
{
    *os << c.label;
}

class WithoutIconAndNames : public ::testing::TestWithParam<UnchangedCase> {};

TEST_P(WithoutIconAndNames, ARunWritesTheSameBytesAsBeforeAndNothingElse)
{
    TempFolder temp;
    AccessoryDefinition def;
    def.rootFolder = temp.file(QStringLiteral("base"));
    def.accName = QStringLiteral("duck");
    if (GetParam().allOptions) {
        // Replaces the whole definition, accName included; the tree check below still expects
        // duck.sii in both cases.
        def = fullDefinition(def.rootFolder);
        def.menuAftermarket = true; // the fixture's part_type line
    } else {
        def.menuAftermarket = false;
        def.menuUkModel = QStringLiteral("/model/duck/duck_uk.pmd");
    }
    WriterRecorder recorder;

    EXPECT_EQ(writeDefinitions(def, {Truck}, {}, recorder.callbacks()), RunOutcome::Completed);

    EXPECT_TRUE(extraRunFilePaths(def).isEmpty());
    // Compares the whole tree, so a stray icon or locale file fails the test even if the
    // definition itself is right.
    EXPECT_EQ(treeBelow(def.rootFolder),
              treeOf({QStringLiteral("def/vehicle/truck/daf.xf/accessory/toyhang/duck.sii")}));
    EXPECT_EQ(readBytes(definitionFilePath(def, Truck)), fixture(GetParam().fixture));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, WithoutIconAndNames,
                         ::testing::Values(UnchangedCase{"all options", "all_options.sii", true},
                                           UnchangedCase{"all options off", "all_options_off.sii", false}),
                         ByLabel());

// --- the icon -----------------------------------------------------------------

TEST(RunFiles, TheIconsThreeFilesAreWrittenFromThePictureAfterTheDefinitions)
{
    TempFolder temp;
    const AccessoryDefinition def = iconDefinition(temp);
    WriterRecorder recorder;

    EXPECT_EQ(writeDefinitions(def, {Truck}, {}, recorder.callbacks()), RunOutcome::Completed);

    EXPECT_EQ(readBytes(iconFile(def, ".mat")), iconMaterialText(QStringLiteral("trinkets/duck")));
    // The line ends in a bare \n, unlike the definitions and locale files, which use \r\n.
    EXPECT_TRUE(readBytes(iconFile(def, ".mat")).contains("\t\tsource : \"duck.tobj\"\n"));
    // The .tobj ends with the game path of the .dds, which starts at the mod's root with forward
    // slashes and is never the path on disk.
    EXPECT_EQ(readBytes(iconFile(def, ".tobj")),
              QByteArray::fromHex("010ab170000000000000000000000000000000000100000002000303020002020001000000010000"
                                  "2800000000000000")
                  + "/material/ui/accessory/trinkets/duck.dds");
    const QByteArray dds = readBytes(iconFile(def, ".dds"));
    // Stops the test on a wrong size, because the reads below use fixed offsets and do not check
    // bounds themselves.
    ASSERT_EQ(dds.size(), 148 + IconPixelBytes);
    EXPECT_EQ(dds.first(4), "DDS ");
    // In the DDS header the height is at byte 12 and the width at byte 16; byte 128 opens the DX10
    // header with the pixel format, where 91 is BGRA with 8 bits a channel in sRGB.
    EXPECT_EQ(u32At(dds, 12), 64u);
    EXPECT_EQ(u32At(dds, 16), 256u);
    EXPECT_EQ(u32At(dds, 128), 91u);
    // Bytes run blue, green, red, alpha. The 200 × 100 picture shrinks to 128 × 64 and is centred
    // in 256, so it covers x 64 to 191 with the colour change at 128: 100 is red, 160 green and 10
    // outside. The explicit length 4 is needed because the literal contains zero bytes.
    EXPECT_EQ(ddsPixel(dds, 100, 32), QByteArray("\x00\x00\xff\xff", 4)) << "red, left of the middle";
    EXPECT_EQ(ddsPixel(dds, 160, 32), QByteArray("\x00\xff\x00\xff", 4)) << "green, right of it";
    EXPECT_EQ(ddsPixel(dds, 10, 32), QByteArray(4, '\0')) << "transparent beside the picture";

    const QList<QPair<QString, FileAction>> expected{{definitionFilePath(def, Truck), FileAction::Written},
                                                     {iconFile(def, ".mat"), FileAction::Written},
                                                     {iconFile(def, ".tobj"), FileAction::Written},
                                                     {iconFile(def, ".dds"), FileAction::Written}};
    // Compares the order too: the definition comes first, then the icon files as iconFiles lists
    // them.
    EXPECT_EQ(recorder.files, expected);
    EXPECT_EQ(extraRunFilePaths(def), iconFiles(def));
}

TEST(RunFiles, NoIconFilesWithoutAPictureOrWithoutAnIconName)
{
    TempFolder temp;
    AccessoryDefinition def = iconDefinition(temp);
    // Each half is tested alone: first a picture without an icon name, then a name without a
    // picture. No translations are set, so the list must be completely empty.
    def.menuIcon.clear();
    EXPECT_TRUE(extraRunFilePaths(def).isEmpty());
    def.menuIcon = QStringLiteral("duck");
    def.iconPicture.clear();
    EXPECT_TRUE(extraRunFilePaths(def).isEmpty());
}

TEST(RunFiles, AnUnreadablePictureIsLeftOutOnlyWhenTheFindingWasAnsweredYes)
{
    TempFolder temp;
    AccessoryDefinition def = checkedDefinition(temp.file(QStringLiteral("base")));
    def.iconPicture = temp.file(QStringLiteral("missing.png"));
    // The translation gives the run other extra files, which shows that only the icon is dropped
    // and the locale files still get written.
    def.localizedNames.insert(QStringLiteral("de_de"), QStringLiteral("Ente"));
    const QString material = iconMaterialFolder(def.rootFolder) + QStringLiteral("/duck_icon.mat");
    const QString locale = localeFile(def, QStringLiteral("de_de"));

    // Without the checks nobody was told: the run stops before anything is made.
    WriterRecorder unasked;
    // The error must name the picture, and neither the definition nor the locale file may exist
    // afterwards: the picture is read before the first file is written.
    const QString error = errorOf([&] { writeDefinitions(def, {Truck}, {}, unasked.callbacks()); });
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(def.iconPicture))) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(definitionFilePath(def, Truck)));
    EXPECT_FALSE(QFileInfo::exists(locale));

    WriterRecorder recorder;
    WriterCallbacks callbacks = recorder.callbacks();
    QList<Finding> asked;
    // The lambda captures asked by reference, so the list has to outlive the run. WriteAll accepts
    // the finding and lets the run go on without the icon.
    callbacks.writeDespite = [&](const QList<Finding>& findings, const QStringList&) {
        asked = findings;
        return FindingsAnswer::WriteAll;
    };
    EXPECT_EQ(writeDefinitions(def, {Truck}, {}, callbacks), RunOutcome::Completed);
    // Guards asked[0] below, which would read past the end of an empty list.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].field, QStringLiteral("IconPicture"));
    EXPECT_TRUE(QFileInfo::exists(definitionFilePath(def, Truck)));
    EXPECT_TRUE(QFileInfo::exists(locale));
    // The .mat was there before the run, so unchanged bytes show that leaving out the picture
    // leaves the old icon alone rather than replacing or removing it.
    EXPECT_EQ(readBytes(material), "material") << "the mod's own icon stays";
    EXPECT_FALSE(QFileInfo::exists(iconMaterialFolder(def.rootFolder) + QStringLiteral("/duck_icon.dds")));
}

TEST(RunFiles, AnIconNameThePathRulesRefuseStopsTheRunBeforeAnythingIsMade)
{
    TempFolder temp;
    AccessoryDefinition def = iconDefinition(temp);
    def.menuIcon = QStringLiteral("../../duck");
    WriterRecorder recorder;
    const QString error = errorOf([&] { writeDefinitions(def, {Truck}, {}, recorder.callbacks()); });
    // Says that the icon cannot be used because it points outside the base path. The run's error
    // is this same text plus a line with the path, so iconPathRefusal and the writer must keep the
    // same wording.
    const QString refusal = QStringLiteral("icon \"../../duck\" はベースパスの外を指すため使えません");
    EXPECT_EQ(error,
              refusal + QStringLiteral("\nパス: ")
                  + QDir::toNativeSeparators(def.rootFolder + QStringLiteral("/material/ui/accessory/../../duck.mat")));
    // Not even the root folder is made, so the name is checked before any folder is created.
    EXPECT_FALSE(QFileInfo::exists(def.rootFolder));
    EXPECT_EQ(iconPathRefusal(def), refusal);
}

// Three icon files and a locale file; `existing` marks with 'e' which are
// there before the run (with old bytes), `after` tells per file: 'N' new,
// 'O' old, '-' none.
struct ExtraOverwriteCase {
    const char* label;
    WriterOptions options;
    // Given to the questions in order; the length is also the number of questions the run must
    // ask.
    QList<OverwriteAnswer> answers;
    // One character each for the .mat, the de_de locale file and the .dds, in that order. "ONN"
    // means the .mat keeps its old bytes, the locale file is replaced and the .dds is new.
    const char* after;
    FileAction firstAction;
};

void PrintTo(const ExtraOverwriteCase& c, std::ostream* os)
{
    *os << c.label;
}

class ExistingExtraFiles : public ::testing::TestWithParam<ExtraOverwriteCase> {};

TEST_P(ExistingExtraFiles, AreAskedAboutKeptOrReplacedAsDefinitionsAre)
{
    const ExtraOverwriteCase& c = GetParam();
    TempFolder temp;
    AccessoryDefinition def = iconDefinition(temp);
    def.localizedNames.insert(QStringLiteral("de_de"), QStringLiteral("Ente"));
    const QString locale = localeFile(def, QStringLiteral("de_de"));
    // Only the .mat and one locale file exist beforehand, so the .dds shows what happens to a file
    // that has nothing to overwrite.
    writeBytes(iconFile(def, ".mat"), "old");
    writeBytes(locale, "old");
    WriterRecorder recorder;
    recorder.answers = c.answers;

    // No truck is passed, so no definition is written and the .mat is the first file reported.
    EXPECT_EQ(writeDefinitions(def, {}, c.options, recorder.callbacks()), RunOutcome::Completed);

    const QStringList files{iconFile(def, ".mat"), locale, iconFile(def, ".dds")};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(files[i].toStdString());
        if (c.after[i] == '-') {
            EXPECT_FALSE(QFileInfo::exists(files[i]));
        } else {
            // Both ways are checked: 'O' requires the old bytes and 'N' requires anything else.
            EXPECT_EQ(readBytes(files[i]) == "old", c.after[i] == 'O');
        }
    }
    // Files that do not exist yet must not cause a question; in the asking case 46 files are
    // handled but only two are asked about.
    EXPECT_EQ(recorder.questions.size(), c.answers.size());
    if (!c.answers.isEmpty()) {
        EXPECT_EQ(recorder.questions.first(), overwriteQuestion(iconFile(def, ".mat")));
    }
    ASSERT_FALSE(recorder.files.isEmpty());
    EXPECT_EQ(recorder.files.first(), qMakePair(iconFile(def, ".mat"), c.firstAction));
    // Kept files and those of a dry run are reported too, so the count is 3 icon files plus 43
    // locale files in each case. One translation is enough to bring in all the languages.
    EXPECT_EQ(recorder.files.size(), 3 + 43);
}

// Options not named in a row keep their defaults. The dry run expects WouldWrite for the existing
// .mat and asks nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, ExistingExtraFiles,
    ::testing::Values(ExtraOverwriteCase{"asked, No keeps the .mat, Yes replaces the locale file",
                                         {.askBeforeOverwrite = true},
                                         {OverwriteAnswer::No, OverwriteAnswer::Yes},
                                         "ONN",
                                         FileAction::Kept},
                      ExtraOverwriteCase{"keep existing", {.keepExisting = true}, {}, "OON", FileAction::Kept},
                      ExtraOverwriteCase{"dry run", {.dryRun = true}, {}, "OO-", FileAction::WouldWrite}),
    ByLabel());

// --- the name in every language -------------------------------------------------

TEST(RunFiles, EveryLanguageFolderGetsItsLocaleFileWithTheNameOrTheMenuName)
{
    TempFolder temp;
    AccessoryDefinition def = duckDefinition(temp.file(QStringLiteral("base")));
    def.menuName = QStringLiteral("Rubber duck");
    def.localizedNames.insert(QStringLiteral("de_de"), QStringLiteral("Gummiente"));
    def.localizedNames.insert(QStringLiteral("ja_jp"), QStringLiteral("アヒル"));
    WriterRecorder recorder;

    EXPECT_EQ(writeDefinitions(def, {Truck}, {}, recorder.callbacks()), RunOutcome::Completed);

    // The definition holds the key between @@ marks instead of the menu name; the same key must
    // appear in each locale file.
    EXPECT_TRUE(readBytes(definitionFilePath(def, Truck)).contains("\t\tname: \"@@duck_x_toyhang@@\"\r\n"));
    // Anchored at both ends, so a locale file may hold exactly one key and one value, with \r\n
    // line ends throughout. The groups capture the key and the value.
    const QRegularExpression unit(
        QStringLiteral("^SiiNunit\r\n\\{\r\nlocalization_db : \\.localization\r\n\\{\r\n"
                       "\tkey\\[\\]: \"([^\"]*)\"\r\n\tval\\[\\]: \"([^\"]*)\"\r\n\\}\r\n\\}\r\n$"));
    QStringList written{QStringLiteral("def/vehicle/truck/daf.xf/accessory/toyhang/duck.sii")};
    for (const GameLanguage& language : gameLanguages()) {
        const QString path = localeFile(def, language.folder);
        SCOPED_TRACE(path.toStdString());
        written.append(QDir(def.rootFolder).relativeFilePath(path));
        const QRegularExpressionMatch match = unit.match(QString::fromUtf8(readBytes(path)));
        ASSERT_TRUE(match.hasMatch());
        EXPECT_EQ(match.captured(1), QStringLiteral("duck_x_toyhang"));
        // A language without a translation falls back to the menu name: de_de gets "Gummiente",
        // ja_jp "アヒル" and the others "Rubber duck".
        EXPECT_EQ(match.captured(2), def.localizedNames.value(language.folder, QStringLiteral("Rubber duck")));
    }
    // The list was built from gameLanguages, so this proves both that no language is missing and
    // that nothing else was written.
    EXPECT_EQ(treeBelow(def.rootFolder), treeOf(written));
    EXPECT_EQ(written.size(), 1 + 43);
}

TEST(RunFiles, TwoProjectsInOneModWriteLocaleFilesOfTheirOwn)
{
    AccessoryDefinition duck;
    duck.rootFolder = QStringLiteral("/mods/m");
    duck.accName = QStringLiteral("duck");
    duck.localizedNames.insert(QStringLiteral("de_de"), QStringLiteral("Ente"));
    AccessoryDefinition flag = duck;
    flag.accType = QStringLiteral("flag_l");
    // Only paths are computed and nothing is written. Passing the Linux rules keeps the expected
    // strings the same on whatever system runs the test.
    const QStringList a = extraRunFilePaths(duck, PathRules::linuxRules());
    const QStringList b = extraRunFilePaths(flag, PathRules::linuxRules());
    ASSERT_EQ(a.size(), 43);
    // Without a picture the list starts with the locale files, and de_de is the fifth. The key
    // joins name and type with "_x_".
    EXPECT_EQ(a[4], QStringLiteral("/mods/m/locale/de_de/local_module.duck_x_toyhang.sii"));
    // The underscore inside flag_l is doubled in the key, and the different type alone gives the
    // second project its own file.
    EXPECT_EQ(b[4], QStringLiteral("/mods/m/locale/de_de/local_module.duck_x_flag__l.sii"));
}

// A key the mod's own locale files define stays theirs: a run writes no
// second file for it, in any language, and never rewrites theirs; a run's
// own earlier file of the key is no reason to stop.
TEST(RunFiles, AKeyTheModsOwnLocaleFilesHoldGetsNoLocaleFileOfTheRun)
{
    TempFolder temp;
    AccessoryDefinition def = duckDefinition(temp.file(QStringLiteral("base")));
    // A key set here takes the place of the one derived from name and type, in the file name as
    // well as in the definition.
    def.localeKey = QStringLiteral("duck_toy");
    def.localizedNames.insert(QStringLiteral("de_de"), QStringLiteral("Ente"));
    const QString ours = QDir(def.rootFolder).filePath(QStringLiteral("locale/de_de/local_module.duck_toy.sii"));
    const QString theirs = QDir(def.rootFolder).filePath(QStringLiteral("locale/en_us/local_module.mine.sii"));

    // The value "Alt" differs from the "Ente" this run would write, so a file counts as the run's
    // own even when its name is out of date.
    writeBytes(ours, localeFileText(QStringLiteral("duck_toy"), QStringLiteral("Alt")));
    EXPECT_EQ(extraRunFilePaths(def).size(), 43) << "our own file is no mod's own";

    struct Case {
        const char* label;
        QString path;
        QByteArray bytes;
        // True when the key belongs to the mod, which must empty the list for all languages, not
        // just for the folder where the key was found.
        bool held;
    };
    // The first case has uneven spacing and the key in second place, so the search must cope with
    // hand-written files. In the second, "duck" must not count as "duck_toy". The third has the
    // run's file name but bare \n line ends, so the name alone does not make a file the run's own.
    const QList<Case> cases{
        {"another file with the key", theirs,
         "SiiNunit\n{\nlocalization_db : .localization\n{\n  key[] : \"other\"\n  val[]: \"x\"\n  key[]:\"duck_toy\"\n"
         "  val[]: \"Duck\"\n}\n}",
         true},
        {"another file without it", theirs,
         "SiiNunit\n{\nlocalization_db : .localization\n{\n\tkey[]: \"duck\"\n}\n}\n", false},
        {"our name, the modder's bytes", ours,
         "SiiNunit\n{\nlocalization_db : .localization\n{\n\tkey[]: \"duck_toy\"\n\tval[]: \"Duck\"\n}\n}\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Removes what the previous case left, so each answer depends on one file alone. The last
        // case's file stays on disk for the run below, so that case has to be a held one at the
        // run's own path.
        QFile::remove(ours);
        QFile::remove(theirs);
        writeBytes(c.path, c.bytes);
        EXPECT_EQ(extraRunFilePaths(def).isEmpty(), c.held);
    }
    WriterRecorder recorder;
    EXPECT_EQ(writeDefinitions(def, {Truck}, {}, recorder.callbacks()), RunOutcome::Completed);
    EXPECT_EQ(readBytes(ours), cases.last().bytes);
    // The definition still refers to the key, so the game name comes from the mod's own locale
    // file.
    EXPECT_TRUE(readBytes(definitionFilePath(def, Truck)).contains("\t\tname: \"@@duck_toy@@\"\r\n"));
}
