// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One run of the definition writer: for every truck of the list, in order,
// the definition file of the accessory below the base folder, then the files
// of RunFiles.h (the icon made from a picture, the name's locale files),
// each asked about and written as a definition is. The questions
// and messages go through callbacks, so the window shows them as boxes and a
// command-line tool as it likes; failures are thrown as TrinketeerError.

#include "base/SafeFile.h"
#include "definition/Accessory.h"
#include "definition/AccessoryDefinition.h"
#include "definition/DefinitionChecks.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

// The answers to the overwrite question. The two "to all" answers stand for
// every later question of the same run (definitions, icon and locale files).
enum class OverwriteAnswer { Yes, No, Cancel, YesToAll, NoToAll };

// How a run ended when it did not throw. An error (a refused path, a folder
// or file that cannot be made) is thrown and ends the run where it arose:
// the files of earlier trucks stay, there is no completion. Declined: the
// checks found something and the answer was not to write.
enum class RunOutcome { Completed, Refused, Declined, Cancelled };

// Unchanged: the file already holds exactly the bytes the run makes, so it
// is left as it is and never asked about. Removed: a file an earlier run or
// pack wrote that the project no longer makes; WouldRemove: the same in a
// dry run.
enum class FileAction { Written, Kept, Unchanged, WouldWrite, Removed, WouldRemove };

// The answers to the findings before a run: write every truck, write only
// the trucks that have the accessory type (offered when the game's trucks
// lack it), or write nothing.
enum class FindingsAnswer { WriteAll, OnlyWithType, WriteNothing };

// Every callback may be left empty. An empty askOverwrite counts as Cancel, so
// that nothing is replaced without an answer.
struct WriterCallbacks {
    std::function<void(const QString& message)> refuse;                   // error box, OK
    std::function<OverwriteAnswer(const QString& question)> askOverwrite; // warning box Yes/No/Cancel and to all
    std::function<void()> beep;
    std::function<void(const QString& message)> complete; // box without icon, OK
    std::function<void(const QString& path, FileAction)> fileDone;
    // Each file written or found holding the very bytes (Written,
    // Unchanged), with those bytes, right after its fileDone: what the record
    // of a run keeps without reading the file again.
    std::function<void(const QString& path, const QByteArray& bytes)> fileHolds;
    // Given the checks' findings once, after the refusals and before anything
    // is made, when there is any, with the trucks that lack the accessory
    // type (WriterOptions::withoutType); returns whether to write, and what.
    // Left empty, the run makes no checks.
    std::function<FindingsAnswer(const QList<Finding>& findings, const QStringList& withoutType)> writeDespite;
    // The trucks an OnlyWithType answer left out, once, before the files.
    std::function<void(const QStringList& trucks)> leftOut;
    // Once the trucks to write are known, before anything is made: each
    // accessory with the trucks it writes (those it leaves out taken off).
    // False ends the run there, Declined.
    std::function<bool(const QList<PlannedAccessory>& writing)> beforeFiles;
};

struct WriterOptions {
    bool askBeforeOverwrite = false; // the window's `OverWrite` check box
    bool keepExisting = false;       // keep every existing file, without a question
    bool dryRun = false;             // create and write nothing; report WouldWrite per file
    // Each file reaches the disk before it replaces the old one. The program
    // never turns this off; the benchmarks do, to show what it costs.
    FileSync sync = FileSync::Durable;
    // Findings from beyond these values and this list (the installed game's
    // trucks), shown after the checks' own; they count only where the checks run.
    QList<Finding> moreFindings = {};
    // The trucks of the list that the installed game has without a folder
    // for the accessory type: a file for them is never shown.
    QStringList withoutType = {};
    // Where each truck comes from, for the checks' findings (see checkDefinition).
    QList<TruckLine> truckLines = {};
    // With several accessories: those trucks per accessory type (slot), each
    // accessory leaving out its own slot's. Empty: withoutType for every one.
    QHash<QString, QStringList> withoutTypeBySlot = {};
};

// "ベースパスの設定がありません！" line break "書き出す場所が不明です！！"
QString noBaseFolderMessage();
// "内部アクセサリ名の設定ができていません"
QString noAccNameMessage();
// "<path>は存在します。" line break "上書きしますか？"
QString overwriteQuestion(const QString& path);
// "defファイルの書き出し完了しました。"
QString completionMessage();
// What the completion adds when trucks were left out: their number and ids.
QString leftOutMessage(const QStringList& trucks);
// What the completion adds when files already held what the run makes.
QString unchangedMessage(int files);

// The refusal a run gives for these values before it touches anything
// (noBaseFolderMessage() or noAccNameMessage()); empty when there is none.
QString refusalText(const AccessoryDefinition& def);

RunOutcome writeDefinitions(const AccessoryDefinition& def, const QStringList& trucks, const WriterOptions& options,
                            const WriterCallbacks& callbacks);

// The run of several accessories, each on its trucks with its values for
// each (planRun): one set of refusals and findings for all of them, then
// every accessory's definition files in the plan's order, then each one's
// other files. runTrucks is the run's whole list, for its checks.
RunOutcome writeAccessories(const QList<PlannedAccessory>& plan, const QStringList& runTrucks,
                            const WriterOptions& options, const WriterCallbacks& callbacks);
