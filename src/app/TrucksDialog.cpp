// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TrucksDialog.h"

#include "app/GameTruckReader.h"
#include "app/WindowFont.h"
#include "base/TrinketeerError.h"
#include "base/TruckListNames.h"
#include "session/Session.h"
#include "ui_TrucksDialog.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Lets the user choose between the truck lists and the installed game, and shows the trucks a run
// would take from that choice. A changed choice goes to reload(), which shows the lists at once or
// starts the reader; the reader's progress signal leads to showReading() and its finished signal
// to showTrucks(). That method gives the reading to a session of its own and fills the table from
// runTrucks(). The controls hold the choice, and a reading counts only while its request equals
// the one built from them now.
constexpr int WarningLinesShown = 3;

// A free function has no tr(), so the context is named by hand; it is the class name, which the
// dialog's own tr() calls use too. The last return is for a value outside the four cases.
QString originText(const GameTruck& truck)
{
    switch (truck.origin) {
    case ArchiveOrigin::Game:
        return QCoreApplication::translate("TrucksDialog", "ゲーム");
    case ArchiveOrigin::Dlc:
        return QCoreApplication::translate("TrucksDialog", "DLC (%1)").arg(truck.archive);
    case ArchiveOrigin::Mod:
        return QCoreApplication::translate("TrucksDialog", "MOD (%1)").arg(truck.archive);
    case ArchiveOrigin::Workshop:
        return QCoreApplication::translate("TrucksDialog", "Workshop (%1)").arg(truck.archive);
    }
    return truck.archive;
}

QString folderKindText(FolderRead::Kind kind)
{
    switch (kind) {
    case FolderRead::Kind::Game:
        return QCoreApplication::translate("TrucksDialog", "ゲーム");
    case FolderRead::Kind::ModFolder:
        return QCoreApplication::translate("TrucksDialog", "MOD フォルダ");
    case FolderRead::Kind::Workshop:
        return QCoreApplication::translate("TrucksDialog", "Workshop");
    }
    return {};
}

} // namespace

// The setting is not kept: it goes into the controls, and setting() reads it back from there. The
// controls are filled before their signals are connected, so filling them starts no reading; the
// reload() at the end starts the first one.
TrucksDialog::TrucksDialog(QWidget* owner, Game game, const TruckSourceSetting& setting, const QString& programFolder,
                           const QString& accessoryType, const UserFolders& user)
    : QDialog(owner)
    , ui(std::make_unique<Ui::TrucksDialog>())
    , game_(game)
    , programFolder_(programFolder)
    , accessoryType_(accessoryType)
    , user_(user)
    , reader_(new GameTruckReader(this))
    , folderDialog_(this, {})
{
    ui->setupUi(this);
    setFont(windowFont(12));
    // On Windows a table's header keeps the system's header font rather
    // than the dialog's; it reads like every other text here.
    ui->truckTable->horizontalHeader()->setFont(font());
    folderDialog_.setMode(FileDialog::Mode::Folders);
    ui->listsRadio->setChecked(setting.source == TruckSource::Lists);
    ui->gameRadio->setChecked(setting.source == TruckSource::Game);
    ui->gameFolderEdit->setText(QDir::toNativeSeparators(setting.gameFolder));
    ui->withModsCheck->setChecked(setting.withMods);
    ui->modFolderEdit->setText(QDir::toNativeSeparators(setting.modFolder));
    ui->truckTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    ui->warningLabel->setStyleSheet(QStringLiteral("color: #a04000;"));
    // The indicator shows only while reading; its place stays, so the count
    // does not jump.
    QSizePolicy busyPolicy = ui->busyIndicator->sizePolicy();
    busyPolicy.setRetainSizeWhenHidden(true);
    ui->busyIndicator->setSizePolicy(busyPolicy);
    ui->busyIndicator->hide();
    ui->readingProgress->hide();
    ui->cancelReadingButton->hide();

    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The button passes true so that an unchanged choice is read again, as when the folders'
    // contents have changed.
    connect(ui->reloadButton, &QPushButton::clicked, this, [this] { reload(true); });
    connect(ui->cancelReadingButton, &QPushButton::clicked, reader_, &GameTruckReader::cancel);
    // One radio button is enough: toggled comes both when it is checked and when it is unchecked.
    connect(ui->listsRadio, &QRadioButton::toggled, this, [this] { reload(); });
    connect(ui->withModsCheck, &QCheckBox::toggled, this, [this] { reload(); });
    // editingFinished comes on Enter or when the field loses focus, so a half-typed path starts no
    // reading.
    connect(ui->gameFolderEdit, &QLineEdit::editingFinished, this, [this] { reload(); });
    connect(ui->modFolderEdit, &QLineEdit::editingFinished, this, [this] { reload(); });
    connect(ui->chooseGameFolderButton, &QPushButton::clicked, this,
            [this] { chooseFolder(ui->gameFolderEdit, tr("ゲームのフォルダを選んでください")); });
    connect(ui->chooseModFolderButton, &QPushButton::clicked, this,
            [this] { chooseFolder(ui->modFolderEdit, tr("MOD フォルダを選んでください")); });
    connect(ui->findGameFolderButton, &QPushButton::clicked, this, &TrucksDialog::findGameFolder);
    connect(reader_, &GameTruckReader::progress, this, &TrucksDialog::showReading);
    connect(reader_, &GameTruckReader::finished, this, &TrucksDialog::showTrucks);
    showSourceState();
    reload();
}

// The reader goes with the dialog and cancels its reading; nothing waits.
TrucksDialog::~TrucksDialog() = default;

// Undoes what the constructor did to the paths and trims them, so that a stray blank makes no
// different request. On Windows " C:\Games\One " comes back as "C:/Games/One".
TruckSourceSetting TrucksDialog::setting() const
{
    TruckSourceSetting setting;
    setting.source = ui->gameRadio->isChecked() ? TruckSource::Game : TruckSource::Lists;
    setting.gameFolder = QDir::fromNativeSeparators(ui->gameFolderEdit->text().trimmed());
    setting.withMods = ui->withModsCheck->isChecked();
    setting.modFolder = QDir::fromNativeSeparators(ui->modFolderEdit->text().trimmed());
    return setting;
}

// Built anew from the controls at each call. The language is part of it, so a change of language
// makes an earlier reading one of another request.
GameTruckRequest TrucksDialog::request() const
{
    return {game_, setting(), user_, currentLanguage()};
}

bool TrucksDialog::isReading() const
{
    return reader_->isReading();
}

std::optional<GameTruckSource> TrucksDialog::gameTruckSource() const
{
    // The last test drops a reading that no longer fits the controls: while a folder field holds
    // an edited path that has not been read yet, request() differs and there is no source.
    if (reader_->isReading() || !ui->gameRadio->isChecked() || !reader_->result()
        || reader_->result()->request != request())
        return std::nullopt;
    return reader_->result();
}

void TrucksDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // The trucks' names are read in the language of the window.
        reload();
        // reload() can return without drawing anything, and the texts set in code still need the
        // new language. If a reading has begun, this call shows its progress instead.
        showTrucks();
    }
    QDialog::changeEvent(event);
}

// Also sets the texts that hold names or a game, so it must run after retranslateUi(), which sets
// the form's own; reload() sees to that by calling it first.
void TrucksDialog::showSourceState()
{
    const bool fromGame = ui->gameRadio->isChecked();
    // The casts give the list a single element type; with differing widget pointers the loop could
    // not deduce one.
    for (QWidget* widget : {static_cast<QWidget*>(ui->gameFolderLabel), static_cast<QWidget*>(ui->gameFolderEdit),
                            static_cast<QWidget*>(ui->chooseGameFolderButton),
                            static_cast<QWidget*>(ui->findGameFolderButton), static_cast<QWidget*>(ui->withModsCheck)})
        widget->setEnabled(fromGame);
    // The mod folder needs both choices: with the lists chosen its field is disabled even if the
    // mods box is ticked, and the box keeps its tick for a return to the game.
    const bool withMods = fromGame && ui->withModsCheck->isChecked();
    for (QWidget* widget : {static_cast<QWidget*>(ui->modFolderLabel), static_cast<QWidget*>(ui->modFolderEdit),
                            static_cast<QWidget*>(ui->chooseModFolderButton)})
        widget->setEnabled(withMods);
    ui->gameFolderEdit->setPlaceholderText(tr("空欄なら Steam のライブラリから探します"));
    // Not looked up here: a Steam library on a drive that hangs would hang
    // the dialog. The reading names the folder it found.
    ui->modFolderEdit->setPlaceholderText(tr("空欄ならゲームの MOD フォルダと Workshop"));
    const TruckListNames names = truckListNames(game_);
    ui->listsRadio->setText(tr("トラック一覧ファイル (%1 と %2)").arg(names.list, names.userList));
    ui->gameRadio->setText(tr("インストールされたゲーム (と %1)").arg(names.userList));
    setWindowTitle(tr("トラック一覧 - %1").arg(gameShortName(game_)));
    if (!accessoryType_.isEmpty())
        ui->truckTable->horizontalHeaderItem(3)->setText(tr("アクセ種類「%1」のフォルダ").arg(accessoryType_));
    // The headers of another language are as long as they are: no column cuts one.
    ui->truckTable->resizeColumnsToContents();
    ui->cancelReadingButton->setToolTip(tr("読み込みを中止します。選び直すと、読み込み中のものは中止されます。"));
}

void TrucksDialog::reload(bool again)
{
    showSourceState();
    if (!ui->gameRadio->isChecked()) {
        // A reading of the game is no longer wanted.
        reader_->cancel();
        showTrucks();
        return;
    }
    // The same choice is not read twice (editing a field and leaving it
    // unchanged, toggling back and forth during a reading).
    const std::optional<GameTruckSource>& last = reader_->result();
    // A cancelled result does not count as read, so the same choice after a cancelled reading
    // starts a new one.
    if (!again && reader_->request() == request() && (reader_->isReading() || (last && !last->cancelled)))
        return;
    reader_->start(request());
}

void TrucksDialog::showReading(int done, int total)
{
    ui->busyIndicator->show();
    ui->busyIndicator->start();
    ui->readingProgress->show();
    // The total may still be 0. A progress bar whose limits are both 0 shows as busy, and the text
    // below then leaves the percentage out, which would divide by zero. With 3 of 8 done it is 300
    // / 8, cut to 37%.
    ui->readingProgress->setMaximum(total);
    ui->readingProgress->setValue(done);
    ui->cancelReadingButton->show();
    ui->reloadButton->hide();
    // The rows of the earlier choice go at once, so that they are not taken for those of the
    // source being read.
    ui->truckTable->setRowCount(0);
    ui->foldersLabel->clear();
    ui->warningLabel->clear();
    ui->warningLabel->setToolTip(QString());
    ui->truckCountLabel->setToolTip(QString());
    ui->truckCountLabel->setText(total > 0 ? tr("読み込み中… %1%").arg(done * 100 / total) : tr("読み込み中…"));
    setCursor(Qt::BusyCursor);
}

// Draws whatever state the reader is in, so it can be called at any time: during a reading it
// hands over to showReading(), otherwise it first undoes what that method showed, hid and set.
void TrucksDialog::showTrucks()
{
    if (reader_->isReading())
        return showReading(reader_->done(), reader_->total());
    ui->busyIndicator->stop();
    ui->busyIndicator->hide();
    ui->readingProgress->hide();
    ui->cancelReadingButton->hide();
    ui->reloadButton->show();
    unsetCursor();

    // The trucks as a run would take them: a session of the dialog's choice.
    Session preview(programFolder_);
    preview.setGame(game_);
    // The choice on screen goes into this local session, which ends with the call; runTrucks()
    // then works from it.
    preview.settings().trucks(game_) = setting();
    preview.setUserFolders(user_);
    const std::optional<GameTruckSource> source = gameTruckSource();
    if (source)
        preview.setGameTruckSource(*source);
    // The pointer is to the local copy and holds just for this call. Null clears and hides the
    // folders and warnings.
    showFolders(source ? &*source : nullptr);
    ui->truckCountLabel->setToolTip(QString());
    // Without a source the lists can still be shown; only the game needs a reading.
    if (ui->gameRadio->isChecked() && !source) {
        // A cancelled reading, or one of another choice.
        ui->truckTable->setRowCount(0);
        ui->truckCountLabel->setText(tr("読み込みを中止しました。「再読み込み」でもう一度読み込みます。"));
        return;
    }
    // When the trucks cannot be had, the error's message takes the place of the count over an
    // empty table, and the dialog stays open for another choice.
    try {
        fillTable(preview.runTrucks());
    } catch (const TrinketeerError& error) {
        ui->truckTable->setRowCount(0);
        ui->truckCountLabel->setText(error.message());
    }
}

void TrucksDialog::showFolders(const GameTruckSource* source)
{
    QStringList folders;
    QStringList shown;
    QStringList warnings;
    if (source) {
        for (const FolderRead& folder : source->folders)
            folders.append(tr("%1: %2").arg(folderKindText(folder.kind), QDir::toNativeSeparators(folder.path)));
        warnings = source->warnings;
    }
    // Only the first line of each warning shown fits in the label.
    for (const QString& warning : warnings.mid(0, WarningLinesShown))
        shown.append(warning.section(u'\n', 0, 0));
    // With 5 warnings the label has 3 of them and a line for the other 2; with exactly 3 there is
    // no such line.
    if (warnings.size() > WarningLinesShown)
        shown.append(tr("ほか %n 件", nullptr, int(warnings.size() - WarningLinesShown)));
    ui->foldersLabel->setText(folders.isEmpty() ? QString() : tr("読み込んだフォルダ:\n%1").arg(folders.join(u'\n')));
    ui->foldersLabel->setVisible(!folders.isEmpty());
    // The whole of every warning in the tool tip; it never keeps an older one.
    ui->warningLabel->setText(shown.join(u'\n'));
    ui->warningLabel->setToolTip(warnings.join(QStringLiteral("\n\n")));
    ui->warningLabel->setVisible(!warnings.isEmpty());
}

void TrucksDialog::fillTable(const QList<RunTruck>& trucks)
{
    const QString userList = truckListNames(game_).userList;
    // With sorting on, setting a cell of the sorted column could move the row at once, and the
    // next setItem() with the same row number would land on another truck.
    ui->truckTable->setSortingEnabled(false);
    ui->truckTable->setRowCount(int(trucks.size()));
    int row = 0;
    for (const RunTruck& truck : trucks) {
        QString origin;
        QString name;
        // The dash stands where nothing can be checked: for a truck from a list file, or when no
        // accessory type is given.
        QString type = QStringLiteral("-");
        bool lacksType = false;
        if (truck.fromGame) {
            origin = originText(*truck.fromGame);
            name = truck.fromGame->name();
            if (!accessoryType_.isEmpty()) {
                lacksType = !truck.fromGame->accessoryTypes.contains(accessoryType_);
                type = lacksType ? tr("なし") : tr("あり");
            }
        } else {
            // Both list files give only a file name, so the user's list is told from the other by
            // comparing that name.
            origin = truck.listFile == userList ? tr("ユーザーの一覧 (%1)").arg(truck.listFile)
                                                : tr("一覧 (%1)").arg(truck.listFile);
        }
        // All four cells are set, even an empty name: setRowCount() keeps the cells of rows that
        // remain, and these would show an earlier truck. The table owns the items and deletes
        // those it replaces.
        ui->truckTable->setItem(row, 0, new QTableWidgetItem(truck.id));
        ui->truckTable->setItem(row, 1, new QTableWidgetItem(name));
        ui->truckTable->setItem(row, 2, new QTableWidgetItem(origin));
        auto* typeItem = new QTableWidgetItem(type);
        if (lacksType) {
            typeItem->setForeground(Qt::red);
            typeItem->setToolTip(
                tr("このトラックにはアクセ種類「%1」の取り付け位置がないため、アクセサリは表示されません。"
                   "種類を替えるか、書き出すときに「種類のあるトラックだけ」を選んでこのトラックを外してください。")
                    .arg(accessoryType_));
        }
        ui->truckTable->setItem(row, 3, typeItem);
        ++row;
    }
    // Turning sorting on sorts the filled rows at once, so from here a row number no longer
    // follows the order of trucks.
    ui->truckTable->setSortingEnabled(true);
    ui->truckTable->resizeColumnsToContents();
    ui->truckCountLabel->setText(tr("%n台", nullptr, row));
}

// One picker serves both fields, so its title is set at each call. An empty answer leaves the
// field and the table as they are.
void TrucksDialog::chooseFolder(QLineEdit* field, const QString& title)
{
    folderDialog_.setTitle(title);
    const QStringList chosen = folderDialog_.exec();
    if (chosen.isEmpty())
        return;
    field->setText(QDir::toNativeSeparators(chosen.first()));
    // setText() does not raise editingFinished, so the new path has to be read by an explicit
    // call.
    reload();
}

void TrucksDialog::findGameFolder()
{
    // The leading :: calls the free function; the bare name would find this method, which takes no
    // arguments. The search runs inside the click, so the window waits for it.
    const std::optional<QString> found = ::findGameFolder(game_, user_);
    if (!found) {
        // Nothing is reloaded here: the field keeps its text, and the message stays in the count's
        // place until the next drawing of the trucks or of a reading.
        ui->truckCountLabel->setText(gameNotFoundText(game_));
        return;
    }
    ui->gameFolderEdit->setText(QDir::toNativeSeparators(*found));
    reload();
}
