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

#include <algorithm>

namespace {

// Carries out a run: it refuses bad values, puts the findings to the caller, then writes
// definitions and extra files one by one. writeDefinitions wraps a single accessory as a plan for
// writeAccessories, which does the work. The extra files are prepared before the first definition
// is written, so an error there leaves nothing half done. Each file goes through writeOne, which
// follows decide's answer to write, keep or stop. A stop or an exception later on takes back
// nothing that is already written.
enum class Step { Write, Keep, Stop };

// keepExisting wins over askBeforeOverwrite: with both set, an existing file is kept and no
// question is asked. A dry run with only askBeforeOverwrite set answers Write for an existing
// file, where a real run would ask.
Step decide(const QString& path, const WriterOptions& options, const WriterCallbacks& callbacks)
{
    // A dry run changes nothing, so there is nothing to ask about. Without a
    // question to ask or a file to keep, whether one exists does not matter.
    const bool asks = options.askBeforeOverwrite && !options.dryRun;
    if (!asks && !options.keepExisting)
        return Step::Write;
    // A folder of the file's name is no existing file: the write refuses it.
    if (!QFileInfo(path).isFile())
        return Step::Write;
    if (options.keepExisting)
        return Step::Keep;
    const OverwriteAnswer answer
        = callbacks.askOverwrite ? callbacks.askOverwrite(overwriteQuestion(path)) : OverwriteAnswer::Cancel;
    switch (answer) {
    case OverwriteAnswer::Yes:
        return Step::Write;
    case OverwriteAnswer::No:
        return Step::Keep;
    case OverwriteAnswer::Cancel:
        break;
    }
    return Step::Stop;
}

// One file of the run: asked about, kept or written. False when the run
// stops here.
bool writeOne(const QString& path, const std::function<QByteArray()>& bytes, const WriterOptions& options,
              const WriterCallbacks& callbacks)
{
    switch (decide(path, options, callbacks)) {
    case Step::Stop:
        return false;
    case Step::Keep:
        notify(callbacks.fileDone, path, FileAction::Kept);
        return true;
    case Step::Write:
        break;
    }
    if (options.dryRun) {
        checkReplaceable(path);
        notify(callbacks.fileDone, path, FileAction::WouldWrite);
    } else {
        // The content is built only here, so a kept file or a dry run never calls bytes.
        replaceFile(path, bytes(), options.sync);
        notify(callbacks.fileDone, path, FileAction::Written);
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
    // All accessories are tested before any work, so one without a name refuses the whole run.
    // Only the first refusal is reported.
    for (const PlannedAccessory& accessory : plan) {
        if (const QString refusal = refusalText(accessory.values); !refusal.isEmpty()) {
            notify(callbacks.refuse, refusal);
            return RunOutcome::Refused;
        }
    }
    bool pictureFindingAccepted = false;
    bool onlyWithType = false;
    // Without this callback moreFindings is ignored too and both flags stay false: no truck is
    // left out, and a picture that cannot be read throws.
    if (callbacks.writeDespite) {
        const QList<Finding> findings = checkRun(plan, runTrucks) + options.moreFindings;
        const FindingsAnswer answer
            = findings.isEmpty() ? FindingsAnswer::WriteAll : callbacks.writeDespite(findings, options.withoutType);
        if (answer == FindingsAnswer::WriteNothing)
            return RunOutcome::Declined;
        // Declining has already returned, so a picture finding in the list is one that was shown
        // and accepted. The flag then holds for every accessory of the plan.
        pictureFindingAccepted = std::any_of(findings.cbegin(), findings.cend(),
                                             [](const Finding& finding) { return finding.field == IconPictureField; });
        onlyWithType = answer == FindingsAnswer::OnlyWithType;
    }
    // The trucks each accessory leaves out for lack of its type.
    auto leavesOut = [&](const PlannedAccessory& accessory) {
        if (!onlyWithType)
            return QStringList();
        // Once the table by slot has an entry, withoutType is no longer used. A slot that is not
        // in the table gives an empty list, so its accessory leaves out no truck.
        return options.withoutTypeBySlot.isEmpty() ? options.withoutType
                                                   : options.withoutTypeBySlot.value(accessory.values.accType);
    };
    // The lists are merged without duplicates, in order of first appearance: a, b and b, c give a,
    // b, c. A truck named here may still get the file of another accessory.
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
    for (const PlannedAccessory& accessory : plan) {
        const QStringList without = leavesOut(accessory);
        for (const TruckDefinition& truck : accessory.trucks) {
            if (without.contains(truck.truck))
                continue;
            const AccessoryDefinition& def = truck.definition;
            // This must come before makeFolders, or a refused path would already have left folders
            // behind.
            checkDefinitionPath(def, truck.truck, rules);
            const QString path = definitionFilePath(def, truck.truck, rules);
            if (!options.dryRun)
                makeFolders(definitionFolder(def, truck.truck, rules));
            // The lambda refers to this pass's def and truck, so it must not be kept beyond the
            // writeOne call.
            const auto text = [&] { return siiText(def, truck.truck); };
            if (!writeOne(path, text, options, callbacks))
                return RunOutcome::Cancelled;
        }
    }
    for (const RunFile& file : extraFiles) {
        if (!options.dryRun)
            makeFolders(QFileInfo(file.path).path());
        const auto bytes = [&] { return file.bytes; };
        if (!writeOne(file.path, bytes, options, callbacks))
            return RunOutcome::Cancelled;
    }

    // A dry run and a run that kept every file get here as well; what happened to each file is
    // told by fileDone alone.
    notify(callbacks.beep);
    notify(callbacks.complete,
           leftOut.isEmpty() ? completionMessage()
                             : completionMessage() + QStringLiteral("\n\n") + leftOutMessage(leftOut));
    return RunOutcome::Completed;
}
