// SPDX-License-Identifier: GPL-3.0-or-later
// Projects and settings through the real window: the menu commands, start-up and closing.
#include "MainWindowFixture.h"

#include "app/Startup.h"
#include "definition/AccessoryDefinition.h"
#include "storage/KeyValueFile.h"
#include "support/FullDefinition.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

using MessageBox::Icon;

// Every field set, some beyond the usual: a type of the user's own, a name
// longer than the field lets one type, more than a hundred extra lines.
AccessoryDefinition everyFieldSet(const QString& root)
{
    // Starts from the shared full definition and then replaces some of its values, so a field
    // added to fullDefinition() takes part in these tests without a change here.
    AccessoryDefinition d = fullDefinition(root);
    d.accType = QStringLiteral("my_type");
    d.accName = QStringLiteral("duck_twelve1");
    // The lines from fullDefinition() go first, so the list holds exactly the 101 lines made
    // below, from line_0 to line_100. Their leading tabs and trailing spaces are there to be
    // trimmed by a save and load.
    d.extendSetting.clear();
    for (int i = 0; i < 101; ++i)
        d.extendSetting.append(QStringLiteral("\t\tline_%1: \"x\"  ").arg(i));
    return d;
}

} // namespace

// Saves, resets and loads again, so that what the form holds at the end can have come from the
// file alone. The message boxes are checked once after all three steps, which also shows that
// resetting just after a save asks nothing.
TEST_F(MainWindowTest, ProjectRoundTripThroughSaveAsResetAndLoad)
{
    open();
    const AccessoryDefinition original = everyFieldSet(mod.path());
    form->setDefinition(original);
    const QString path = mod.file(QStringLiteral("duck.trnprj"));

    // The answer is set before the command runs, because the command opens its dialog and takes
    // the result within the same call.
    FileDialog::setNextResult({path});
    form->saveProjectAs();
    EXPECT_EQ(form->currentProjectPath(), path);
    form->newProject();
    EXPECT_EQ(form->definition(), AccessoryDefinition{});
    FileDialog::setNextResult({path});
    form->openProject();

    // The loaded definition equals the original except for the extra lines: two tabs, line_0: "x"
    // and two spaces come back as line_0: "x".
    AccessoryDefinition expected = original;
    for (QString& line : expected.extendSetting)
        line = line.trimmed(); // the file format trims every value
    EXPECT_EQ(form->definition(), expected);
    EXPECT_EQ(form->currentProjectPath(), path);
    EXPECT_TRUE(child<QLineEdit>("ukModelEdit")->isEnabled());
    EXPECT_TRUE(MessageBox::takeShown().isEmpty());

    // Dialogs are recorded in the order they were shown: the save at 0, the load at 1. The size is
    // asserted because the checks below index the list.
    const QList<FileDialog::Shown> dialogs = FileDialog::takeShown();
    ASSERT_EQ(dialogs.size(), 2);
    EXPECT_EQ(dialogs[0].mode, FileDialog::Mode::SaveFile);
    EXPECT_EQ(dialogs[0].title, QStringLiteral("書き込むプロジェクトファイルを指定してください"));
    EXPECT_EQ(dialogs[0].okLabel, QStringLiteral("セーブ"));
    EXPECT_EQ(dialogs[0].fileNameLabel, QStringLiteral("ファイル名:"));
    EXPECT_EQ(dialogs[0].defaultSuffix, QStringLiteral("trnprj"));
    EXPECT_EQ(dialogs[0].nameFilters, QStringList{QStringLiteral("trnprjファイル (*.trnprj)")});
    EXPECT_EQ(dialogs[1].mode, FileDialog::Mode::OpenFile);
    EXPECT_EQ(dialogs[1].title, QStringLiteral("読み込むプロジェクトファイルを選択してください"));
    EXPECT_EQ(dialogs[1].okLabel, QStringLiteral("ロード"));

    // Ctrl+S writes to the project in use.
    form->show();
    // Key events reach a shortcut only in an active window, so the test stops here if the window
    // does not become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    child<QLineEdit>("nameEdit")->setText(QStringLiteral("renamed"));
    QTest::keySequence(form.get(), QKeySequence(QStringLiteral("Ctrl+S")));
    // Reads the file through a new KeyValueFile, so the check sees what Ctrl+S wrote and not what
    // the form holds.
    EXPECT_EQ(KeyValueFile(path).readText(QStringLiteral("Data2"), QStringLiteral("MenuName"), QString()),
              QStringLiteral("renamed"));
}

// Presses Ctrl+S twice with no project path set: the first dialog is cancelled, the second is
// given a path. The second press has to ask again, since a cancel must not leave a path behind.
TEST_F(MainWindowTest, SaveWithoutAProjectFileAsksWhereToSave)
{
    open();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // Typed as key events, the way a user edits, and the window must count as modified before any
    // save is tried.
    QTest::keyClicks(child<QLineEdit>("nameEdit"), QStringLiteral("duck"));
    EXPECT_TRUE(form->isWindowModified());

    // Cancelled: nothing written, still modified.
    FileDialog::setNextResult({});
    QTest::keySequence(form.get(), QKeySequence(QStringLiteral("Ctrl+S")));
    // Taking the record also empties it, so this counts the dialog of the first Ctrl+S alone.
    ASSERT_EQ(FileDialog::takeShown().size(), 1);
    EXPECT_TRUE(QDir(mod.path()).isEmpty());
    EXPECT_TRUE(form->isWindowModified());

    const QString path = mod.file(QStringLiteral("duck.trnprj"));
    FileDialog::setNextResult({path});
    QTest::keySequence(form.get(), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_TRUE(MessageBox::takeShown().isEmpty());
    EXPECT_EQ(KeyValueFile(path).readText(QStringLiteral("Data2"), QStringLiteral("MenuName"), QString()),
              QStringLiteral("duck"));
    EXPECT_EQ(form->currentProjectPath(), path);
    // The path as the system writes it: backslashes on Windows.
    EXPECT_EQ(child<QLabel>("projectPathLabel")->text(), QDir::toNativeSeparators(path));
    EXPECT_FALSE(form->isWindowModified());
}

// Saves once where it works, changes the form, then tries a Save As that cannot work. The first
// save gives the form a path to keep; the change gives it unsaved edits to keep.
TEST_F(MainWindowTest, ASaveAsThatFailsNamesTheFileAndKeepsTheProjectWhereItWas)
{
    open();
    const QString saved = mod.file(QStringLiteral("p.trnprj"));
    FileDialog::setNextResult({saved});
    form->saveProjectAs();
    form->setDefinition(everyFieldSet(mod.path()));

    // The folders missing/folder are never made, so the file cannot be created there. A save that
    // began to make missing folders would break this test.
    const QString path = mod.file(QStringLiteral("missing/folder/p.trnprj"));
    FileDialog::setNextResult({path});
    form->guarded([&] { form->saveProjectAs(); });
    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].text.contains(QDir::toNativeSeparators(path))) << shown[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(path));
    // The path may change only once the write has succeeded. Otherwise the next Ctrl+S would go to
    // a file that does not exist, and the edits would no longer count as unsaved.
    EXPECT_EQ(form->currentProjectPath(), saved);
    EXPECT_TRUE(form->isWindowModified());

    FileDialog::setNextResult({});
    form->saveProjectAs();
    EXPECT_EQ(form->currentProjectPath(), saved) << "a cancelled Save As changes nothing";
}

// Loads a project marked Revision=1, whose menu name and UK model are stored as definition lines
// under Data2 and not as keys of their own.
TEST_F(MainWindowTest, OldProjectWarnsOnceAndPointsTheLoadDialogAtItsBaseFolder)
{
    const QString old = mod.file(QStringLiteral("old.trnprj"));
    writeBytes(old,
               QStringLiteral("[ProjectFormat]\r\nRevision=1\r\n[Data1]\r\nBasePath=%1\r\nCategory=toyseat\r\n"
                              "AccName=oldduck\r\n[Data2]\r\nLineCount=2\r\nLine00=name: \"Old\"\r\n"
                              "Line01=interior_model_uk: \"/model/uk.pmd\"\r\n")
                   .arg(mod.path())
                   .toUtf8());
    open();
    // Two loads in one run, with one box expected in all: the second load neither repeats the
    // warning nor asks about unsaved changes.
    for (int load = 0; load < 2; ++load) {
        FileDialog::setNextResult({old});
        form->openProject();
    }
    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    ASSERT_EQ(shown.size(), 1) << "the warning appears once per run";
    EXPECT_EQ(
        shown[0].text,
        QStringLiteral("古いプロジェクトデータなので、一部設定が欠損している場合があります。\n新たに保存して下さい。"));
    EXPECT_EQ(shown[0].icon, Icon::Warning);

    const AccessoryDefinition d = form->definition();
    EXPECT_EQ(d.rootFolder, mod.path());
    EXPECT_EQ(d.accType, QStringLiteral("toyseat"));
    EXPECT_EQ(d.accName, QStringLiteral("oldduck"));
    EXPECT_EQ(d.menuName, QStringLiteral("Old"));
    // The file has no switch for the UK model. Reading Line01, interior_model_uk, is what turns it
    // on, and the edit field has to follow.
    EXPECT_TRUE(d.ukEnabled);
    EXPECT_TRUE(child<QLineEdit>("ukModelEdit")->isEnabled());
    EXPECT_EQ(d.menuUkModel, QStringLiteral("/model/uk.pmd"));

    // Drops the records of the two loads above, so that the count below is that of the next dialog
    // alone.
    FileDialog::takeShown();
    FileDialog::setNextResult({});
    form->openProject();
    const QList<FileDialog::Shown> dialogs = FileDialog::takeShown();
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].directory, mod.path());
}

// The byte 0x83 can only continue a character in UTF-8, never start one, so the file is refused.
// The whole definition is compared afterwards, which catches a load that clears or fills fields
// before it fails.
TEST_F(MainWindowTest, AProjectThatIsNotUtf8ChangesNoField)
{
    const QString path = mod.file(QStringLiteral("sjis.trnprj"));
    writeBytes(path, "[Data1]\r\nAccName=\x83\x41\x83\x68\r\n");
    open();
    AccessoryDefinition d = everyFieldSet(mod.path());
    d.extendSetting = {QStringLiteral("keep")};
    form->setDefinition(d);
    FileDialog::setNextResult({path});
    // Setting the definition left unsaved edits, so the load first asks about them. That question
    // is shown[0] and the encoding error shown[1].
    MessageBox::setNextAnswer(MessageBox::Answer::Discard); // the unsaved edits above
    form->guarded([&] { form->openProject(); });
    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1].text, KeyValueFile::encodingErrorText(path));
    EXPECT_EQ(form->definition(), d);
    EXPECT_EQ(form->currentProjectPath(), QString()) << "the file that failed is not the project's";
}

// Edits the name after a save, then types in the base folder field and leaves it with Tab. If
// leaving the field loaded the saved project again, the edited name would be lost.
TEST_F(MainWindowTest, LeavingTheBaseFolderFieldKeepsUnsavedEdits)
{
    const QString path = mod.file(QStringLiteral("p.trnprj"));
    open();
    form->setDefinition(everyFieldSet(mod.path()));
    FileDialog::setNextResult({path});
    form->saveProjectAs();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));

    child<QLineEdit>("nameEdit")->setText(QStringLiteral("edited, not saved"));
    child<QLineEdit>("baseFolderEdit")->setFocus();
    // The text is added to the end of the path already there, giving a folder that this test never
    // creates; the field must accept it all the same.
    QTest::keyClicks(child<QLineEdit>("baseFolderEdit"), QStringLiteral("/more"));
    QTest::keyClick(child<QLineEdit>("baseFolderEdit"), Qt::Key_Tab);
    EXPECT_EQ(form->definition().menuName, QStringLiteral("edited, not saved"));
    EXPECT_EQ(form->definition().rootFolder, mod.path() + QStringLiteral("/more"));
}

// These tests build the window with startMainWindow() and do not call open(), so that reading the
// settings and the last project is part of what is tested.
class StartupTest : public MainWindowTest {
protected:
    QString settingsPath() const { return program.file(QStringLiteral("Trinketeer.ini")); }
};

// Looks for the settings file both before and after the close, since a start alone must not create
// it. The truck lists differ: they exist as soon as the window does.
TEST_F(StartupTest, FirstStartUsesDefaultsAndWritesSettingsOnlyAtClose)
{
    std::unique_ptr<MainWindow> window = startMainWindow(environment());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->pos(), QPoint(0, 0));
    EXPECT_EQ(window->definition(), AccessoryDefinition{});
    EXPECT_EQ(window->currentProjectPath(), QString());
    EXPECT_FALSE(window->findChild<QCheckBox*>(QStringLiteral("confirmOverwriteCheck"))->isChecked());
    EXPECT_FALSE(QFile::exists(settingsPath()));
    EXPECT_TRUE(readBytes(program.file(QStringLiteral("Trucks.txt"))).isEmpty()) << "a missing list is created empty";
    EXPECT_TRUE(readBytes(program.file(QStringLiteral("UserTrucks.txt"))).isEmpty());

    window->close();
    // Compared byte for byte, so the UTF-8 mark, the CR LF line ends, the order of sections and
    // keys and the blank line after each section are all fixed here. Empty values are still
    // written with their key.
    EXPECT_EQ(readBytes(settingsPath()),
              QByteArray("\xEF\xBB\xBF[Window]\r\nLeft=0\r\nTop=0\r\n\r\n[Data]\r\nTruckDate=\r\n\r\n"
                         "[Option]\r\nOverWrite=0\r\nLastProject=\r\n\r\n"));
    EXPECT_TRUE(MessageBox::takeShown().isEmpty());
}

// Closes one window, edits the settings file, then starts and closes a second window. This covers
// both what is restored and what a close must leave as it found it.
TEST_F(StartupTest, ASecondStartRestoresWhatTheFirstLeft)
{
    const QString project = mod.file(QStringLiteral("duck.trnprj"));
    QByteArray firstClose;
    {
        // The inner block destroys the first window before the second start, so the two share
        // nothing but the files on disk.
        std::unique_ptr<MainWindow> window = startMainWindow(environment());
        ASSERT_NE(window, nullptr);
        window->setDefinition(everyFieldSet(mod.path()));
        FileDialog::setNextResult({project});
        window->saveProjectAs();
        window->findChild<QCheckBox*>(QStringLiteral("confirmOverwriteCheck"))->setChecked(true);
        window->move(120, 80);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // This shortcut closes the window, and the close writes the settings. They are read
        // straight after, before the test changes the file itself, and checked at the end.
        QTest::keySequence(window.get(), QKeySequence(QStringLiteral("Ctrl+Alt+Q")));
        firstClose = readBytes(settingsPath());
    }
    // Content of our own that someone added survives the next close.
    KeyValueFile settings(settingsPath());
    settings.writeText(QStringLiteral("Data"), QStringLiteral("TruckDate"),
                       QStringLiteral("Tue, 01 Dec 2026 10:00:00 GMT"));
    settings.writeText(QStringLiteral("Mine"), QStringLiteral("Kept"), QStringLiteral("yes"));
    // The additions have to be on disk before the second start reads the file.
    settings.writeBack();

    std::unique_ptr<MainWindow> window = startMainWindow(environment());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->pos(), QPoint(120, 80));
    EXPECT_TRUE(window->findChild<QCheckBox*>(QStringLiteral("confirmOverwriteCheck"))->isChecked());
    EXPECT_EQ(window->currentProjectPath(), project);
    EXPECT_EQ(window->definition().menuName, everyFieldSet(mod.path()).menuName) << "the last project is loaded";
    window->close();

    // Opened after the second close, so a close that wrote its own keys over the whole file would
    // show up as a lost date or a lost Mine section.
    const KeyValueFile after(settingsPath());
    EXPECT_EQ(after.readText(QStringLiteral("Data"), QStringLiteral("TruckDate"), QString()),
              QStringLiteral("Tue, 01 Dec 2026 10:00:00 GMT"));
    EXPECT_EQ(after.readText(QStringLiteral("Mine"), QStringLiteral("Kept"), QString()), QStringLiteral("yes"));
    EXPECT_EQ(after.readText(QStringLiteral("Option"), QStringLiteral("LastProject"), QString()), project);
    EXPECT_TRUE(firstClose.contains("Left=120\r\nTop=80\r\n"));
    EXPECT_TRUE(firstClose.contains("OverWrite=1\r\n"));
}

// The byte 0xFF never occurs in UTF-8. A start that went on with defaults would write them over
// the user's file at the next close, so it has to stop and leave the bytes unchanged.
TEST_F(StartupTest, ASettingsFileThatIsNotUtf8StopsTheStartAndIsLeftAlone)
{
    const QByteArray bad = "[Window]\r\nLeft=\xFF\r\n";
    writeBytes(settingsPath(), bad);
    EXPECT_EQ(startMainWindow(environment()), nullptr);
    EXPECT_EQ(runTrinketeer(environment()), 1) << "a failed start exits non-zero";
    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    // One box from each of the two starts above: startMainWindow() returning null and
    // runTrinketeer() returning 1.
    ASSERT_EQ(shown.size(), 2);
    // The start names the file it could not read, and the way out.
    EXPECT_EQ(shown[0].text,
              QStringLiteral("設定ファイル \"%1\" は UTF-8 ではないため読み込めません。\n"
                             "UTF-8 で保存し直すか、このファイルを削除して初期設定で始めてください。")
                  .arg(QDir::toNativeSeparators(settingsPath())));
    EXPECT_EQ(shown[0].icon, Icon::Critical);
    EXPECT_EQ(readBytes(settingsPath()), bad);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<MainWindow*>(w)) << "the partly built window is gone";
}

// Unlike an unreadable settings file, an unreadable last project does not stop the start: one box
// reports it and the window opens without a project. The bytes C0 AF are an overlong form, which
// UTF-8 forbids.
TEST_F(StartupTest, ALastProjectThatFailsToLoadIsReportedAndTheWindowStillOpens)
{
    const QString project = mod.file(QStringLiteral("broken.trnprj"));
    writeBytes(project, "[Data1]\r\nAccName=\xC0\xAF\r\n");
    KeyValueFile settings(settingsPath());
    settings.writeText(QStringLiteral("Option"), QStringLiteral("LastProject"), project);
    // Left and Top are read independently: "abc" becomes 0 while 40 is kept, which puts the window
    // at (0, 40).
    settings.writeText(QStringLiteral("Window"), QStringLiteral("Left"), QStringLiteral("abc"));
    settings.writeText(QStringLiteral("Window"), QStringLiteral("Top"), QStringLiteral("40"));
    settings.writeBack();

    std::unique_ptr<MainWindow> window = startMainWindow(environment());
    ASSERT_NE(window, nullptr);
    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, KeyValueFile::encodingErrorText(project));
    EXPECT_EQ(window->currentProjectPath(), QString()) << "a Save cannot reach the file that failed";
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("projectPathLabel"))->text(), QString())
        << "nor does the status bar name it";
    EXPECT_EQ(window->pos(), QPoint(0, 40)) << "an unreadable Left is 0, the rest applies";
}
