// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's construction, its start-up and shut-down steps, and the
// commands that are not about projects or pickers.
#include "app/MainWindow.h"

#include "app/AboutBox.h"
#include "app/AccessoryTypeTips.h"
#include "app/CabinViewDialog.h"
#include "app/FolderOpener.h"
#include "app/GameTruckReader.h"
#include "app/Guide.h"
#include "app/MaxLengthValidator.h"
#include "app/MessageBox.h"
#include "app/PreviewWindow.h"
#include "app/UpdateDialog.h"
#include "app/WindowFont.h"
#include "app/WindowPlacement.h"
#include "definition/DefinitionWriter.h"
#include "definition/Finding.h"
#include "storage/SettingsFile.h"
#include "trucks/HttpClient.h"
#include "trucks/TruckDataUpdate.h"
#include "trucks/TruckListFile.h"
#include "ui_MainWindow.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCompleter>
#include <QDesktopServices>
#include <QImageReader>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The findings question before a run: write all the same, write only the
// trucks that have the type (when some do not), or write nothing.
FindingsAnswer askWriteDespite(QWidget* parent, const QList<Finding>& findings, const QStringList& withoutType)
{
    const QString question = MainWindow::tr("書き出す前の確認で見つかった問題: %n 件\nこのまま書き出しますか？",
                                            nullptr, int(findings.size()));
    const QString onlySome = withoutType.isEmpty() ? QString() : MainWindow::tr("種類のあるトラックだけ");
    switch (MessageBox::show(parent, question, MessageBox::Icon::Warning, MessageBox::Buttons::YesNo,
                             findingsText(findings), {}, onlySome)) {
    case MessageBox::Answer::Yes:
        return FindingsAnswer::WriteAll;
    case MessageBox::Answer::Other:
        return FindingsAnswer::OnlyWithType;
    default:
        return FindingsAnswer::WriteNothing;
    }
}

constexpr int ClientWidth = 648;
constexpr int ClientHeight = 607;
constexpr int AccessoryPanelWidth = 230;
constexpr int StatusBarHeight = 19;
constexpr int LabelGap = 4;

// Every picture format Qt reads here ("*.png;*.jpg;…").
QString pictureMasks()
{
    QStringList masks;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        masks.append(QStringLiteral("*.") + QString::fromLatin1(format));
    return masks.join(u';');
}

} // namespace

MainWindow::MainWindow(const StartupEnvironment& environment, QWidget* parent)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui::MainWindow>())
    , environment_(environment)
    , session_(environment.programFolder)
    , projectDialog_(this, {{QT_TRANSLATE_NOOP("FileDialog", "trnprjファイル"), QStringLiteral("*.trnprj")}})
    , modelDialog_(this,
                   {{QT_TRANSLATE_NOOP("FileDialog", "pmdファイル"), QStringLiteral("*.pmd")},
                    {QT_TRANSLATE_NOOP("FileDialog", "全てのファイル"), QStringLiteral("*.*")}})
    , includeDialog_(this,
                     {{QT_TRANSLATE_NOOP("FileDialog", "sii / sui ファイル"), QStringLiteral("*.sii;*.sui")},
                      {QT_TRANSLATE_NOOP("FileDialog", "全てのファイル"), QStringLiteral("*.*")}})
    , iconDialog_(
          this,
          {{QT_TRANSLATE_NOOP("FileDialog", "アイコンのmatファイルか画像"), QStringLiteral("*.mat;") + pictureMasks()},
           {QT_TRANSLATE_NOOP("FileDialog", "アイコンのmatファイル"), QStringLiteral("*.mat")},
           {QT_TRANSLATE_NOOP("FileDialog", "画像ファイル"), pictureMasks()}})
    , saveProjectDialog_(this, {{QT_TRANSLATE_NOOP("FileDialog", "trnprjファイル"), QStringLiteral("*.trnprj")}})
    , modPictureDialog_(
          this,
          {{QT_TRANSLATE_NOOP("FileDialog", "画像ファイル"), QStringLiteral("*.png;*.jpg;*.jpeg;*.bmp;*.gif;*.webp")}})
    , modFolderDialog_(this, {})
    , packageDialog_(this, {{QT_TRANSLATE_NOOP("FileDialog", "MODパッケージ"), QStringLiteral("*.scs")}})
{
    ui->setupUi(this);
    setFont(windowFont(12));
    modFolderDialog_.setMode(FileDialog::Mode::Folders);
    packageDialog_.setMode(FileDialog::Mode::SaveFile);
    packageDialog_.setDefaultSuffix(QStringLiteral("scs"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    labelsBesideFields_ = {{ui->internalNameLabel, ui->internalNameEdit, ui->internalNameLabel->x()},
                           {ui->ukModelLabel, ui->ukModelEdit, ui->ukModelLabel->x()}};

    ui->typeCombo->addItems(accessoryTypes());
    ui->typeCombo->completer()->setCompletionMode(QCompleter::InlineCompletion);
    accNameValidator_ = new MaxLengthValidator(AccNameMaxLength, ui->internalNameEdit);
    ui->internalNameEdit->setValidator(accNameValidator_);
    ui->priceSpin->setMaximum(MenuPriceMax);
    ui->priceSpin->setSingleStep(MenuPriceStep);
    ui->unlockSpin->setMaximum(MenuUnlockMax);
    ui->priceSpin->setGroupSeparatorShown(true);
    ui->unlockSpin->setGroupSeparatorShown(true);
    setUpLimitNotes();
    QFont bold = ui->gameLabel->font();
    bold.setBold(true);
    ui->gameLabel->setFont(bold);

    currentProjectLabel_ = new QLabel(this);
    currentProjectLabel_->setObjectName(QStringLiteral("projectPathLabel"));
    currentProjectLabel_->setFixedWidth(ProjectPathWidth);
    truckStatusLabel_ = new QLabel(this);
    truckStatusLabel_->setObjectName(QStringLiteral("truckStatusLabel"));
    truckStatusLabel_->setFixedWidth(170);
    cancelTruckReadingButton_ = new QToolButton(this);
    cancelTruckReadingButton_->setObjectName(QStringLiteral("cancelTruckReadingButton"));
    cancelTruckReadingButton_->setAutoRaise(true);
    cancelTruckReadingButton_->hide();
    statusBar()->addWidget(currentProjectLabel_);
    statusBar()->addWidget(truckStatusLabel_);
    statusBar()->addWidget(cancelTruckReadingButton_);
    session_.setUserFolders(environment.userFolders);
    gameTrucksReader_ = new GameTruckReader(this);
    connect(gameTrucksReader_, &GameTruckReader::finished, this, [this] { takeGameTrucks(); });
    connect(gameTrucksReader_, &GameTruckReader::progress, this, [this] { showTruckStatus(); });
    connect(cancelTruckReadingButton_, &QToolButton::clicked, this, &MainWindow::cancelTruckReading);
    statusBar()->setFixedHeight(StatusBarHeight);

    setUpIconField();
    ui->clientArea->setFixedSize(ClientWidth, ClientHeight - StatusBarHeight);
    ui->accessoryPanel->setFixedWidth(AccessoryPanelWidth);
    // The form's Tab order stays what it was, from the execute button round
    // the form; the list is reached by its label's mnemonic or a click, and
    // its buttons' work by the list's keys.
    ui->accessoryListLabel->setBuddy(ui->accessoryList);
    ui->accessoryList->setFocusPolicy(Qt::ClickFocus);
    for (QPushButton* button : ui->accessoryPanel->findChildren<QPushButton*>())
        button->setFocusPolicy(Qt::ClickFocus);
    ui->accessoryTabs->tabBar()->setFocusPolicy(Qt::ClickFocus);
    setUpKindFields();
    // The kind's fields stand at the top of their page, however few it shows.
    ui->kindPageLayout->removeItem(ui->kindForm);
    auto* kindColumn = new QVBoxLayout;
    kindColumn->addLayout(ui->kindForm);
    kindColumn->addStretch();
    ui->kindPageLayout->insertLayout(0, kindColumn);
    // The form as it always was, with the list of accessories beside it:
    // the window takes what its parts need, which fits a 1366 x 768 screen.
    setFixedSize(sizeHint());

    auto bind = [this](auto* sender, auto signal, void (MainWindow::*handler)()) {
        connect(sender, signal, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    bind(ui->writeButton, &QPushButton::clicked, &MainWindow::writeDefinitions);
    bind(ui->chooseBaseFolderButton, &QPushButton::clicked, &MainWindow::chooseBaseFolder);
    bind(ui->chooseModelButton, &QPushButton::clicked, &MainWindow::chooseModel);
    bind(ui->chooseUkModelButton, &QPushButton::clicked, &MainWindow::chooseUkModel);
    bind(ui->chooseIncludeButton, &QPushButton::clicked, &MainWindow::chooseIncludeFile);
    bind(ui->chooseIconButton, &QPushButton::clicked, &MainWindow::chooseIcon);
    bind(ui->removeIconPictureButton, &QPushButton::clicked, &MainWindow::removeIconPicture);
    bind(ui->translationsButton, &QPushButton::clicked, &MainWindow::editTranslations);
    bind(ui->ukModelCheck, &QCheckBox::toggled, &MainWindow::updateUkModelEnabled);
    bind(ui->newProjectAction, &QAction::triggered, &MainWindow::newProject);
    bind(ui->openProjectAction, &QAction::triggered, &MainWindow::openProject);
    bind(ui->fileMenu, &QMenu::aboutToShow, &MainWindow::showRecentProjects);
    bind(ui->saveProjectAction, &QAction::triggered, &MainWindow::saveProject);
    bind(ui->saveProjectAsAction, &QAction::triggered, &MainWindow::saveProjectAs);
    bind(ui->importModAction, &QAction::triggered, &MainWindow::importExistingMod);
    bind(ui->quitAction, &QAction::triggered, &MainWindow::quit);
    bind(ui->aboutAction, &QAction::triggered, &MainWindow::showAbout);
    bind(ui->guideAction, &QAction::triggered, &MainWindow::showGuide);
    bind(ui->previewAction, &QAction::triggered, &MainWindow::showPreview);
    bind(ui->trucksAction, &QAction::triggered, &MainWindow::showTrucks);
    bind(ui->cabinViewAction, &QAction::triggered, &MainWindow::showCabinView);
    auto* games = new QActionGroup(this);
    for (auto [action, game] : {std::pair{ui->ets2Action, Game::Ets2}, std::pair{ui->atsAction, Game::Ats}}) {
        games->addAction(action);
        connect(action, &QAction::triggered, this, [this, game] { guarded([this, game] { switchGame(game); }); });
    }
    bind(ui->modDetailsAction, &QAction::triggered, &MainWindow::editModDetails);
    bind(ui->packModAction, &QAction::triggered, &MainWindow::packMod);
    bind(ui->packAndInstallModAction, &QAction::triggered, &MainWindow::packAndInstallMod);
    auto* languages = new QActionGroup(this);
    for (auto [action, language] :
         {std::pair{ui->japaneseAction, Language::Japanese}, std::pair{ui->englishAction, Language::English}}) {
        languages->addAction(action);
        connect(action, &QAction::triggered, this, [this, language] { switchLanguage(language); });
    }
    retranslate();
    // The start-up steps below read the truck source once it is known.
    shownGame_ = session_.game();
    bindFields();

    ui->writeButton->setFocus();

    // Start-up steps that belong to the window's construction, in order.
    loadSettings();
    checkTruckDataUpdate();
    // The lists are read again before every run; reading them now makes the
    // user's empty list where it belongs and stops on a list that cannot be read.
    session_.listedTrucks();
    refreshTruckSource();
}

MainWindow::~MainWindow() = default;
void MainWindow::guarded(const std::function<void()>& command)
{
    MessageBox::reportErrors(this, command);
}

void MainWindow::loadLastProject()
{
    openPointingTheLoadDialog([this] { session_.openLastProject(); });
}

void MainWindow::openPointingTheLoadDialog(const std::function<void()>& open)
{
    // An old project's base folder is read before its lines, so the Load
    // dialog points there even when a line stops the reading.
    oldProjectRead_ = false;
    const auto pointTheDialog = [this] {
        if (oldProjectRead_)
            projectDialog_.setDirectory(session_.definition().rootFolder);
    };
    try {
        open();
    } catch (...) {
        pointTheDialog();
        throw;
    }
    pointTheDialog();
}

void MainWindow::loadSettings()
{
    session_.readSettings();
    const Settings& settings = session_.settings();
    move(visibleWindowPosition(QPoint(settings.left, settings.top), size(), availableScreenAreas()));
    ui->confirmOverwriteCheck->setChecked(settings.overWrite);
}

void MainWindow::checkTruckDataUpdate()
{
    const QString& url = environment_.truckListUrl;
    if (url.isEmpty())
        return; // a build without a truck-list server works from the list on disk
    HttpOptions options;
    options.caFile = environment_.caFile;
    options.connectTimeoutSeconds = environment_.connectTimeoutSeconds;
    options.stallTimeoutSeconds = environment_.stallTimeoutSeconds;
    // A server that sends a byte now and then must not keep the window from
    // appearing: past the deadline the start goes on as after a failure.
    options.deadline = QDeadlineTimer(std::chrono::seconds(environment_.refreshDeadlineSeconds));
    // A larger answer is no truck list; the transfer stops there.
    options.maxBodyBytes = MaxTruckListBytes;

    HttpClient dialogClient(options);
    UpdateDialog dialog(this, [&] { downloadTruckList(dialogClient, url, environment_.programFolder); });
    // Without the date the notice cannot be decided, but everything the main
    // job needs is on disk: report the failure and start all the same.
    // The download used up the time and was reported; the date would only
    // report the same again.
    if (options.deadline.hasExpired())
        return;
    HttpClient client(options);
    QString date;
    if (!MessageBox::reportErrors(this, [&] { date = fetchTruckDate(client, url); }))
        return;
    if (truckDateChanged(session_.settings().truckDate, date)) {
        session_.settings().truckDate = date;
        dialog.exec();
    }
}

void MainWindow::saveSettings()
{
    Settings& settings = session_.settings();
    settings.left = pos().x();
    settings.top = pos().y();
    settings.overWrite = ui->confirmOverwriteCheck->isChecked();
    session_.writeSettings();
}

void MainWindow::saveSettingsNow()
{
    MessageBox::reportErrors(this, [this] { session_.writeSettings(); });
}

void MainWindow::writeDefinitions()
{
    runDefinitions();
}

RunOutcome MainWindow::runDefinitions()
{
    WriterCallbacks callbacks;
    callbacks.refuse = [this](const QString& message) {
        MessageBox::show(this, message, MessageBox::Icon::Critical, MessageBox::Buttons::Ok);
    };
    callbacks.askOverwrite = [this](const QString& question) {
        switch (MessageBox::show(this, question, MessageBox::Icon::Warning, MessageBox::Buttons::YesNoToAllCancel)) {
        case MessageBox::Answer::Yes:
            return OverwriteAnswer::Yes;
        case MessageBox::Answer::YesToAll:
            return OverwriteAnswer::YesToAll;
        case MessageBox::Answer::No:
            return OverwriteAnswer::No;
        case MessageBox::Answer::NoToAll:
            return OverwriteAnswer::NoToAll;
        default:
            return OverwriteAnswer::Cancel;
        }
    };
    callbacks.beep = [] { QApplication::beep(); };
    callbacks.complete = [this](const QString& message) {
        MessageBox::show(this, message, MessageBox::Icon::None, MessageBox::Buttons::Ok, QString(),
                         {FolderOpener::openFolderAction(session_.definition().rootFolder)});
    };
    callbacks.writeDespite = [this](const QList<Finding>& findings, const QStringList& withoutType) {
        return askWriteDespite(this, findings, withoutType);
    };
    WriterOptions options;
    options.askBeforeOverwrite = ui->confirmOverwriteCheck->isChecked();
    takeFields();
    if (!waitForGameTrucks())
        return RunOutcome::Cancelled;
    const RunOutcome outcome = session_.run(options, callbacks);
    showTruckStatus(); // the run read the lists afresh
    return outcome;
}

void MainWindow::updateUkModelEnabled()
{
    const bool enabled = ui->ukModelCheck->isChecked();
    ui->ukModelLabel->setEnabled(enabled);
    ui->ukModelEdit->setEnabled(enabled);
    ui->chooseUkModelButton->setEnabled(enabled);
}

void MainWindow::showAbout()
{
    AboutBox about(this);
    about.exec();
}

void MainWindow::showGuide()
{
    QDesktopServices::openUrl(guideUrl(QCoreApplication::applicationDirPath()));
}

void MainWindow::showPreview()
{
    takeFields();
    if (!waitForGameTrucks())
        return;
    const QList<RunTruck> run = session_.runTrucks();
    const QStringList trucks = truckIds(run);
    PreviewWindow preview(this, session_.accessoryList(), session_.selectedAccessory(), trucks, session_.check(run));
    preview.exec();
}

void MainWindow::showCabinView()
{
    takeFields();
    if (!waitForGameTrucks())
        return;
    // The selected accessory on the trucks it goes on, each with its own values.
    const Accessory selected = session_.selected();
    CabinViewDialog view(this, selected, accessoryTrucks(selected, session_.trucks()), session_.packGameRequest());
    view.exec();
}

void MainWindow::quit()
{
    close();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Unsaved changes first: Cancel, or a save that fails or is cancelled,
    // keeps the window open with everything as it was.
    bool mayClose = false;
    guarded([&] {
        takeFields();
        mayClose = session_.maySetAside();
    });
    if (!mayClose) {
        event->ignore();
        return;
    }
    // A settings file that cannot be written is reported, and the program
    // still ends: a window that cannot be closed would be worse.
    guarded([this] { saveSettings(); });
    event->accept();
}

void MainWindow::switchLanguage(Language language)
{
    const bool chosenBefore = session_.settings().language == language;
    session_.settings().language = language;
    useLanguage(language); // every window hears of it through changeEvent()
    retranslate();         // the menu's tick, even when the language stays
    if (!chosenBefore)
        saveSettingsNow();
}

void MainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        retranslate();
    }
    QMainWindow::changeEvent(event);
}

void MainWindow::retranslate()
{
    // The designed shortcuts come first (the menu shows them); beside them
    // the ones every other desktop program has. Set here, since the .ui holds
    // one per item and retranslateUi() sets that one again.
    for (auto [action, standard] :
         {std::pair{ui->openProjectAction, "Ctrl+O"}, std::pair{ui->saveProjectAsAction, "Ctrl+Shift+S"},
          std::pair{ui->quitAction, "Ctrl+Q"}})
        action->setShortcuts({action->shortcuts().value(0), QKeySequence(QString::fromLatin1(standard))});
    ui->typeCombo->lineEdit()->setPlaceholderText(tr("defを作るアクセサリの種類"));
    for (int index = 0; index < ui->typeCombo->count(); ++index)
        ui->typeCombo->setItemData(index, accessoryTypeTip(ui->typeCombo->itemText(index)), Qt::ToolTipRole);
    const bool english = currentLanguage() == Language::English;
    ui->englishAction->setChecked(english);
    ui->japaneseAction->setChecked(!english);
    fitLabels();
    retranslateLimits();
    const char* kindTips[] = {
        QT_TR_NOOP("車内のアクセサリ (これまでの種類)"),
        QT_TR_NOOP("車内にも車外にも付くアクセサリ"),
        QT_TR_NOOP("画面のアクセサリ (ui_path などのキー)"),
        QT_TR_NOOP("布をゲームが動かす旗 (physics_patch_data、unlock なし)"),
    };
    for (int index = 0; index < ui->kindCombo->count(); ++index)
        ui->kindCombo->setItemData(index, tr(kindTips[ui->kindCombo->itemData(index).toInt()]), Qt::ToolTipRole);
    showKindFields(session_.definition()); // the physics group's title
    showTruckTable();
    showIconAndNames(true);
    if (shownGame_) // before that, start-up has not read the lists yet
        showTruckStatus();
}

void MainWindow::fitLabels()
{
    for (QLabel* label : ui->clientArea->findChildren<QLabel*>()) {
        if (label != ui->gameLabel) // a badge of its own size
            label->adjustSize();
    }
    // Where a text is wider than the one designed for (another font, another
    // language), a label moves left rather than slide under its field.
    for (const auto& [label, field, designedX] : labelsBesideFields_) {
        label->move(designedX, label->y());
        const int overlap = label->geometry().right() + LabelGap - field->x();
        if (overlap > 0)
            label->move(label->x() - overlap, label->y());
    }
}
