/*
 * Runs the main window, where an accessory is described, saved as a project and written out as
 * definition files for the trucks of a list. The fields are the working copy: definition() gathers
 * them into one value, setDefinition() spreads such a value over them, and loading, saving and the
 * writing job pass through these two. The constructor builds the controls, then reads the
 * settings, checks for a newer truck list and loads the lists; FormCreate() opens the last project
 * afterwards. Commands from buttons and menus run inside guarded(), which reports their errors,
 * and closing the window saves the settings.
 */
#include "app/TrinketeerForm.h"

#include "app/AboutBox.h"
#include "app/GamePath.h"
#include "app/MessageBox.h"
#include "app/WindowFont.h"
#include "definition/DefinitionWriter.h"
#include "storage/ProjectFile.h"
#include "storage/SettingsFile.h"
#include "trucks/HttpClient.h"
#include "trucks/TruckDataUpdate.h"
#include "trucks/TruckListFile.h"
#include "trucks/UpdateDialog.h"
#include "ui_TrinketeerForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCompleter>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QValidator>

namespace {

constexpr int AccNameMaxLength = 11;
constexpr int ClientWidth = 648;
constexpr int ClientHeight = 537;
constexpr int StatusBarHeight = 19;
constexpr int LabelGap = 4;

} // namespace

// Binds the user's typing and pasting only: a longer text that the program
// sets (a loaded name) is taken whole, and the user may not make it longer.
class MaxLengthValidator : public QValidator {
public:
    // limit_ is what validate() tests, and maxLength_ is the floor it returns to.
    MaxLengthValidator(int maxLength, QObject* parent)
        : QValidator(parent), maxLength_(maxLength), limit_(maxLength) {}
    State validate(QString& input, int&) const override
    {
        return input.size() <= limit_ ? Acceptable : Invalid;
    }
    // A loaded name of 14 characters raises the limit to 14, and the user may shorten it and type
    // back up to 14. The next name set, say of 5 characters, brings the limit back to max(11, 5) =
    // 11.
    void allowProgramText(const QString& text) { limit_ = std::max(maxLength_, static_cast<int>(text.size())); }

private:
    int maxLength_;
    int limit_;
};

namespace {

// A line break at the end closes the last line and does not open another: "a", break, "b", break
// gives two lines. A lone break gives one empty line, and an empty edit gives none.
QStringList linesOf(const QPlainTextEdit* edit)
{
    // The raw text keeps characters such as no-break spaces that the plain
    // text conversion would change; blocks are separated by U+2029.
    QString text = edit->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(u'\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Counterpart of linesOf(): what is set here reads back as the same list. The list "a", "" joins
// to "a" and one break, which would read back as "a" alone, so a second break is added.
void setLines(QPlainTextEdit* edit, const QStringList& lines)
{
    QString text = lines.join(u'\n');
    // A final empty line needs its own break, or reading drops it.
    if (!lines.isEmpty() && lines.last().isEmpty())
        text += u'\n';
    edit->setPlainText(text);
}

// Selects the list entry when the text matches one exactly, case included. Other text still goes
// into the edit line, so a type that is not in the list survives from setDefinition() to
// definition().
void setAccessoryType(QComboBox* box, const QString& text)
{
    const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        box->setCurrentIndex(index);
    box->setEditText(text);
}

} // namespace

TTrinketeerForm::TTrinketeerForm(const StartupEnvironment& environment, QWidget* parent)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui::TTrinketeerForm>())
    , environment_(environment)
    , FileOpenDialog1(this, {{QStringLiteral("trnprjファイル"), QStringLiteral("*.trnprj")}})
    , FileOpenDialog2(this, {{QStringLiteral("pmdファイル"), QStringLiteral("*.pmd")},
                             {QStringLiteral("全てのファイル"), QStringLiteral("*.*")}})
    , FileOpenDialog3(this, {{QStringLiteral("sii / sui ファイル"), QStringLiteral("*.sii;*.sui")},
                             {QStringLiteral("全てのファイル"), QStringLiteral("*.*")}})
    , FileOpenDialog4(this, {{QStringLiteral("アイコンのmatファイル"), QStringLiteral("*.mat")}})
    , FileSaveDialog1(this, {{QStringLiteral("trnprjファイル"), QStringLiteral("*.trnprj")}})
{
    ui->setupUi(this);
    setFont(windowFont(12));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    // The labels take their real text size before the overlap is measured below, as that depends
    // on their right edges.
    for (QLabel* label : ui->ClientArea->findChildren<QLabel*>())
        label->adjustSize();
    // Where the font is wider than the one designed for, a label moves left
    // rather than slide under the field beside it.
    for (auto [label, field] : {std::pair<QLabel*, QWidget*>{ui->Label3, ui->AccName}, {ui->Label9, ui->MenuUKModel}}) {
        // With the label's right edge at 100 and the field at 98, the overlap is 100 + 4 - 98 = 6,
        // and the label moves 6 pixels left.
        const int overlap = label->geometry().right() + LabelGap - field->x();
        if (overlap > 0)
            label->move(label->x() - overlap, label->y());
    }

    ui->AccType->addItems(accessoryTypes());
    ui->AccType->lineEdit()->setPlaceholderText(QStringLiteral("defを作るアクセサリーの種類"));
    ui->AccType->completer()->setCompletionMode(QCompleter::InlineCompletion);
    // setDefinition() needs the validator again to adjust its limit, so the form keeps a pointer;
    // the line edit owns the object.
    accNameValidator_ = new MaxLengthValidator(AccNameMaxLength, ui->AccName);
    ui->AccName->setValidator(accNameValidator_);
    ui->MenuPrice->setMaximum(MenuPriceMax);
    ui->MenuPrice->setSingleStep(MenuPriceStep);
    ui->MenuUnlock->setMaximum(MenuUnlockMax);
    ui->MenuPrice->setGroupSeparatorShown(true);
    ui->MenuUnlock->setGroupSeparatorShown(true);

    // This label stores the project path as well as showing it: currentProjectPath() reads its
    // text back for loading, saving and the settings. Text put here for display alone, such as a
    // shortened path, would be taken for the path.
    CurrentProjectPath = new QLabel(this);
    CurrentProjectPath->setObjectName(QStringLiteral("CurrentProjectPath"));
    CurrentProjectPath->setFixedWidth(550);
    statusPanel2 = new QLabel(this);
    statusPanel2->setObjectName(QStringLiteral("StatusPanel2"));
    statusPanel2->setFixedWidth(50);
    statusBar()->addWidget(CurrentProjectPath);
    statusBar()->addWidget(statusPanel2);
    statusBar()->setFixedHeight(StatusBarHeight);

    // ClientHeight includes the status bar, so the area above it gets 537 - 19 = 518 pixels. The
    // menu bar is not included and is added to the window's height below.
    ui->ClientArea->setFixedSize(ClientWidth, ClientHeight - StatusBarHeight);
    setFixedSize(ClientWidth, menuBar()->sizeHint().height() + ClientHeight);

    // Connects a signal to a handler without arguments and drops what the signal carries. The call
    // goes through guarded() because an exception must not leave a slot and run into Qt's event
    // loop. A new command should be connected here too.
    auto bind = [this](auto* sender, auto signal, void (TTrinketeerForm::*handler)()) {
        connect(sender, signal, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    bind(ui->JobStart, &QPushButton::clicked, &TTrinketeerForm::JobStartClick);
    bind(ui->Button1, &QPushButton::clicked, &TTrinketeerForm::Button1Click);
    bind(ui->Button2, &QPushButton::clicked, &TTrinketeerForm::Button2Click);
    bind(ui->Button3, &QPushButton::clicked, &TTrinketeerForm::Button3Click);
    bind(ui->Button4, &QPushButton::clicked, &TTrinketeerForm::Button4Click);
    bind(ui->Button6, &QPushButton::clicked, &TTrinketeerForm::Button6Click);
    // toggled also fires when setDefinition() changes the box, so the UK controls follow a loaded
    // project as well as a click.
    bind(ui->UKEnabled, &QCheckBox::toggled, &TTrinketeerForm::UKEnabledClick);
    bind(ui->N1, &QAction::triggered, &TTrinketeerForm::N1Click);
    bind(ui->N2, &QAction::triggered, &TTrinketeerForm::N2Click);
    bind(ui->S1, &QAction::triggered, &TTrinketeerForm::S1Click);
    bind(ui->N4, &QAction::triggered, &TTrinketeerForm::N4Click);
    bind(ui->X1, &QAction::triggered, &TTrinketeerForm::X1Click);
    bind(ui->N6, &QAction::triggered, &TTrinketeerForm::N6Click);

    ui->JobStart->setFocus();

    // Start-up steps that belong to the window's construction, in order.
    TruckDate.clear();
    // The settings come first because the update check compares against the TruckDate they hold.
    // The check comes before the lists because its dialog downloads into the folder they are read
    // from. An error that leaves one of these steps leaves the constructor, and no window results.
    LoadSettings();
    CheckTruckDataUpdate();
    LoadTruckList(QStringLiteral("Trucks.txt"));
    LoadTruckList(QStringLiteral("UserTrucks.txt"));
}

TTrinketeerForm::~TTrinketeerForm() = default;

// The caller is not told whether the command failed; code that must know calls
// MessageBox::reportErrors() and tests its result, as CheckTruckDataUpdate() does.
void TTrinketeerForm::guarded(const std::function<void()>& command)
{
    MessageBox::reportErrors(this, command);
}

// A field added to AccessoryDefinition has to be read here and set in setDefinition(); with one of
// the two missing, it would be lost between loading and saving.
AccessoryDefinition TTrinketeerForm::definition() const
{
    // A number still being typed counts, as the spinner would take it.
    ui->MenuPrice->interpretText();
    ui->MenuUnlock->interpretText();

    AccessoryDefinition d;
    d.RootFolder = ui->RootFolder->text();
    d.AccType = ui->AccType->currentText();
    d.AccName = ui->AccName->text();
    d.MenuName = ui->MenuName->text();
    d.MenuPrice = ui->MenuPrice->value();
    d.MenuUnlock = ui->MenuUnlock->value();
    d.MenuIcon = ui->MenuIcon->text();
    d.MenuAftermarket = ui->MenuAftermarket->isChecked();
    d.MenuModel = ui->MenuModel->text();
    d.UKEnabled = ui->UKEnabled->isChecked();
    // The UK model is read even while UKEnabled is off, so switching the option off does not
    // discard the path.
    d.MenuUKModel = ui->MenuUKModel->text();
    d.ExtendSetting = linesOf(ui->ExtendSetting);
    d.IncludeFile = ui->IncludeFile->text();
    return d;
}

void TTrinketeerForm::setDefinition(const AccessoryDefinition& d)
{
    ui->RootFolder->setText(d.RootFolder);
    setAccessoryType(ui->AccType, d.AccType);
    // The limit has to be raised before the text is set, so that the validator accepts a loaded
    // name longer than 11 characters.
    accNameValidator_->allowProgramText(d.AccName);
    ui->AccName->setText(d.AccName);
    ui->MenuName->setText(d.MenuName);
    // The spin boxes hold values to their range: a price above MenuPriceMax becomes MenuPriceMax,
    // and definition() then returns that.
    ui->MenuPrice->setValue(d.MenuPrice);
    ui->MenuUnlock->setValue(d.MenuUnlock);
    ui->MenuIcon->setText(d.MenuIcon);
    ui->MenuAftermarket->setChecked(d.MenuAftermarket);
    ui->MenuModel->setText(d.MenuModel);
    ui->UKEnabled->setChecked(d.UKEnabled);
    ui->MenuUKModel->setText(d.MenuUKModel);
    setLines(ui->ExtendSetting, d.ExtendSetting);
    ui->IncludeFile->setText(d.IncludeFile);
}

QString TTrinketeerForm::currentProjectPath() const
{
    return CurrentProjectPath->text();
}

void TTrinketeerForm::setCurrentProjectPath(const QString& path)
{
    CurrentProjectPath->setText(path);
}

// Loading the project is kept out of the constructor, so the window already exists when the load
// fails and can stay open with the error reported.
void TTrinketeerForm::FormCreate()
{
    ProjectLoad();
}

void TTrinketeerForm::LoadSettings()
{
    const Settings settings = readSettings(environment_.programFolder);
    move(settings.left, settings.top);
    TruckDate = settings.truckDate;
    ui->OverWrite->setChecked(settings.overWrite);
    // This just notes the path; the project itself is read when ProjectLoad() runs.
    setCurrentProjectPath(settings.lastProject);
}

void TTrinketeerForm::CheckTruckDataUpdate()
{
    const QString& url = environment_.truckListUrl;
    if (url.isEmpty())
        return; // a build without a truck-list server works from the list on disk
    HttpOptions options;
    options.caFile = environment_.caFile;
    options.connectTimeoutSeconds = environment_.connectTimeoutSeconds;
    options.stallTimeoutSeconds = environment_.stallTimeoutSeconds;

    // The dialog's callback holds this client by reference, so the client is declared first and
    // outlives the dialog.
    HttpClient dialogClient(options);
    TUpdateDialog dialog(this, [&] { downloadTruckList(dialogClient, url, environment_.programFolder); });
    // Without the date the notice cannot be decided, but everything the main
    // job needs is on disk: report the failure and start all the same.
    HttpClient client(options);
    QString date;
    if (!MessageBox::reportErrors(this, [&] { date = fetchTruckDate(client, url); }))
        return;
    // The new date is kept whatever happens in the dialog, whose result is not used;
    // SaveSettings() writes it when the window closes.
    if (truckDateChanged(TruckDate, date)) {
        TruckDate = date;
        dialog.exec();
    }
}

void TTrinketeerForm::SaveSettings()
{
    Settings settings;
    // pos() counts the window frame, as move() in LoadSettings() does, so the window does not
    // creep by the frame's size from one start to the next.
    settings.left = pos().x();
    settings.top = pos().y();
    settings.truckDate = TruckDate;
    settings.overWrite = ui->OverWrite->isChecked();
    settings.lastProject = currentProjectPath();
    writeSettings(environment_.programFolder, settings);
}

// The call inside needs its leading "::", since the plain name would find this member, which takes
// one argument.
void TTrinketeerForm::LoadTruckList(const QString& name)
{
    ::LoadTruckList(environment_.programFolder, name, TruckList);
}

void TTrinketeerForm::JobStartClick()
{
    WriterCallbacks callbacks;
    // The writer shows nothing by itself here: refusals, questions and the final message reach the
    // user through these callbacks, with this window as the owner of the boxes.
    callbacks.refuse = [this](const QString& message) {
        MessageBox::show(this, message, MessageBox::Icon::Critical, MessageBox::Buttons::Ok);
    };
    callbacks.askOverwrite = [this](const QString& question) {
        switch (MessageBox::show(this, question, MessageBox::Icon::Warning, MessageBox::Buttons::YesNoCancel)) {
        case MessageBox::Answer::Yes:
            return OverwriteAnswer::Yes;
        case MessageBox::Answer::No:
            return OverwriteAnswer::No;
        // Whatever is neither Yes nor No counts as Cancel, so an unexpected answer does not
        // overwrite a file.
        default:
            return OverwriteAnswer::Cancel;
        }
    };
    callbacks.beep = [] { QApplication::beep(); };
    callbacks.complete = [this](const QString& message) {
        MessageBox::show(this, message, MessageBox::Icon::None, MessageBox::Buttons::Ok);
    };
    WriterOptions options;
    // A ticked OverWrite box means that the user is asked first, not that files are replaced
    // silently.
    options.askBeforeOverwrite = ui->OverWrite->isChecked();
    writeDefinitions(definition(), TruckList, options, callbacks);
}

void TTrinketeerForm::N1Click()
{
    setDefinition(AccessoryDefinition{});
    // With the path empty, ProjectLoad() returns at once, and the settings saved at close name no
    // last project.
    setCurrentProjectPath(QString());
}

void TTrinketeerForm::UKEnabledClick()
{
    const bool enabled = ui->UKEnabled->isChecked();
    ui->Label9->setEnabled(enabled);
    ui->MenuUKModel->setEnabled(enabled);
    ui->Button3->setEnabled(enabled);
}

void TTrinketeerForm::X1Click()
{
    // Goes through closeEvent(), so the menu command saves the settings just as the title bar's
    // button does.
    close();
}

void TTrinketeerForm::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

void TTrinketeerForm::FormClose()
{
    // A settings file that cannot be written is reported, and the program
    // still ends: a window that cannot be closed would be worse.
    guarded([this] { SaveSettings(); });
}

void TTrinketeerForm::ProjectLoad()
{
    const QString path = currentProjectPath();
    if (path.isEmpty())
        return;
    const AccessoryDefinition before = definition();
    // Loading starts from a copy of the fields, so whatever loadProject() leaves untouched keeps
    // its present value.
    AccessoryDefinition loaded = before;
    // The flag belongs to the window, so the warning for old projects appears once in its lifetime
    // and not once per project.
    auto warnOnce = [this] {
        if (oldProjectWarningShown_)
            return;
        MessageBox::show(this, oldProjectWarningText(), MessageBox::Icon::Warning, MessageBox::Buttons::Ok);
        oldProjectWarningShown_ = true;
    };
    int revision = 0;
    try {
        revision = loadProject(path, loaded, warnOnce);
    } catch (...) {
        // What was read before the error stays in the fields.
        if (loaded != before)
            setDefinition(loaded);
        // Passed on so that the surrounding guarded() reports it; this function shows no message
        // of its own.
        throw;
    }
    // Equal values are not set again: filling the text edit anew would reset its cursor and undo
    // history.
    if (loaded != before)
        setDefinition(loaded);
    // RootFolder is read from the field, so this has to come after setDefinition().
    if (revision == 1)
        FileOpenDialog1.setDirectory(ui->RootFolder->text());
}

void TTrinketeerForm::S1Click()
{
    saveProject(currentProjectPath(), definition());
}

void TTrinketeerForm::N4Click()
{
    FileSaveDialog1.setTitle(QStringLiteral("書き込むプロジェクトファイルを指定してください"));
    FileSaveDialog1.setFileNameLabel(QStringLiteral("ファイル名:"));
    FileSaveDialog1.setOkLabel(QStringLiteral("セーブ"));
    FileSaveDialog1.clearFileName();
    FileSaveDialog1.setDefaultSuffix(QStringLiteral("trnprj"));
    FileSaveDialog1.setMode(FileDialog::Mode::SaveFile);
    const QStringList chosen = FileSaveDialog1.exec();
    if (chosen.isEmpty())
        return;
    // The path must be in place before S1Click(), which reads it from the label. A cancelled
    // dialog has returned above and leaves both path and file alone.
    setCurrentProjectPath(QFileInfo(chosen.first()).absoluteFilePath());
    S1Click();
}

void TTrinketeerForm::N2Click()
{
    FileOpenDialog1.setTitle(QStringLiteral("読み込むプロジェクトファイルを選択してください"));
    FileOpenDialog1.setFileNameLabel(QStringLiteral("ファイル名:"));
    FileOpenDialog1.setOkLabel(QStringLiteral("ロード"));
    FileOpenDialog1.setMode(FileDialog::Mode::OpenFile);
    const QStringList chosen = FileOpenDialog1.exec();
    if (chosen.isEmpty())
        return;
    // ProjectLoad() takes no argument and reads the path from the label, so it is set first.
    setCurrentProjectPath(QFileInfo(chosen.first()).absoluteFilePath());
    ProjectLoad();
}

void TTrinketeerForm::N6Click()
{
    TForm3 about(this);
    about.exec();
}

void TTrinketeerForm::Button1Click()
{
    // N2Click() uses this same dialog to open projects. Each of the two therefore sets title,
    // labels and mode before exec(), or it would show what the other left behind.
    FileOpenDialog1.setTitle(QStringLiteral("フォルダを選択してください"));
    FileOpenDialog1.setFileNameLabel(QStringLiteral("フォルダ名:"));
    FileOpenDialog1.setOkLabel(QStringLiteral("フォルダの選択"));
    FileOpenDialog1.setMode(FileDialog::Mode::Folders);
    const QStringList chosen = FileOpenDialog1.exec();
    if (!chosen.isEmpty())
        ui->RootFolder->setText(QFileInfo(chosen.first()).absoluteFilePath());
}

namespace {

// Returns the absolute path of the chosen file, or an empty string when nothing was chosen;
// callers then leave their field as it is.
QString chooseOneFile(FileDialog& dialog, const QString& title)
{
    dialog.setTitle(title);
    dialog.setFileNameLabel(QStringLiteral("ファイル名:"));
    dialog.setOkLabel(QStringLiteral("ファイルの選択"));
    dialog.setMode(FileDialog::Mode::OpenFile);
    const QStringList chosen = dialog.exec();
    return chosen.isEmpty() ? QString() : QFileInfo(chosen.first()).absoluteFilePath();
}

} // namespace

void TTrinketeerForm::Button2Click()
{
    // The path is converted against the root folder as the field holds it at this moment. Changing
    // RootFolder later does not convert it again.
    const QString file = chooseOneFile(FileOpenDialog2, QStringLiteral("ファイルを選択してください"));
    if (!file.isEmpty())
        ui->MenuModel->setText(ToGamePath(file, ui->RootFolder->text()));
}

void TTrinketeerForm::Button3Click()
{
    // Shares its dialog with Button2Click(); the title tells the user which of the two models is
    // being asked for.
    const QString file = chooseOneFile(FileOpenDialog2, QStringLiteral("UKのpmdファイルを選択してください"));
    if (!file.isEmpty())
        ui->MenuUKModel->setText(ToGamePath(file, ui->RootFolder->text()));
}

void TTrinketeerForm::Button4Click()
{
    const QString file = chooseOneFile(FileOpenDialog3, QStringLiteral("ファイルを選択してください"));
    if (!file.isEmpty())
        ui->IncludeFile->setText(ToGamePath(file, ui->RootFolder->text()));
}

void TTrinketeerForm::Button6Click()
{
    const QString folder = iconFolder(ui->RootFolder->text());
    FileOpenDialog4.setDirectory(folder);
    // Checked before the dialog opens, so that a missing icon folder is named to the user instead
    // of the dialog opening somewhere else.
    if (!QFileInfo(folder).isDir()) {
        MessageBox::showError(this, QStringLiteral("フォルダ 「%1」 が、存在しません。").arg(folder));
        return;
    }
    // Unlike the models and the include file, the choice goes through iconName() and not
    // ToGamePath(), so the root folder matters here just for where the dialog starts.
    const QString file = chooseOneFile(FileOpenDialog4, QStringLiteral("ファイルを選択してください"));
    if (!file.isEmpty())
        ui->MenuIcon->setText(iconName(file));
}
