// SPDX-License-Identifier: GPL-3.0-or-later
// The execute button, the pickers and the About box, driven through the real window.
#include "MainWindowFixture.h"

#include "app/AboutBox.h"
#include "app/GamePath.h"
#include "app/Guide.h"
#include "definition/DefinitionPaths.h"
#include "storage/KeyValueFile.h"
#include "support/WriterTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QUrl>

namespace {

using MessageBox::Answer;
using MessageBox::Icon;

// The whole text of the box after a run that wrote all its files. When a run leaves files
// unchanged, a blank line and a count of them follow, so such a test compares with this text plus
// that part.
const QString completion = QStringLiteral("defファイルの書き出し完了しました。");

} // namespace

// Starts each test with three trucks, a base folder, the internal name "duck" and the type
// "toyhang". The tests differ from this in one point at a time, so a box that is not the
// completion comes from what the test itself changed.
class ExecuteTest : public MainWindowTest {
protected:
    // The truck lists go to the disk before open(), so that the window has them from the start.
    // The project is set after open(), since the form does not exist earlier.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // One list ends its lines in CR LF and the next in LF. Both have to give clean truck
        // names, and the lists join in this order: the two trucks here, then the user's one.
        writeBytes(program.file(QStringLiteral("Trucks.txt")), "daf.xf\r\nscania.r\r\n");
        writeBytes(program.file(QStringLiteral("UserTrucks.txt")), "volvo.fh16\n");
        open();
        // A project the checks before a run find nothing in, so that a run
        // asks nothing of its own.
        form->setDefinition(checkedDefinition(mod.path()));
    }

    // The path follows from the project in SetUp: "daf.xf" gives
    // def/vehicle/truck/daf.xf/accessory/toyhang/duck.sii below the mod folder. It serves both for
    // reading the file and for comparing with the path in a message, which is why its separators
    // have to match the writer's.
    QString target(const char* truck) const
    {
        // As the writer names it: on Windows with backslashes.
        return QDir::toNativeSeparators(
            mod.file(QStringLiteral("def/vehicle/truck/%1/accessory/toyhang/duck.sii").arg(QLatin1String(truck))));
    }
};

TEST_F(ExecuteTest, WritesOneFileForEveryTruckAndReportsCompletion)
{
    // The order matters as well as the content: the run takes the trucks in this order, and the
    // tests on overwriting and on errors count on daf.xf being first.
    EXPECT_EQ(form->truckList(),
              (QStringList{QStringLiteral("daf.xf"), QStringLiteral("scania.r"), QStringLiteral("volvo.fh16")}));
    child<QPushButton>("writeButton")->click();

    // The truck's own name is part of the text looked for, for example "duck.scania.r.toyhang".
    // One text copied to all three files would not pass.
    for (const char* truck : {"daf.xf", "scania.r", "volvo.fh16"})
        EXPECT_TRUE(
            readBytes(target(truck)).contains(QStringLiteral("duck.%1.toyhang").arg(QLatin1String(truck)).toUtf8()));
    // Taking the boxes also empties the list, so a later call in the same test sees just what was
    // shown since.
    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, completion);
    EXPECT_EQ(shown[0].icon, Icon::None);
    EXPECT_EQ(shown[0].buttons, MessageBox::Buttons::Ok);
    EXPECT_EQ(shown[0].caption, QStringLiteral("Trinketeer")) << "the program's name as users read it";
}

// In a plain-text edit Qt answers Shift+Enter with a line separator inside the same paragraph,
// where Enter starts a new one. Code that went by paragraphs would see a single line here, so the
// test follows the two lines into the definition file and the project file.
TEST_F(ExecuteTest, ShiftEnterInTheExtraSettingsGivesTwoLinesInTheFileAndTheProject)
{
    // A widget gets the keyboard focus only in an active window, so the window has to be up before
    // setFocus().
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    auto* extra = child<QPlainTextEdit>("extraLinesEdit");
    // Empties what the project brought along, so that the count of 2 further down stands for the
    // typed lines alone.
    extra->clear();
    extra->setFocus();
    // Attributes, so that the checks before the run have nothing to ask.
    QTest::keyClicks(extra, QStringLiteral("one: 1"));
    QTest::keyClick(extra, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(extra, QStringLiteral("two: 2"));

    child<QPushButton>("writeButton")->click();
    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    ASSERT_EQ(shown.size(), 1) << "the checks asked nothing";
    EXPECT_EQ(shown[0].text, completion);
    // The text looked for runs from the line end before the first setting to the closing brace. It
    // therefore fixes the two tabs of indentation, the CR LF ends, and that nothing stands between
    // the two lines or after them in the block.
    EXPECT_TRUE(readBytes(target("daf.xf")).contains("\r\n\t\tone: 1\r\n\t\ttwo: 2\r\n\t}\r\n"))
        << readBytes(target("daf.xf")).toStdString();

    const QString project = mod.file(QStringLiteral("duck.trnprj"));
    // The answer is queued before the call, because saveProjectAs() asks for the file name and
    // uses the answer before it returns.
    FileDialog::setNextResult({project});
    form->saveProjectAs();
    const KeyValueFile saved(project);
    const QString data3 = QStringLiteral("Data3");
    // The lines are numbered from zero with two digits, so a count of 2 means Line00 and Line01.
    // The fallbacks, 0 and an empty text, differ from what is expected: a missing key fails the
    // test.
    EXPECT_EQ(saved.readNumber(data3, QStringLiteral("Count"), 0), 2);
    EXPECT_EQ(saved.readText(data3, QStringLiteral("Line00"), QString()), QStringLiteral("one: 1"));
    EXPECT_EQ(saved.readText(data3, QStringLiteral("Line01"), QString()), QStringLiteral("two: 2"));
}

// A run that lacks a needed setting shows one critical box and stops before it makes any folder.
// With both settings missing the base folder is named, so it is checked ahead of the internal
// name.
TEST_F(ExecuteTest, RefusesWithoutBaseFolderOrInternalName)
{
    const struct {
        const char* root;
        const char* name;
        QString message;
    } cases[] = {
        {"", "", QStringLiteral("ベースパスの設定がありません！\n書き出す場所が不明です！！")},
        {"", "duck", QStringLiteral("ベースパスの設定がありません！\n書き出す場所が不明です！！")},
        {"set", "", QStringLiteral("内部アクセサリ名の設定ができていません")},
    };
    for (const auto& c : cases) {
        // The root column is a switch, not a path: an empty text clears the field, and "set" puts
        // in the real mod folder, whose path is not known when the table is written.
        child<QLineEdit>("baseFolderEdit")->setText(*c.root ? mod.path() : QString());
        child<QLineEdit>("internalNameEdit")->setText(QString::fromUtf8(c.name));
        child<QPushButton>("writeButton")->click();
        const QList<MessageBox::Shown> shown = MessageBox::takeShown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].text, c.message);
        EXPECT_EQ(shown[0].icon, Icon::Critical);
    }
    // Looked at once after all cases. The last one is the telling one, as it has a valid base
    // folder to write to.
    EXPECT_FALSE(QFileInfo::exists(mod.file(QStringLiteral("def/vehicle"))));
}

TEST_F(ExecuteTest, AsksBeforeOverwritingAndStopsAtCancel)
{
    // "old" differs from what the run would write. A file that already held the run's bytes would
    // not be asked about.
    for (const char* truck : {"daf.xf", "scania.r", "volvo.fh16"})
        writeBytes(target(truck), "old");
    child<QCheckBox>("confirmOverwriteCheck")->setChecked(true);
    // Answers are used up in the order they are queued: Yes goes to daf.xf, Cancel to scania.r.
    // The run ends there, so volvo.fh16 needs no answer.
    MessageBox::setNextAnswer(Answer::Yes);
    MessageBox::setNextAnswer(Answer::Cancel);
    child<QPushButton>("writeButton")->click();

    // Cancel stops the run but takes nothing back: the file agreed to before it keeps its new
    // content.
    EXPECT_NE(readBytes(target("daf.xf")), QByteArray("old"));
    EXPECT_EQ(readBytes(target("scania.r")), QByteArray("old"));
    EXPECT_EQ(readBytes(target("volvo.fh16")), QByteArray("old"));
    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    ASSERT_EQ(shown.size(), 2) << "two questions, no completion";
    EXPECT_EQ(shown[1].text, target("scania.r") + QStringLiteral("は存在します。\n上書きしますか？"));
    EXPECT_EQ(shown[1].icon, Icon::Warning);
    EXPECT_EQ(shown[1].buttons, MessageBox::Buttons::YesNoToAllCancel);
}

// One question per changed file at most, and none for a file whose bytes
// stay the same; a "to all" answer stands for every later file of the run,
// the icon's and the locale files as much as the definitions.
TEST_F(ExecuteTest, TheOverwriteQuestionAnswersForAllAndSkipsFilesThatStayTheSame)
{
    // A real picture file is needed, since the run makes the icon's files from it.
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    ASSERT_TRUE(picture.save(mod.file(QStringLiteral("duck.png"))));
    AccessoryDefinition def = form->session().definition();
    def.menuIcon = QStringLiteral("duck_picture");
    def.iconPicture = QDir::toNativeSeparators(mod.file(QStringLiteral("duck.png")));
    def.localizedNames.insert(QStringLiteral("de_de"), QStringLiteral("Ente"));
    form->setDefinition(def);
    // This run creates all the files. The later runs have the same project, so whatever the test
    // does not edit in between has the same bytes again and raises no question.
    child<QPushButton>("writeButton")->click();
    ASSERT_EQ(MessageBox::takeShown().size(), 1) << "the first run's completion";
    const QString icons = iconMaterialFolder(mod.path()) + QStringLiteral("/duck_picture");
    // As the writer names them: on Windows with backslashes.
    const QStringList edited{
        target("scania.r"), target("volvo.fh16"), QDir::toNativeSeparators(icons + QStringLiteral(".mat")),
        QDir::toNativeSeparators(mod.file(QStringLiteral("locale/de_de/local_module.duck_x_toyhang.sii")))};
    // 49 files in one run. The four edited ones leave 49 - 4 = 45 that stay the same, the number
    // in the message below.
    const int runFiles = 3 + 3 + 43;
    child<QCheckBox>("confirmOverwriteCheck")->setChecked(true);

    struct Case {
        const char* label;
        // Also the number of questions expected: the run has to ask exactly once for each answer.
        QList<Answer> answers;
        bool replaced; // the files edited since the first run get the run's bytes again
    };
    // In the first case No keeps scania.r, and No to all keeps volvo.fh16 and then, unasked, the
    // .mat and the locale file: two questions and the completion, three boxes. In the second case
    // one answer replaces all four, which makes two boxes.
    const Case cases[] = {
        {"No, then No to all: the icon and the locale file are kept too", {Answer::No, Answer::NoToAll}, false},
        {"Yes to all at the first question", {Answer::YesToAll}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Done anew for each case, so that both start from the same four changed files whatever
        // the case before left behind.
        for (const QString& file : edited)
            writeBytes(file, "edited");
        for (const Answer answer : c.answers)
            MessageBox::setNextAnswer(answer);
        child<QPushButton>("writeButton")->click();

        const QList<MessageBox::Shown> shown = MessageBox::takeShown();
        ASSERT_EQ(shown.size(), c.answers.size() + 1);
        for (qsizetype i = 0; i < c.answers.size(); ++i) {
            // The questions have to come in the order of the edited list. The file of daf.xf comes
            // earlier in the run but was not edited, so it must not appear here.
            EXPECT_EQ(shown[i].text, edited[i] + QStringLiteral("は存在します。\n上書きしますか？"));
            EXPECT_EQ(shown[i].buttons, MessageBox::Buttons::YesNoToAllCancel);
            // Yes, No and Cancel are Qt's own (both languages: WindowLanguageTest).
            ASSERT_EQ(shown[i].buttonTexts.size(), 5);
            EXPECT_EQ(shown[i].buttonTexts[1], QStringLiteral("すべてはい(&A)"));
            EXPECT_EQ(shown[i].buttonTexts[3], QStringLiteral("すべていいえ(&O)"));
        }
        // The count is 45 in both cases: a changed file the user chose to keep is not counted
        // among those left alone for having the same content.
        EXPECT_EQ(shown.last().text, completion + QStringLiteral("\n\n") + unchangedMessage(runFiles - 4));
        // The line above builds its expectation with the program's own function, so this one pins
        // the actual wording and number.
        EXPECT_EQ(unchangedMessage(runFiles - 4), QStringLiteral("内容が同じため書き換えなかったファイル: 45 個"));
        // An edited file has to hold "edited" exactly when the case keeps it. With replaced set,
        // any other content is taken as the run's.
        for (const QString& file : edited)
            EXPECT_EQ(readBytes(file) == "edited", !c.replaced) << file.toStdString();
    }
}

// Two boxes are expected: the question of the checks, answered Yes, and then the error. The type
// is wrong for all trucks, but the run stops at the first one, so there is one report and no
// completion.
TEST_F(ExecuteTest, AnErrorStopsTheRunInTheErrorReportAndTheWindowStaysUsable)
{
    child<QComboBox>("typeCombo")->setEditText(QStringLiteral("toy|hang"));
    MessageBox::setNextAnswer(Answer::Yes); // to the checks, which find the type
    child<QPushButton>("writeButton")->click();
    QList<MessageBox::Shown> shown = MessageBox::takeShown();
    ASSERT_EQ(shown.size(), 2);
    // The reason, the truck the run stopped at and the path it would have made.
    const QStringList lines = shown[1].text.split(u'\n');
    // Asserted, not just expected, because the lines are read by index next.
    ASSERT_EQ(lines.size(), 3) << shown[1].text.toStdString();
    EXPECT_TRUE(
        lines[0].startsWith(QStringLiteral("パスに無効な文字が含まれています: アクセ種類 \"toy|hang\" の「|」")))
        << lines[0].toStdString();
    EXPECT_EQ(lines[1], QStringLiteral("トラック: daf.xf"));
    // The expected path is the normal one with the type exchanged, so it ends in
    // accessory/toy|hang/duck.sii. The message names it although no such folder is made.
    EXPECT_EQ(lines[2],
              QStringLiteral("パス: ")
                  + QString(target("daf.xf")).replace(QStringLiteral("toyhang"), QStringLiteral("toy|hang")));
    EXPECT_EQ(shown[1].icon, Icon::Critical);
    EXPECT_FALSE(QFileInfo::exists(mod.file(QStringLiteral("def/vehicle"))));

    // The same window, with the type put right, runs again. No answer is queued this time, as the
    // checks have nothing to ask.
    child<QComboBox>("typeCombo")->setEditText(QStringLiteral("toyhang"));
    child<QPushButton>("writeButton")->click();
    shown = MessageBox::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, completion);
}

TEST_F(MainWindowTest, PickersFillTheirFieldsAndCancelLeavesThem)
{
    open();
    auto* root = child<QLineEdit>("baseFolderEdit");

    // The folder dialog can return several folders. Two are queued to show that the field takes
    // the first and ignores the rest.
    FileDialog::setNextResult({mod.path(), program.path()});
    child<QPushButton>("chooseBaseFolderButton")->click();
    // The path the system's way (on Windows with backslashes).
    EXPECT_EQ(root->text(), QDir::toNativeSeparators(mod.path())) << "the first chosen folder";
    // An empty result stands for a cancelled dialog.
    FileDialog::setNextResult({});
    child<QPushButton>("chooseBaseFolderButton")->click();
    EXPECT_EQ(root->text(), QDir::toNativeSeparators(mod.path()));

    // A file below the base folder becomes a game path: the base folder's part is cut off, and the
    // rest starts with a slash.
    const QString model = mod.file(QStringLiteral("model/duck/duck.pmd"));
    FileDialog::setNextResult({model});
    child<QPushButton>("chooseModelButton")->click();
    EXPECT_EQ(child<QLineEdit>("modelEdit")->text(), QStringLiteral("/model/duck/duck.pmd"));
    FileDialog::setNextResult({});
    child<QPushButton>("chooseModelButton")->click();
    EXPECT_EQ(child<QLineEdit>("modelEdit")->text(), QStringLiteral("/model/duck/duck.pmd"));

    child<QCheckBox>("ukModelCheck")->click();
    // A file outside the base folder keeps its whole path, with slashes.
    FileDialog::setNextResult({program.file(QStringLiteral("uk.pmd"))});
    child<QPushButton>("chooseUkModelButton")->click();
    EXPECT_EQ(child<QLineEdit>("ukModelEdit")->text(),
              QDir::fromNativeSeparators(program.file(QStringLiteral("uk.pmd"))));

    FileDialog::setNextResult({mod.file(QStringLiteral("def/inc.sui"))});
    child<QPushButton>("chooseIncludeButton")->click();
    EXPECT_EQ(child<QLineEdit>("includeEdit")->text(), QStringLiteral("/def/inc.sui"));

    const QList<FileDialog::Shown> shown = FileDialog::takeShown();
    // Two showings for the base folder, two for the model, then one each for the UK model and the
    // include file. The indexes below follow that order.
    ASSERT_EQ(shown.size(), 6);
    EXPECT_EQ(shown[0].mode, FileDialog::Mode::Folders);
    EXPECT_EQ(shown[0].title, QStringLiteral("フォルダを選択してください"));
    EXPECT_EQ(shown[0].fileNameLabel, QStringLiteral("フォルダ名:"));
    EXPECT_EQ(shown[0].okLabel, QStringLiteral("フォルダの選択"));
    EXPECT_EQ(shown[0].nameFilters, QStringList{QStringLiteral("trnprjファイル (*.trnprj)")});
    EXPECT_EQ(shown[2].mode, FileDialog::Mode::OpenFile);
    EXPECT_EQ(shown[2].title, QStringLiteral("ファイルを選択してください"));
    EXPECT_EQ(shown[2].fileNameLabel, QStringLiteral("ファイル名:"));
    EXPECT_EQ(shown[2].okLabel, QStringLiteral("ファイルの選択"));
    EXPECT_EQ(shown[2].nameFilters,
              (QStringList{QStringLiteral("pmdファイル (*.pmd)"), QStringLiteral("全てのファイル (*.*)")}));
    EXPECT_EQ(shown[4].title, QStringLiteral("UKのpmdファイルを選択してください"));
    // The name is still there although the showing before this one was cancelled, so a cancel does
    // not clear it.
    EXPECT_EQ(shown[4].fileName, model) << "the model pickers share one dialog and its last name";
    EXPECT_EQ(
        shown[5].nameFilters,
        (QStringList{QStringLiteral("sii / sui ファイル (*.sii *.sui)"), QStringLiteral("全てのファイル (*.*)")}));
}

TEST_F(MainWindowTest, IconPickerOpensInTheIconFolderAndNamesTheIconBelowIt)
{
    open();
    child<QLineEdit>("baseFolderEdit")->setText(mod.path());
    const QString folder = iconMaterialFolder(mod.path());

    // A new mod has no icon folder yet: the picker opens in the base folder,
    // since a picture may be anywhere.
    FileDialog::setNextResult({});
    child<QPushButton>("chooseIconButton")->click();

    // Makes the icon folder along with its subfolder, which changes where the next picker opens.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/sub")));
    FileDialog::setNextResult({folder + QStringLiteral("/sub/duck.mat")});
    child<QPushButton>("chooseIconButton")->click();
    // The icon's name is the path below the icon folder without the ending: sub/duck.mat there
    // becomes "sub/duck". Cancelling afterwards leaves it.
    EXPECT_EQ(child<QLineEdit>("iconEdit")->text(), QStringLiteral("sub/duck"));
    FileDialog::setNextResult({});
    child<QPushButton>("chooseIconButton")->click();
    EXPECT_EQ(child<QLineEdit>("iconEdit")->text(), QStringLiteral("sub/duck"));

    const QList<FileDialog::Shown> dialogs = FileDialog::takeShown();
    ASSERT_EQ(dialogs.size(), 3);
    EXPECT_EQ(dialogs[0].directory, mod.path());
    EXPECT_EQ(dialogs[1].directory, folder);
    ASSERT_EQ(dialogs[1].nameFilters.size(), 3);
    // Just the start of the filter and the presence of *.png are fixed, so the other picture
    // formats in it may differ.
    EXPECT_TRUE(dialogs[1].nameFilters[0].startsWith(QStringLiteral("アイコンのmatファイルか画像 (*.mat *.")));
    EXPECT_TRUE(dialogs[1].nameFilters[0].contains(QStringLiteral(" *.png")));
    EXPECT_EQ(dialogs[1].nameFilters[1], QStringLiteral("アイコンのmatファイル (*.mat)"));
    EXPECT_TRUE(dialogs[1].nameFilters[2].startsWith(QStringLiteral("画像ファイル (")));
    EXPECT_TRUE(MessageBox::takeShown().isEmpty());
}

// Stands in for the browser and notes the addresses it is given. QDesktopServices calls its
// receiver by method name through the meta-object system, so this class needs Q_OBJECT, and the
// .moc include at the end of the file belongs to it.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    // The tests pass this name as the text "open". If it is renamed here alone, the code still
    // compiles but the addresses no longer arrive.
    void open(const QUrl& url) { opened.append(url); }
};

TEST_F(MainWindowTest, HelpOpensTheInstalledGuideElseItsPage)
{
    // Where an installed program finds its copy of the guide.
    const struct {
        const char* name;
        const char* guide; // below the installation's root; none: not installed
    } layouts[] = {
        {"Linux or the Windows installer", "share/doc/trinketeer/guide.md"},
        {"the portable zip", "bin/guide.md"},
        {"no copy", nullptr},
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.name);
        // A new folder for each layout, so that the guide of one is not found in the next.
        TempFolder installed;
        ASSERT_TRUE(QDir().mkpath(installed.file(QStringLiteral("bin"))));
        if (layout.guide)
            writeBytes(installed.file(QString::fromLatin1(layout.guide)), "# Guide\n");
        const QString bin = installed.file(QStringLiteral("bin"));
        // The search starts from the program's folder, bin, while the table's paths start one
        // level higher: the first guide is found at ../share/doc/trinketeer/guide.md, the second
        // beside the program. Without either, the web page is the answer.
        EXPECT_EQ(guideUrl(bin),
                  layout.guide ? QUrl::fromLocalFile(QDir::cleanPath(installed.file(QString::fromLatin1(layout.guide))))
                               : QUrl(QStringLiteral(TRINKETEER_GUIDE_URL)));
    }

    // The menu item and F1 open it; the test program has no copy beside it.
    ASSERT_TRUE(installedGuide(QCoreApplication::applicationDirPath()).isEmpty());
    open();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    UrlRecorder browser;
    // The handler holds for the whole process, so it is removed again right after use. Until then
    // no https address reaches a real browser.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
    form->findChild<QAction*>(QStringLiteral("guideAction"))->trigger();
    QTest::keyClick(form.get(), Qt::Key_F1);
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    const QUrl page(QStringLiteral(TRINKETEER_GUIDE_URL));
    // One entry for the menu item and one for F1: neither may open the page twice.
    EXPECT_EQ(browser.opened, (QList<QUrl>{page, page}));
}

TEST_F(MainWindowTest, PickersStartWhereTheirFileBelongs)
{
    // The contents do not matter, but the folders made here do: a picker starts in the folder of
    // its field's path if that folder exists.
    writeBytes(mod.file(QStringLiteral("model/duck/duck.pmd")), "");
    writeBytes(mod.file(QStringLiteral("def/inc.sui")), "");
    ASSERT_TRUE(QDir().mkpath(home.file(QStringLiteral("Documents"))));
    open();
    child<QLineEdit>("baseFolderEdit")->setText(mod.path());
    child<QCheckBox>("ukModelCheck")->click();
    const QString base = QDir::cleanPath(mod.path());
    // "/model/duck/duck.pmd" leads to model/duck below the base. An empty field, a folder that is
    // not there and a path that climbs out with ".." all lead to the base folder itself.
    const struct {
        const char* field;
        const char* value; // the field's game path as the picker opens
        const char* button;
        const char* folder; // below the base folder
    } cases[] = {
        {"modelEdit", "/model/duck/duck.pmd", "chooseModelButton", "model/duck"},
        {"modelEdit", "", "chooseModelButton", ""},
        {"ukModelEdit", "/model/gone/duck_uk.pmd", "chooseUkModelButton", ""}, // a folder not there: the base
        {"includeEdit", "/def/inc.sui", "chooseIncludeButton", "def"},
        {"includeEdit", "/../inc.sui", "chooseIncludeButton", ""}, // never above the base folder
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value);
        child<QLineEdit>(c.field)->setText(QString::fromUtf8(c.value));
        // Cancelled, so the field keeps the case's value and one showing is all there is to look
        // at.
        FileDialog::setNextResult({});
        child<QPushButton>(c.button)->click();
        const QList<FileDialog::Shown> shown = FileDialog::takeShown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].directory, *c.folder ? base + u'/' + QString::fromUtf8(c.folder) : base);
    }

    // Save As: a project without a file is offered its internal name in the
    // user's documents; a saved one its own name in its own folder.
    child<QLineEdit>("internalNameEdit")->setText(QStringLiteral("duckcharm"));
    // Cancelled, so that the project still has no file when the session saves it below.
    FileDialog::setNextResult({});
    form->saveProjectAs();
    // Both parts differ from the first offer, the folder by "projects" and the name by "duck"
    // instead of "duckcharm". The second offer can then come only from the saved file.
    const QString saved = home.file(QStringLiteral("Documents/projects/duck.trnprj"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(saved).path()));
    form->session().saveTo(saved);
    FileDialog::setNextResult({});
    form->saveProjectAs();
    const QList<FileDialog::Shown> saveAs = FileDialog::takeShown();
    ASSERT_EQ(saveAs.size(), 2);
    EXPECT_EQ(saveAs[0].directory, home.file(QStringLiteral("Documents")));
    EXPECT_EQ(saveAs[0].fileName, QStringLiteral("duckcharm.trnprj"));
    EXPECT_EQ(saveAs[1].directory, QFileInfo(saved).path());
    EXPECT_EQ(saveAs[1].fileName, QStringLiteral("duck.trnprj"));
}

// The starting folder has an order of preference: the picture picked last, then the icon's
// picture, then the base folder. The three calls below go through it from the bottom up.
TEST_F(MainWindowTest, TheModPicturePickerStartsWhereTheLastPictureCameFrom)
{
    TempFolder pictures;
    const QString iconPicture = pictures.file(QStringLiteral("icons/duck.png"));
    const QString modPicture = pictures.file(QStringLiteral("mod/cover.png"));
    // The pictures lie in different folders, since the folder is all the test sees. The folders
    // are made first, because saving an image does not create them.
    for (const QString& picture : {iconPicture, modPicture}) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::yellow);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(picture).path()));
        ASSERT_TRUE(image.save(picture));
    }
    open();
    AccessoryDefinition def = form->definition();
    def.rootFolder = mod.path();
    form->setDefinition(def);
    // Returns the folder the picture picker opened in, or an empty text if none opened. The answer
    // and the steps inside the details are set up before the action is triggered, because the
    // dialog runs within that call.
    const auto pickInDetails = [&](const QString& result) {
        FileDialog::setNextResult(result.isEmpty() ? QStringList{} : QStringList{result});
        whileOpen<QDialog>(
            [](QDialog& dialog) { dialog.findChild<QPushButton*>(QStringLiteral("choosePictureButton"))->click(); },
            QDialogButtonBox::Cancel);
        child<QAction>("modDetailsAction")->trigger();
        const QList<FileDialog::Shown> shown = FileDialog::takeShown();
        return shown.isEmpty() ? QString() : shown[0].directory;
    };
    EXPECT_EQ(pickInDetails({}), mod.path()) << "no picture anywhere yet: the base folder";
    def.iconPicture = iconPicture;
    form->setDefinition(def);
    // The picked picture is dropped with the cancelled details, but its folder is what the next
    // call expects.
    EXPECT_EQ(pickInDetails(modPicture), QFileInfo(iconPicture).path()) << "the icon's picture";
    // Cancelled, the details keep no picture; the dialog still knows the last one.
    EXPECT_EQ(pickInDetails({}), QFileInfo(modPicture).path()) << "the picture picked last";
}

TEST_F(MainWindowTest, AboutBoxShowsTheVersionAndOpensTheLinkWhileStayingOpen)
{
    open();
    UrlRecorder browser;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");

    QStringList seen;
    bool stayedOpen = false;
    bool ownerBlocked = false;
    for (int showing = 0; showing < 2; ++showing) {
        // Queued before showAbout(), which does not return while the box is open. The timer fires
        // in the box's own event loop and works it from there.
        QTimer::singleShot(0, [&] {
            auto* about = qobject_cast<AboutBox*>(QApplication::activeModalWidget());
            ASSERT_NE(about, nullptr);
            EXPECT_EQ(about->windowTitle(), QStringLiteral("About"));
            EXPECT_TRUE(about->windowFlags() & Qt::WindowStaysOnTopHint);
            auto* link = about->findChild<QLabel*>(QStringLiteral("webPageLink"));
            // The whole rights line shows, the licence at its end included.
            const QString rights = QTextDocumentFragment::fromHtml(link->text()).toPlainText();
            EXPECT_EQ(rights, QStringLiteral(TRINKETEER_RIGHTS_LINE));
            EXPECT_TRUE(rights.contains(QStringLiteral("GPL-3.0-or-later"))) << rights.toStdString();
            // The text's width in the label's font has to fit the label; a longer line would be
            // cut off at its end.
            EXPECT_LE(QFontMetrics(link->font()).horizontalAdvance(rights), link->width()) << rights.toStdString();
            // Name, version and link are joined into one text, so that a single comparison covers
            // both showings.
            seen.append(about->findChild<QLabel*>(QStringLiteral("programNameLabel"))->text() + u'|'
                        + about->findChild<QLabel*>(QStringLiteral("versionLabel"))->text() + u'|' + link->text());
            // Sends the label's signal directly, which has the effect of a click without needing
            // to find the link's place on the screen.
            Q_EMIT link->linkActivated(QStringLiteral(TRINKETEER_MAKER_URL));
            stayedOpen = about->isVisible();
            ownerBlocked = QApplication::activeModalWidget() == about;
            // Ends the box. Its state was noted just before, as it could no longer be read
            // afterwards.
            about->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
        });
        form->showAbout();
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));

    // Asserted first, since the entries are read by index: a showing whose steps broke off early
    // would have added none.
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0], seen[1]) << "each showing starts afresh";
    EXPECT_TRUE(seen[0].startsWith(QStringLiteral("Trinketeer|Ver " TRINKETEER_VERSION "|<a href=")));
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(ownerBlocked);
    EXPECT_EQ(browser.opened,
              (QList<QUrl>{QUrl(QStringLiteral(TRINKETEER_MAKER_URL)), QUrl(QStringLiteral(TRINKETEER_MAKER_URL))}));
    // Closing the box must not take the main window with it.
    EXPECT_TRUE(QApplication::topLevelWidgets().contains(form.get()));
}

#include "CommandsTest.moc"
