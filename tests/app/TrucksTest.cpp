// SPDX-License-Identifier: GPL-3.0-or-later
// The project's game and its trucks in the window: the Tools menu's game, the
// status bar's count, the trucks dialog on the stand-in games.
#include "MainWindowFixture.h"

#include "app/TrucksDialog.h"
#include "base/Language.h"
#include "cabin/CabinPlacement.h"
#include "definition/DefinitionPaths.h"
#include "definition/DefinitionWriter.h"
#include "definition/Finding.h"
#include "gamedata/GameLocation.h"
#include "support/SharedGameData.h"
#include "support/WriterTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

QStringList expectedGameIds(const QString& game)
{
    QStringList ids;
    for (const QJsonValue& id : standInExpected(game).value(u"game_truck_ids").toArray())
        ids.append(id.toString());
    return ids;
}

// The folder in the form the settings and mountGame() are given here. Texts shown to the user have
// native separators, so the tests convert it before they compare.
QString ets2Folder()
{
    return standInGameFolder(QStringLiteral("ets2"));
}

// Whether the stand-in game's truck has the type, as expected.json says.
bool standInHasType(const QString& id, const char* type)
{
    // The first truck with the id decides. An id that the game does not list, such as my.own,
    // falls through to false, so the tests treat the user's own trucks apart from this answer.
    for (const QJsonValue& truck : standInExpected(QStringLiteral("ets2")).value(u"trucks").toArray()) {
        if (truck[u"id"].toString() == id)
            return truck[u"accessory_types"].toArray().contains(QString::fromLatin1(type));
    }
    return false;
}

// The dialog's rows as "id | origin | type", the name left out (it has its own test).
QStringList tableRows(const QDialog& dialog)
{
    // Nothing is checked for null: the dialog must have a truckTable, with an item in columns 0, 2
    // and 3 of each row. A row comes out as "daf.xf | 一覧 (Trucks.txt) | -".
    const auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("truckTable"));
    QStringList rows;
    for (int row = 0; row < table->rowCount(); ++row)
        rows.append(
            QStringList{table->item(row, 0)->text(), table->item(row, 2)->text(), table->item(row, 3)->text()}.join(
                QStringLiteral(" | ")));
    return rows;
}

} // namespace

// Each test starts with two truck lists for each game in the program folder. The window is not
// opened here, so a test can still rewrite a list or add settings before it calls open().
class TrucksTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The line ends are mixed on purpose of coverage: CRLF and LF must count alike. Trucks.txt
        // gives two ids and UserTrucks.txt one, so ETS2 has 2 + 1 = 3 trucks; the ATS lists give
        // one each, so ATS has 2.
        writeBytes(program.file(QStringLiteral("Trucks.txt")), "daf.xf\r\nscania.r\r\n");
        writeBytes(program.file(QStringLiteral("UserTrucks.txt")), "volvo.fh16\n");
        writeBytes(program.file(QStringLiteral("TrucksATS.txt")), "kenworth.w900\r\n");
        writeBytes(program.file(QStringLiteral("UserTrucksATS.txt")), "my.ats\n");
    }
    void TearDown() override
    {
        // The language is not tied to a window, so it would outlast this test. Setting it back
        // here also covers a test that a failed assertion ended while English was on.
        useLanguage(Language::Japanese);
        MainWindowTest::TearDown();
    }

    // Reads the label anew at each call, so the window has to be open and the text is the one of
    // that moment.
    QString status() const { return child<QLabel>("truckStatusLabel")->text(); }

    // Has to run before open(), so that the window finds the game as its ETS2 source in the
    // settings when it starts.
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
    // The label gets its new text when the language change is delivered. Without this turn of the
    // event loop the Japanese count could still stand there.
    QCoreApplication::processEvents();
    EXPECT_EQ(status(), QStringLiteral("ETS2 · 3 trucks"));

    // The ATS lists are counted on their own: kenworth.w900 and my.ats, none of ETS2's three. The
    // label has to be right when trigger() returns.
    child<QAction>("atsAction")->trigger();
    EXPECT_EQ(status(), QStringLiteral("ATS · 2 trucks"));

    // A list edited while the window is open counts when it is next read.
    writeBytes(program.file(QStringLiteral("UserTrucks.txt")), "");
    // Choosing ETS2 again reads its lists anew. The emptied UserTrucks.txt takes volvo.fh16 away,
    // so 3 becomes 2; a count kept from the first reading would still say 3.
    child<QAction>("ets2Action")->trigger();
    EXPECT_EQ(status(), QStringLiteral("ETS2 · 2 trucks"));
}

TEST_F(TrucksTest, StatusPanelsFitTheWindow)
{
    open();
    // Both widths are taken before the switch to English. The English count is then held against
    // that same width, so the panel has to be wide enough from the start.
    const int path = child<QLabel>("projectPathLabel")->width();
    const int trucks = child<QLabel>("truckStatusLabel")->width();
    EXPECT_LE(path + trucks, 648);
    // The longest count the status shows stays whole in its panel.
    useLanguage(Language::English);
    QLabel* panel = child<QLabel>("truckStatusLabel");
    // The text is only measured, in the panel's own font, so no list of 9999 trucks is needed.
    EXPECT_LE(panel->fontMetrics().horizontalAdvance(QStringLiteral("ETS2 · 9999 trucks")), trucks);
}

TEST_F(TrucksTest, SwitchingToAtsMarksTheProjectAndRunsIntoTheAtsListsTrucks)
{
    open();
    form->setDefinition(checkedDefinition(mod.path()));
    // Saving gives the project a path and an unmodified state. Only from there does the mark after
    // the switch show that the game itself counts as a change, and saveProject() below has a file
    // to write to.
    form->session().saveTo(program.file(QStringLiteral("p.trnprj")));
    ASSERT_FALSE(form->isWindowModified());

    child<QAction>("atsAction")->trigger();
    EXPECT_TRUE(form->isWindowModified());
    EXPECT_TRUE(child<QAction>("atsAction")->isChecked());
    EXPECT_FALSE(child<QAction>("ets2Action")->isChecked());
    EXPECT_EQ(form->session().game(), Game::Ats);

    // Empties the record of boxes, so that the one counted after the click is the run's own.
    MessageBox::takeShown();
    child<QPushButton>("writeButton")->click();
    EXPECT_EQ(MessageBox::takeShown().size(), 1); // the completion
    // Each truck has its own file under its id, so the files that exist tell which trucks the run
    // took: here the two of the ATS lists and neither of the ETS2 ids asked for.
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
    // A second session reads the file, so the answer comes from what was saved and not from what
    // the window still holds. The first save was made while the project was ETS2's, so only the
    // later one can carry ATS.
    Session again{program.path()};
    again.open(program.file(QStringLiteral("p.trnprj")));
    EXPECT_EQ(again.game(), Game::Ats);
}

TEST_F(TrucksTest, TheGameStandsBesideTheBaseFolderAndARunIntoTheOtherGamesFolderAsksFirst)
{
    open();
    auto* game = child<QLabel>("gameLabel");
    EXPECT_EQ(game->text(), QStringLiteral("ETS2"));
    const AccessoryDefinition def = checkedDefinition(mod.path());
    form->setDefinition(def);
    // This run puts ETS2's definitions into the base folder. The question further down depends on
    // these files, which is why the checks on this step end the test when they fail.
    child<QPushButton>("writeButton")->click();
    ASSERT_EQ(MessageBox::takeShown().size(), 1) << "the completion, nothing asked";
    const auto written
        = [&](const char* truck) { return QFile::exists(definitionFilePath(def, QString::fromLatin1(truck))); };
    ASSERT_TRUE(written("daf.xf"));

    // A slip of the Tools menu: the label says so where the user looks.
    child<QAction>("atsAction")->trigger();
    EXPECT_EQ(game->text(), QStringLiteral("ATS"));
    EXPECT_TRUE(game->toolTip().contains(QStringLiteral("American Truck Simulator")));
    // No event loop turn follows, so the tooltip must have its English text by the time
    // switchLanguage() returns.
    form->switchLanguage(Language::English);
    EXPECT_EQ(game->toolTip(),
              QStringLiteral("The project's game: American Truck Simulator\nSwitch games in the Tools menu"));
    // Back to Japanese before the run, because the question's detail is compared with Japanese
    // text.
    form->switchLanguage(Language::Japanese);

    // The base folder holds ETS2's definitions: the run asks before it
    // writes ATS's beside them, and No writes nothing.
    MessageBox::setNextAnswer(MessageBox::Answer::No);
    // The answer is set beforehand because the box is asked and answered while click() is still
    // running. A completion would make a second box, so the size of 1 also shows that No ended the
    // run.
    child<QPushButton>("writeButton")->click();
    QList<MessageBox::Shown> shown = MessageBox::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].detail.contains(QStringLiteral("ETS2 のトラックのアクセサリ定義")))
        << shown[0].detail.toStdString();
    // The detail names the trucks whose files are already there, the three that the first run
    // wrote, and not the ATS trucks about to be written.
    for (const char* truck : {"daf.xf", "scania.r", "volvo.fh16"})
        EXPECT_TRUE(shown[0].detail.contains(QString::fromLatin1(truck))) << truck;
    EXPECT_FALSE(written("kenworth.w900"));

    // Back on ETS2, the folder is its own: nothing to ask.
    child<QAction>("ets2Action")->trigger();
    // The first run's files still lie at the very paths this run writes to, and still nothing is
    // asked. So the question depends on the other game's trucks, not on files being present.
    child<QPushButton>("writeButton")->click();
    EXPECT_EQ(MessageBox::takeShown().size(), 1) << "the completion";
}

TEST_F(TrucksTest, WithTheGameAsSourceTheWindowCountsTheGamesTrucksAndTheUsersList)
{
    const QStringList ids = expectedGameIds(QStringLiteral("ets2"));
    // Without the shared data there is nothing to expect, so the test counts as skipped and not as
    // failed.
    if (ids.isEmpty())
        GTEST_SKIP() << "no stand-in game at " << sharedGameData().toStdString();
    useStandInGame();
    open();
    // The reading can go on after open() has returned. The macro turns the event loop while it
    // polls, for up to 20 seconds, and the count is compared only when the reading is over.
    QTRY_VERIFY_WITH_TIMEOUT(!form->isReadingGameTrucks(), 20000);
    // The user's volvo.fh16 is one of the game's, so it is counted once.
    ASSERT_TRUE(ids.contains(QStringLiteral("volvo.fh16")));
    EXPECT_EQ(status(), QStringLiteral("ETS2 · %1台").arg(ids.size()));
    // Comparing the lists pins the order too: the ids stand as in game_truck_ids, with no second
    // volvo.fh16 at the end.
    EXPECT_EQ(form->truckList(), ids);
}

TEST_F(TrucksTest, DialogShowsWhatARunWritesWithTheUsersListAndTheFoldersRead)
{
    const QStringList ids = expectedGameIds(QStringLiteral("ets2"));
    if (ids.isEmpty())
        GTEST_SKIP() << "no stand-in game at " << sharedGameData().toStdString();
    // One id the game has as well and one it lacks. The first must not add a row and the second
    // must, which is where the ids.size() + 1 in the counts below comes from.
    writeBytes(program.file(QStringLiteral("UserTrucks.txt")), "volvo.fh16\nmy.own\n");
    open();
    // The setting goes straight to the dialog. The window itself stays on the lists until the
    // setting and the dialog's source are handed to its session further down.
    TruckSourceSetting setting;
    setting.source = TruckSource::Game;
    setting.gameFolder = ets2Folder();
    TrucksDialog dialog(form.get(), Game::Ets2, setting, program.path(), QStringLiteral("toyhang"),
                        environment().userFolders);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isReading(), 20000);

    // The game's trucks, then the user's own that the game lacks, as a run writes them.
    QStringList expected;
    // The type column has three values: あり where the game's truck has toyhang, なし where it lacks
    // it, and "-" for my.own, which the game cannot tell anything about.
    for (const QString& id : ids)
        expected.append(id + QStringLiteral(" | ")
                        + (standInHasType(id, "toyhang") ? QStringLiteral("あり") : QStringLiteral("なし")));
    expected.append(QStringLiteral("my.own | -"));
    QStringList shown;
    for (const QString& row : tableRows(dialog)) {
        // The cells are id, origin and type. Only id and type go into the comparison, so "my.own |
        // ユーザーの一覧 (UserTrucks.txt) | -" becomes "my.own | -"; the origin is checked for that row
        // alone.
        const QStringList cells = row.split(QStringLiteral(" | "));
        shown.append(cells[0] + QStringLiteral(" | ") + cells[2]);
        if (cells[0] == u"my.own") {
            EXPECT_EQ(cells[1], QStringLiteral("ユーザーの一覧 (UserTrucks.txt)"));
        }
    }
    // Sorting both sides leaves the rows' order out of the comparison. A missing, extra or doubled
    // row still makes the lists differ.
    shown.sort();
    expected.sort();
    EXPECT_EQ(shown, expected);
    // "なし" says what it means and what to do; no name and no header is cut.
    auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("truckTable"));
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem* type = table->item(row, 3);
        SCOPED_TRACE(table->item(row, 0)->text().toStdString());
        if (type->text() == u"なし") {
            EXPECT_TRUE(type->toolTip().contains(QStringLiteral("表示されません"))) << type->toolTip().toStdString();
            EXPECT_TRUE(type->toolTip().contains(QStringLiteral("「種類のあるトラックだけ」")));
        } else {
            EXPECT_TRUE(type->toolTip().isEmpty());
        }
        for (int column = 0; column < table->columnCount(); ++column) {
            const QTableWidgetItem* item = table->item(row, column);
            // A column narrower than its text would have the text shortened with dots, so each
            // cell's text is measured in the table's font.
            EXPECT_GE(table->columnWidth(column), table->fontMetrics().horizontalAdvance(item->text()))
                << item->text().toStdString();
        }
    }
    // The header can have a font of its own, so its texts are measured with the header's metrics
    // and not the table's.
    for (int column = 0; column < table->columnCount(); ++column) {
        const QString header = table->horizontalHeaderItem(column)->text();
        EXPECT_GE(table->columnWidth(column), table->horizontalHeader()->fontMetrics().horizontalAdvance(header))
            << header.toStdString();
    }
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("truckCountLabel"))->text(),
              QStringLiteral("%1台").arg(ids.size() + 1));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("foldersLabel"))->text(),
              QStringLiteral("読み込んだフォルダ:\nゲーム: ") + QDir::toNativeSeparators(ets2Folder()));
    EXPECT_TRUE(dialog.findChild<QLabel*>(QStringLiteral("warningLabel"))->text().isEmpty());
    // The same trucks the window runs on once the dialog is accepted.
    ASSERT_TRUE(dialog.gameTruckSource().has_value());
    // The session needs both: the setting makes the game its source, and the source object brings
    // the trucks the dialog has read. The optional may be dereferenced because the assertion above
    // ends the test when it is empty.
    form->session().settings().ets2Trucks = setting;
    form->session().setGameTruckSource(*dialog.gameTruckSource());
    EXPECT_EQ(form->truckList().size(), ids.size() + 1);

    // The lists as the source: their trucks, named by their file.
    dialog.findChild<QRadioButton*>(QStringLiteral("listsRadio"))->setChecked(true);
    // The rows must be there at once, with no reading to wait for. Here the order counts:
    // Trucks.txt first, then UserTrucks.txt, each in its file's order, and "-" for the type
    // throughout.
    EXPECT_EQ(tableRows(dialog),
              (QStringList{QStringLiteral("daf.xf | 一覧 (Trucks.txt) | -"),
                           QStringLiteral("scania.r | 一覧 (Trucks.txt) | -"),
                           QStringLiteral("volvo.fh16 | ユーザーの一覧 (UserTrucks.txt) | -"),
                           QStringLiteral("my.own | ユーザーの一覧 (UserTrucks.txt) | -")}));
    EXPECT_EQ(dialog.setting().source, TruckSource::Lists);
    // The dialog is never shown in this test, so isVisible() would be false in either case.
    // isVisibleTo() asks whether the label would show together with the dialog.
    EXPECT_FALSE(dialog.findChild<QLabel*>(QStringLiteral("foldersLabel"))->isVisibleTo(&dialog));
}

TEST_F(TrucksTest, DialogWarnsWhenWithModsFindsNoModFolderAndNamesTheModFolderRead)
{
    const QStringList ids = expectedGameIds(QStringLiteral("ets2"));
    if (ids.isEmpty())
        GTEST_SKIP() << "no stand-in game at " << sharedGameData().toStdString();
    open();
    TruckSourceSetting setting;
    setting.source = TruckSource::Game;
    setting.gameFolder = ets2Folder();
    // Mods are wanted but no mod folder is given, so the dialog has to look for one under the
    // test's user folders, where it finds none.
    setting.withMods = true;
    TrucksDialog dialog(form.get(), Game::Ets2, setting, program.path(), QString(), environment().userFolders);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isReading(), 20000);
    auto* warning = dialog.findChild<QLabel*>(QStringLiteral("warningLabel"));
    EXPECT_EQ(warning->text(),
              QStringLiteral("ETS2 の MOD フォルダが見つからないため、ゲームだけを読みました "
                             "(ゲームを一度起動すると作られます)。"));
    EXPECT_TRUE(warning->toolTip().contains(
        QDir::toNativeSeparators(modFolderCandidates(Game::Ets2, environment().userFolders).first())))
        << warning->toolTip().toStdString();
    useLanguage(Language::English);
    QCoreApplication::processEvents(); // the language change reaches the dialog
    // Waited for again, so that the warning is compared only while no reading is under way.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isReading(), 20000);
    EXPECT_TRUE(warning->text().startsWith(QStringLiteral("No ETS2 mod folder was found")))
        << warning->text().toStdString();

    // A mod folder given: read, named, and no warning left behind.
    useLanguage(Language::Japanese);
    QCoreApplication::processEvents();
    const QString mods = sharedGameData() + QStringLiteral("/ets2/")
        + standInExpected(QStringLiteral("ets2")).value(u"mod_dir").toString();
    auto* modEdit = dialog.findChild<QLineEdit*>(QStringLiteral("modFolderEdit"));
    modEdit->setText(QDir::toNativeSeparators(mods));
    // setText() does not send editingFinished, which comes from Return or from leaving the field.
    // It is sent by hand here, so that the dialog takes the new folder.
    emit modEdit->editingFinished();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isReading(), 20000);
    EXPECT_TRUE(warning->text().isEmpty());
    EXPECT_TRUE(warning->toolTip().isEmpty()) << "no stale text";
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("foldersLabel"))->text(),
              QStringLiteral("読み込んだフォルダ:\nゲーム: %1\nMOD フォルダ: %2")
                  .arg(QDir::toNativeSeparators(ets2Folder()), QDir::toNativeSeparators(mods)));
}

TEST_F(TrucksTest, TheFindingsQuestionOffersOnlyTheTrucksThatHaveTheType)
{
    const QStringList ids = expectedGameIds(QStringLiteral("ets2"));
    if (ids.isEmpty())
        GTEST_SKIP() << "no stand-in game at " << sharedGameData().toStdString();
    // my.own is not among the game's trucks, so nothing says that it lacks the type. It must stay
    // among the trucks offered and be written at the end.
    writeBytes(program.file(QStringLiteral("UserTrucks.txt")), "my.own\n");
    useStandInGame();
    open();
    const AccessoryDefinition def = checkedDefinition(mod.path());
    form->setDefinition(def);
    QTRY_VERIFY_WITH_TIMEOUT(!form->isReadingGameTrucks(), 20000);

    // The preview says what the run will say.
    QStringList without;
    // Keeps the order of ids, because the finding and the completion are compared with these names
    // joined in that order.
    for (const QString& id : ids) {
        if (!standInHasType(id, "toyhang"))
            without.append(id);
    }
    const QList<Finding> findings = form->session().check();
    // The game's finding, then what the cabins find of the duck (its model
    // has no geometry beside it, so no cabin can show it).
    GameMount mount = mountGame(ets2Folder());
    CabinFiles files(def.rootFolder, mount);
    // The expected cabin findings, gathered truck by truck with my.own last. A finding that
    // several cabins share is kept once, at its first place: three trucks missing the same file
    // give one entry. The session's list must match this one in order too.
    QList<Finding> cabin;
    for (const QString& id : ids + QStringList{QStringLiteral("my.own")})
        for (const Finding& found : placeInCabins(files, def, id).findings)
            if (!cabin.contains(found))
                cabin.append(found);
    ASSERT_FALSE(cabin.isEmpty());
    // chopped(4) takes off the last four characters, the dot and extension, so a model named
    // duck.pmd would be looked for as duck.pmg.
    EXPECT_TRUE(cabin[0].text.contains(def.menuModel.chopped(4) + QStringLiteral(".pmg")))
        << cabin[0].text.toStdString();
    ASSERT_EQ(findings.size(), 1 + cabin.size());
    EXPECT_EQ(findings.mid(1), cabin);
    EXPECT_TRUE(findings[0].text.contains(without.join(QStringLiteral(", ")))) << findings[0].text.toStdString();
    QString previewed;
    // trigger() does not return while the modal preview is open. The timer is set first and fires
    // inside the preview's own event loop, where it takes the text and closes the window; without
    // the close the test would hang. If no preview comes up, previewed stays empty and the
    // comparison fails.
    QTimer::singleShot(0, [&] {
        if (QWidget* preview = QApplication::activeModalWidget()) {
            previewed = preview->findChild<QPlainTextEdit*>(QStringLiteral("findingsView"))->toPlainText();
            preview->close();
        }
    });
    child<QAction>("previewAction")->trigger();
    EXPECT_EQ(previewed, findingsText(findings));

    // Other stands for the third button, whose text is checked at index 2 below: write only the
    // trucks that have the type.
    MessageBox::setNextAnswer(MessageBox::Answer::Other);
    child<QPushButton>("writeButton")->click();
    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    // The question first, then the completion, which names the trucks left out after an empty
    // line.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].buttonTexts.value(2), QStringLiteral("種類のあるトラックだけ"));
    EXPECT_EQ(shown[0].detail, findingsText(findings));
    EXPECT_EQ(shown[1].text, completionMessage() + QStringLiteral("\n\n") + leftOutMessage(without));
    // Checked in both directions: a file for each truck outside without, my.own included, and none
    // for a truck in it.
    for (const QString& id : ids + QStringList{QStringLiteral("my.own")})
        EXPECT_EQ(QFileInfo::exists(definitionFilePath(def, id)), !without.contains(id)) << id.toStdString();
}
// A finding about a line of the user's list names that file and its own
// line, in both languages, also when the other list comes first.
TEST_F(TrucksTest, AListFindingNamesItsFileAndItsOwnLine)
{
    QByteArray thirteen;
    for (int i = 1; i <= 13; ++i)
        thirteen += QByteArray("brand.model") + QByteArray::number(i) + "\r\n";
    writeBytes(program.file(QStringLiteral("Trucks.txt")), thirteen);
    writeBytes(program.file(QStringLiteral("UserTrucks.txt")), "brand.model3\r\n");
    open();
    form->setDefinition(checkedDefinition(mod.path()));
    const struct {
        Language language;
        QString expected;
    } cases[] = {
        {Language::Japanese,
         QStringLiteral("UserTrucks.txt の 1 行目「brand.model3」は Trucks.txt の 3 行目と同じです。")},
        {Language::English,
         QStringLiteral("Line 1 of UserTrucks.txt, \"brand.model3\", is the same as line 3 of Trucks.txt.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        useLanguage(c.language);
        // No leaves nothing written, so the second language starts from the same state as the
        // first.
        MessageBox::setNextAnswer(MessageBox::Answer::No);
        child<QPushButton>("writeButton")->click();
        const QList<MessageBox::Shown> shown = MessageBox::takeShown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].detail.contains(c.expected)) << shown[0].detail.toStdString();
        EXPECT_FALSE(shown[0].detail.contains(QStringLiteral("14"))) << "the line in the joined list";
    }
    EXPECT_FALSE(QFileInfo::exists(definitionFilePath(form->definition(), QStringLiteral("brand.model1"))))
        << "No ends the run";
}

TEST_F(TrucksTest, AGameThatCannotBeFoundStopsTheRunWithTheReason)
{
    // The setting names a folder that this test never creates.
    writeBytes(program.file(QStringLiteral("Trinketeer.ini")),
               (QStringLiteral("[Trucks]\r\nETS2Source=game\r\nETS2GameFolder=")
                + program.file(QStringLiteral("no-game")) + "\r\n")
                   .toUtf8());
    open();
    form->setDefinition(checkedDefinition(mod.path()));
    // A reading that fails has to end as well; the status then gives the failure in place of a
    // count.
    QTRY_VERIFY_WITH_TIMEOUT(!form->isReadingGameTrucks(), 20000);
    EXPECT_EQ(status(), QStringLiteral("ETS2 · ゲームを読めません"));
    MessageBox::takeShown();
    child<QPushButton>("writeButton")->click();
    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    ASSERT_EQ(shown.size(), 1);
    // The path may be shown with native separators or with forward slashes; either form will do.
    EXPECT_TRUE(shown[0].text.contains(QDir::toNativeSeparators(program.file(QStringLiteral("no-game"))))
                || shown[0].text.contains(program.file(QStringLiteral("no-game"))))
        << shown[0].text.toStdString();
    // volvo.fh16 is in UserTrucks.txt, which could be read. That it has no file shows that the run
    // does not fall back on the lists when the game fails.
    EXPECT_FALSE(QFile::exists(mod.file(QStringLiteral("def/vehicle/truck/volvo.fh16/accessory/toyhang/duck.sii"))));
}
