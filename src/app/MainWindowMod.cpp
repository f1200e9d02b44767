// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's mod commands: the mod details and packing the .scs.
#include "app/MainWindow.h"

#include "app/MessageBox.h"
#include "app/ModDetailsDialog.h"
#include "definition/Finding.h"
#include "gamedata/GameLocation.h"
#include "ui_MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QProgressDialog>

namespace {

// The progress bar counts bytes; QProgressDialog takes an int.
constexpr int ProgressSteps = 1000;

int progressStep(const PackProgress& progress)
{
    if (progress.bytesTotal > 0)
        return int(progress.bytesDone * ProgressSteps / progress.bytesTotal);
    if (progress.filesTotal > 0)
        return int(progress.filesDone * ProgressSteps / progress.filesTotal);
    return 0;
}

} // namespace

void MainWindow::editModDetails()
{
    takeFields();
    ModDetailsDialog dialog(this, session_.project().mod, session_.definition().menuName, modPictureDialog_);
    if (dialog.exec() == QDialog::Accepted)
        session_.setModDetails(dialog.details());
}

void MainWindow::packMod()
{
    pack(false);
}

void MainWindow::packAndInstallMod()
{
    pack(true);
}

QString MainWindow::chooseModFolder()
{
    const QString found = defaultModFolder(session_.game(), environment_.userFolders);
    if (!found.isEmpty())
        return found;
    modFolderDialog_.setTitle(tr("ゲームのMODフォルダーを選択してください"));
    const QStringList chosen = modFolderDialog_.exec();
    return chosen.isEmpty() ? QString() : chosen.first();
}

void MainWindow::pack(bool install)
{
    takeFields();
    // The folder first: a cancelled question leaves nothing written.
    QString modFolder;
    if (install) {
        modFolder = chooseModFolder();
        if (modFolder.isEmpty())
            return;
    }

    QProgressDialog progress(tr("パッケージを作成しています..."), tr("キャンセル"), 0, ProgressSteps, this);
    progress.setObjectName(QStringLiteral("packProgress"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    progress.reset(); // shown only once the archive is being written

    PackCallbacks callbacks;
    callbacks.refuse = [this](const QList<Finding>& refusals) {
        MessageBox::show(this, tr("パッケージを作成できません。"), MessageBox::Icon::Critical, MessageBox::Buttons::Ok,
                         findingsText(refusals));
    };
    callbacks.packDespite = [this](const QList<Finding>& warnings) {
        const QString question
            = tr("パッケージ作成前の確認で見つかった問題: %1 件\nこのまま作成しますか？").arg(warnings.size());
        return MessageBox::show(this, question, MessageBox::Icon::Warning, MessageBox::Buttons::YesNo,
                                findingsText(warnings))
            == MessageBox::Answer::Yes;
    };
    callbacks.replaceManifest = [this](const QString& path) {
        const QString question = tr("「%1」は手書きの manifest.sii のようです。\nMOD情報から作り直して置き換えますか？")
                                     .arg(QDir::toNativeSeparators(path));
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
    const PackResult result = session_.pack(PackOptions{}, callbacks);
    progress.close();
    if (result.outcome != PackOutcome::Completed)
        return;

    QString message = tr("パッケージを作成しました。\n%1").arg(QDir::toNativeSeparators(result.archive));
    if (install) {
        const QString installed = session_.install(result.archive, modFolder, [this](const QString& path) {
            const QString question = tr("「%1」は既にあります。置き換えますか？").arg(QDir::toNativeSeparators(path));
            return MessageBox::show(this, question, MessageBox::Icon::Warning, MessageBox::Buttons::YesNo)
                == MessageBox::Answer::Yes;
        });
        if (!installed.isEmpty())
            message += u'\n' + tr("MODフォルダーにインストールしました。\n%1").arg(QDir::toNativeSeparators(installed));
        else
            message += u'\n' + tr("MODフォルダーのファイルは置き換えませんでした。");
    }
    MessageBox::show(this, message, MessageBox::Icon::None, MessageBox::Buttons::Ok);
}
