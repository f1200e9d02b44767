// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliFixtures.h"
#include "CliRunner.h"

#include "base/SafeFile.h"
#include "base/TrinketeerError.h"
#include "definition/DefinitionPaths.h"
#include "definition/DefinitionWriter.h"
#include "definition/RunFiles.h"
#include "definition/SiiText.h"
#include "storage/KeyValueFile.h"
#include "storage/ProjectFile.h"
#include "support/CaseNames.h"
#include "support/TestFiles.h"
#include "support/WriterTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

// --- generate: the writer's tree ---------------------------------------------------

struct ProjectCase {
    // Names the row in test names and in the text printed when it fails.
    const char* label;
    const char* fixture;
    // Builds the values the project should be read as. It takes the base folder because that
    // exists only once the test has made its workspace.
    AccessoryDefinition (*values)(const QString& base);
    // True when the run must first warn that the project file is of the old revision.
    bool oldProject;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the label for a failing
// row instead of the struct's raw bytes.
void PrintTo(const ProjectCase& c, std::ostream* os)
{
    *os << c.label;
}

class GenerateProjects : public ::testing::TestWithParam<ProjectCase> {};

// Compares two routes to the same files: the command line reading a project file, and
// writeDefinitions called directly with the values that project stands for. Both write into the
// same base folder one after the other, and a snapshot of each result is compared by path and by
// bytes.
TEST_P(GenerateProjects, WriteTheTreeTheWriterWritesForTheSameValues)
{
    const ProjectCase& c = GetParam();
    Workspace ws(QString::fromUtf8(c.fixture));
    const AccessoryDefinition def = c.values(ws.base);

    const CliResult result = runCli({QStringLiteral("generate"), QStringLiteral("--trucks"), ws.trucks, ws.project});
    EXPECT_EQ(result.exitCode, 0);
    // One line for each truck in the order of the list, with the summary last.
    EXPECT_EQ(result.out,
              lines({wrote(definitionFilePath(def, ThreeTruckIds[0])), wrote(definitionFilePath(def, ThreeTruckIds[1])),
                     wrote(definitionFilePath(def, ThreeTruckIds[2])), QStringLiteral("3 written, 0 kept")}));
    // Standard error is compared whole, so the old-project warning must come once and before the
    // writer's own warnings; a revision 2 row expects only the latter.
    EXPECT_EQ(result.err,
              (c.oldProject ? messageLine(oldProjectWarningText()) : QByteArray())
                  + warningMessages(def, ThreeTruckIds));
    // Must be taken before the folder is removed below, since the second run reuses it.
    const QMap<QString, QByteArray> fromCli = snapshot(ws.base);

    // The writer has to start from nothing: a file left by the first run would show up in both
    // snapshots and hide that the writer does not make it.
    QDir(ws.base).removeRecursively();
    ASSERT_EQ(writeDefinitions(def, ThreeTruckIds, {}, {}), RunOutcome::Completed);
    const QMap<QString, QByteArray> fromWriter = snapshot(ws.base);
    QStringList files;
    for (const QString& truck : ThreeTruckIds)
        files.append(QDir(ws.base).relativeFilePath(definitionFilePath(def, truck)));
    // Checked against the expected paths as well, because two empty or equally wrong trees would
    // still compare equal below.
    EXPECT_EQ(fromWriter.keys(), treeOf(files));
    EXPECT_EQ(fromCli, fromWriter);
}

INSTANTIATE_TEST_SUITE_P(Table, GenerateProjects,
                         ::testing::Values(ProjectCase{"revision 2", "revision2.trnprj", revision2Values, false},
                                           ProjectCase{"revision 1 warns once", "revision1.trnprj", revision1Values,
                                                       true}),
                         ByLabel());

namespace {

// Gives the workspace's project a picture (relative to the project's folder,
// as a moved project keeps it) and a translation; returns its values.
AccessoryDefinition addPictureAndNames(const Workspace& ws)
{
    // A QImage made from a size has uninitialised pixels; the fill gives the picture defined
    // contents.
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // QImage::save does not create missing folders, so the folder comes first.
    EXPECT_TRUE(QDir().mkpath(ws.temp.file(QStringLiteral("pictures"))));
    EXPECT_TRUE(picture.save(ws.temp.file(QStringLiteral("pictures/duck.png"))));
    QFile project(ws.project);
    // Appending keeps the values the fixture already holds; the two new sections follow them.
    EXPECT_TRUE(project.open(QIODevice::Append));
    project.write("[Icon]\r\nPicture=pictures/duck.png\r\n[Names]\r\nde_de=Ente\r\n");
    // Closing flushes the added lines to disk, where the run will read them.
    project.close();
    AccessoryDefinition def = ws.values();
    // The file holds the relative path, but the expected value is the full one in the system's
    // separators: reading the project has to resolve it against the project's folder.
    def.iconPicture = QDir::toNativeSeparators(ws.temp.file(QStringLiteral("pictures/duck.png")));
    def.localizedNames.insert(QStringLiteral("de_de"), QStringLiteral("Ente"));
    return def;
}

} // namespace

// Takes the same two routes as the table above, for a project that needs more than definitions:
// the expected output is built from the definition paths followed by extraRunFilePaths, then the
// tree is compared with the writer's.
TEST(GenerateProjects, AProjectWithAPictureAndNamesWritesTheIconAndEveryLocaleFile)
{
    Workspace ws;
    const AccessoryDefinition def = addPictureAndNames(ws);

    const CliResult result = runCli({QStringLiteral("generate"), QStringLiteral("--trucks"), ws.trucks, ws.project});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The order matters, since the output is compared as a whole: the definitions of all trucks
    // first, then the icon and locale files.
    QStringList written;
    for (const QString& truck : ThreeTruckIds)
        written.append(wrote(definitionFilePath(def, truck)));
    for (const QString& path : extraRunFilePaths(def))
        written.append(wrote(path));
    // Three definitions, three icon files and 43 locale files make 49, the number in the summary
    // below. Asserting it here makes a changed set of locales fail at the count and not only in a
    // long text comparison.
    ASSERT_EQ(written.size(), 3 + 3 + 43);
    QByteArray expected;
    for (const QString& line : written)
        expected += line.toUtf8() + '\n';
    EXPECT_EQ(result.out, expected + "49 written, 0 kept\n");
    const QMap<QString, QByteArray> fromCli = snapshot(ws.base);

    // Cleared for the same reason as in the table's test: nothing of the first run may count for
    // the writer.
    QDir(ws.base).removeRecursively();
    ASSERT_EQ(writeDefinitions(def, ThreeTruckIds, {}, {}), RunOutcome::Completed);
    EXPECT_EQ(fromCli, snapshot(ws.base));
}

// A second run leaves every file that would get the same bytes as it is
// (definitions, icon and locale files alike) and counts it apart.
TEST(Generate, FilesThatWouldStayTheSameAreLeftAsTheyAreAndCounted)
{
    Workspace ws;
    const AccessoryDefinition def = addPictureAndNames(ws);
    // Kept in a variable because the first run, the dry run and the repeated run must differ in
    // nothing but the dry-run option.
    const QStringList run{QStringLiteral("generate"), QStringLiteral("--trucks"), ws.trucks, ws.project};
    // Writes all 49 files, so that the runs below find each of them in place.
    ASSERT_EQ(runCli(run).exitCode, 0);
    QStringList files;
    for (const QString& truck : ThreeTruckIds)
        files.append(definitionFilePath(def, truck));
    // Appended after the definitions to match the order in which a run reports its files.
    files += extraRunFilePaths(def);
    // Two files edited since: a definition and a locale file.
    const QString definition = files[1];
    // The paths may have either separator, so the pattern takes both. Without a match value(0)
    // gives an empty string, which the next line stops at.
    const QString locale = files.filter(QRegularExpression(QStringLiteral("[/\\\\]de_de[/\\\\]"))).value(0);
    ASSERT_FALSE(locale.isEmpty());
    // Bytes that no run would write, so these two files, and no others, are out of date.
    for (const QString& edited : {definition, locale})
        writeBytes(edited, OldBytes);

    // The dry run has to come first: the real run brings the two edited files up to date and would
    // leave the dry run nothing to report. The dry run in turn must leave them edited, or the real
    // run would not count two written.
    for (const bool dryRun : {true, false}) {
        SCOPED_TRACE(dryRun ? "dry run" : "run");
        // Puts the option directly after the command, giving "generate --dry-run --trucks …";
        // mid(1) is the rest of the list without the command.
        const CliResult result
            = runCli(dryRun ? QStringList{run.first(), QStringLiteral("--dry-run")} + run.mid(1) : run);
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        QByteArray expected;
        for (const QString& path : files) {
            // Each path gets a line either way; only the verb tells an edited file from one that
            // is up to date.
            const bool edited = path == definition || path == locale;
            const QString verb = !edited ? QStringLiteral("unchanged ")
                : dryRun                 ? QStringLiteral("would write ")
                                         : QStringLiteral("wrote ");
            expected += (verb + path).toUtf8() + '\n';
        }
        // Of 49 files two were edited, which leaves 47 unchanged. A dry run counts 0 written
        // although it names two files it would write.
        expected += dryRun ? "0 written, 0 kept, 47 unchanged\n" : "2 written, 0 kept, 47 unchanged\n";
        EXPECT_EQ(result.out, expected);
    }
    // The definition can be compared with its exact text; for the locale file it is enough that
    // the edit is gone.
    EXPECT_EQ(readBytes(definition), siiText(def, ThreeTruckIds[1]));
    EXPECT_NE(readBytes(locale), OldBytes);
}

// A newer revision and a value outside its range are said on standard error,
// and the run goes on with the value in range, as the window would have it.
TEST(Generate, SaysWhatTheProjectsReadingFound)
{
    // Edits the fixture's revision and price in place, then expects both findings as warnings, a
    // successful run and a definition made with the corrected price.
    Workspace ws;
    QByteArray bytes = readBytes(ws.project);
    // replace changes the array itself, so both edits end up in the written file. Were one of the
    // texts absent from the fixture, nothing would be replaced and its warning would be missing
    // below.
    writeBytes(ws.project, bytes.replace("Revision=2", "Revision=4").replace("MenuPrice=1250", "MenuPrice=-5"));
    AccessoryDefinition def = ws.values();
    // The range is 0 to 100000, so -5 becomes its lower end. The expected warnings and the
    // expected file are both made from this value.
    def.menuPrice = 0;

    const CliResult result = runCli({QStringLiteral("generate"), QStringLiteral("--trucks"), ws.trucks, ws.project});
    EXPECT_EQ(result.exitCode, 0);
    // The order is fixed: what reading the project found comes before what the writer warns about.
    EXPECT_EQ(result.err,
              messageLine(QStringLiteral("warning: ") + newerRevisionText(4))
                  + messageLine(QStringLiteral("warning: ")
                                + outOfRangeText(QStringLiteral("MenuPrice"), QStringLiteral("-5"), 0, 100000))
                  + warningMessages(def, ThreeTruckIds));
    // Shows that the corrected price reached the file and not just the warning.
    EXPECT_EQ(readBytes(ws.fileOf(QStringLiteral("daf.xf"))), siiText(def, QStringLiteral("daf.xf")));
}

// --- generate: existing files and the dry run ----------------------------------------

struct ExistingCase {
    const char* label;
    // Placed between the command and the truck list option.
    QStringList options;
    bool replaced;      // the existing daf.xf file gets the new bytes
    bool createsOthers; // man.tgx and volvo.fh16 get their files
    // The text before the path of daf.xf, the one truck that already has a file.
    const char* firstLine;
    // The text before the paths of the two trucks without a file.
    const char* otherLines;
    const char* summary;
};

void PrintTo(const ExistingCase& c, std::ostream* os)
{
    *os << c.label;
}

class GenerateOverExisting : public ::testing::TestWithParam<ExistingCase> {};

// Puts a file in the way of the first truck only, so a single run shows both what happens to an
// existing file and what happens to new ones. Each row then states the output, the fate of the old
// file and whether the others are created.
TEST_P(GenerateOverExisting, ReplaceKeepOrOnlyReport)
{
    const ExistingCase& c = GetParam();
    Workspace ws;
    const QString existing = ws.fileOf(ThreeTruckIds[0]);
    writeBytes(existing, OldBytes);
    // Covers the whole temporary folder and not just the base, so a dry run that touched the
    // project or the truck list would show too.
    const QMap<QString, QByteArray> before = snapshot(ws.temp.path());

    const CliResult result = runCli(QStringList{QStringLiteral("generate")} + c.options
                                    + QStringList{QStringLiteral("--trucks"), ws.trucks, ws.project});

    EXPECT_EQ(result.exitCode, 0);
    // The same in all four rows: neither keeping files nor a dry run silences the writer's
    // warnings.
    EXPECT_EQ(result.err, warningMessages(ws.values(), ThreeTruckIds));
    const QString other = QString::fromUtf8(c.otherLines);
    EXPECT_EQ(result.out,
              lines({QString::fromUtf8(c.firstLine) + existing, other + ws.fileOf(ThreeTruckIds[1]),
                     other + ws.fileOf(ThreeTruckIds[2]), QString::fromUtf8(c.summary)}));
    // A kept file must still hold its old bytes exactly.
    EXPECT_EQ(readBytes(existing), c.replaced ? siiText(ws.values(), ThreeTruckIds[0]) : OldBytes);
    if (c.createsOthers) {
        EXPECT_EQ(readBytes(ws.fileOf(ThreeTruckIds[2])), siiText(ws.values(), ThreeTruckIds[2]));
    } else {
        // Not a folder more, not a file more.
        EXPECT_EQ(snapshot(ws.temp.path()), before);
    }
}

// The rows are the four combinations of the two options. A dry run counts what it would keep but
// not what it would write: with both options it reports 0 written, 1 kept, while the real run with
// --keep-existing reports 2 written, 1 kept.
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
                     "0 written, 1 kept"}),
    ByLabel());

// --- refusals and errors --------------------------------------------------------------

struct RefusalCase {
    const char* label;
    const char* command;
    const char* project; // lines after the BOM; @BASE@ is the base folder
    // A function and not a text, so the message is fetched when the test compares it.
    QString (*message)();
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.label;
}

class Refusals : public ::testing::TestWithParam<RefusalCase> {};

// Writes a project that lacks a needed value, runs the command and expects exit code 1, one
// message and an untouched folder.
TEST_P(Refusals, ExitWithTheWritersTextAndCreateNothing)
{
    const RefusalCase& c = GetParam();
    TempFolder temp;
    const QString project = temp.file(QStringLiteral("p.trnprj"));
    const QString trucks = temp.file(QStringLiteral("trucks.txt"));
    // The file starts with the UTF-8 byte order mark. The base folder is filled in here because
    // its path is known only at run time.
    writeBytes(project,
               QByteArray("\xEF\xBB\xBF") + QByteArray(c.project).replace("@BASE@", temp.file("base").toUtf8()));
    writeBytes(trucks, ThreeTrucks);
    // The base folder does not exist yet at this point, so a run that creates it before refusing
    // would be caught by the comparison at the end.
    const QMap<QString, QByteArray> before = snapshot(temp.path());

    const CliResult result = runCli({QString::fromUtf8(c.command), QStringLiteral("--trucks"), trucks, project});

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, QByteArray());
    // The refusal is the whole of standard error: no writer warnings come before it.
    EXPECT_EQ(result.err, messageLine(c.message()));
    EXPECT_EQ(snapshot(temp.path()), before);
}

// A key with an empty value and a key that is absent must be refused alike. The row without
// project values lacks both the base folder and the internal name, and expects the base folder's
// message: that one is checked first.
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
                                                       "[Data1]\r\nBasePath=@BASE@\r\n", noAccNameMessage}),
                         ByLabel());

// Places ".." between two valid trucks, so the run shows what happened before the refusal, at it
// and after it.
TEST(Generate, TruckDotDotStopsTheRunAndNothingLeavesTheBaseFolder)
{
    Workspace ws(QStringLiteral("revision2.trnprj"), "daf.xf\r\n..\r\nman.tgx\r\n");
    QString refusal;
    // Takes the expected text from the path check itself. If the check did not throw, refusal
    // would stay empty and the assertion after it would stop the test.
    try {
        checkDefinitionPath(ws.values(), QStringLiteral(".."));
    } catch (const TrinketeerError& error) {
        refusal = error.message();
    }
    ASSERT_TRUE(refusal.contains(QStringLiteral("\"..\"")));

    const CliResult result = runCli({QStringLiteral("generate"), QStringLiteral("--trucks"), ws.trucks, ws.project});

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, lines({wrote(ws.fileOf(QStringLiteral("daf.xf")))})); // no summary: it did not complete
    // The warnings cover all three trucks, the one after ".." included, and come before the
    // refusal, so they are made for the whole list before the run reaches the bad entry.
    EXPECT_EQ(result.err,
              warningMessages(ws.values(), {QStringLiteral("daf.xf"), QStringLiteral(".."), QStringLiteral("man.tgx")})
                  + messageLine(refusal));
    // The first truck's file, the project and the list: nothing else anywhere.
    const QString folder = QStringLiteral("base/def/vehicle/truck/daf.xf/accessory/flag_l/");
    // The tree of the whole temporary folder is compared, so a file that escaped from the base
    // would be found, as would one for man.tgx: the run does not skip the bad truck and go on.
    EXPECT_EQ(
        treeBelow(ws.temp.path()),
        treeOf({folder + QStringLiteral("duck.sii"), QStringLiteral("duck.trnprj"), QStringLiteral("trucks.txt")}));
}

struct InputErrorCase {
    const char* label;
    const char* command;
    // Makes the input files at the given paths, or leaves one out when its absence is the error.
    std::function<void(const QString& project, const QString& trucks)> prepare;
    // Gets both paths, since the cause lies in the project in some rows and in the truck list in
    // others.
    QString (*message)(const QString& project, const QString& trucks);
    // True when the project is read far enough to warn of its old revision before the error.
    bool oldProject;
};

void PrintTo(const InputErrorCase& c, std::ostream* os)
{
    *os << c.label;
}

class InputErrors : public ::testing::TestWithParam<InputErrorCase> {};

// Lets the row prepare its faulty input, then expects exit code 1, nothing on standard output, the
// row's message and no change on disk.
TEST_P(InputErrors, ExitWithTheCauseAndThePath)
{
    const InputErrorCase& c = GetParam();
    TempFolder temp;
    const QString project = temp.file(QStringLiteral("p.trnprj"));
    const QString trucks = temp.file(QStringLiteral("trucks.txt"));
    c.prepare(project, trucks);
    // Taken after prepare, so the input files count as already there.
    const QMap<QString, QByteArray> before = snapshot(temp.path());

    const CliResult result = runCli({QString::fromUtf8(c.command), QStringLiteral("--trucks"), trucks, project});

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, QByteArray());
    // The line break is cut off so that this can serve as a prefix: rows with an open error pass
    // an empty reason, and the real message goes on where the prefix ends.
    const QByteArray expected = (c.oldProject ? messageLine(oldProjectWarningText()) : QByteArray())
        + messageLine(c.message(project, trucks)).chopped(1);
    // An open error ends in the system's reason, which depends on the locale.
    EXPECT_TRUE(result.err.startsWith(expected)) << result.err.toStdString();
    // Checks the line break that was cut from the prefix.
    EXPECT_TRUE(result.err.endsWith('\n'));
    EXPECT_EQ(snapshot(temp.path()), before);
}

// Writes a project with nothing wrong in it, so that the rows using it fail because of the truck
// list.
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
                           // A folder at the project's path exists but cannot be opened as a file,
                           // and gives the same error as a missing one.
                           QDir().mkpath(project);
                           writeBytes(trucks, ThreeTrucks);
                       },
                       [](const QString& project, const QString&) { return fileOpenErrorText(project, QString()); },
                       false},
        InputErrorCase{"a file that is no project", "generate",
                       [](const QString& project, const QString& trucks) {
                           // Well-formed sections and keys, but none that belong to a project.
                           writeBytes(project, "[Window]\r\nLeft=0\r\n");
                           writeBytes(trucks, ThreeTrucks);
                       },
                       [](const QString& project, const QString&) { return notAProjectText(project); }, false},
        InputErrorCase{"project that is not UTF-8", "generate",
                       [](const QString& project, const QString& trucks) {
                           // The byte 0xFF does not occur in valid UTF-8.
                           writeBytes(project, "[Data1]\r\nBasePath=/tmp/x\xff\r\nAccName=duck\r\n");
                           writeBytes(trucks, ThreeTrucks);
                       },
                       [](const QString& project, const QString&) { return KeyValueFile::encodingErrorText(project); },
                       false},
        InputErrorCase{"revision-1 price that is no number", "generate",
                       [](const QString& project, const QString& trucks) {
                           // The price stands in a numbered text line, as revision 1 keeps it, and
                           // "12x" does not convert to a number. The revision is known by then, so
                           // the old-project warning comes first.
                           writeBytes(project,
                                      keyValueBytes({"[ProjectFormat]", "Revision=1", "[Data1]", "BasePath=/tmp/x",
                                                     "AccName=duck", "[Data2]", "LineCount=1", "Line00=price: 12x"}));
                           writeBytes(trucks, ThreeTrucks);
                       },
                       [](const QString& project, const QString&) {
                           // The conversion error names only the bad text, so the project's path
                           // is expected in front of it.
                           return project + QStringLiteral(": ") + conversionErrorText("12x");
                       },
                       true},
        InputErrorCase{"missing truck list", "generate",
                       [](const QString& project, const QString& trucks) {
                           // The truck list is left unwritten on purpose; its path serves only to
                           // find the temporary folder.
                           validProject(project, QFileInfo(trucks).absolutePath() + "/base");
                       },
                       [](const QString&, const QString& trucks) { return fileOpenErrorText(trucks, QString()); },
                       false},
        InputErrorCase{"preview of an empty list", "preview",
                       [](const QString& project, const QString& trucks) {
                           validProject(project, QFileInfo(trucks).absolutePath() + "/base");
                           // The file exists and can be read, so the error is about the empty list
                           // and not about opening it.
                           writeBytes(trucks, QByteArray());
                       },
                       [](const QString&, const QString&) {
                           return QStringLiteral("the truck list is empty; name the truck with --truck ID");
                       },
                       false}),
    ByLabel());

// --- preview ---------------------------------------------------------------------------
