// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliFixtures.h"
#include "CliRunner.h"

#include "base/SafeFile.h"
#include "base/TrinketeerError.h"
#include "definition/DefinitionPaths.h"
#include "definition/DefinitionWriter.h"
#include "definition/SiiText.h"
#include "storage/KeyValueFile.h"
#include "storage/ProjectFile.h"
#include "support/CaseNames.h"
#include "support/TestFiles.h"
#include "support/WriterTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

// Runs the built program through runCli and checks preview, the sources of the truck lists, usage
// errors, the information options and the runner's own time limit. Most of it is table-driven: a
// case struct holds the arguments and the expected result, a TEST_P body runs one case, and the
// table below it supplies the cases, named by their labels. Each test works in its own temporary
// folder, and several take a snapshot of a folder before the run to show that nothing was created
// there. Where the program's own folder matters, the executable is copied first and started from
// the copy.
struct PreviewCase {
    const char* label;
    // Go between the --trucks option and the project file on preview's command line.
    QStringList options;
    const char* truck; // the truck whose file generate writes
};

// GoogleTest finds this overload through the type of its argument, so it has to stay in the
// namespace of the struct. A failure then shows the label instead of the raw bytes of the case.
void PrintTo(const PreviewCase& c, std::ostream* os)
{
    *os << c.label;
}

class Preview : public ::testing::TestWithParam<PreviewCase> {};

TEST_P(Preview, PrintsTheBytesGenerateWritesAndWritesNothing)
{
    const PreviewCase& c = GetParam();
    Workspace ws;
    const QString truck = QString::fromUtf8(c.truck);

    const CliResult preview = runCli(QStringList{QStringLiteral("preview"), QStringLiteral("--trucks"), ws.trucks}
                                     + c.options + QStringList{ws.project});
    EXPECT_EQ(preview.exitCode, 0);
    EXPECT_EQ(preview.err, QByteArray());
    // Has to come before generate runs below, because that run creates the base folder.
    EXPECT_FALSE(QFileInfo::exists(ws.base));

    const QString single = ws.temp.file(QStringLiteral("single.txt"));
    // A list of this one truck, without a line end, so that generate writes just the file to
    // compare with.
    writeBytes(single, c.truck);
    const CliResult generate = runCli({QStringLiteral("generate"), QStringLiteral("--trucks"), single, ws.project});
    // An ASSERT, since without a successful run there is no file to read for the comparison.
    ASSERT_EQ(generate.exitCode, 0);
    EXPECT_EQ(preview.out, readBytes(ws.fileOf(truck)));
}

// Without options preview takes daf.xf, the first line of the workspace's list. The second case
// names a truck missing from that list, which --truck allows.
INSTANTIATE_TEST_SUITE_P(Table, Preview,
                         ::testing::Values(PreviewCase{"first truck of the list", {}, "daf.xf"},
                                           PreviewCase{"--truck not in the list",
                                                       {QStringLiteral("--truck"), QStringLiteral("scania.s_2024e")},
                                                       "scania.s_2024e"}),
                         ByLabel());

TEST(Preview, OutputThatCannotBeWrittenExitsWithTheReason)
{
    // On Linux each write to this device fails as if the disk were full, which gives a reliable
    // output error. Systems without it skip the test.
    if (!QFileInfo(QStringLiteral("/dev/full")).isWritable())
        GTEST_SKIP() << "no /dev/full";
    Workspace ws;
    CliLaunch toFullDevice;
    toFullDevice.stdoutFile = QStringLiteral("/dev/full");
    const CliResult result
        = runCli({QStringLiteral("preview"), QStringLiteral("--trucks"), ws.trucks, ws.project}, toFullDevice);
    EXPECT_EQ(result.exitCode, 1);
    // Only the start is compared, as the reason that follows is the system's wording.
    EXPECT_TRUE(result.err.startsWith("trinketeer-cli: cannot write to standard output: ")) << result.err.toStdString();
}

// --- the truck lists --------------------------------------------------------------------

struct TruckSourceCase {
    const char* label;
    const char* programList; // Trucks.txt beside the program; nullptr: none
    const char* userList;    // UserTrucks.txt beside the program; nullptr: none
    QList<QByteArray> named; // --trucks files, in the order given
    // The trucks in the order they must be written. Empty means that the run has to fail.
    QStringList expected;
};

void PrintTo(const TruckSourceCase& c, std::ostream* os)
{
    *os << c.label;
}

class TruckSources : public ::testing::TestWithParam<TruckSourceCase> {};

TEST_P(TruckSources, AreReadInOrderAndNothingIsCreatedBesideTheProgram)
{
    const TruckSourceCase& c = GetParam();
    Workspace ws;
    // A copy of the program, so that its folder is ours.
    const QString bin = ws.temp.file(QStringLiteral("bin"));
    const QString program = bin + QStringLiteral("/trinketeer-cli");
    // QFile::copy does not create missing folders, so this has to come first.
    QDir().mkpath(bin);
    ASSERT_TRUE(QFile::copy(QStringLiteral(TRINKETEER_CLI), program));
    if (c.programList)
        writeBytes(bin + QStringLiteral("/Trucks.txt"), c.programList);
    if (c.userList)
        writeBytes(bin + QStringLiteral("/UserTrucks.txt"), c.userList);
    // Taken after the lists are in place and before the run, so any difference later is the
    // program's doing.
    const QMap<QString, QByteArray> programFolder = snapshot(bin);

    QStringList arguments{QStringLiteral("generate")};
    for (qsizetype i = 0; i < c.named.size(); ++i) {
        // Gives named0.txt, named1.txt and so on, in the workspace folder and not beside the
        // program, where they would disturb the snapshot.
        const QString file = ws.temp.file(QStringLiteral("named%1.txt").arg(i));
        writeBytes(file, c.named[i]);
        arguments << QStringLiteral("--trucks") << file;
    }
    CliLaunch copy;
    copy.program = program;
    const CliResult result = runCli(arguments << ws.project, copy);

    if (c.expected.isEmpty()) {
        // No truck at all: nothing written, and the lists it read are named.
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.out.isEmpty());
        // UserTrucks.txt does not exist in this case, yet the message has to give its full path,
        // so that the user learns where a list is looked for.
        EXPECT_TRUE(result.err.contains(QDir::toNativeSeparators(bin + QStringLiteral("/UserTrucks.txt")).toUtf8()))
            << result.err.toStdString();
        EXPECT_EQ(snapshot(bin), programFolder);
        return;
    }
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    QByteArray expected;
    // Builds the whole output, so the order of the trucks is checked as well. For daf.xf and
    // man.tgx that is two "wrote" lines followed by "2 written, 0 kept".
    for (const QString& truck : c.expected)
        expected += wrote(ws.fileOf(truck)).toUtf8() + '\n';
    expected += QStringLiteral("%1 written, 0 kept\n").arg(c.expected.size()).toUtf8();
    EXPECT_EQ(result.out, expected);
    EXPECT_EQ(snapshot(bin), programFolder);
}

// The lists mix CRLF and LF line ends, and some lack the last one: "my.truck\nman.tgx" still gives
// two trucks. In the last case both program lists exist, but neither daf.xf nor my.truck is
// expected, because --trucks replaces them.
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
                        {QStringLiteral("volvo.fh16"), QStringLiteral("man.tgx"), QStringLiteral("scania.r")}}),
    ByLabel());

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
    // The position relative to bin/ is what makes the copy count as installed.
    writeBytes(usr + QStringLiteral("/share/trinketeer/Trucks.txt"), "daf.xf\r\nman.tgx\r\n");
    const QMap<QString, QByteArray> installed = snapshot(usr);
    CliLaunch launch;
    launch.program = program;
    // Only named here and not created, so the first run meets a user who has no folder yet.
    launch.configHome = ws.temp.file(QStringLiteral("config"));
    const QString userFolder = launch.configHome + QStringLiteral("/trinketeer");

    // No --trucks option, so the program has to find its lists itself.
    CliResult result = runCli({QStringLiteral("generate"), ws.project}, launch);
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out,
              lines({wrote(ws.fileOf(QStringLiteral("daf.xf"))), wrote(ws.fileOf(QStringLiteral("man.tgx"))),
                     QStringLiteral("2 written, 0 kept")}));
    // Has to be checked before the lists are written below, as they go into this same folder.
    EXPECT_FALSE(QFileInfo::exists(launch.configHome));
#ifdef Q_OS_WIN
    GTEST_SKIP() << "the rest is Linux-only: it names the user's folder through XDG_CONFIG_HOME, which Windows "
                    "does not read (its user folder is under AppData)";
#endif

    // Replaces the shipped list instead of adding to it: the second run must report scania.r and
    // my.truck, and no longer daf.xf or man.tgx.
    writeBytes(userFolder + QStringLiteral("/Trucks.txt"), "scania.r\r\n");
    writeBytes(userFolder + QStringLiteral("/UserTrucks.txt"), "my.truck\n");
    result = runCli({QStringLiteral("generate"), ws.project}, launch);
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out,
              lines({wrote(ws.fileOf(QStringLiteral("scania.r"))), wrote(ws.fileOf(QStringLiteral("my.truck"))),
                     QStringLiteral("2 written, 0 kept")}));
    // Covers both runs, since the snapshot was taken before the first one.
    EXPECT_EQ(snapshot(usr), installed);
}

// --- usage ------------------------------------------------------------------------------

struct UsageCase {
    const char* label;
    // PROJECT stands for the path of a real project file, which the test puts in before the run.
    QStringList arguments;
    // The text between the program's name and the line end; the usage must follow on the next
    // line.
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
    // Replaces the text wherever it occurs in an argument. No expected message contains PROJECT,
    // because the real path differs from run to run.
    arguments.replaceInStrings(QStringLiteral("PROJECT"), temp.file(QStringLiteral("p.trnprj")));
    // The project is a valid one, so a failure can only come from the arguments.
    writeProject(QStringLiteral("revision2.trnprj"), temp.file(QStringLiteral("base")),
                 temp.file(QStringLiteral("p.trnprj")));

    const CliResult result = runCli(arguments);

    // Status 2 sets a wrong command line apart from a run that fails, which the other tests expect
    // to end with 1.
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, QByteArray());
    EXPECT_TRUE(result.err.startsWith(QByteArray("trinketeer-cli: ") + c.message + "\nUsage: trinketeer-cli generate "))
        << result.err.toStdString();
    // A command that ran in spite of the error would have left its base folder behind.
    EXPECT_FALSE(QFileInfo::exists(temp.file(QStringLiteral("base"))));
}

// Arguments quoted in a message, such as 'other' or 'duck.trnprj', are literal and need no such
// file. For the option without its value, --trucks stands last, behind the project, so that
// nothing is left for it to take.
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
        UsageCase{"--strict is for generate",
                  {QStringLiteral("check"), QStringLiteral("--strict"), QStringLiteral("PROJECT")},
                  "unknown option '--strict' for check"},
        UsageCase{
            "--truck is not for check",
            {QStringLiteral("check"), QStringLiteral("--truck"), QStringLiteral("daf.xf"), QStringLiteral("PROJECT")},
            "unknown option '--truck' for check"},
        UsageCase{"check without a project", {QStringLiteral("check")}, "no project file given"},
        UsageCase{"a switch with a value",
                  {QStringLiteral("generate"), QStringLiteral("--dry-run=no"), QStringLiteral("PROJECT")},
                  "option '--dry-run' takes no value"},
        UsageCase{
            "a language that is not offered",
            {QStringLiteral("generate"), QStringLiteral("--lang"), QStringLiteral("fr"), QStringLiteral("PROJECT")},
            "option '--lang' takes ja or en, not 'fr'"},
        UsageCase{"a game that is not offered",
                  {QStringLiteral("trucks"), QStringLiteral("--game=fs22")},
                  "option '--game' takes ets2 or ats, not 'fs22'"},
        UsageCase{"an empty game folder would mean looking it up",
                  {QStringLiteral("check"), QStringLiteral("--game-folder="), QStringLiteral("PROJECT")},
                  "option '--game-folder' needs a folder"},
        UsageCase{"trucks takes no project",
                  {QStringLiteral("trucks"), QStringLiteral("duck.trnprj")},
                  "unexpected argument 'duck.trnprj': trucks takes no project"},
        UsageCase{"--names is for trucks",
                  {QStringLiteral("generate"), QStringLiteral("--names"), QStringLiteral("PROJECT")},
                  "unknown option '--names' for generate"},
        UsageCase{"--trucks is not for trucks",
                  {QStringLiteral("trucks"), QStringLiteral("--trucks"), QStringLiteral("x.txt")},
                  "unknown option '--trucks' for trucks"},
        UsageCase{
            "pack lists or generates, not both",
            {QStringLiteral("pack"), QStringLiteral("--list"), QStringLiteral("--generate"), QStringLiteral("PROJECT")},
            "option '--list' writes nothing; it cannot go with --generate"},
        UsageCase{"pack lists no trucks",
                  {QStringLiteral("pack"), QStringLiteral("--names"), QStringLiteral("PROJECT")},
                  "unknown option '--names' for pack"}),
    ByLabel());

struct InfoCase {
    const char* label;
    QStringList arguments;
    // Only the beginning of the output, so the help text can grow without a change here.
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

// The last case gives generate no project file, which alone would be a usage error with status 2;
// --help has to win over that and exit with 0.
INSTANTIATE_TEST_SUITE_P(
    Table, InfoOptions,
    ::testing::Values(InfoCase{"--version", {QStringLiteral("--version")}, "trinketeer-cli " TRINKETEER_VERSION "\n"},
                      InfoCase{
                          "--help", {QStringLiteral("--help")}, "Usage: trinketeer-cli generate [--trucks FILE]..."},
                      InfoCase{"--help after a command",
                               {QStringLiteral("generate"), QStringLiteral("--help")},
                               "Usage: trinketeer-cli generate"}),
    ByLabel());

TEST(Generate, ProjectNamedAfterDoubleDashIsNoOption)
{
    TempFolder temp;
    const QString project = temp.file(QStringLiteral("-duck.trnprj"));
    const QString trucks = temp.file(QStringLiteral("trucks.txt"));
    writeProject(QStringLiteral("revision2.trnprj"), temp.file(QStringLiteral("base")), project);
    writeBytes(trucks, "daf.xf\r\n");
    CliLaunch inTemp;
    // The project must be given as the bare name "-duck.trnprj", because a full path would not
    // begin with a dash. The name is relative, so the program has to start in this folder.
    inTemp.workingDirectory = temp.path();

    // Everything after "--" is taken as an argument and not as an option. The list is passed in
    // the --trucks=FILE form, while most other tests use two separate arguments.
    const CliResult result = runCli({QStringLiteral("generate"), QStringLiteral("--trucks=") + trucks,
                                     QStringLiteral("--"), QStringLiteral("-duck.trnprj")},
                                    inTemp);
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(result.out.endsWith("1 written, 0 kept\n"));
}

#ifndef Q_OS_WIN
// The runner itself: a program that never ends is killed at the time limit,
// and the test hears why instead of waiting for CTest to end it.
TEST(CliRunner, AProgramThatDoesNotEndIsKilledAtTheLimit)
{
    CliLaunch hanging;
    hanging.program = QStringLiteral("/bin/sleep");
    // Far below the 300 seconds the process would sleep, so an early end can only be the runner's
    // kill.
    hanging.timeLimitSeconds = 1;
    try {
        // Expected to throw. Reaching the next line means that the limit had no effect, and the
        // failure is recorded there.
        runCli({QStringLiteral("300")}, hanging);
        ADD_FAILURE() << "the run returned";
    } catch (const std::runtime_error& e) {
        // The message names trinketeer-cli even though another program was started, and it
        // contains the limit set above. Only its start is compared.
        EXPECT_TRUE(std::string(e.what()).starts_with("trinketeer-cli did not end within 1 seconds and was killed"))
            << e.what();
    }
}
#endif
