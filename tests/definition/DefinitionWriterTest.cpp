// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/WriterTestSupport.h"

#include "base/TrinketeerError.h"
#include "definition/DefinitionPaths.h"
#include "definition/SiiText.h"
#include "support/CaseNames.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace {

// The order matters: ExistingFiles reads the character at position i of its table strings as
// belonging to ThreeTrucks[i], and the InTheWay blockers name man.tgx because it is the second
// entry. Reordering or renaming an entry means changing those tables too.
const QStringList ThreeTrucks{QStringLiteral("daf.xf"), QStringLiteral("man.tgx"), QStringLiteral("volvo.fh16")};
// Must differ from what siiText makes for these trucks. Otherwise a file holding these bytes would
// count as unchanged, and the tests could not tell a kept file from a replaced one.
const QByteArray OldBytes = "old definition\r\n";

} // namespace

// --- refusals and the completion ----------------------------------------------

struct RefusalCase {
    const char* label;
    // When false, the definition gets an empty base path.
    bool withRoot;
    const char* name;
    // The whole expected text, compared for equality and not as a part of the message.
    const char* message;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the label where it would
// otherwise dump the bytes of the struct. It has to stay in the same namespace as the type.
void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.label;
}

// Adds nothing to the base class; TEST_P needs a named fixture that carries the parameter type.
class Refusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, RefuseWithTheirMessageAndCreateNothing)
{
    const RefusalCase& c = GetParam();
    TempFolder temp;
    // The base folder is only named here, not made, because the last check expects the temporary
    // folder to be empty.
    AccessoryDefinition def = duckDefinition(c.withRoot ? temp.file(QStringLiteral("base")) : QString());
    def.accName = QString::fromUtf8(c.name);
    WriterRecorder recorder;

    EXPECT_EQ(writeDefinitions(def, ThreeTrucks, {}, recorder.callbacks()), RunOutcome::Refused);
    // Comparing with a list of one entry also proves that a single refusal is reported, even when
    // both the base folder and the name are missing.
    EXPECT_EQ(recorder.refusals, QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(recorder.beeps, 0);
    EXPECT_TRUE(recorder.completions.isEmpty());
    EXPECT_TRUE(recorder.files.isEmpty());
    EXPECT_TRUE(treeBelow(temp.path()).isEmpty());
}

// The third case fixes the order of the checks: with both settings missing, the base folder
// message wins and the name is not mentioned.
INSTANTIATE_TEST_SUITE_P(Table, Refusals,
                         ::testing::Values(RefusalCase{"no base folder", false, "duck",
                                                       "ベースパスの設定がありません！\n書き出す場所が不明です！！"},
                                           RefusalCase{"no internal name", true, "",
                                                       "内部アクセサリ名の設定ができていません"},
                                           RefusalCase{"neither: only the base folder is named", false, "",
                                                       "ベースパスの設定がありません！\n書き出す場所が不明です！！"}),
                         ByLabel());

TEST(DefinitionWriter, EmptyTruckListCompletesWithoutCreatingAnything)
{
    // An empty truck list is no refusal. The run ends as Completed, with its beep and message,
    // although the base folder is never made.
    TempFolder temp;
    WriterRecorder recorder;
    EXPECT_EQ(writeDefinitions(duckDefinition(temp.file(QStringLiteral("base"))), {}, {}, recorder.callbacks()),
              RunOutcome::Completed);
    EXPECT_EQ(recorder.beeps, 1);
    // Spelled out here, while the other tests compare with completionMessage(), so a change of the
    // wording is noticed in this place.
    EXPECT_EQ(recorder.completions, QStringList{QStringLiteral("defファイルの書き出し完了しました。")});
    EXPECT_TRUE(treeBelow(temp.path()).isEmpty());
}

// --- the checks before a run ---------------------------------------------------

TEST(DefinitionWriter, FindingsAreAskedAboutOnceBeforeAnythingIsMade)
{
    struct Case {
        const char* label;
        FindingsAnswer answer;
        RunOutcome outcome;
        // Trucks whose definition file must exist after the run; the other trucks of the list must
        // have none.
        QStringList written;
        QStringList leftOut;
    };
    // daf.xf is listed twice on purpose. With WriteAll the first entry writes the file, scania.r
    // follows, and the third entry finds its own bytes already there, so one file is counted as
    // unchanged.
    const QStringList trucks{QStringLiteral("daf.xf"), QStringLiteral("scania.r"), QStringLiteral("daf.xf")};
    // The test hands this list to the run through the options and expects to get it back in the
    // question, and in the left-out report when OnlyWithType is answered.
    const QStringList withoutType{QStringLiteral("scania.r")};
    const Case cases[] = {
        {"declined", FindingsAnswer::WriteNothing, RunOutcome::Declined, {}, {}},
        {"written all the same",
         FindingsAnswer::WriteAll,
         RunOutcome::Completed,
         {QStringLiteral("daf.xf"), QStringLiteral("scania.r")},
         {}},
        {"only the trucks with the type",
         FindingsAnswer::OnlyWithType,
         RunOutcome::Completed,
         {QStringLiteral("daf.xf")},
         withoutType},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempFolder temp;
        AccessoryDefinition def = checkedDefinition(temp.file(QStringLiteral("base")));
        // Gives checkDefinition something to find; without it the same helper's definition passes
        // the checks, as the next test shows.
        def.menuModel = QStringLiteral("model/duck.pmd");
        // Taken after the definition is set up, so anything the helper has put into the folder
        // belongs to the starting state.
        const QStringList before = treeBelow(temp.path());
        WriterRecorder recorder;
        WriterCallbacks callbacks = recorder.callbacks();
        // One entry per call of the callback, so comparing with a list of one entry further down
        // proves the question comes once for the whole run, not once per truck or finding.
        QList<QList<Finding>> asked;
        QStringList offered;
        QList<QStringList> leftOut;
        // Captures by reference, so the locals it uses have to outlive the writeDefinitions call
        // below.
        callbacks.writeDespite = [&](const QList<Finding>& findings, const QStringList& without) {
            asked.append(findings);
            offered = without;
            // Has to be checked inside the callback: once the run is over, two of the three
            // answers have led to written files.
            EXPECT_EQ(treeBelow(temp.path()), before) << "asked before anything is made";
            return c.answer;
        };
        // Collects each call, so a run that leaves nothing out must not call it at all, not even
        // with an empty list.
        callbacks.leftOut = [&](const QStringList& trucks) { leftOut.append(trucks); };
        WriterOptions options;
        options.withoutType = withoutType;

        EXPECT_EQ(writeDefinitions(def, trucks, options, callbacks), c.outcome);
        EXPECT_EQ(asked, QList<QList<Finding>>{checkDefinition(def, trucks)});
        // Without this, the comparison above would also hold if checkDefinition found nothing.
        // value(0) yields an empty list when nothing was asked, so the check fails instead of
        // reading out of range.
        EXPECT_EQ(asked.value(0).size(), 2);
        EXPECT_EQ(offered, withoutType);
        for (const QString& truck : QStringList{QStringLiteral("daf.xf"), QStringLiteral("scania.r")})
            EXPECT_EQ(QFileInfo::exists(definitionFilePath(def, truck)), c.written.contains(truck))
                << truck.toStdString();
        EXPECT_EQ(leftOut, c.leftOut.isEmpty() ? QList<QStringList>() : QList<QStringList>{c.leftOut});
        const bool completed = c.outcome == RunOutcome::Completed;
        EXPECT_EQ(recorder.beeps, completed ? 1 : 0);
        // The parts come in a fixed order with blank lines between them. For OnlyWithType that is
        // the completion message, then the left-out message for scania.r, then the unchanged
        // message for 1 file. A declined run has no completion at all.
        QStringList completions;
        // The list's second daf.xf finds the file the first one wrote.
        if (completed)
            completions.append((c.leftOut.isEmpty()
                                    ? completionMessage()
                                    : completionMessage() + QStringLiteral("\n\n") + leftOutMessage(c.leftOut))
                               + QStringLiteral("\n\n") + unchangedMessage(1));
        EXPECT_EQ(recorder.completions, completions);
    }
    // Pins the wording, with the count and the truck name filled in; the loop above only compares
    // with the function's own result.
    EXPECT_EQ(leftOutMessage(withoutType),
              QStringLiteral("アクセ種類のフォルダがないため、次のトラックは書き出しませんでした (1 台): scania.r"));
}

TEST(DefinitionWriter, NothingToAskWhenTheChecksFindNothingOrTheRunIsRefused)
{
    TempFolder temp;
    AccessoryDefinition def = checkedDefinition(temp.file(QStringLiteral("base")));
    // Shared by both runs, so the checks at the end cover the two together.
    WriterRecorder recorder;
    WriterCallbacks callbacks = recorder.callbacks();
    int asked = 0;
    // Answers WriteNothing so that a needless question would also show in the outcome: the first
    // run would then end as Declined instead of Completed.
    callbacks.writeDespite = [&](const QList<Finding>&, const QStringList&) {
        ++asked;
        return FindingsAnswer::WriteNothing;
    };
    EXPECT_EQ(writeDefinitions(def, ThreeTrucks, {}, callbacks), RunOutcome::Completed);

    // A project with findings, but without a name: the refusal alone.
    def.accName.clear();
    def.menuModel.clear();
    // The name is checked before the findings matter, so the user gets the refusal without first
    // being asked whether to write in spite of them.
    EXPECT_EQ(writeDefinitions(def, ThreeTrucks, {}, callbacks), RunOutcome::Refused);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(recorder.refusals, QStringList{noAccNameMessage()});
}

// --- existing files -----------------------------------------------------------

// Three trucks; `existing` marks which of their files are there before the
// run: 'e' with old bytes, 's' with the very bytes the run makes (dated long
// ago), '-' none. `after` tells per truck: 'N' the new definition, 'O' the
// old bytes, '-' no file; `actions` what the run reported per truck: 'W'
// written, 'K' kept, 'U' unchanged, 'w' would write, '.' not reached.
struct OverwriteCase {
    const char* label;
    WriterOptions options;
    // One character per truck, read at positions 0 to 2, so the string needs all three. The same
    // goes for `after` and `actions`.
    const char* existing;
    // Handed to the recorder as the replies to the overwrite questions. With an empty list the
    // first question counts as cancelled.
    QList<OverwriteAnswer> answers;
    const char* after;
    // Can be lower than the number of existing files, since YesToAll and NoToAll settle the
    // remaining ones and Cancel ends the run.
    int questions;
    RunOutcome outcome;
    const char* actions;
};

void PrintTo(const OverwriteCase& c, std::ostream* os)
{
    *os << c.label;
}

class ExistingFiles : public ::testing::TestWithParam<OverwriteCase> {};

TEST_P(ExistingFiles, AreAskedAboutKeptOrReplaced)
{
    const OverwriteCase& c = GetParam();
    TempFolder temp;
    const AccessoryDefinition def = duckDefinition(temp.file(QStringLiteral("base")));
    // Whole seconds, which every file system keeps exactly.
    const auto longAgo = std::chrono::floor<std::chrono::seconds>(std::filesystem::file_time_type::clock::now()
                                                                  - std::chrono::hours(24 * 365));
    // Counts the 's' files. Each of them must turn up in the number at the end of the completion
    // message, in a dry run too.
    int unchanged = 0;
    for (int i = 0; i < 3; ++i) {
        const QString path = definitionFilePath(def, ThreeTrucks[i]);
        if (c.existing[i] == 'e')
            writeBytes(path, OldBytes);
        if (c.existing[i] == 's') {
            writeBytes(path, siiText(def, ThreeTrucks[i]));
            // Must follow the write, which sets the date to now. The path goes over as UTF-16
            // because std::filesystem reads narrow strings in the active code page on Windows.
            std::filesystem::last_write_time(path.toStdU16String(), longAgo);
            ++unchanged;
        }
    }
    WriterRecorder recorder;
    recorder.answers = c.answers;

    EXPECT_EQ(writeDefinitions(def, ThreeTrucks, c.options, recorder.callbacks()), c.outcome);

    // Built in truck order and compared as a whole, so the order of the reports and their paths
    // count as well as the actions.
    QList<QPair<QString, FileAction>> reported;
    for (int i = 0; i < 3; ++i) {
        const QString path = definitionFilePath(def, ThreeTrucks[i]);
        SCOPED_TRACE(path.toStdString());
        switch (c.after[i]) {
        case 'N':
            // For an 's' file this holds whether or not it was rewritten, since the bytes are the
            // same. The date check below tells the two apart.
            EXPECT_EQ(readBytes(path), siiText(def, ThreeTrucks[i]));
            break;
        case 'O':
            EXPECT_EQ(readBytes(path), OldBytes);
            break;
        default:
            EXPECT_FALSE(QFileInfo::exists(path));
        }
        if (c.existing[i] == 's') {
            EXPECT_EQ(std::filesystem::last_write_time(path.toStdU16String()), longAgo) << "left untouched";
        }
        // '.' has no entry, so a truck that was not reached adds nothing to the expected list.
        // "W.." expects a single report: the truck at which the user cancelled is not reported
        // either.
        const QMap<char, FileAction> actions{{'W', FileAction::Written},
                                             {'K', FileAction::Kept},
                                             {'U', FileAction::Unchanged},
                                             {'w', FileAction::WouldWrite}};
        if (actions.contains(c.actions[i]))
            reported.append({path, actions[c.actions[i]]});
    }
    EXPECT_EQ(recorder.files, reported);
    // ASSERT and not EXPECT, because first() below needs a list that is not empty.
    ASSERT_EQ(recorder.questions.size(), c.questions);
    if (c.questions > 0) {
        // Files with the same bytes cause no question, so the first one concerns the first 'e':
        // for "ses" that is index 1, man.tgx. A case that expects questions therefore needs an 'e'
        // in `existing`.
        const QString firstExisting = ThreeTrucks[QByteArrayView(c.existing).indexOf('e')];
        EXPECT_EQ(recorder.questions.first(),
                  definitionFilePath(def, firstExisting) + QStringLiteral("は存在します。\n上書きしますか？"));
    }
    const bool completed = c.outcome == RunOutcome::Completed;
    EXPECT_EQ(recorder.beeps, completed ? 1 : 0);
    QStringList completions;
    // A cancelled run neither beeps nor reports completion, even if some files were already
    // written.
    if (completed)
        completions.append(unchanged > 0 ? completionMessage() + QStringLiteral("\n\n") + unchangedMessage(unchanged)
                                         : completionMessage());
    EXPECT_EQ(recorder.completions, completions);
}

// Options not named in a case keep their defaults. The dry run cases show that it takes precedence
// over asking: with "e--" and askBeforeOverwrite set, the existing file is reported as would
// write, without a question, and keeps its old bytes.
INSTANTIATE_TEST_SUITE_P(
    Table, ExistingFiles,
    ::testing::Values(
        OverwriteCase{"asked, Yes each time",
                      {.askBeforeOverwrite = true},
                      "eee",
                      {OverwriteAnswer::Yes, OverwriteAnswer::Yes, OverwriteAnswer::Yes},
                      "NNN",
                      3,
                      RunOutcome::Completed,
                      "WWW"},
        OverwriteCase{"asked, No keeps that one",
                      {.askBeforeOverwrite = true},
                      "eee",
                      {OverwriteAnswer::Yes, OverwriteAnswer::No, OverwriteAnswer::Yes},
                      "NON",
                      3,
                      RunOutcome::Completed,
                      "WKW"},
        OverwriteCase{"asked, Yes to all answers the rest",
                      {.askBeforeOverwrite = true},
                      "eee",
                      {OverwriteAnswer::YesToAll},
                      "NNN",
                      1,
                      RunOutcome::Completed,
                      "WWW"},
        OverwriteCase{"asked, No to all after a Yes keeps the rest",
                      {.askBeforeOverwrite = true},
                      "eee",
                      {OverwriteAnswer::Yes, OverwriteAnswer::NoToAll},
                      "NOO",
                      2,
                      RunOutcome::Completed,
                      "WKK"},
        OverwriteCase{"asked, Cancel at the second ends the run",
                      {.askBeforeOverwrite = true},
                      "eee",
                      {OverwriteAnswer::Yes, OverwriteAnswer::Cancel},
                      "NOO",
                      2,
                      RunOutcome::Cancelled,
                      "W.."},
        OverwriteCase{"asked, box closed counts as Cancel",
                      {.askBeforeOverwrite = true},
                      "eee",
                      {},
                      "OOO",
                      1,
                      RunOutcome::Cancelled,
                      "..."},
        OverwriteCase{"asked only about files that exist",
                      {.askBeforeOverwrite = true},
                      "-e-",
                      {OverwriteAnswer::No},
                      "NON",
                      1,
                      RunOutcome::Completed,
                      "WKW"},
        OverwriteCase{"never asked about a file whose bytes stay the same",
                      {.askBeforeOverwrite = true},
                      "ses",
                      {OverwriteAnswer::No},
                      "NON",
                      1,
                      RunOutcome::Completed,
                      "UKU"},
        OverwriteCase{"not asked, all replaced", {}, "eee", {}, "NNN", 0, RunOutcome::Completed, "WWW"},
        OverwriteCase{
            "not asked, the same bytes left as they are", {}, "s-s", {}, "NNN", 0, RunOutcome::Completed, "UWU"},
        OverwriteCase{
            "keep existing, not asked", {.keepExisting = true}, "e-e", {}, "ONO", 0, RunOutcome::Completed, "KWK"},
        OverwriteCase{"keep existing tells the same bytes from kept ones",
                      {.keepExisting = true},
                      "se-",
                      {},
                      "NON",
                      0,
                      RunOutcome::Completed,
                      "UKW"},
        OverwriteCase{"dry run writes nothing and asks nothing",
                      {.askBeforeOverwrite = true, .dryRun = true},
                      "e--",
                      {},
                      "O--",
                      0,
                      RunOutcome::Completed,
                      "www"},
        OverwriteCase{"dry run says which files would stay the same",
                      {.dryRun = true},
                      "se-",
                      {},
                      "NO-",
                      0,
                      RunOutcome::Completed,
                      "Uww"}),
    ByLabel());

TEST(DefinitionWriter, DryRunReportsEachFileAndCreatesNoFolder)
{
    TempFolder temp;
    const AccessoryDefinition def = duckDefinition(temp.file(QStringLiteral("base")));
    // The middle truck gets a file, and with it its folders; the other two have none, so any
    // folder made by the dry run would show in the tree.
    writeBytes(definitionFilePath(def, QStringLiteral("man.tgx")), OldBytes);
    const QStringList before = treeBelow(temp.path());
    WriterRecorder recorder;

    EXPECT_EQ(writeDefinitions(def, ThreeTrucks, {.keepExisting = true, .dryRun = true}, recorder.callbacks()),
              RunOutcome::Completed);

    EXPECT_EQ(treeBelow(temp.path()), before);
    // keepExisting still counts in a dry run: man.tgx is reported as Kept, where the table's dry
    // runs without that option report an existing, different file as WouldWrite.
    const QList<QPair<QString, FileAction>> expected{
        {definitionFilePath(def, ThreeTrucks[0]), FileAction::WouldWrite},
        {definitionFilePath(def, ThreeTrucks[1]), FileAction::Kept},
        {definitionFilePath(def, ThreeTrucks[2]), FileAction::WouldWrite},
    };
    EXPECT_EQ(recorder.files, expected);
}

TEST(DefinitionWriter, LongerExistingFileIsReplacedCompletely)
{
    TempFolder temp;
    const AccessoryDefinition def = duckDefinition(temp.file(QStringLiteral("base")));
    const QString path = definitionFilePath(def, QStringLiteral("daf.xf"));
    // Far longer than the new text, so writing over the start of the file without cutting it off
    // would leave a tail of x and fail the comparison.
    writeBytes(path, QByteArray(20000, 'x'));
    WriterRecorder recorder;

    writeDefinitions(def, {QStringLiteral("daf.xf")}, {}, recorder.callbacks());

    EXPECT_EQ(readBytes(path), siiText(def, QStringLiteral("daf.xf")));
    // Lists the folder of the file itself, so a helper file left beside the definition would
    // appear as a second entry.
    EXPECT_EQ(treeBelow(QFileInfo(path).path()), QStringList{QStringLiteral("duck.sii")}) << "no temporary left";
}

// Past Windows' old limit of 260 characters: folders and file are made and
// replaced there too (under Wine and on Windows through the long path forms).
TEST(DefinitionWriter, WritesAndReplacesAtAPathOf300Characters)
{
    TempFolder temp;
    QString base = temp.file(QStringLiteral("base"));
    // Grows the path by many short folder names, because file systems also limit the length of a
    // single name. Each round adds 17 characters plus the digits of the current length.
    while (base.size() < 260)
        base += QStringLiteral("/folder_of_a_mod_") + QString::number(base.size());
    const AccessoryDefinition def = duckDefinition(base);
    const QString path = definitionFilePath(def, QStringLiteral("daf.xf"));
    // Guards the setup: should the folder layout get shorter, the test fails here instead of
    // passing on a path that is not long enough. With a base of at least 260,
    // "/def/vehicle/truck/daf.xf/accessory/toyhang/duck.sii" adds 52 and gives 312 or more.
    ASSERT_GE(path.size(), 300);
    WriterRecorder recorder;

    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "made" : "replaced");
        EXPECT_EQ(writeDefinitions(def, {QStringLiteral("daf.xf")}, {}, recorder.callbacks()), RunOutcome::Completed);
        EXPECT_EQ(readBytes(path), siiText(def, QStringLiteral("daf.xf")));
        EXPECT_EQ(treeBelow(QFileInfo(path).path()), QStringList{QStringLiteral("duck.sii")}) << "no temporary left";
    }
}

// --- things in the way ----------------------------------------------------------

// `blocker` is made below the base folder before the run: a folder where the
// second truck's file goes, or a file where one of its folders goes. The run
// stops there with a message naming `named` (below the base folder); the first
// truck's file stays, the third truck gets nothing.
struct BlockedCase {
    const char* label;
    const char* blocker;
    bool blockerIsFolder;
    // The path the error must name. For a file in place of a folder this is that file, not the
    // definition which was to go below it.
    const char* named;
    const char* messageStart;
};

void PrintTo(const BlockedCase& c, std::ostream* os)
{
    *os << c.label;
}

class InTheWay : public ::testing::TestWithParam<BlockedCase> {};

TEST_P(InTheWay, StopsTheRunNamingThePath)
{
    const BlockedCase& c = GetParam();
    TempFolder temp;
    const QString base = temp.file(QStringLiteral("base"));
    const AccessoryDefinition def = duckDefinition(base);
    const QString blocker = base + u'/' + QString::fromUtf8(c.blocker);
    // mkpath also makes the parents, so in this case the second truck's folders are all there and
    // only the file itself cannot be put in place.
    if (c.blockerIsFolder)
        ASSERT_TRUE(QDir().mkpath(blocker));
    else
        writeBytes(blocker, OldBytes);
    WriterRecorder recorder;

    try {
        // Asking is switched on so that a folder mistaken for an existing file would show up as a
        // recorded question.
        writeDefinitions(def, ThreeTrucks, {.askBeforeOverwrite = true}, recorder.callbacks());
        // Reached only if writeDefinitions returns normally; FAIL then ends the test, so the
        // checks below run only after the expected error.
        FAIL() << "the run was not stopped";
    } catch (const TrinketeerError& error) {
        // The message shows the path with the platform's own separators, hence the conversion. The
        // second case expects フォルダ, the quoted path of man.tgx below the base folder, and then the
        // fixed Japanese ending.
        const QString expected = QString::fromUtf8(c.messageStart) + u'"'
            + QDir::toNativeSeparators(base + u'/' + QString::fromUtf8(c.named))
            + QStringLiteral("\" を作成できません。");
        EXPECT_TRUE(error.message().startsWith(expected)) << error.message().toStdString();
        // The system's text depends on platform and language, so the test only checks that
        // something follows the fixed part.
        EXPECT_GT(error.message().size(), expected.size()) << "the system's reason is missing";
    }
    EXPECT_TRUE(recorder.questions.isEmpty()) << "a folder is no existing file to ask about";
    EXPECT_TRUE(recorder.completions.isEmpty());
    // Nothing is rolled back: what was written before the error stays complete.
    EXPECT_EQ(readBytes(definitionFilePath(def, ThreeTrucks[0])), siiText(def, ThreeTrucks[0]));
    EXPECT_EQ(QFileInfo(blocker).isDir(), c.blockerIsFolder);
    EXPECT_FALSE(QFileInfo::exists(definitionFilePath(def, ThreeTrucks[2])));
    // Not even the folder exists, which shows that folders are made truck by truck as the run gets
    // to them and not all at the start.
    EXPECT_FALSE(QFileInfo::exists(definitionFolder(def, ThreeTrucks[2])));
}

// The two cases fail at different steps, placing the file and making its folder, and the first
// word of the message tells which.
INSTANTIATE_TEST_SUITE_P(Table, InTheWay,
                         ::testing::Values(BlockedCase{"a folder where the file goes",
                                                       "def/vehicle/truck/man.tgx/accessory/toyhang/duck.sii", true,
                                                       "def/vehicle/truck/man.tgx/accessory/toyhang/duck.sii",
                                                       "ファイル "},
                                           BlockedCase{"a file where a folder goes", "def/vehicle/truck/man.tgx", false,
                                                       "def/vehicle/truck/man.tgx", "フォルダ "}),
                         ByLabel());
