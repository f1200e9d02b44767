// SPDX-License-Identifier: GPL-3.0-or-later
// The project's game and its trucks in the window: the Tools menu's game, the
// status bar's count, the trucks dialog on the stand-in games.
#include "MainWindowFixture.h"

#include "app/TrucksDialog.h"
#include "base/Language.h"
#include "support/SharedGameData.h"
#include "support/WriterTestSupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace {

QStringList expectedGameIds(const QString& game)
{
    QStringList ids;
    for (const QJsonValue& id : standInExpected(game).value(u"game_truck_ids").toArray())
        ids.append(id.toString());
    return ids;
}

QString ets2Folder()
{
    return standInGameFolder(QStringLiteral("ets2"));
}

} // namespace

class TrucksTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        writeBytes(program.file(QStringLiteral("Trucks.txt")), "daf.xf\r\nscania.r\r\n");
        writeBytes(program.file(QStringLiteral("UserTrucks.txt")), "volvo.fh16\n");
        writeBytes(program.file(QStringLiteral("TrucksATS.txt")), "kenworth.w900\r\n");
        writeBytes(program.file(QStringLiteral("UserTrucksATS.txt")), "my.ats\n");
    }
    void TearDown() override
    {
        useLanguage(Language::Japanese);
        MainWindowTest::TearDown();
    }

    QString status() const { return child<QLabel>("truckStatusLabel")->text(); }

    void useStandInGame()
    {
        writeBytes(program.file(QStringLiteral("Trinketeer.ini")),
                   (QStringLiteral("[Trucks]\r\nETS2Source=game\r\nETS2GameFolder=") + ets2Folder() + "\r\n").toUtf8());
    }
};

TEST_F(TrucksTest, StatusBarNamesTheGameAndCountsItsTrucksInEitherLanguage)
{
    open();
    EXPECT_EQ(status(), QStringLiteral("ETS2 · 3台"));
    useLanguage(Language::English);
    QCoreApplication::processEvents();
    EXPECT_EQ(status(), QStringLiteral("ETS2 · 3 trucks"));

    child<QAction>("atsAction")->trigger();
    EXPECT_EQ(status(), QStringLiteral("ATS · 2 trucks"));

    // A list edited while the window is open counts when it is next read.
    writeBytes(program.file(QStringLiteral("UserTrucks.txt")), "");
    child<QAction>("ets2Action")->trigger();
    EXPECT_EQ(status(), QStringLiteral("ETS2 · 2 trucks"));
}

TEST_F(TrucksTest, StatusPanelsFitTheWindow)
{
    open();
    const int path = child<QLabel>("projectPathLabel")->width();
    const int trucks = child<QLabel>("truckStatusLabel")->width();
    EXPECT_LE(path + trucks, 648);
    // The longest count the status shows stays whole in its panel.
    useLanguage(Language::English);
    QLabel* panel = child<QLabel>("truckStatusLabel");
    EXPECT_LE(panel->fontMetrics().horizontalAdvance(QStringLiteral("ETS2 · 9999 trucks")), trucks);
}

TEST_F(TrucksTest, SwitchingToAtsMarksTheProjectAndRunsIntoTheAtsListsTrucks)
{
    open();
    form->setDefinition(checkedDefinition(mod.path()));
    form->session().saveTo(program.file(QStringLiteral("p.trnprj")));
    ASSERT_FALSE(form->isWindowModified());

    child<QAction>("atsAction")->trigger();
    EXPECT_TRUE(form->isWindowModified());
    EXPECT_TRUE(child<QAction>("atsAction")->isChecked());
    EXPECT_FALSE(child<QAction>("ets2Action")->isChecked());
    EXPECT_EQ(form->session().game(), Game::Ats);

    MessageBox::takeShown();
    child<QPushButton>("writeButton")->click();
    EXPECT_EQ(MessageBox::takeShown().size(), 1); // the completion
    const auto written = [&](const char* truck) {
        return QFile::exists(
            mod.file(QStringLiteral("def/vehicle/truck/%1/accessory/toyhang/duck.sii").arg(QLatin1String(truck))));
    };
    EXPECT_TRUE(written("kenworth.w900"));
    EXPECT_TRUE(written("my.ats"));
    EXPECT_FALSE(written("daf.xf"));
    EXPECT_FALSE(written("volvo.fh16"));

    // Saved and read again, the project is still ATS's.
    form->saveProject();
    Session again{program.path()};
    again.open(program.file(QStringLiteral("p.trnprj")));
    EXPECT_EQ(again.game(), Game::Ats);
}

TEST_F(TrucksTest, WithTheGameAsSourceTheWindowCountsTheGamesTrucksAndTheUsersList)
{
    const QStringList ids = expectedGameIds(QStringLiteral("ets2"));
    if (ids.isEmpty())
        GTEST_SKIP() << "no stand-in game at " << sharedGameData().toStdString();
    useStandInGame();
    open();
    QTRY_VERIFY_WITH_TIMEOUT(!form->isReadingGameTrucks(), 20000);
    // The user's volvo.fh16 is one of the game's, so it is counted once.
    ASSERT_TRUE(ids.contains(QStringLiteral("volvo.fh16")));
    EXPECT_EQ(status(), QStringLiteral("ETS2 · %1台").arg(ids.size()));
    EXPECT_EQ(form->truckList(), ids);
}

TEST_F(TrucksTest, DialogShowsTheStandInGamesTrucksAndTheirCount)
{
    const QStringList ids = expectedGameIds(QStringLiteral("ets2"));
    if (ids.isEmpty())
        GTEST_SKIP() << "no stand-in game at " << sharedGameData().toStdString();
    open();
    TruckSourceSetting setting;
    setting.source = TruckSource::Game;
    setting.gameFolder = ets2Folder();
    TrucksDialog dialog(form.get(), Game::Ets2, setting, program.path(), QStringLiteral("toyhang"));
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isReading(), 20000);

    auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("truckTable"));
    ASSERT_EQ(table->rowCount(), ids.size());
    QStringList shown;
    for (int row = 0; row < table->rowCount(); ++row)
        shown.append(table->item(row, 0)->text());
    shown.sort();
    QStringList sorted = ids;
    sorted.sort();
    EXPECT_EQ(shown, sorted);
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("truckCountLabel"))->text(),
              QStringLiteral("%1台").arg(ids.size()));

    // The lists as the source: their trucks, named by their file.
    dialog.findChild<QRadioButton*>(QStringLiteral("listsRadio"))->setChecked(true);
    EXPECT_EQ(table->rowCount(), 3);
    EXPECT_EQ(dialog.setting().source, TruckSource::Lists);
}

TEST_F(TrucksTest, AGameThatCannotBeFoundStopsTheRunWithTheReason)
{
    writeBytes(program.file(QStringLiteral("Trinketeer.ini")),
               (QStringLiteral("[Trucks]\r\nETS2Source=game\r\nETS2GameFolder=")
                + program.file(QStringLiteral("no-game")) + "\r\n")
                   .toUtf8());
    open();
    form->setDefinition(checkedDefinition(mod.path()));
    QTRY_VERIFY_WITH_TIMEOUT(!form->isReadingGameTrucks(), 20000);
    EXPECT_EQ(status(), QStringLiteral("ETS2 · ゲームを読めません"));
    MessageBox::takeShown();
    child<QPushButton>("writeButton")->click();
    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].text.contains(QDir::toNativeSeparators(program.file(QStringLiteral("no-game"))))
                || shown[0].text.contains(program.file(QStringLiteral("no-game"))))
        << shown[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(mod.file(QStringLiteral("def/vehicle/truck/volvo.fh16/accessory/toyhang/duck.sii"))));
}
