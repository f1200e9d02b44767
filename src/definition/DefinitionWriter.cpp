// SPDX-License-Identifier: GPL-3.0-or-later
#include "definition/DefinitionWriter.h"

#include "base/MakeFolders.h"
#include "base/Notify.h"
#include "base/SafeFile.h"
#include "base/TrinketeerError.h"
#include "definition/AccessoryChecks.h"
#include "definition/DefinitionPaths.h"
#include "definition/RunFiles.h"
#include "definition/SiiText.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <optional>

namespace {

enum class Step { Write, Keep, Unchanged, Stop };

// What one run carries from file to file.
struct RunState {
    std::optional<OverwriteAnswer> forAll; // Yes or No, once a "to all" answer gave it
    int unchanged = 0;
};

// Whether the file at path holds exactly bytes. Most changed files already
// differ in size, and are not read.
bool holdsAlready(const QFileInfo& file, const QByteArray& bytes)
{
    if (file.size() != bytes.size())
        return false;
    const std::optional<QByteArray> onDisk = readWholeFileIfReadable(file.filePath());
    return onDisk && *onDisk == bytes;
}

Step decide(const QString& path, const QByteArray& bytes, const WriterOptions& options,
            const WriterCallbacks& callbacks, RunState& run)
{
    const QFileInfo file(path);
    // A folder of the file's name is no existing file: the write refuses it.
    if (!file.isFile())
        return Step::Write;
    // Nothing to ask about and nothing to write: the file keeps its date.
    if (holdsAlready(file, bytes))
        return Step::Unchanged;
    if (options.keepExisting)
        return Step::Keep;
    // A dry run changes nothing, so there is nothing to ask about.
    if (!options.askBeforeOverwrite || options.dryRun)
        return Step::Write;
    OverwriteAnswer answer = OverwriteAnswer::Cancel;
    if (run.forAll)
        answer = *run.forAll;
    else if (callbacks.askOverwrite)
        answer = callbacks.askOverwrite(overwriteQuestion(path));
    switch (answer) {
    case OverwriteAnswer::YesToAll:
        run.forAll = OverwriteAnswer::Yes;
        return Step::Write;
    case OverwriteAnswer::NoToAll:
        run.forAll = OverwriteAnswer::No;
        return Step::Keep;
    case OverwriteAnswer::Yes:
        return Step::Write;
    case OverwriteAnswer::No:
        return Step::Keep;
    case OverwriteAnswer::Cancel:
        break;
    }
    return Step::Stop;
}

// One file of the run: asked about, kept, left as it is or written. False
// when the run stops here.
bool writeOne(const QString& path, const QByteArray& bytes, const WriterOptions& options,
              const WriterCallbacks& callbacks, RunState& run)
{
    switch (decide(path, bytes, options, callbacks, run)) {
    case Step::Stop:
        return false;
    case Step::Keep:
        notify(callbacks.fileDone, path, FileAction::Kept);
        return true;
    case Step::Unchanged:
        ++run.unchanged;
        notify(callbacks.fileDone, path, FileAction::Unchanged);
        notify(callbacks.fileHolds, path, bytes);
        return true;
    case Step::Write:
        break;
    }
    if (options.dryRun) {
        checkReplaceable(path);
        notify(callbacks.fileDone, path, FileAction::WouldWrite);
    } else {
        replaceFile(path, bytes, options.sync);
        notify(callbacks.fileDone, path, FileAction::Written);
        notify(callbacks.fileHolds, path, bytes);
    }
    return true;
}

// The run's files beyond the definitions, made before anything is written.
// A picture that cannot be read leaves the icon's files out only when the
// checks said so and the answer was to write all the same; otherwise it
// ends the run here.
QList<RunFile> prepareExtraFiles(const AccessoryDefinition& def, const PathRules& rules, bool pictureFindingAccepted)
{
    try {
        return extraRunFiles(def, rules);
    } catch (const TrinketeerError&) {
        // Every TrinketeerError of extraRunFiles lands here, not only one about the picture. The
        // second call below is outside the try, so an error that has another cause and comes again
        // ends the run.
        if (!pictureFindingAccepted)
            throw;
    }
    // The picture is cleared in a copy, as def belongs to the caller's plan.
    AccessoryDefinition withoutPicture = def;
    withoutPicture.iconPicture.clear();
    return extraRunFiles(withoutPicture, rules);
}

} // namespace

QString noBaseFolderMessage()
{
    return QCoreApplication::translate("DefinitionWriter",
                                       "ベースパスの設定がありません！\n書き出す場所が不明です！！");
}

QString noAccNameMessage()
{
    return QCoreApplication::translate("DefinitionWriter", "内部アクセサリ名の設定ができていません");
}

QString overwriteQuestion(const QString& path)
{
    return QCoreApplication::translate("DefinitionWriter", "%1は存在します。\n上書きしますか？").arg(path);
}

QString completionMessage()
{
    return QCoreApplication::translate("DefinitionWriter", "defファイルの書き出し完了しました。");
}

// The count has to be filled in first: each arg call replaces the lowest marker left, so the
// number goes to %1 and the joined ids to %2.
QString leftOutMessage(const QStringList& trucks)
{
    return QCoreApplication::translate("DefinitionWriter",
                                       "アクセ種類のフォルダがないため、次のトラックは書き出しませんでした (%1 台): %2")
        .arg(trucks.size())
        .arg(trucks.join(QStringLiteral(", ")));
}

QString unchangedMessage(int files)
{
    return QCoreApplication::translate("DefinitionWriter", "内容が同じため書き換えなかったファイル: %n 個", nullptr,
                                       files);
}

// With both values empty, only the message about the base folder is given.
QString refusalText(const AccessoryDefinition& def)
{
    if (def.rootFolder.isEmpty())
        return noBaseFolderMessage();
    if (def.accName.isEmpty())
        return noAccNameMessage();
    return {};
}

// Every truck gets a copy of the same values, and the list doubles as the run's list for the
// checks. An empty list writes no definition, but the extra files are still made.
RunOutcome writeDefinitions(const AccessoryDefinition& def, const QStringList& trucks, const WriterOptions& options,
                            const WriterCallbacks& callbacks)
{
    PlannedAccessory planned{def, accessoryLabel(def), {}};
    planned.trucks.reserve(trucks.size());
    for (const QString& truck : trucks)
        planned.trucks.append(TruckDefinition{truck, def});
    return writeAccessories({planned}, trucks, options, callbacks);
}

RunOutcome writeAccessories(const QList<PlannedAccessory>& plan, const QStringList& runTrucks,
                            const WriterOptions& options, const WriterCallbacks& callbacks)
{
    for (const PlannedAccessory& accessory : plan) {
        if (const QString refusal = refusalText(accessory.values); !refusal.isEmpty()) {
            notify(callbacks.refuse, refusal);
            return RunOutcome::Refused;
        }
    }
    bool pictureFindingAccepted = false;
    bool onlyWithType = false;
    if (callbacks.writeDespite) {
        const QList<Finding> findings = checkRun(plan, runTrucks, options.truckLines) + options.moreFindings;
        const FindingsAnswer answer
            = findings.isEmpty() ? FindingsAnswer::WriteAll : callbacks.writeDespite(findings, options.withoutType);
        if (answer == FindingsAnswer::WriteNothing)
            return RunOutcome::Declined;
        pictureFindingAccepted = std::any_of(findings.cbegin(), findings.cend(),
                                             [](const Finding& finding) { return finding.field == IconPictureField; });
        onlyWithType = answer == FindingsAnswer::OnlyWithType;
    }
    // The trucks each accessory leaves out for lack of its type.
    auto leavesOut = [&](const PlannedAccessory& accessory) {
        if (!onlyWithType)
            return QStringList();
        return options.withoutTypeBySlot.isEmpty() ? options.withoutType
                                                   : options.withoutTypeBySlot.value(accessory.values.accType);
    };
    QStringList leftOut;
    for (const PlannedAccessory& accessory : plan) {
        for (const QString& truck : leavesOut(accessory)) {
            if (!leftOut.contains(truck))
                leftOut.append(truck);
        }
    }
    if (!leftOut.isEmpty())
        notify(callbacks.leftOut, leftOut);

    // Once per run: on Windows the rules ask the system for its drives and
    // the current folder.
    const PathRules rules = PathRules::forThisSystem();
    QList<RunFile> extraFiles;
    for (const PlannedAccessory& accessory : plan)
        extraFiles += prepareExtraFiles(accessory.values, rules, pictureFindingAccepted);
    // What the run writes, each accessory without the trucks it leaves out.
    QList<PlannedAccessory> writing = plan;
    for (PlannedAccessory& accessory : writing) {
        const QStringList without = leavesOut(accessory);
        accessory.trucks.removeIf([&](const TruckDefinition& truck) { return without.contains(truck.truck); });
    }
    if (callbacks.beforeFiles && !callbacks.beforeFiles(writing))
        return RunOutcome::Declined;
    RunState run;
    // Each folder is made once a run: thousands of files share a few hundred.
    QSet<QString> made;
    auto makeFolder = [&](const QString& folder) {
        if (options.dryRun || made.contains(folder))
            return;
        makeFolders(folder);
        made.insert(folder);
    };
    for (const PlannedAccessory& accessory : writing) {
        for (const TruckDefinition& truck : accessory.trucks) {
            const AccessoryDefinition& def = truck.definition;
            checkDefinitionPath(def, truck.truck, rules);
            const QString path = definitionFilePath(def, truck.truck, rules);
            makeFolder(definitionFolder(def, truck.truck, rules));
            if (!writeOne(path, siiText(def, truck.truck), options, callbacks, run))
                return RunOutcome::Cancelled;
        }
    }
    for (const RunFile& file : extraFiles) {
        makeFolder(QFileInfo(file.path).path());
        if (!writeOne(file.path, file.bytes, options, callbacks, run))
            return RunOutcome::Cancelled;
    }

    notify(callbacks.beep);
    QString completion = completionMessage();
    if (!leftOut.isEmpty())
        completion += QStringLiteral("\n\n") + leftOutMessage(leftOut);
    if (run.unchanged > 0)
        completion += QStringLiteral("\n\n") + unchangedMessage(run.unchanged);
    notify(callbacks.complete, completion);
    return RunOutcome::Completed;
}
