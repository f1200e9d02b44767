// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's construction, its start-up and shut-down steps, and the
// commands that are not about projects or pickers.
#include "app/MainWindow.h"

#include "app/AboutBox.h"
#include "app/InstalledTrucksReader.h"
#include "app/MaxLengthValidator.h"
#include "app/MessageBox.h"
#include "app/PreviewWindow.h"
#include "app/UpdateDialog.h"
#include "app/WindowFont.h"
#include "app/WindowPlacement.h"
#include "definition/DefinitionWriter.h"
#include "storage/SettingsFile.h"
#include "trucks/HttpClient.h"
#include "trucks/TruckDataUpdate.h"
#include "trucks/TruckListFile.h"
#include "ui_MainWindow.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>

namespace {

constexpr int AccNameMaxLength = 11;
constexpr int ClientWidth = 648;
constexpr int ClientHeight = 537;
constexpr int StatusBarHeight = 19;
constexpr int LabelGap = 4;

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
    , iconDialog_(this, {{QT_TRANSLATE_NOOP("FileDialog", "アイコンのmatファイル"), QStringLiteral("*.mat")}})
    , saveProjectDialog_(this, {{QT_TRANSLATE_NOOP("FileDialog", "trnprjファイル"), QStringLiteral("*.trnprj")}})
    , modPictureDialog_(
          this,
          {{QT_TRANSLATE_NOOP("FileDialog", "画像ファイル"), QStringLiteral("*.png;*.jpg;*.jpeg;*.bmp;*.gif;*.webp")}})
    , modFolderDialog_(this, {})
{
    ui->setupUi(this);
    setFont(windowFont(12));
    modFolderDialog_.setMode(FileDialog::Mode::Folders);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    labelsBesideFields_ = {{ui->Label3, ui->AccName, ui->Label3->x()}, {ui->Label9, ui->MenuUKModel, ui->Label9->x()}};

    ui->AccType->addItems(accessoryTypes());
    ui->AccType->completer()->setCompletionMode(QCompleter::InlineCompletion);
    accNameValidator_ = new MaxLengthValidator(AccNameMaxLength, ui->AccName);
    ui->AccName->setValidator(accNameValidator_);
    ui->MenuPrice->setMaximum(MenuPriceMax);
    ui->MenuPrice->setSingleStep(MenuPriceStep);
    ui->MenuUnlock->setMaximum(MenuUnlockMax);
    ui->MenuPrice->setGroupSeparatorShown(true);
    ui->MenuUnlock->setGroupSeparatorShown(true);

    currentProjectLabel_ = new QLabel(this);
    currentProjectLabel_->setObjectName(QStringLiteral("CurrentProjectPath"));
    currentProjectLabel_->setFixedWidth(430);
    truckStatusLabel_ = new QLabel(this);
    truckStatusLabel_->setObjectName(QStringLiteral("StatusPanel2"));
    truckStatusLabel_->setFixedWidth(170);
    statusBar()->addWidget(currentProjectLabel_);
    statusBar()->addWidget(truckStatusLabel_);
    gameTrucksReader_ = new InstalledTrucksReader(this);
    connect(gameTrucksReader_, &InstalledTrucksReader::finished, this, [this] { takeGameTrucks(); });
    statusBar()->setFixedHeight(StatusBarHeight);

    ui->ClientArea->setFixedSize(ClientWidth, ClientHeight - StatusBarHeight);
    setFixedSize(ClientWidth, menuBar()->sizeHint().height() + ClientHeight);

    auto bind = [this](auto* sender, auto signal, void (MainWindow::*handler)()) {
        connect(sender, signal, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    bind(ui->JobStart, &QPushButton::clicked, &MainWindow::writeDefinitions);
    bind(ui->Button1, &QPushButton::clicked, &MainWindow::chooseBaseFolder);
    bind(ui->Button2, &QPushButton::clicked, &MainWindow::chooseModel);
    bind(ui->Button3, &QPushButton::clicked, &MainWindow::chooseUkModel);
    bind(ui->Button4, &QPushButton::clicked, &MainWindow::chooseIncludeFile);
    bind(ui->Button6, &QPushButton::clicked, &MainWindow::chooseIcon);
    bind(ui->UKEnabled, &QCheckBox::toggled, &MainWindow::updateUkModelEnabled);
    bind(ui->N1, &QAction::triggered, &MainWindow::newProject);
    bind(ui->N2, &QAction::triggered, &MainWindow::openProject);
    bind(ui->S1, &QAction::triggered, &MainWindow::saveProject);
    bind(ui->N4, &QAction::triggered, &MainWindow::saveProjectAs);
    bind(ui->X1, &QAction::triggered, &MainWindow::quit);
    bind(ui->N6, &QAction::triggered, &MainWindow::showAbout);
    bind(ui->PreviewAction, &QAction::triggered, &MainWindow::showPreview);
    bind(ui->TrucksAction, &QAction::triggered, &MainWindow::showTrucks);
    auto* games = new QActionGroup(this);
    for (auto [action, game] : {std::pair{ui->GameEts2Action, Game::Ets2}, std::pair{ui->GameAtsAction, Game::Ats}}) {
        games->addAction(action);
        connect(action, &QAction::triggered, this, [this, game] { guarded([this, game] { switchGame(game); }); });
    }
    bind(ui->ModDetailsAction, &QAction::triggered, &MainWindow::editModDetails);
    bind(ui->PackModAction, &QAction::triggered, &MainWindow::packMod);
    bind(ui->PackAndInstallModAction, &QAction::triggered, &MainWindow::packAndInstallMod);
    auto* languages = new QActionGroup(this);
    for (auto [action, language] :
         {std::pair{ui->JapaneseLanguage, Language::Japanese}, std::pair{ui->EnglishLanguage, Language::English}}) {
        languages->addAction(action);
        connect(action, &QAction::triggered, this, [this, language] { switchLanguage(language); });
    }
    retranslate();
    // The start-up steps below read the truck source once it is known.
    shownGame_ = session_.game();
    bindFields();

    ui->JobStart->setFocus();

    // Start-up steps that belong to the window's construction, in order.
    loadSettings();
    checkTruckDataUpdate();
    // The lists are read again before every run; reading them now makes the
    // user's empty list where it belongs and stops on a list that cannot be read.
    session_.trucks();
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
            projectDialog_.setDirectory(session_.definition().RootFolder);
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
    ui->OverWrite->setChecked(settings.overWrite);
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
    settings.overWrite = ui->OverWrite->isChecked();
    session_.writeSettings();
}

void MainWindow::writeDefinitions()
{
    WriterCallbacks callbacks;
    callbacks.refuse = [this](const QString& message) {
        MessageBox::show(this, message, MessageBox::Icon::Critical, MessageBox::Buttons::Ok);
    };
    callbacks.askOverwrite = [this](const QString& question) {
        switch (MessageBox::show(this, question, MessageBox::Icon::Warning, MessageBox::Buttons::YesNoCancel)) {
        case MessageBox::Answer::Yes:
            return OverwriteAnswer::Yes;
        case MessageBox::Answer::No:
            return OverwriteAnswer::No;
        default:
            return OverwriteAnswer::Cancel;
        }
    };
    callbacks.beep = [] { QApplication::beep(); };
    callbacks.complete = [this](const QString& message) {
        MessageBox::show(this, message, MessageBox::Icon::None, MessageBox::Buttons::Ok);
    };
    callbacks.writeDespite = [this](const QList<Finding>& findings) {
        const QString question
            = tr("書き出す前の確認で見つかった問題: %1 件\nこのまま書き出しますか？").arg(findings.size());
        return MessageBox::show(this, question, MessageBox::Icon::Warning, MessageBox::Buttons::YesNo,
                                findingsText(findings))
            == MessageBox::Answer::Yes;
    };
    WriterOptions options;
    options.askBeforeOverwrite = ui->OverWrite->isChecked();
    takeFields();
    requireGameTrucks();
    session_.run(options, callbacks);
    showTruckStatus(); // the run read the lists afresh
}

void MainWindow::updateUkModelEnabled()
{
    const bool enabled = ui->UKEnabled->isChecked();
    ui->Label9->setEnabled(enabled);
    ui->MenuUKModel->setEnabled(enabled);
    ui->Button3->setEnabled(enabled);
}

void MainWindow::showAbout()
{
    AboutBox about(this);
    about.exec();
}

void MainWindow::showPreview()
{
    takeFields();
    requireGameTrucks();
    PreviewWindow preview(this, session_.definition(), session_.trucks());
    preview.exec();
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
    session_.settings().language = language;
    useLanguage(language); // every window hears of it through changeEvent()
    retranslate();         // the menu's tick, even when the language stays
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
    ui->AccType->lineEdit()->setPlaceholderText(tr("defを作るアクセサリーの種類"));
    const bool english = currentLanguage() == Language::English;
    ui->EnglishLanguage->setChecked(english);
    ui->JapaneseLanguage->setChecked(!english);
    fitLabels();
    if (shownGame_) // before that, start-up has not read the lists yet
        showTruckStatus();
}

void MainWindow::fitLabels()
{
    for (QLabel* label : ui->ClientArea->findChildren<QLabel*>())
        label->adjustSize();
    // Where a text is wider than the one designed for (another font, another
    // language), a label moves left rather than slide under its field.
    for (const auto& [label, field, designedX] : labelsBesideFields_) {
        label->move(designedX, label->y());
        const int overlap = label->geometry().right() + LabelGap - field->x();
        if (overlap > 0)
            label->move(label->x() - overlap, label->y());
    }
}
