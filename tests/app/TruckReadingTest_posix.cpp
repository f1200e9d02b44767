// SPDX-License-Identifier: GPL-3.0-or-later
// A reading of the game that does not end until the test says so: Steam's
// library list is a FIFO that the reading blocks on. The window must never
// wait for it: Execute waits in a box that can be cancelled, the status bar
// cancels, a new choice in the dialog cancels the old reading, and closing
// the dialog returns at once. (POSIX: FIFOs.)
#include "BlockingFile_posix.h"
#include "MainWindowFixture.h"

#include "app/TrucksDialog.h"
#include "support/WriterTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

class TruckReadingTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        blocking
            = std::make_unique<BlockingFile>(home.file(QStringLiteral(".steam/steam/steamapps/libraryfolders.vdf")));
        writeBytes(program.file(QStringLiteral("Trinketeer.ini")), "[Trucks]\r\nETS2Source=game\r\n");
        writeBytes(program.file(QStringLiteral("UserTrucks.txt")), "daf.xf\n");
    }
    void TearDown() override
    {
        blocking->release();
        MainWindowTest::TearDown();
    }

    QString status() const { return child<QLabel>("truckStatusLabel")->text(); }

    std::unique_ptr<BlockingFile> blocking;
};

TEST_F(TruckReadingTest, ExecuteDuringAReadingWaitsInABoxThatCancels)
{
    open();
    form->setDefinition(checkedDefinition(mod.path()));
    ASSERT_TRUE(form->isReadingGameTrucks());
    EXPECT_EQ(status(), QStringLiteral("ETS2 · 読み込み中…"));
    EXPECT_TRUE(child<QToolButton>("cancelTruckReadingButton")->isVisibleTo(form.get()));

    QString shownText;
    bool cancelled = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        if (!box || box->objectName() != u"truckReadingProgress")
            return;
        shownText = box->labelText();
        box->findChild<QPushButton*>()->click(); // as the user does
        cancelled = true;
    });
    child<QPushButton>("writeButton")->click(); // returns although the reading goes on
    EXPECT_TRUE(cancelled) << "no progress box";
    EXPECT_EQ(shownText, QStringLiteral("ゲームのトラックを読み込んでいます…"));
    EXPECT_TRUE(MessageBox::takeShown().isEmpty()) << "a cancel is no failure";
    EXPECT_TRUE(treeBelow(mod.path()).filter(QStringLiteral("def/vehicle/truck")).isEmpty());
    EXPECT_FALSE(form->isReadingGameTrucks());
    EXPECT_EQ(status(), QStringLiteral("ETS2 · 読み込みを中止しました"));
    EXPECT_FALSE(child<QToolButton>("cancelTruckReadingButton")->isVisibleTo(form.get()));
}

TEST_F(TruckReadingTest, TheStatusBarCancelsAndExecuteReadsAgain)
{
    open();
    child<QToolButton>("cancelTruckReadingButton")->click();
    EXPECT_FALSE(form->isReadingGameTrucks());
    EXPECT_EQ(status(), QStringLiteral("ETS2 · 読み込みを中止しました"));

    // The next run reads again, now from a plain (empty) library list: no
    // game, and the run says so.
    blocking->release();
    form->setDefinition(checkedDefinition(mod.path()));
    child<QPushButton>("writeButton")->click();
    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, gameNotFoundText(Game::Ets2));
}

TEST_F(TruckReadingTest, TheDialogNeverWaitsForItsReading)
{
    writeBytes(program.file(QStringLiteral("Trinketeer.ini")), ""); // the window reads the lists
    writeBytes(program.file(QStringLiteral("Trucks.txt")), "scania.r\n");
    open();
    TruckSourceSetting game;
    game.source = TruckSource::Game;
    auto dialog = std::make_unique<TrucksDialog>(form.get(), Game::Ets2, game, program.path(), QString(),
                                                 environment().userFolders);
    ASSERT_TRUE(dialog->isReading());
    EXPECT_TRUE(dialog->findChild<QPushButton*>(QStringLiteral("cancelReadingButton"))->isVisibleTo(dialog.get()));

    // A new choice replaces the reading at once.
    dialog->findChild<QRadioButton*>(QStringLiteral("listsRadio"))->setChecked(true);
    EXPECT_FALSE(dialog->isReading());
    EXPECT_EQ(dialog->findChild<QTableWidget*>(QStringLiteral("truckTable"))->rowCount(), 2);

    // Back to the game, and the dialog is closed while it reads: the reading
    // is cancelled and nothing waits for it (a wait would never end here).
    dialog->findChild<QRadioButton*>(QStringLiteral("gameRadio"))->setChecked(true);
    ASSERT_TRUE(dialog->isReading());
    dialog->reject();
    dialog.reset();
    EXPECT_EQ(status(), QStringLiteral("ETS2 · 2台"));
}
