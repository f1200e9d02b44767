// SPDX-License-Identifier: GPL-3.0-or-later
// ファイル → MODを読み込む…: an existing mod made into a new project, which
// the window then opens, and the report of what was read and not carried.
#include "app/ImportModDialog.h"
#include "app/MainWindow.h"
#include "app/MessageBox.h"
#include "base/TruckListNames.h"
#include "mod/ModImport.h"
#include "storage/ProjectFile.h"
#include "trucks/TruckListFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The trucks of the program's lists of a game, for telling a mod's game.
QStringList listedTrucksOf(const QString& programFolder, Game game)
{
    QStringList trucks;
    const TruckListNames names = truckListNames(game);
    for (const QString& name : {names.list, names.userList}) {
        const QString path = QDir(programFolder).filePath(name);
        if (QFileInfo(path).isFile())
            trucks += readTruckList(path);
    }
    return trucks;
}

} // namespace

void MainWindow::importExistingMod()
{
    takeFields();
    if (!session_.maySetAside())
        return;
    ImportModDialog dialog(this, environment_.userFolders.documents);
    if (dialog.exec() != QDialog::Accepted)
        return;
    ImportRequest request;
    request.mod = dialog.mod();
    request.into = dialog.into();
    request.game = dialog.game();
    const QString programFolder = environment_.programFolder;
    request.knownTrucks = [programFolder](Game game) { return listedTrucksOf(programFolder, game); };

    // The new project's file, offered beside the base folder under its name.
    const QFileInfo base(
        QDir::cleanPath(QFileInfo(request.into.isEmpty() ? request.mod : request.into).absoluteFilePath()));
    FileDialog save(this, {{QT_TRANSLATE_NOOP("FileDialog", "trnprjファイル"), QStringLiteral("*.trnprj")}});
    save.setTitle(tr("読み込んだ MOD のプロジェクトファイルを指定してください"));
    save.setFileNameLabel(tr("ファイル名:"));
    save.setOkLabel(tr("セーブ"));
    save.setDirectory(base.absolutePath());
    save.setFileName(base.fileName() + QStringLiteral(".trnprj"));
    save.setDefaultSuffix(QStringLiteral("trnprj"));
    save.setMode(FileDialog::Mode::SaveFile);
    const QStringList chosen = save.exec();
    if (chosen.isEmpty())
        return;
    const QString path = QFileInfo(chosen.first()).absoluteFilePath();

    const ImportResult result = importMod(request);
    ::saveProject(path, result.project);
    openPointingTheLoadDialog([&] { session_.open(path); });
    // What was read in the box's text, what was not carried in its list.
    MessageBox::show(
        this, tr("MOD を読み込みました。") + QStringLiteral("\n\n") + importSummaryLines(result.report).join(u'\n'),
        MessageBox::Icon::None, MessageBox::Buttons::Ok, importNoteLines(result.report).join(u'\n'));
}
