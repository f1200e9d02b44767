// SPDX-License-Identifier: GPL-3.0-or-later
// The Cabin view while its game cannot be found until the test says so:
// Steam's library list, which the search for the game reads, is a FIFO that
// blocks it. The dialog goes on meanwhile and says that it is reading; once
// the list answers, the stand-in game (in the test's own Steam library) is
// found and the truck chosen last is shown; closing waits for nothing.
// (POSIX: FIFOs, a symbolic link to the stand-in game.)
#include "BlockingFile_posix.h"
#include "MainWindowFixture.h"

#include "app/CabinPictureView.h"
#include "app/CabinViewDialog.h"
#include "app/PoolWorker.h"
#include "support/SharedGameData.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QThreadPool>

#include <unistd.h>

class CabinReadingTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (!haveSharedGameData())
            GTEST_SKIP() << "no stand-in game at " << sharedGameData().toStdString();
        const QString steam = home.file(QStringLiteral(".steam/steam"));
        blocking = std::make_unique<BlockingFile>(steam + QStringLiteral("/steamapps/libraryfolders.vdf"));
        const QString common = steam + QStringLiteral("/steamapps/common");
        QDir().mkpath(common);
        ASSERT_EQ(::symlink(QFile::encodeName(standInGameFolder(QStringLiteral("ets2"))).constData(),
                            QFile::encodeName(common + QStringLiteral("/Euro Truck Simulator 2")).constData()),
                  0);
        open();
        accessory = form->session().definition();
        accessory.rootFolder = mod.path();
        accessory.accType = QStringLiteral("toystand");
        accessory.accName = QStringLiteral("skull");
        accessory.menuModel = QStringLiteral("/vehicle/truck/upgrade/interior_decors/toyac/skull.pmd");
    }
    void TearDown() override
    {
        if (blocking)
            blocking->release();
        // Whatever reading is left ends once the list answers.
        EXPECT_TRUE(workPool(WorkPool::CabinReadings).waitForDone(20000));
        MainWindowTest::TearDown();
    }

    // The dialog for the game to be looked for in the test's Steam libraries.
    std::unique_ptr<CabinViewDialog> openView()
    {
        PackGameRequest game;
        game.lookFor = Game::Ets2;
        game.user = environment().userFolders;
        auto dialog = std::make_unique<CabinViewDialog>(
            form.get(), accessory, QStringList{QStringLiteral("renault.premium"), QStringLiteral("daf.2021")}, game);
        dialog->show();
        return dialog;
    }

    static CabinPictureView* picture(CabinViewDialog& dialog)
    {
        return dialog.findChild<CabinPictureView*>(QStringLiteral("cabinPicture"));
    }
    static bool readingEnds(CabinViewDialog& dialog)
    {
        return QTest::qWaitFor([&] { return !dialog.isReading(); }, 20000);
    }

    std::unique_ptr<BlockingFile> blocking;
    AccessoryDefinition accessory;
};

TEST_F(CabinReadingTest, TheDialogGoesOnWhileTheGameIsSoughtAndShowsTheCabinOnceFound)
{
    const std::unique_ptr<CabinViewDialog> dialog = openView();
    // The window's event loop runs while the search waits on Steam's list.
    QTest::qWait(50);
    ASSERT_TRUE(dialog->isReading());
    EXPECT_EQ(picture(*dialog)->message(), QStringLiteral("renault.premium の車内を読み込んでいます…"));
    EXPECT_FALSE(picture(*dialog)->hasScene());
    EXPECT_FALSE(dialog->findChild<QComboBox*>(QStringLiteral("cabinCombo"))->isEnabled());
    // Back to the driver's seat while there is nothing to see: still reading.
    dialog->findChild<QPushButton*>(QStringLiteral("resetViewButton"))->click();
    EXPECT_EQ(picture(*dialog)->message(), QStringLiteral("renault.premium の車内を読み込んでいます…"));

    blocking->release();
    ASSERT_TRUE(readingEnds(*dialog));
    ASSERT_TRUE(picture(*dialog)->hasScene()) << picture(*dialog)->message().toStdString();
    EXPECT_EQ(dialog->findChild<QComboBox*>(QStringLiteral("cabinCombo"))->count(), 2);
    EXPECT_EQ(dialog->findChild<QComboBox*>(QStringLiteral("variantCombo"))->currentText(),
              QStringLiteral("exclusive"));
}

TEST_F(CabinReadingTest, ANewChoiceCancelsTheReadingItReplaces)
{
    const std::unique_ptr<CabinViewDialog> dialog = openView();
    ASSERT_TRUE(dialog->isReading());
    dialog->findChild<QListWidget*>(QStringLiteral("truckList"))->setCurrentRow(1);
    EXPECT_EQ(picture(*dialog)->message(), QStringLiteral("daf.2021 の車内を読み込んでいます…"));

    blocking->release();
    ASSERT_TRUE(readingEnds(*dialog));
    // daf.2021 has no interior units in the stand-in game; renault.premium's
    // cabin, read first, never shows.
    EXPECT_FALSE(picture(*dialog)->hasScene());
    EXPECT_EQ(picture(*dialog)->message(),
              QStringLiteral("このトラックには車内の定義 (def/vehicle/truck/daf.2021/interior/*.sii) がありません。"));
    EXPECT_EQ(dialog->findChild<QComboBox*>(QStringLiteral("cabinCombo"))->count(), 0);
    ASSERT_TRUE(workPool(WorkPool::CabinReadings).waitForDone(20000));
    QCoreApplication::processEvents();
    EXPECT_FALSE(picture(*dialog)->hasScene()) << "a replaced reading's result came after all";

    // Back to the first truck: read again from the game mounted once.
    dialog->findChild<QListWidget*>(QStringLiteral("truckList"))->setCurrentRow(0);
    ASSERT_TRUE(readingEnds(*dialog));
    EXPECT_TRUE(picture(*dialog)->hasScene()) << picture(*dialog)->message().toStdString();
}

TEST_F(CabinReadingTest, ClosingCancelsTheReadingWithoutWaitingForIt)
{
    std::unique_ptr<CabinViewDialog> dialog = openView();
    ASSERT_TRUE(dialog->isReading());
    dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Close)->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->isReading());
    dialog.reset(); // while the search still waits on Steam's list

    blocking->release();
    ASSERT_TRUE(workPool(WorkPool::CabinReadings).waitForDone(20000)) << "the reading left behind never ended";
    // A new view finds the game as if nothing had been left behind.
    const std::unique_ptr<CabinViewDialog> again = openView();
    ASSERT_TRUE(readingEnds(*again));
    EXPECT_TRUE(picture(*again)->hasScene()) << picture(*again)->message().toStdString();
}
