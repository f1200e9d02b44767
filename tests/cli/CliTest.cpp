/*
 * Starts trinketeer-cli as a child process and compares its exit code, its two output streams and
 * the files on disk with what the definition writer gives for the same values inside the test
 * program. Most tests are tables: a case struct, a PrintTo for its label, an empty fixture class,
 * one TEST_P body and the list of cases. A body fills a temporary folder, in many tests takes a
 * snapshot of it, runs the program and compares the tree again, so an unexpected file or folder
 * fails the test as a wrong byte does. The snapshot has to come after the inputs are written and
 * before the run.
 */
#include "CliRunner.h"

#include "../definition/WriterTestSupport.h"
#include "base/SafeFile.h"
#include "base/TrinketeerError.h"
#include "definition/DefinitionPaths.h"
#include "definition/DefinitionWriter.h"
#include "definition/SiiText.h"
#include "storage/KeyValueFile.h"
#include "storage/ProjectFile.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Holds the same trucks in the same order as ThreeTruckIds. The tests use an index into that list
// to say which output line belongs to which truck, so the two constants have to change together.
const QByteArray ThreeTrucks = "daf.xf\r\nman.tgx\r\nvolvo.fh16\r\n";
const QStringList ThreeTruckIds{QStringLiteral("daf.xf"), QStringLiteral("man.tgx"), QStringLiteral("volvo.fh16")};
// Has to differ from the text of any generated definition, or a kept file could not be told from a
// replaced one.
const QByteArray OldBytes = "old definition\r\n";

// What the revision-2 fixture holds.
AccessoryDefinition revision2Values(const QString& base)
{
    // Mirrors revision2.trnprj by hand: a value changed in the fixture has to be changed here too,
    // or the expected paths and bytes no longer fit.
    AccessoryDefinition def;
    def.RootFolder = base;
    def.AccType = QStringLiteral("flag_l");
    def.AccName = QStringLiteral("duck");
    // Non-ASCII letters, a percent sign and quotes in one value, so the byte comparisons also
    // cover encoding and quoting.
    def.MenuName = QStringLiteral("アヒル 100% \"big\"");
    def.MenuPrice = 1250;
    def.MenuUnlock = 7;
    def.MenuIcon = QStringLiteral("duck_icon");
    def.MenuAftermarket = false;
    def.MenuModel = QStringLiteral("/model/duck/duck.pmd");
    def.UKEnabled = true;
    def.MenuUKModel = QStringLiteral("/model/duck/duck_uk.pmd");
    def.ExtendSetting = {QStringLiteral("data_ux: 1"), QString()};
    def.IncludeFile = QStringLiteral("duck_extra.sui");
    return def;
}

// What the revision-1 fixture holds; the fields it has no line for keep the
// window's defaults.
AccessoryDefinition revision1Values(const QString& base)
{
    AccessoryDefinition def;
    def.RootFolder = base;
    def.AccType = QStringLiteral("toyhang");
    def.AccName = QStringLiteral("old_acc");
    def.MenuName = QStringLiteral("Old flag");
    def.MenuPrice = 800;
    def.MenuUnlock = 3;
    def.MenuIcon = QStringLiteral("flag_icon");
    def.MenuAftermarket = false;
    def.MenuModel = QStringLiteral("/model/flag/flag.pmd");
    return def;
}

// A temporary folder with a project from a fixture and a truck list file.
struct Workspace {
    // Stays the first member: the initialisers below call temp.file(), and members are initialised
    // in the order they are declared.
    TempFolder temp;
    QString base = temp.file(QStringLiteral("base"));
    QString project = temp.file(QStringLiteral("duck.trnprj"));
    QString trucks = temp.file(QStringLiteral("trucks.txt"));

    // Names the base folder in the project but does not create it. Tests rely on that when they
    // take a missing base folder as proof that nothing was written.
    explicit Workspace(const QString& fixture = QStringLiteral("revision2.trnprj"),
                       const QByteArray& truckList = ThreeTrucks)
    {
        writeProject(fixture, base, project);
        writeBytes(trucks, truckList);
    }

    // Gives the revision-2 values whatever fixture the constructor was given, and fileOf() builds
    // on them. A test on another fixture has to work out its paths from its own values, as
    // GenerateProjects does.
    AccessoryDefinition values() const { return revision2Values(base); }
    // For daf.xf this is def/vehicle/truck/daf.xf/accessory/flag_l/duck.sii below the base folder:
    // the truck, AccType and AccName each supply a part of the path.
    QString fileOf(const QString& truck) const { return definitionFilePath(values(), truck); }
};

// Ends each text with a line feed, the last one too: two texts "a" and "b" become "a\nb\n". The
// bytes are UTF-8, unlike those of messageLine(), which uses the system's narrow encoding.
QByteArray lines(std::initializer_list<QString> texts)
{
    QByteArray bytes;
    for (const QString& text : texts)
        bytes += text.toUtf8() + '\n';
    return bytes;
}

QString wrote(const QString& path)
{
    return QStringLiteral("wrote ") + path;
}

} // namespace

// --- generate: the writer's tree ---------------------------------------------------

struct ProjectCase {
    const char* label;
    const char* fixture;
    // A function and not a finished definition, because the base folder is known only once the
    // test has made its temporary folder, long after the table is built.
    AccessoryDefinition (*values)(const QString& base);
    // True when the run must also put the old-project warning on stderr.
    bool oldProject;
};

// GoogleTest finds this through the argument's type, so it has to stay in the namespace of the
// struct. Test listings and failures then show the label instead of the struct's raw bytes.
void PrintTo(const ProjectCase& c, std::ostream* os)
{
    *os << c.label;
}

class GenerateProjects : public ::testing::TestWithParam<ProjectCase> {};

// Runs the program first, then the writer on the same base folder, and compares the two trees. The
// base folder has to be the same for both because it is part of the definition's values.
TEST_P(GenerateProjects, WriteTheTreeTheWriterWritesForTheSameValues)
{
    const ProjectCase& c = GetParam();
    Workspace ws(QString::fromUtf8(c.fixture));
    const AccessoryDefinition def = c.values(ws.base);

    const CliResult result = runCli({QStringLiteral("generate"), QStringLiteral("--trucks"), ws.trucks, ws.project});
    EXPECT_EQ(result.exitCode, 0);
    // One line for each truck, in the order of the list, then the summary.
    EXPECT_EQ(result.out,
              lines({wrote(definitionFilePath(def, ThreeTruckIds[0])), wrote(definitionFilePath(def, ThreeTruckIds[1])),
                     wrote(definitionFilePath(def, ThreeTruckIds[2])), QStringLiteral("3 written, 0 kept")}));
    // Compared as a whole, so a warning printed twice fails as well as a missing one.
    EXPECT_EQ(result.err, c.oldProject ? messageLine(oldProjectWarningText()) : QByteArray());
    const QMap<QString, QByteArray> fromCli = snapshot(ws.base);

    // The program's files have to go before the writer runs. Left in place, they would stand in
    // for a file the writer failed to make, and the trees would still agree.
    QDir(ws.base).removeRecursively();
    ASSERT_EQ(writeDefinitions(def, ThreeTruckIds, {}, {}), RunOutcome::Completed);
    const QMap<QString, QByteArray> fromWriter = snapshot(ws.base);
    QStringList files;
    for (const QString& truck : ThreeTruckIds)
        files.append(QDir(ws.base).relativeFilePath(definitionFilePath(def, truck)));
    // Checks the writer's tree against the three expected files and their parent folders. Without
    // this, two equally wrong trees would pass the comparison below.
    EXPECT_EQ(fromWriter.keys(), treeOf(files));
    EXPECT_EQ(fromCli, fromWriter);
}

INSTANTIATE_TEST_SUITE_P(Table, GenerateProjects,
                         ::testing::Values(ProjectCase{"revision 2", "revision2.trnprj", revision2Values, false},
                                           ProjectCase{"revision 1 warns once", "revision1.trnprj", revision1Values,
                                                       true}));

// --- generate: existing files and the dry run ----------------------------------------

struct ExistingCase {
    const char* label;
    QStringList options;
    bool replaced;      // the existing daf.xf file gets the new bytes
    bool createsOthers; // man.tgx and volvo.fh16 get their files
    // The words before the path on the line of the truck whose file already exists, with the space
    // that separates them.
    const char* firstLine;
    // The same for the other two trucks, which have no file yet.
    const char* otherLines;
    const char* summary;
};

void PrintTo(const ExistingCase& c, std::ostream* os)
{
    *os << c.label;
}

class GenerateOverExisting : public ::testing::TestWithParam<ExistingCase> {};

// Puts an old file in the first truck's place and leaves the other two free, so one run meets both
// situations.
TEST_P(GenerateOverExisting, ReplaceKeepOrOnlyReport)
{
    const ExistingCase& c = GetParam();
    Workspace ws;
    const QString existing = ws.fileOf(ThreeTruckIds[0]);
    writeBytes(existing, OldBytes);
    // Covers the whole temporary folder, not just the base folder. A dry run must leave the
    // project file alone too, where a real run keeps its record of written files.
    const QMap<QString, QByteArray> before = snapshot(ws.temp.path());

    const CliResult result = runCli(QStringList{QStringLiteral("generate")} + c.options
                                    + QStringList{QStringLiteral("--trucks"), ws.trucks, ws.project});

    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, QByteArray());
    const QString other = QString::fromUtf8(c.otherLines);
    EXPECT_EQ(result.out,
              lines({QString::fromUtf8(c.firstLine) + existing, other + ws.fileOf(ThreeTruckIds[1]),
                     other + ws.fileOf(ThreeTruckIds[2]), QString::fromUtf8(c.summary)}));
    // Whole contents either way: the new definition or the untouched old bytes, never a mixture.
    EXPECT_EQ(readBytes(existing), c.replaced ? siiText(ws.values(), ThreeTruckIds[0]) : OldBytes);
    if (c.createsOthers) {
        // Looks at the last truck's file, which is missing if the run stopped early.
        EXPECT_EQ(readBytes(ws.fileOf(ThreeTruckIds[2])), siiText(ws.values(), ThreeTruckIds[2]));
    } else {
        // Not a folder more, not a file more.
        EXPECT_EQ(snapshot(ws.temp.path()), before);
    }
}

// A dry run counts nothing as written, though it prints "would write" lines, but it does count
// kept files: with --keep-existing the summary is "0 written, 1 kept". Without that option the
// existing file gets a "would write" line as well, since a real run would replace it.
INSTANTIATE_TEST_SUITE_P(
    Table, GenerateOverExisting,
    ::testing::Values(
        ExistingCase{"replaced without a question", {}, true, true, "wrote ", "wrote ", "3 written, 0 kept"},
        ExistingCase{"--keep-existing",
                     {QStringLiteral("--keep-existing")},
                     false,
                     true,
                     "kept ",
                     "wrote ",
                     "2 written, 1 kept"},
        ExistingCase{"--dry-run",
                     {QStringLiteral("--dry-run")},
                     false,
                     false,
                     "would write ",
                     "would write ",
                     "0 written, 0 kept"},
        ExistingCase{"--dry-run --keep-existing",
                     {QStringLiteral("--dry-run"), QStringLiteral("--keep-existing")},
                     false,
                     false,
                     "kept ",
                     "would write ",
                     "0 written, 1 kept"}));

// --- refusals and errors --------------------------------------------------------------

struct RefusalCase {
    const char* label;
    const char* command;
    const char* project; // lines after the BOM; @BASE@ is the base folder
    // Fetches the expected text from the same message function the writer's side offers, so a
    // reworded message needs no change in this table.
    QString (*message)();
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.label;
}

class Refusals : public ::testing::TestWithParam<RefusalCase> {};

// Each project can be read but lacks a value a definition path needs. The run has to stop before
// the first file or folder is made, for preview as for generate.
TEST_P(Refusals, ExitWithTheWritersTextAndCreateNothing)
{
    const RefusalCase& c = GetParam();
    TempFolder temp;
    const QString project = temp.file(QStringLiteral("p.trnprj"));
    const QString trucks = temp.file(QStringLiteral("trucks.txt"));
    // The three bytes in front are the UTF-8 byte order mark. The base folder is named in the
    // project but not created, so its appearance would show in the second snapshot.
    writeBytes(project,
               QByteArray("\xEF\xBB\xBF") + QByteArray(c.project).replace("@BASE@", temp.file("base").toUtf8()));
    writeBytes(trucks, ThreeTrucks);
    const QMap<QString, QByteArray> before = snapshot(temp.path());

    const CliResult result = runCli({QString::fromUtf8(c.command), QStringLiteral("--trucks"), trucks, project});

    // Status 1 stands for a run that was refused or failed; a wrong command line gives 2, as
    // UsageErrors checks.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, QByteArray());
    // An exact match, so nothing else may be printed. Several cases have no Revision line, and for
    // them this also rules out the old-project warning.
    EXPECT_EQ(result.err, messageLine(c.message()));
    EXPECT_EQ(snapshot(temp.path()), before);
}

// An empty value and a missing line have to give the same message. The case with no values at all
// lacks both the base folder and the name, and expects the base folder's message, which fixes the
// order of the two checks.
INSTANTIATE_TEST_SUITE_P(Table, Refusals,
                         ::testing::Values(RefusalCase{"generate, empty base folder", "generate",
                                                       "[Data1]\r\nBasePath=\r\nAccName=duck\r\n", noBaseFolderMessage},
                                           RefusalCase{"generate, no project values at all", "generate",
                                                       "[ProjectFormat]\r\nRevision=2\r\n", noBaseFolderMessage},
                                           RefusalCase{"generate, empty internal name", "generate",
                                                       "[Data1]\r\nBasePath=@BASE@\r\n", noAccNameMessage},
                                           RefusalCase{"preview, empty base folder", "preview",
                                                       "[Data1]\r\nAccName=duck\r\n", noBaseFolderMessage},
                                           RefusalCase{"preview, empty internal name", "preview",
                                                       "[Data1]\r\nBasePath=@BASE@\r\n", noAccNameMessage}));

// The bad entry stands between two good ones: daf.xf is written before it is met, and man.tgx must
// not be reached after it. Used as a folder name, ".." would turn def/vehicle/truck/../accessory
// into def/vehicle/accessory, outside the truck folder.
TEST(Generate, TruckDotDotStopsTheRunAndNothingLeavesTheBaseFolder)
{
    Workspace ws(QStringLiteral("revision2.trnprj"), "daf.xf\r\n..\r\nman.tgx\r\n");
    QString refusal;
    try {
        checkDefinitionPath(ws.values(), QStringLiteral(".."));
    } catch (const TrinketeerError& error) {
        refusal = error.message();
    }
    // Also catches a check that did not throw: the text would then still be empty and the
    // comparison with stderr below would mean nothing.
    ASSERT_TRUE(refusal.contains(QStringLiteral("\"..\"")));

    const CliResult result = runCli({QStringLiteral("generate"), QStringLiteral("--trucks"), ws.trucks, ws.project});

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, lines({wrote(ws.fileOf(QStringLiteral("daf.xf")))})); // no summary: it did not complete
    EXPECT_EQ(result.err, messageLine(refusal));
    // The first truck's file, the project and the list: nothing else anywhere.
    const QString folder = QStringLiteral("base/def/vehicle/truck/daf.xf/accessory/flag_l/");
    // Compares the whole temporary folder, parent folders included, so a file placed beside the
    // base folder would be seen too.
    EXPECT_EQ(
        treeBelow(ws.temp.path()),
        treeOf({folder + QStringLiteral("duck.sii"), QStringLiteral("duck.trnprj"), QStringLiteral("trucks.txt")}));
}

struct InputErrorCase {
    const char* label;
    const char* command;
    // Puts the inputs on disk, or leaves one out when its absence is the point of the case.
    std::function<void(const QString& project, const QString& trucks)> prepare;
    // Takes both paths because the message names a file in a temporary folder that exists only
    // while the test runs.
    QString (*message)(const QString& project, const QString& trucks);
    bool oldProject;
};

void PrintTo(const InputErrorCase& c, std::ostream* os)
{
    *os << c.label;
}

class InputErrors : public ::testing::TestWithParam<InputErrorCase> {};

TEST_P(InputErrors, ExitWithTheCauseAndThePath)
{
    const InputErrorCase& c = GetParam();
    TempFolder temp;
    const QString project = temp.file(QStringLiteral("p.trnprj"));
    const QString trucks = temp.file(QStringLiteral("trucks.txt"));
    // Has to come before the snapshot, which would otherwise report the inputs themselves as a
    // change.
    c.prepare(project, trucks);
    const QMap<QString, QByteArray> before = snapshot(temp.path());

    const CliResult result = runCli({QString::fromUtf8(c.command), QStringLiteral("--trucks"), trucks, project});

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, QByteArray());
    // chopped(1) takes the line break off the error message alone; the warning line before it
    // keeps its own. The expected text thus ends where the system's reason may follow.
    const QByteArray expected = (c.oldProject ? messageLine(oldProjectWarningText()) : QByteArray())
        + messageLine(c.message(project, trucks)).chopped(1);
    // An open error ends in the system's reason, which depends on the locale.
    EXPECT_TRUE(result.err.startsWith(expected)) << result.err.toStdString();
    // The line break was cut from the expected text, so it is checked here.
    EXPECT_TRUE(result.err.endsWith('\n'));
    EXPECT_EQ(snapshot(temp.path()), before);
}

// Gives the truck list cases a project that reads without error, so that the failure can come from
// the list.
void validProject(const QString& project, const QString& base)
{
    writeProject(QStringLiteral("revision2.trnprj"), base, project);
}

INSTANTIATE_TEST_SUITE_P(
    Table, InputErrors,
    ::testing::Values(
        InputErrorCase{"missing project", "generate",
                       [](const QString&, const QString& trucks) { writeBytes(trucks, ThreeTrucks); },
                       [](const QString& project, const QString&) { return fileOpenErrorText(project, QString()); },
                       false},
        InputErrorCase{"project that is a folder", "generate",
                       [](const QString& project, const QString& trucks) {
                           // A folder with the project's name: the path exists but cannot be
                           // opened as a file, and must be reported like a missing one.
                           QDir().mkpath(project);
                           writeBytes(trucks, ThreeTrucks);
                       },
                       [](const QString& project, const QString&) { return fileOpenErrorText(project, QString()); },
                       false},
        InputErrorCase{"project that is not UTF-8", "generate",
                       [](const QString& project, const QString& trucks) {
                           // The byte FF occurs nowhere in valid UTF-8. The hex escape ends at the
                           // following backslash, so exactly one bad byte is written.
                           writeBytes(project, "[Data1]\r\nBasePath=/tmp/x\xff\r\nAccName=duck\r\n");
                           writeBytes(trucks, ThreeTrucks);
                       },
                       [](const QString& project, const QString&) {
                           return project + QStringLiteral(": ") + KeyValueFile::encodingErrorText();
                       },
                       false},
        InputErrorCase{"revision-1 price that is no number", "generate",
                       [](const QString& project, const QString& trucks) {
                           // Revision 1 keeps the price inside a numbered line. The message is
                           // expected to quote "12x", the part that does not convert, and the
                           // warning about the old project comes before it.
                           writeBytes(project,
                                      keyValueBytes({"[ProjectFormat]", "Revision=1", "[Data1]", "BasePath=/tmp/x",
                                                     "AccName=duck", "[Data2]", "LineCount=1", "Line00=price: 12x"}));
                           writeBytes(trucks, ThreeTrucks);
                       },
                       [](const QString& project, const QString&) {
                           return project + QStringLiteral(": ") + conversionErrorText("12x");
                       },
                       true},
        InputErrorCase{"missing truck list", "generate",
                       [](const QString& project, const QString& trucks) {
                           // The truck list is deliberately not written. Its path serves to find
                           // the temporary folder, where the base folder is to lie.
                           validProject(project, QFileInfo(trucks).absolutePath() + "/base");
                       },
                       [](const QString&, const QString& trucks) { return fileOpenErrorText(trucks, QString()); },
                       false},
        InputErrorCase{"preview of an empty list", "preview",
                       [](const QString& project, const QString& trucks) {
                           validProject(project, QFileInfo(trucks).absolutePath() + "/base");
                           // The file exists but holds no truck, so preview has no first entry to
                           // fall back on and must ask for --truck.
                           writeBytes(trucks, QByteArray());
                       },
                       [](const QString&, const QString&) {
                           return QStringLiteral("the truck list is empty; name the truck with --truck ID");
                       },
                       false}));

// --- preview ---------------------------------------------------------------------------

struct PreviewCase {
    const char* label;
    QStringList options;
    const char* truck; // the truck whose file generate writes
};

void PrintTo(const PreviewCase& c, std::ostream* os)
{
    *os << c.label;
}

class Preview : public ::testing::TestWithParam<PreviewCase> {};

// Takes the preview first, then has generate write the same truck's file and compares the two byte
// for byte, line ends included.
TEST_P(Preview, PrintsTheBytesGenerateWritesAndWritesNothing)
{
    const PreviewCase& c = GetParam();
    Workspace ws;
    const QString truck = QString::fromUtf8(c.truck);

    const CliResult preview = runCli(QStringList{QStringLiteral("preview"), QStringLiteral("--trucks"), ws.trucks}
                                     + c.options + QStringList{ws.project});
    EXPECT_EQ(preview.exitCode, 0);
    EXPECT_EQ(preview.err, QByteArray());
    // Has to be checked before the generate run below, which creates the base folder.
    EXPECT_FALSE(QFileInfo::exists(ws.base));

    const QString single = ws.temp.file(QStringLiteral("single.txt"));
    // Written without a line break, so generate also has to accept a last line that has none.
    writeBytes(single, c.truck);
    const CliResult generate = runCli({QStringLiteral("generate"), QStringLiteral("--trucks"), single, ws.project});
    ASSERT_EQ(generate.exitCode, 0);
    EXPECT_EQ(preview.out, readBytes(ws.fileOf(truck)));
}

// The second case names a truck that is missing from the list: --truck takes the ID as given and
// does not look it up.
INSTANTIATE_TEST_SUITE_P(Table, Preview,
                         ::testing::Values(PreviewCase{"first truck of the list", {}, "daf.xf"},
                                           PreviewCase{"--truck not in the list",
                                                       {QStringLiteral("--truck"), QStringLiteral("scania.s_2024e")},
                                                       "scania.s_2024e"}));

// On Linux, writing to /dev/full fails as on a full disk. The program must notice this and not
// exit with 0 after its output was lost; where the device does not exist the test is skipped.
TEST(Preview, OutputThatCannotBeWrittenExitsWithTheReason)
{
    if (!QFileInfo(QStringLiteral("/dev/full")).isWritable())
        GTEST_SKIP() << "no /dev/full";
    Workspace ws;
    CliLaunch toFullDevice;
    toFullDevice.stdoutFile = QStringLiteral("/dev/full");
    const CliResult result
        = runCli({QStringLiteral("preview"), QStringLiteral("--trucks"), ws.trucks, ws.project}, toFullDevice);
    EXPECT_EQ(result.exitCode, 1);
    // Only the start is compared, because the system's reason follows it.
    EXPECT_TRUE(result.err.startsWith("trinketeer-cli: cannot write to standard output: ")) << result.err.toStdString();
}

// --- the truck lists --------------------------------------------------------------------

struct TruckSourceCase {
    const char* label;
    const char* programList; // Trucks.txt beside the program; nullptr: none
    const char* userList;    // UserTrucks.txt beside the program; nullptr: none
    QList<QByteArray> named; // --trucks files, in the order given
    QStringList expected;
};

void PrintTo(const TruckSourceCase& c, std::ostream* os)
{
    *os << c.label;
}

class TruckSources : public ::testing::TestWithParam<TruckSourceCase> {};

// Runs a copy of the program from a folder of the test's own, since the lists without --trucks are
// looked for beside the program. The order of the "wrote" lines shows the order in which the lists
// were read.
TEST_P(TruckSources, AreReadInOrderAndNothingIsCreatedBesideTheProgram)
{
    const TruckSourceCase& c = GetParam();
    Workspace ws;
    // A copy of the program, so that its folder is ours.
    const QString bin = ws.temp.file(QStringLiteral("bin"));
    const QString program = bin + QStringLiteral("/trinketeer-cli");
    QDir().mkpath(bin);
    ASSERT_TRUE(QFile::copy(QStringLiteral(TRINKETEER_CLI), program));
    // A null pointer means no file at all, which is a different case from an empty file.
    if (c.programList)
        writeBytes(bin + QStringLiteral("/Trucks.txt"), c.programList);
    if (c.userList)
        writeBytes(bin + QStringLiteral("/UserTrucks.txt"), c.userList);
    // Taken after the lists are in place; the comparison at the end then shows a list created or
    // changed by the run.
    const QMap<QString, QByteArray> programFolder = snapshot(bin);

    QStringList arguments{QStringLiteral("generate")};
    for (qsizetype i = 0; i < c.named.size(); ++i) {
        const QString file = ws.temp.file(QStringLiteral("named%1.txt").arg(i));
        writeBytes(file, c.named[i]);
        // The option is repeated, once for each file: named0.txt, then named1.txt.
        arguments << QStringLiteral("--trucks") << file;
    }
    CliLaunch copy;
    copy.program = program;
    const CliResult result = runCli(arguments << ws.project, copy);

    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    QByteArray expected;
    for (const QString& truck : c.expected)
        expected += wrote(ws.fileOf(truck)).toUtf8() + '\n';
    // With three expected trucks this is "3 written, 0 kept". With none it is the whole output, "0
    // written, 0 kept".
    expected += QStringLiteral("%1 written, 0 kept\n").arg(c.expected.size()).toUtf8();
    EXPECT_EQ(result.out, expected);
    EXPECT_EQ(snapshot(bin), programFolder);
}

// The lists mix CRLF and bare LF, and some end without a line break; each form has to be read
// alike. With neither list, generate succeeds with nothing to do, while preview treats an empty
// list as an error. In the last case both program lists exist and must be ignored.
INSTANTIATE_TEST_SUITE_P(
    Table, TruckSources,
    ::testing::Values(
        TruckSourceCase{"the program's list, no user list",
                        "daf.xf\r\nman.tgx\r\n",
                        nullptr,
                        {},
                        {QStringLiteral("daf.xf"), QStringLiteral("man.tgx")}},
        TruckSourceCase{"the program's list, then the user's",
                        "daf.xf\r\n",
                        "my.truck\nman.tgx",
                        {},
                        {QStringLiteral("daf.xf"), QStringLiteral("my.truck"), QStringLiteral("man.tgx")}},
        TruckSourceCase{"neither list", nullptr, nullptr, {}, {}},
        TruckSourceCase{"--trucks in the order given, instead of the program's lists",
                        "daf.xf\r\n",
                        "my.truck\r\n",
                        {"volvo.fh16\r\n", "man.tgx\r\nscania.r"},
                        {QStringLiteral("volvo.fh16"), QStringLiteral("man.tgx"), QStringLiteral("scania.r")}}));

// An installed copy (bin/ beside share/trinketeer/) reads the lists of the
// user's folder, where the window keeps them; before the window has made that
// folder, the shipped list. It creates nothing, there or in the installation.
TEST(InstalledCopy, ReadsTheUsersListsElseTheShippedOne)
{
    Workspace ws;
    const QString usr = ws.temp.file(QStringLiteral("usr"));
    const QString program = usr + QStringLiteral("/bin/trinketeer-cli");
    QDir().mkpath(usr + QStringLiteral("/bin"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TRINKETEER_CLI), program));
    writeBytes(usr + QStringLiteral("/share/trinketeer/Trucks.txt"), "daf.xf\r\nman.tgx\r\n");
    // The installation as shipped; it is compared once, after both runs.
    const QMap<QString, QByteArray> installed = snapshot(usr);
    CliLaunch launch;
    launch.program = program;
    // Names a folder that does not exist yet, the state before the window has first run.
    launch.configHome = ws.temp.file(QStringLiteral("config"));
    const QString userFolder = launch.configHome + QStringLiteral("/trinketeer");

    CliResult result = runCli({QStringLiteral("generate"), ws.project}, launch);
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out,
              lines({wrote(ws.fileOf(QStringLiteral("daf.xf"))), wrote(ws.fileOf(QStringLiteral("man.tgx"))),
                     QStringLiteral("2 written, 0 kept")}));
    // Has to stand before the user's lists are written below, which creates this folder.
    EXPECT_FALSE(QFileInfo::exists(launch.configHome));

    // The user's Trucks.txt replaces the shipped list and does not add to it: daf.xf and man.tgx
    // must be gone from the second run's output.
    writeBytes(userFolder + QStringLiteral("/Trucks.txt"), "scania.r\r\n");
    writeBytes(userFolder + QStringLiteral("/UserTrucks.txt"), "my.truck\n");
    result = runCli({QStringLiteral("generate"), ws.project}, launch);
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out,
              lines({wrote(ws.fileOf(QStringLiteral("scania.r"))), wrote(ws.fileOf(QStringLiteral("my.truck"))),
                     QStringLiteral("2 written, 0 kept")}));
    EXPECT_EQ(snapshot(usr), installed);
}

// --- usage ------------------------------------------------------------------------------

struct UsageCase {
    const char* label;
    // The word PROJECT stands for the path of a real project file, which the test fills in.
    QStringList arguments;
    // The text between the program's name and the line break before the usage.
    const char* message;
};

void PrintTo(const UsageCase& c, std::ostream* os)
{
    *os << c.label;
}

class UsageErrors : public ::testing::TestWithParam<UsageCase> {};

TEST_P(UsageErrors, ExitWithStatus2AndTheUsage)
{
    const UsageCase& c = GetParam();
    TempFolder temp;
    QStringList arguments = c.arguments;
    // Replaces the word wherever it occurs inside an argument, so no other argument of the table
    // may contain it.
    arguments.replaceInStrings(QStringLiteral("PROJECT"), temp.file(QStringLiteral("p.trnprj")));
    // The project itself is valid, so the refusal can come only from the arguments, and a run that
    // went ahead by mistake would create the base folder.
    writeProject(QStringLiteral("revision2.trnprj"), temp.file(QStringLiteral("base")),
                 temp.file(QStringLiteral("p.trnprj")));

    const CliResult result = runCli(arguments);

    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, QByteArray());
    EXPECT_TRUE(result.err.startsWith(QByteArray("trinketeer-cli: ") + c.message + "\nUsage: trinketeer-cli generate "))
        << result.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(temp.file(QStringLiteral("base"))));
}

// An option known to one command is still refused for the other, and the message names the
// command. "--dry-run=no" has to be an error: ignoring the value would do the opposite of what was
// typed.
INSTANTIATE_TEST_SUITE_P(
    Table, UsageErrors,
    ::testing::Values(
        UsageCase{"no arguments", {}, "no command given"},
        UsageCase{"unknown option", {QStringLiteral("--frobnicate")}, "unknown option '--frobnicate'"},
        UsageCase{"unknown option of generate",
                  {QStringLiteral("generate"), QStringLiteral("--force"), QStringLiteral("PROJECT")},
                  "unknown option '--force' for generate"},
        UsageCase{"unknown command", {QStringLiteral("build"), QStringLiteral("PROJECT")}, "unknown command 'build'"},
        UsageCase{"no project", {QStringLiteral("generate"), QStringLiteral("--dry-run")}, "no project file given"},
        UsageCase{"empty project name", {QStringLiteral("generate"), QString()}, "the project file name is empty"},
        UsageCase{"two projects",
                  {QStringLiteral("generate"), QStringLiteral("PROJECT"), QStringLiteral("other")},
                  "unexpected argument 'other': give one project file"},
        UsageCase{"--trucks without its file",
                  {QStringLiteral("generate"), QStringLiteral("PROJECT"), QStringLiteral("--trucks")},
                  "option '--trucks' needs a value"},
        UsageCase{"--truck is for preview",
                  {QStringLiteral("generate"), QStringLiteral("--truck"), QStringLiteral("daf.xf"),
                   QStringLiteral("PROJECT")},
                  "unknown option '--truck' for generate"},
        UsageCase{"--keep-existing is for generate",
                  {QStringLiteral("preview"), QStringLiteral("--keep-existing"), QStringLiteral("PROJECT")},
                  "unknown option '--keep-existing' for preview"},
        UsageCase{"a switch with a value",
                  {QStringLiteral("generate"), QStringLiteral("--dry-run=no"), QStringLiteral("PROJECT")},
                  "option '--dry-run' takes no value"}));

struct InfoCase {
    const char* label;
    QStringList arguments;
    // The output has to begin with this text; what follows is not compared, so the help can grow.
    const char* start;
};

void PrintTo(const InfoCase& c, std::ostream* os)
{
    *os << c.label;
}

class InfoOptions : public ::testing::TestWithParam<InfoCase> {};

TEST_P(InfoOptions, PrintToStandardOutputAndExit0)
{
    const InfoCase& c = GetParam();
    const CliResult result = runCli(c.arguments);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, QByteArray());
    EXPECT_TRUE(result.out.startsWith(c.start)) << result.out.toStdString();
}

// The version is written out with its line break, so this case has to change along with the
// program's version. Help after a command must work without a project file.
INSTANTIATE_TEST_SUITE_P(
    Table, InfoOptions,
    ::testing::Values(InfoCase{"--version", {QStringLiteral("--version")}, "trinketeer-cli 2.0.0\n"},
                      InfoCase{
                          "--help", {QStringLiteral("--help")}, "Usage: trinketeer-cli generate [--trucks FILE]..."},
                      InfoCase{"--help after a command",
                               {QStringLiteral("generate"), QStringLiteral("--help")},
                               "Usage: trinketeer-cli generate"}));

// Everything after "--" is a file name, even one that starts with a dash. The list is given as
// --trucks=FILE here, so that form is covered as well.
TEST(Generate, ProjectNamedAfterDoubleDashIsNoOption)
{
    TempFolder temp;
    const QString project = temp.file(QStringLiteral("-duck.trnprj"));
    const QString trucks = temp.file(QStringLiteral("trucks.txt"));
    writeProject(QStringLiteral("revision2.trnprj"), temp.file(QStringLiteral("base")), project);
    writeBytes(trucks, "daf.xf\r\n");
    CliLaunch inTemp;
    // Lets the project be named without its folder. An absolute path would not start with a dash
    // and would test nothing.
    inTemp.workingDirectory = temp.path();

    const CliResult result = runCli({QStringLiteral("generate"), QStringLiteral("--trucks=") + trucks,
                                     QStringLiteral("--"), QStringLiteral("-duck.trnprj")},
                                    inTemp);
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(result.out.endsWith("1 written, 0 kept\n"));
}
