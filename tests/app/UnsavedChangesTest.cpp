// SPDX-License-Identifier: GPL-3.0-or-later
// The window bound to its session: typing marks the title, and nothing that
// was typed is lost without a question.
#include "MainWindowFixture.h"

#include "app/Startup.h"
#include "storage/KeyValueFile.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using MessageBox::Answer;

namespace {

// Opens the file anew at each call, so it tells what is on disk and not what the window holds. A
// name that is not there comes back empty.
QString menuNameIn(const QString& project)
{
    return KeyValueFile(project).readText(QStringLiteral("Data2"), QStringLiteral("MenuName"), QString());
}

} // namespace

TEST_F(MainWindowTest, TypingMarksTheTitleAndSavingClearsTheMark)
{
    const QString path = mod.file(QStringLiteral("duck.trnprj"));
    open();
    form->show();
    // The keys are sent to the window, and a shortcut such as Ctrl+S fires only in an active one,
    // so the test waits for that before it types.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_FALSE(form->isWindowModified()) << "a fresh start";

    QTest::keyClicks(child<QLineEdit>("nameEdit"), QStringLiteral("duck"));
    EXPECT_TRUE(form->isWindowModified());
    EXPECT_TRUE(form->session().isModified());
    EXPECT_EQ(form->session().definition().menuName, QStringLiteral("duck"));

    // The project has no path yet, so saving asks for one. The result is set beforehand because
    // the dialog is answered while the key press is being handled.
    FileDialog::setNextResult({path});
    QTest::keySequence(form.get(), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_FALSE(form->isWindowModified());
    EXPECT_EQ(menuNameIn(path), QStringLiteral("duck"));

    // A load leaves the window unmodified too, showing the file's values.
    form->session().newProject();
    // The session was just emptied, so the "duck" that appears in the field can only come from the
    // file.
    FileDialog::setNextResult({path});
    form->openProject();
    EXPECT_FALSE(form->isWindowModified());
    EXPECT_EQ(child<QLineEdit>("nameEdit")->text(), QStringLiteral("duck"));
}

TEST_F(MainWindowTest, ClosingAModifiedWindowAsksAndCancelKeepsItOpen)
{
    const QString path = mod.file(QStringLiteral("duck.trnprj"));
    open();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    FileDialog::setNextResult({path});
    // Saved before anything is typed, so the file holds an empty menu name. After the cancelled
    // close, that empty name shows that the edit was not written.
    form->saveProjectAs();
    // The project in use is kept in the settings as soon as it is saved.
    const QByteArray settingsBeforeClose = readBytes(program.file(QStringLiteral("Trinketeer.ini")));
    QTest::keyClicks(child<QLineEdit>("nameEdit"), QStringLiteral("edited"));

    // Set before close(), which puts the question and waits for its answer before it returns
    // false.
    MessageBox::setNextAnswer(Answer::Cancel);
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    QList<MessageBox::Shown> shown = MessageBox::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, QStringLiteral("プロジェクト「duck.trnprj」への変更を保存しますか？"));
    EXPECT_EQ(shown[0].buttons, MessageBox::Buttons::SaveDiscardCancel);
    EXPECT_EQ(shown[0].buttonTexts.size(), 3);
    EXPECT_EQ(child<QLineEdit>("nameEdit")->text(), QStringLiteral("edited"));
    EXPECT_TRUE(form->isWindowModified());
    EXPECT_EQ(menuNameIn(path), QString());
    EXPECT_EQ(readBytes(program.file(QStringLiteral("Trinketeer.ini"))), settingsBeforeClose)
        << "a cancelled close writes nothing";

    // Save: written, then the window closes and the settings name the project.
    MessageBox::setNextAnswer(Answer::Save);
    EXPECT_TRUE(form->close());
    // One question is enough: the project already has a path to be saved to.
    EXPECT_EQ(MessageBox::takeShown().size(), 1);
    EXPECT_EQ(menuNameIn(path), QStringLiteral("edited"));
    EXPECT_EQ(KeyValueFile(program.file(QStringLiteral("Trinketeer.ini")))
                  .readText(QStringLiteral("Option"), QStringLiteral("LastProject"), QString()),
              path);
}

TEST_F(MainWindowTest, NewAndLoadAskBeforeTheEditsAreLost)
{
    // A second session writes this project and is gone before the window opens. Its name differs
    // from the typed one, so the field tells which of the two is loaded.
    const QString other = mod.file(QStringLiteral("other.trnprj"));
    {
        Session saved(program.path());
        AccessoryDefinition d;
        d.menuName = QStringLiteral("other");
        saved.setDefinition(d);
        saved.saveTo(other);
    }
    open();
    QTest::keyClicks(child<QLineEdit>("nameEdit"), QStringLiteral("typed"));

    // Cancel: New changes nothing; Load shows no file dialog.
    MessageBox::setNextAnswer(Answer::Cancel);
    // guarded() puts the question first and runs the callback only when the answer lets the edits
    // go. After Cancel neither callback runs: the typed name stays and no file dialog is recorded.
    form->guarded([&] { form->newProject(); });
    MessageBox::setNextAnswer(Answer::Cancel);
    form->guarded([&] { form->openProject(); });
    EXPECT_EQ(MessageBox::takeShown().size(), 2);
    EXPECT_TRUE(FileDialog::takeShown().isEmpty());
    EXPECT_EQ(child<QLineEdit>("nameEdit")->text(), QStringLiteral("typed"));

    // Discard: the other project, unmodified.
    MessageBox::setNextAnswer(Answer::Discard);
    // This time the callback runs, so the file dialog is reached and needs a result to give.
    FileDialog::setNextResult({other});
    form->guarded([&] { form->openProject(); });
    EXPECT_EQ(MessageBox::takeShown().size(), 1);
    EXPECT_EQ(child<QLineEdit>("nameEdit")->text(), QStringLiteral("other"));
    EXPECT_FALSE(form->isWindowModified());
}

TEST_F(MainWindowTest, AMissingLastProjectIsNamedAndTheWindowStartsWithoutAPath)
{
    // The folder in this path is never created, as with a drive that is no longer there.
    const QString missing = mod.file(QStringLiteral("unplugged/duck.trnprj"));
    KeyValueFile settings(program.file(QStringLiteral("Trinketeer.ini")));
    settings.writeText(QStringLiteral("Option"), QStringLiteral("LastProject"), missing);
    // The start reads the settings from disk, so the path has to be written back before it.
    settings.writeBack();

    std::unique_ptr<MainWindow> window = startMainWindow(environment());
    ASSERT_NE(window, nullptr);
    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].text.contains(QDir::toNativeSeparators(missing))) << shown[0].text.toStdString();
    EXPECT_EQ(window->currentProjectPath(), QString());
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("projectPathLabel"))->text(), QString());
    // A default definition and no mark: the window starts as an empty project, not as a
    // half-loaded one, and would have no edits to ask about.
    EXPECT_EQ(window->definition(), AccessoryDefinition{});
    EXPECT_FALSE(window->isWindowModified());
}
