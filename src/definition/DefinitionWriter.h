// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One run of the definition writer: for every truck of the list, in order,
// the definition file of the accessory below the base folder, then the files
// of RunFiles.h (the icon made from a picture, the name's locale files),
// each asked about and written as a definition is. The questions
// and messages go through callbacks, so the window shows them as boxes and a
// command-line tool as it likes; failures are thrown as TrinketeerError.

#include "base/SafeFile.h"
#include "definition/AccessoryDefinition.h"
#include "definition/DefinitionChecks.h"

#include <QString>
#include <QStringList>

#include <functional>

enum class OverwriteAnswer { Yes, No, Cancel };

// How a run ended when it did not throw. An error (a refused path, a folder
// or file that cannot be made) is thrown and ends the run where it arose:
// the files of earlier trucks stay, there is no completion. Declined: the
// checks found something and the answer was not to write.
enum class RunOutcome { Completed, Refused, Declined, Cancelled };

// Removed: a file an earlier run or pack wrote that the project no longer
// makes; WouldRemove: the same in a dry run.
enum class FileAction { Written, Kept, WouldWrite, Removed, WouldRemove };

// Every callback may be left empty. An empty askOverwrite counts as Cancel, so
// that nothing is replaced without an answer.
struct WriterCallbacks {
    std::function<void(const QString& message)> refuse;                   // error box, OK
    std::function<OverwriteAnswer(const QString& question)> askOverwrite; // warning box Yes/No/Cancel
    std::function<void()> beep;
    std::function<void(const QString& message)> complete; // box without icon, OK
    std::function<void(const QString& path, FileAction)> fileDone;
    // Given the checks' findings once, after the refusals and before anything
    // is made, when there is any; returns whether to write all the same.
    // Left empty, the run makes no checks.
    std::function<bool(const QList<Finding>& findings)> writeDespite;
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
};

// "ベースパスの設定がありません！" line break "書き出す場所が不明です！！"
QString noBaseFolderMessage();
// "内部アクセサリ名の設定ができていません"
QString noAccNameMessage();
// "<path>は存在します。" line break "上書きしますか？"
QString overwriteQuestion(const QString& path);
// "defファイルの書き出し完了しました。"
QString completionMessage();

// The refusal a run gives for these values before it touches anything
// (noBaseFolderMessage() or noAccNameMessage()); empty when there is none.
QString refusalText(const AccessoryDefinition& def);

RunOutcome writeDefinitions(const AccessoryDefinition& def, const QStringList& trucks, const WriterOptions& options,
                            const WriterCallbacks& callbacks);
