// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's packing: the questions before anything is written, the
// progress, the completion box that says what the package holds, and the
// install into the mod folder.
#include "app/MainWindow.h"

#include "app/FolderOpener.h"
#include "app/MessageBox.h"
#include "app/ModFolderLookup.h"
#include "app/PackGameMounter.h"
#include "app/PoolWorker.h"
#include "base/TrinketeerError.h"
#include "definition/Finding.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>

#include <algorithm>

namespace {

// The progress bar counts bytes; QProgressDialog takes an int.
constexpr int ProgressSteps = 1000;

// Gives the progress bar's position, from 0 to ProgressSteps. Bytes are preferred, files are the
// fallback, and with neither total known the bar stays at 0, which also keeps both divisions from
// dividing by zero.
int progressStep(const PackProgress& progress)
{
    // Multiplied before it is divided, so that whole counts keep their fraction: 3 of 12 bytes
    // give 3000 / 12 = 250, where 3 / 12 first would give 0.
    if (progress.bytesTotal > 0)
        return int(progress.bytesDone * ProgressSteps / progress.bytesTotal);
    if (progress.filesTotal > 0)
        return int(progress.filesDone * ProgressSteps / progress.filesTotal);
    return 0;
}

// For texts shown to the user only; the paths handed on to the session keep their own separators.
QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

QString MainWindow::chooseModFolder()
{
    const Game game = session_.game();
    // The one set in the mod details or the trucks dialog, even when it is
    // gone: the install then says so, rather than going elsewhere.
    if (const QString set = session_.settings().modFolder(game); !set.isEmpty())
        return set;
    const std::optional<QString> found = lookUpModFolder(this, game, environment_.userFolders);
    if (!found)
        return {};
    if (!found->isEmpty())
        return *found;
    modFolderDialog_.setTitle(tr("ゲームのMODフォルダを選択してください"));
    const QStringList chosen = modFolderDialog_.exec();
    if (chosen.isEmpty())
        return {};
    // The game's mod folder from now on: the mod details and the trucks
    // dialog show it, and the next install does not ask again.
    chooseModFolderSetting(chosen.first());
    return chosen.first();
}

// Has three results: no value when the dialog was cancelled, an empty string when there is nothing
// to ask because packing will refuse anyway, and otherwise the chosen path. Callers must keep the
// first two apart, since only the first ends the run quietly.
std::optional<QString> MainWindow::choosePackagePath()
{
    const AccessoryDefinition& def = session_.definition();
    const QString suggested = defaultPackagePath(def.rootFolder);
    // Packing refuses these with its own words; no place to ask about.
    if (!refusalText(def).isEmpty() || !QFileInfo(def.rootFolder).isDir() || suggested.isEmpty())
        return QString();
    const QFileInfo file(suggested);
    packageDialog_.setDirectory(file.absolutePath());
    packageDialog_.setFileName(file.fileName());
    packageDialog_.setTitle(tr("パッケージの保存先を選択してください"));
    const QStringList chosen = packageDialog_.exec();
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen.first();
}

std::optional<PackGame> MainWindow::mountGameForPack(QProgressDialog& progress)
{
    const PackGameRequest request = session_.packGameRequest();
    if (request.isNone())
        return PackGame();
    PackGameMounter mounter;
    progress.setLabelText(tr("ゲームのアーカイブを読み込んでいます…"));
    progress.setRange(0, 0); // busy until the number of archives is known
    connect(&mounter, &PackGameMounter::progress, &progress, [&progress](int done, int total) {
        progress.setMaximum(total);
        progress.setValue(done);
    });
    mounter.start(request);
    return waitInProgress(mounter, progress);
}

void MainWindow::pack(bool install)
{
    takeFields();
    // Every question first: a cancelled one leaves nothing written.
    QString modFolder;
    if (install) {
        modFolder = chooseModFolder();
        if (modFolder.isEmpty())
            return;
    }
    bool writeFirst = false;
    QStringList asIs;
    if (const QStringList outdated = session_.outdatedDefinitions(); !outdated.isEmpty()) {
        const QString question = tr("定義ファイル %n 個が、プロジェクトの今の値で書き出すものと違います (例: %1)。\n"
                                    "このままでは古い定義がパッケージに入ります。先に書き出しますか？",
                                    nullptr, int(outdated.size()))
                                     .arg(native(outdated.first()));
        switch (MessageBox::show(this, question, MessageBox::Icon::Warning, MessageBox::Buttons::YesNoCancel)) {
        case MessageBox::Answer::Yes:
            writeFirst = true;
            break;
        case MessageBox::Answer::No:
            // Packed as they are, and named again when the package is made.
            asIs = outdated;
            break;
        default:
            return;
        }
    }
    const std::optional<QString> output = choosePackagePath();
    if (!output)
        return;
    if (writeFirst && runDefinitions() != RunOutcome::Completed)
        return;

    QProgressDialog progress(tr("パッケージを作成しています..."), tr("キャンセル"), 0, ProgressSteps, this);
    progress.setObjectName(QStringLiteral("packProgress"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    progress.reset();

    // Before anything is written: a cancel here leaves the folder as it was.
    const std::optional<PackGame> game = mountGameForPack(progress);
    if (!game)
        return;
    // From here shown only once the archive is being written: the questions
    // of the checks come first.
    progress.hide();
    progress.reset();
    progress.setLabelText(tr("パッケージを作成しています..."));
    progress.setRange(0, ProgressSteps);

    PackCallbacks callbacks;
    callbacks.refuse = [this](const QList<Finding>& refusals) {
        MessageBox::show(this, tr("パッケージを作成できません。"), MessageBox::Icon::Critical, MessageBox::Buttons::Ok,
                         findingsText(refusals));
    };
    callbacks.packDespite = [this](const QList<Finding>& warnings) {
        const QString question = tr("パッケージ作成前の確認で見つかった問題: %n 件\nこのまま作成しますか？", nullptr,
                                    int(warnings.size()));
        return MessageBox::show(this, question, MessageBox::Icon::Warning, MessageBox::Buttons::YesNo,
                                findingsText(warnings))
            == MessageBox::Answer::Yes;
    };
    callbacks.replaceManifest = [this](const QString& path) {
        const QString question
            = tr("「%1」は手書きの manifest.sii のようです。\nMOD情報から作り直して置き換えますか？").arg(native(path));
        return MessageBox::show(this, question, MessageBox::Icon::Warning, MessageBox::Buttons::YesNo)
            == MessageBox::Answer::Yes;
    };
    callbacks.progress = [&progress](const PackProgress& now) {
        if (!progress.isVisible())
            progress.show();
        progress.setValue(progressStep(now));
        // Keeps the window painted and hears the cancel button.
        QApplication::processEvents();
        return !progress.wasCanceled();
    };
    PackOptions options;
    options.output = *output;
    const PackResult result = session_.pack(options, callbacks, *game);
    progress.close();
    if (result.outcome == PackOutcome::Completed)
        showPackCompletion(result, install, modFolder, asIs);
}

// Installs first and shows one box at the end, so that the box can tell both results. A declined
// or failed install leaves the package reported as made.
void MainWindow::showPackCompletion(const PackResult& result, bool install, const QString& modFolder,
                                    const QStringList& asIs)
{
    QString text = tr("パッケージを作成しました。\n%1").arg(native(result.archive));
    MessageBox::Icon icon = MessageBox::Icon::None;
    // Copies for the contents button's action, which then doesn't depend on how long the result
    // lives.
    const QStringList files = result.files;
    const QString archive = result.archive;
    QList<MessageBox::Action> actions{
        {tr("内容..."), QStringLiteral("contentsButton"),
         [this, files, archive] {
             MessageBox::show(this, tr("%1 に入っているファイル: %2 個").arg(native(archive)).arg(files.size()),
                              MessageBox::Icon::None, MessageBox::Buttons::Ok, files.join(u'\n'));
         }},
        FolderOpener::openFolderAction(QFileInfo(result.archive).absolutePath())};
    if (install) {
        try {
            const QString installed = session_.install(result.archive, modFolder, [this](const QString& path) {
                const QString question = tr("「%1」は既にあります。置き換えますか？").arg(native(path));
                return MessageBox::show(this, question, MessageBox::Icon::Warning, MessageBox::Buttons::YesNo)
                    == MessageBox::Answer::Yes;
            });
            // An empty path means the user chose not to replace the file already there.
            if (!installed.isEmpty()) {
                text += u'\n' + tr("MODフォルダにインストールしました。\n%1").arg(native(installed));
                actions.append(FolderOpener::openFolderAction(modFolder, tr("MODフォルダを開く")));
                // Names the action just appended, to tell it from the button that opens the
                // package's folder.
                actions.last().objectName = QStringLiteral("openModFolderButton");
            } else {
                text += u'\n' + tr("MODフォルダのファイルは置き換えませんでした。");
            }
        } catch (const TrinketeerError& error) {
            icon = MessageBox::Icon::Warning;
            text += QStringLiteral("\n\n")
                + tr("MODフォルダにはインストールできませんでした。パッケージは上の場所にあります。\n%1")
                      .arg(error.message());
        }
    }
    QString detail;
    // Files the user chose to pack outdated turn the box into a warning; skipped items alone leave
    // the icon as it is.
    if (!asIs.isEmpty()) {
        icon = MessageBox::Icon::Warning;
        text += QStringLiteral("\n\n")
            + tr("プロジェクトの今の値と違う定義ファイル %n 個を、そのままパッケージに入れました。", nullptr,
                 int(asIs.size()));
        for (const QString& path : asIs)
            detail += (detail.isEmpty() ? QString() : QStringLiteral("\n")) + native(path);
    }
    if (!result.skipped.isEmpty()) {
        // A blank line parts the skipped items from the outdated files, when both are listed.
        if (!detail.isEmpty())
            detail += QStringLiteral("\n\n");
        detail += tr("パッケージに入れなかったもの: %n 件", nullptr, int(result.skipped.size()));
        for (const SkippedItem& item : result.skipped)
            detail += QStringLiteral("\n%1 — %2").arg(item.name, skipReasonText(item.reason));
    }
    MessageBox::show(this, text, icon, MessageBox::Buttons::Ok, detail, actions);
}

StaleChoice MainWindow::askRemoveStale(const StaleOffer& offer)
{
    // Why each file is offered: the accessory it was written for, or the
    // truck this run leaves out; below it, the files, from the base folder.
    QStringList reasons;
    QString detail;
    const QDir base(offer.baseFolder);
    auto group = [&](const QString& reason, const auto& belongs) {
        reasons.append(reason);
        detail += (detail.isEmpty() ? QString() : QStringLiteral("\n\n")) + reason + u':';
        for (const StaleFile& file : offer.files) {
            if (belongs(file))
                detail += QStringLiteral("\n  ") + native(base.relativeFilePath(file.path));
        }
    };
    QList<std::pair<QString, QString>> accessories;
    QStringList leftOut;
    for (const StaleFile& file : offer.files) {
        if (!file.leftOutTruck.isEmpty()) {
            if (!leftOut.contains(file.leftOutTruck))
                leftOut.append(file.leftOutTruck);
        } else if (!accessories.contains(std::pair{file.accType, file.accName})) {
            accessories.append({file.accType, file.accName});
        }
    }
    // With one accessory, its files of an earlier name or type are told as
    // that change; with several, which one a file was of is no longer known.
    const bool several = offer.accessories.size() > 1;
    for (const auto& [type, name] : accessories) {
        QStringList changes;
        if (several && !offer.accessories.contains(std::pair{type, name}))
            changes.append(tr("プロジェクトにもうないアクセサリ (%1)").arg(type + u'/' + name));
        else if (several)
            changes.append(tr("アクセサリ %1").arg(type + u'/' + name));
        if (!several && name != offer.accName)
            changes.append(tr("内部アクセサリ名 %1 → %2").arg(name, offer.accName));
        if (!several && type != offer.accType)
            changes.append(tr("アクセ種類 %1 → %2").arg(type, offer.accType));
        group(changes.join(tr("、")), [&](const StaleFile& file) {
            return file.leftOutTruck.isEmpty() && file.accType == type && file.accName == name;
        });
    }
    // A truck is left out for want of the type's folder, unless an
    // accessory goes on chosen trucks only: then that may be why.
    const QList<Accessory> all = session_.accessoryList();
    const bool everyTruck = std::all_of(all.cbegin(), all.cend(), [](const Accessory& accessory) {
        return accessory.trucks.choice == TruckChoice::Every;
    });
    if (!leftOut.isEmpty())
        group((everyTruck ? tr("今回は書き出さないトラック (アクセ種類のフォルダがない): %1")
                          : tr("今回は書き出さないトラック: %1"))
                  .arg(leftOut.join(QStringLiteral(", "))),
              [](const StaleFile& file) { return !file.leftOutTruck.isEmpty(); });

    const QString source = offer.recordFile.isEmpty()
        ? tr("このプロジェクト (まだ保存していません) の記録によると")
        : tr("このプロジェクト「%1」の記録によると").arg(native(offer.recordFile));
    const QString question
        = tr("%1、ベースパス %2 の次の %n 個のファイルは前の実行で書き出したもので、今回は書き出しません。どれも書き"
             "出したときのままで、ほかの定義ファイルからも使われていません。残すとパッケージに入り、ゲームにも出ます。"
             "\n%3\n\nはい: 書き出しのあとで削除します。\nいいえ: 削除せずに残し、書き出します。\nキャンセル: 何も"
             "書き出さず、何も削除しません。",
             nullptr, int(offer.files.size()))
              .arg(source, native(offer.baseFolder), reasons.join(u'\n'));
    switch (MessageBox::show(this, question, MessageBox::Icon::Warning, MessageBox::Buttons::YesNoCancel, detail)) {
    case MessageBox::Answer::Yes:
        return StaleChoice::Remove;
    case MessageBox::Answer::No:
        return StaleChoice::Keep;
    default:
        return StaleChoice::Cancel;
    }
}
