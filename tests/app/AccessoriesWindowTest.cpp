// SPDX-License-Identifier: GPL-3.0-or-later
// The window's list of accessories, the fields each kind shows, and the
// table of values per truck, driven through the real widgets.
#include "MainWindowFixture.h"

#include "definition/AccessoryFields.h"
#include "support/WriterTestSupport.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

// Drives the main window through its real widgets and checks the outcome where it lands: the
// accessory list, the truck table, the session behind the form, the message boxes and the files on
// disk. SetUp gives the tests three trucks and a project with one accessory, toyhang/duck, so
// truck rows 0, 1 and 2 are daf.xf, scania.r and volvo.fh16. The helpers look widgets up again at
// each call and keep no state. Answers for message boxes and file dialogs must be queued before
// the action that opens them, and taking the shown boxes empties their record, so a count covers
// what came since the last taking.
class AccessoriesWindowTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Written before the window opens. CR LF counts as one break and the last break starts no
        // further entry, so this gives exactly three trucks. The tests address them by row number,
        // so a changed order here shifts what they check.
        writeBytes(program.file(QStringLiteral("Trucks.txt")), "daf.xf\r\nscania.r\r\nvolvo.fh16\r\n");
        writeBytes(program.file(QStringLiteral("UserTrucks.txt")), "");
        open();
        form->setDefinition(checkedDefinition(mod.path()));
        form->show();
        // Keyboard focus needs an active window, and the tests type, press shortcuts and ask for
        // the focus widget. A fatal failure in SetUp keeps the test's body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // Reads the names from the rows themselves, top to bottom, so a comparison covers what the
    // user sees and its order, not what the session holds.
    QStringList listed() const
    {
        QStringList names;
        auto* list = child<QTreeWidget>("accessoryList");
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            names.append(list->topLevelItem(row)->text(0));
        return names;
    }

    // The row of the current item, or -1 when there is none.
    int selectedRow() const
    {
        auto* list = child<QTreeWidget>("accessoryList");
        return list->indexOfTopLevelItem(list->currentItem());
    }

    // Focus goes to the list first because a key's effect depends on where it is pressed: Delete
    // removes an accessory here but only edits text in a field.
    void pressOnList(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        auto* list = child<QTreeWidget>("accessoryList");
        list->setFocus();
        QTest::keyClick(list, key, modifiers);
    }

    // The table's cell of truck row and field.
    QTableWidgetItem* cell(int row, const char* field) const
    {
        // Column 0 holds the truck's identifier, so a field's column is its place in
        // truckValueFields() plus one. The name has to be one from that list: an unknown one gives
        // -1 + 1 = 0, which is the identifier's cell.
        const int column = int(truckValueFields().indexOf(QString::fromLatin1(field))) + 1;
        return child<QTableWidget>("truckTable")->item(row, column);
    }

    void showTruckTab() const { child<QTabWidget>("accessoryTabs")->setCurrentWidget(child<QWidget>("trucksPage")); }
};

// One continuous session: each step starts from the order that the one before left, so a step put
// in between changes the expectations after it. The rows go from duck, cat, cat_2 to cat_2, duck,
// cat, then duck, cat_2, cat, and end as duck, cat.
TEST_F(AccessoriesWindowTest, TheListAddsCopiesMovesRenamesAndRemovesAndTheFormFollowsTheSelection)
{
    EXPECT_EQ(listed(), QStringList{QStringLiteral("duck")});
    EXPECT_FALSE(child<QPushButton>("removeAccessoryButton")->isEnabled()) << "a project keeps one accessory";

    child<QPushButton>("addAccessoryButton")->click();
    EXPECT_EQ(listed(), (QStringList{"duck", "accessory"}));
    EXPECT_EQ(selectedRow(), 1);
    EXPECT_EQ(child<QLineEdit>("internalNameEdit")->text(), QStringLiteral("accessory"));
    EXPECT_TRUE(child<QLineEdit>("nameEdit")->text().isEmpty());
    EXPECT_EQ(child<QLineEdit>("baseFolderEdit")->text(), mod.path()) << "the base folder is the project's";
    EXPECT_TRUE(form->isWindowModified());

    // Typing in the form edits the selected accessory, and the list shows it.
    child<QLineEdit>("internalNameEdit")->selectAll();
    QTest::keyClicks(child<QLineEdit>("internalNameEdit"), QStringLiteral("cat"));
    EXPECT_EQ(listed(), (QStringList{"duck", "cat"}));
    child<QLineEdit>("nameEdit")->selectAll();
    child<QLineEdit>("nameEdit")->insert(QStringLiteral("ネコ")); // as an input method puts it in

    // Selecting another shows its values.
    auto* list = child<QTreeWidget>("accessoryList");
    list->setCurrentItem(list->topLevelItem(0));
    EXPECT_EQ(child<QLineEdit>("nameEdit")->text(), checkedDefinition(mod.path()).menuName);
    // Coming back shows that the typed name was stored with the second accessory before the first
    // one's values replaced it in the form.
    list->setCurrentItem(list->topLevelItem(1));
    EXPECT_EQ(child<QLineEdit>("nameEdit")->text(), QStringLiteral("ネコ"));

    // The copy lands right after its source under a name of its own and becomes the selection, so
    // the two presses of Ctrl+Up below carry the copy, not the cat, from row 2 to row 0.
    pressOnList(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(listed(), (QStringList{"duck", "cat", "cat_2"}));
    EXPECT_EQ(child<QLineEdit>("nameEdit")->text(), QStringLiteral("ネコ")) << "a copy of every value";
    pressOnList(Qt::Key_Up, Qt::ControlModifier);
    pressOnList(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(listed(), (QStringList{"cat_2", "duck", "cat"}));
    EXPECT_EQ(selectedRow(), 0);
    EXPECT_FALSE(child<QPushButton>("moveAccessoryUpButton")->isEnabled());
    child<QPushButton>("moveAccessoryDownButton")->click();
    EXPECT_EQ(listed(), (QStringList{"duck", "cat_2", "cat"}));

    // Renamed in place, F2 then typing, with the internal name's limit.
    pressOnList(Qt::Key_F2);
    // The view makes this editor only when F2 is pressed, so it is found through the focus rather
    // than by an object name.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "the name opens for editing";
    editor->selectAll();
    // The limit is eleven characters: of the eighteen typed, "longer_than" stays and "_eleven" is
    // dropped. The list, the session and the form's field must then agree on the shortened name.
    QTest::keyClicks(editor, QStringLiteral("longer_than_eleven"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents(); // the view commits the editor's text in a queued call
    EXPECT_EQ(listed(), (QStringList{"duck", "longer_than", "cat"}));
    EXPECT_EQ(form->session().definition().accName, QStringLiteral("longer_than"));
    EXPECT_EQ(child<QLineEdit>("internalNameEdit")->text(), QStringLiteral("longer_than"));

    // Delete on the list removes the selected one; in a field it only deletes text.
    child<QLineEdit>("nameEdit")->setFocus();
    QTest::keyClick(child<QLineEdit>("nameEdit"), Qt::Key_Delete);
    EXPECT_EQ(listed().size(), 3);
    MessageBox::setNextAnswer(MessageBox::Answer::No);
    pressOnList(Qt::Key_Delete);
    EXPECT_EQ(listed().size(), 3) << "kept when the answer is No";
    MessageBox::setNextAnswer(MessageBox::Answer::Yes);
    pressOnList(Qt::Key_Delete);
    // Nothing has taken the boxes before this point, so two means one question for each Delete on
    // the list and none for the Delete in the name field.
    const QList<MessageBox::Shown> asked = MessageBox::takeShown();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[1].text, QStringLiteral("アクセサリ toyhang/longer_than をプロジェクトから削除しますか？"));
    EXPECT_EQ(listed(), (QStringList{"duck", "cat"}));
    // The accessory that followed the removed one moves up into row 1 and becomes the selection,
    // and the form shows it.
    EXPECT_EQ(selectedRow(), 1);
    EXPECT_EQ(child<QLineEdit>("internalNameEdit")->text(), QStringLiteral("cat"));
}

TEST_F(AccessoriesWindowTest, TheKindShowsItsOwnFields)
{
    auto* kind = child<QComboBox>("kindCombo");
    EXPECT_EQ(kind->currentText(), QStringLiteral("accessory_addon_int_data")) << "today's kind by default";
    // The kind page must be in front for the checks through shown(): a page behind another tab is
    // hidden, and isVisibleTo() would then be false for its fields whatever the kind.
    child<QTabWidget>("accessoryTabs")->setCurrentWidget(child<QWidget>("kindPage"));
    auto shown = [this](const char* name) { return child<QWidget>(name)->isVisibleTo(form.get()); };
    // The unlock field lies on a page that is now behind, so isVisibleTo() cannot tell anything
    // about it. isHidden() looks at the widget's own state alone and ignores a hidden parent.
    auto showsOnFirstTab = [this](const char* name) { return !child<QWidget>(name)->isHidden(); };

    // kind and hangingToy are what the test sets; the five flags after them say which fields must
    // then be in view. The rows below are filled by position, so the members' order matters.
    struct Case {
        const char* kind;
        bool hangingToy;
        bool unlock, uiPath, hangingToyCheck, toyMass, patchMaterial;
    };
    // The first two rows differ only in the tick, which brings the toy's mass into view. The last
    // two are kinds that have no such check box.
    const Case cases[] = {
        {"accessory_addon_int_data", false, true, false, true, false, false},
        {"accessory_addon_int_data", true, true, false, true, true, false},
        {"accessory_addon_data", true, true, false, true, true, false},
        {"accessory_addon_int_ui_data", false, true, true, false, false, false},
        {"accessory_addon_patch_data", false, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + (c.hangingToy ? " hanging" : ""));
        kind->setCurrentIndex(kind->findText(QString::fromLatin1(c.kind)));
        // Set even when the kind hides the box, because the cases share one window:
        // accessory_addon_data leaves it ticked, and accessory_addon_int_ui_data after it has to
        // start without the tick.
        child<QCheckBox>("hangingToyCheck")->setChecked(c.hangingToy);
        EXPECT_EQ(form->session().definition().kind, UnitKind(kind->currentData().toInt()));
        EXPECT_EQ(showsOnFirstTab("unlockSpin"), c.unlock);
        EXPECT_EQ(shown("uiPathEdit"), c.uiPath);
        EXPECT_EQ(shown("uiDrawableSizeEdit"), c.uiPath);
        EXPECT_EQ(shown("hangingToyCheck"), c.hangingToyCheck);
        EXPECT_EQ(shown("physics_toy_massEdit"), c.toyMass);
        EXPECT_EQ(shown("physics_materialEdit"), c.patchMaterial);
        // The group has no rule of its own: it is in view as long as one of its fields is, and
        // gone when it would be empty.
        EXPECT_EQ(shown("physicsGroup"), c.toyMass || c.patchMaterial);
        EXPECT_TRUE(shown("exteriorModelEdit"));
    }

    // A value of another kind stays in view, so that it can be cleared.
    QTest::keyClicks(child<QLineEdit>("physics_materialEdit"), QStringLiteral("/material/flag.mat"));
    // The loop ended on accessory_addon_patch_data, whose material field is in view and could be
    // typed into. Under accessory_addon_data an empty one is hidden, as the third case shows, so
    // only the text keeps it there now.
    kind->setCurrentIndex(kind->findText(QStringLiteral("accessory_addon_data")));
    EXPECT_TRUE(shown("physics_materialEdit"));
    EXPECT_EQ(form->session().definition().physics.value(QStringLiteral("material")),
              QStringLiteral("/material/flag.mat"));
    // Clearing the text takes away the last reason to show the field, and it must go at once,
    // without another change of kind.
    child<QLineEdit>("physics_materialEdit")->clear();
    EXPECT_FALSE(shown("physics_materialEdit"));
}

TEST_F(AccessoriesWindowTest, SeveralSelectedCellsAreSetAtOnceMarkedAndReset)
{
    showTruckTab();
    auto* table = child<QTableWidget>("truckTable");
    ASSERT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->item(2, 0)->text(), QStringLiteral("volvo.fh16"));
    // Kept from before any edit, to tell an inherited cell from one with a value of its own: a
    // truck without its own model shows this text.
    const QString accessoryModel = form->session().definition().menuModel;
    EXPECT_EQ(cell(0, "MenuModel")->text(), accessoryModel);

    // daf.xf and volvo.fh16 get a model of their own.
    table->clearSelection();
    // Select adds to the selection without clearing it, so after both rounds the cells of rows 0
    // and 2 are selected and the one between them is not.
    for (int row : {0, 2})
        table->selectionModel()->select(table->model()->index(row, cell(row, "MenuModel")->column()),
                                        QItemSelectionModel::Select);
    child<QLineEdit>("truckValueEdit")->setText(QStringLiteral("/model/duck/big.pmd"));
    child<QPushButton>("setTruckValueButton")->click();
    for (int row : {0, 2}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(cell(row, "MenuModel")->text(), QStringLiteral("/model/duck/big.pmd"));
        EXPECT_TRUE(cell(row, "MenuModel")->font().bold());
        EXPECT_EQ(cell(row, "MenuModel")->toolTip(), QStringLiteral("このトラックだけの値"));
    }
    // The row between the two selected ones shows that the button sets the selected cells and not
    // the whole range from first to last.
    EXPECT_EQ(cell(1, "MenuModel")->text(), accessoryModel);
    EXPECT_FALSE(cell(1, "MenuModel")->font().bold());
    EXPECT_TRUE(cell(1, "MenuModel")->toolTip().isEmpty());
    EXPECT_TRUE(form->isWindowModified());
    EXPECT_EQ(resolve(form->session().selected(), QStringLiteral("volvo.fh16")).menuModel,
              QStringLiteral("/model/duck/big.pmd"));

    // A cell typed into sets its truck alone; a text that is no value is refused.
    cell(1, "MenuPrice")->setText(QStringLiteral("250"));
    EXPECT_TRUE(hasTruckValue(form->session().selected(), QStringLiteral("scania.r"), QStringLiteral("MenuPrice")));
    // Setting an item's text makes the table report a changed item just as an edit in place does,
    // so this takes the window's path for typed values.
    cell(1, "MenuUnlock")->setText(QStringLiteral("many"));
    const QList<MessageBox::Shown> refused = MessageBox::takeShown();
    ASSERT_EQ(refused.size(), 1);
    // The message calls the field by its key in the unit, unlock, not by the table's name for it,
    // and the cell goes back to the accessory's own value.
    EXPECT_EQ(refused[0].text, QStringLiteral("「many」は unlock の値になりません。"));
    EXPECT_EQ(cell(1, "MenuUnlock")->text(), QString::number(form->session().definition().menuUnlock));

    // The accessory's own value changes every truck without one of its own.
    QTest::keyClicks(child<QLineEdit>("modelEdit"), QStringLiteral("x"));
    // scania.r has a price of its own by now, yet its model still follows the accessory: a truck's
    // own values are kept field by field.
    EXPECT_EQ(cell(1, "MenuModel")->text(), accessoryModel + u'x');
    EXPECT_EQ(cell(0, "MenuModel")->text(), QStringLiteral("/model/duck/big.pmd"));

    // Reset, with Delete on the table: the selected cells return to it.
    table->setFocus();
    table->clearSelection();
    table->selectionModel()->select(table->model()->index(0, cell(0, "MenuModel")->column()),
                                    QItemSelectionModel::Select);
    QTest::keyClick(table, Qt::Key_Delete);
    // The reset cell takes the accessory's present model, with the x typed since, not the one it
    // showed before it was set. Row 2 was not selected and stays bold.
    EXPECT_EQ(cell(0, "MenuModel")->text(), accessoryModel + u'x');
    EXPECT_FALSE(cell(0, "MenuModel")->font().bold());
    EXPECT_TRUE(cell(2, "MenuModel")->font().bold());
}

TEST_F(AccessoriesWindowTest, OnlyChosenTrucksAreTickedInTheTable)
{
    showTruckTab();
    auto* table = child<QTableWidget>("truckTable");
    EXPECT_FALSE(table->item(0, 0)->flags() & Qt::ItemIsUserCheckable) << "every truck: nothing to choose";
    auto* choice = child<QComboBox>("truckChoiceCombo");
    choice->setCurrentIndex(1);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so the test sends it itself.
    emit choice->activated(1);
    EXPECT_EQ(form->session().selected().trucks.choice, TruckChoice::Only);
    ASSERT_TRUE(table->item(1, 0)->flags() & Qt::ItemIsUserCheckable);
    table->item(1, 0)->setCheckState(Qt::Checked);
    EXPECT_EQ(form->session().selected().trucks.chosen, QStringList{QStringLiteral("scania.r")});
    // The choice resolved against the truck list: of the three trucks only the ticked one is left
    // for the accessory.
    EXPECT_EQ(accessoryTrucks(form->session().selected(), form->truckList()), QStringList{QStringLiteral("scania.r")});
}

TEST_F(AccessoriesWindowTest, ARunWritesEveryAccessoryAndTheProjectReopensAsSaved)
{
    child<QPushButton>("addAccessoryButton")->click();
    AccessoryDefinition cat = checkedDefinition(mod.path());
    cat.accName = QStringLiteral("cat");
    cat.accType = QStringLiteral("toyseat");
    cat.kind = UnitKind::Addon;
    // The accessory just added is the selected one, so this fills it and leaves the duck alone.
    // The two now differ in name, type and kind, which the written files must show.
    form->setDefinition(cat);
    showTruckTab();
    auto* table = child<QTableWidget>("truckTable");
    table->selectionModel()->select(table->model()->index(2, cell(2, "MenuModel")->column()),
                                    QItemSelectionModel::Select);
    child<QLineEdit>("truckValueEdit")->setText(QStringLiteral("/model/cat/volvo.pmd"));
    child<QPushButton>("setTruckValueButton")->click();
    writeBytes(mod.file(QStringLiteral("model/cat/volvo.pmd")), "game file");

    child<QPushButton>("writeButton")->click();
    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    ASSERT_EQ(shown.size(), 1) << "the completion, and no question";
    // Two accessories for three trucks make six files, and both kinds of unit have to turn up
    // under every truck.
    for (const char* truck : {"daf.xf", "scania.r", "volvo.fh16"}) {
        SCOPED_TRACE(truck);
        const QString base = mod.file(QStringLiteral("def/vehicle/truck/%1/accessory/").arg(QLatin1String(truck)));
        EXPECT_TRUE(readBytes(base + QStringLiteral("toyhang/duck.sii")).contains("accessory_addon_int_data"));
        const QByteArray catFile = readBytes(base + QStringLiteral("toyseat/cat.sii"));
        EXPECT_TRUE(catFile.contains(QStringLiteral("accessory_addon_data : cat.%1.toyseat").arg(truck).toUtf8()));
        // Comparing the two truths checks both directions: volvo.fh16's file must name its own
        // model, and the other two must not.
        EXPECT_EQ(catFile.contains("/model/cat/volvo.pmd"), std::string(truck) == "volvo.fh16");
    }

    const QString project = mod.file(QStringLiteral("set.trnprj"));
    FileDialog::setNextResult({project});
    form->saveProjectAs();
    // Copied out before the window is destroyed, since the comparison with the reopened project
    // comes after that.
    const QList<Accessory> saved = form->session().accessoryList();
    form.reset();

    open();
    form->session().open(project);
    EXPECT_EQ(form->session().accessoryList(), saved);
    EXPECT_EQ(listed(), (QStringList{"duck", "cat"}));
    // The cat was selected when the project was saved, but a project opens with its first
    // accessory selected.
    EXPECT_EQ(selectedRow(), 0);
    auto* list = child<QTreeWidget>("accessoryList");
    list->setCurrentItem(list->topLevelItem(1));
    EXPECT_EQ(child<QComboBox>("typeCombo")->currentText(), QStringLiteral("toyseat"));
    EXPECT_EQ(child<QComboBox>("kindCombo")->currentText(), QStringLiteral("accessory_addon_data"));
    showTruckTab();
    EXPECT_EQ(cell(2, "MenuModel")->text(), QStringLiteral("/model/cat/volvo.pmd"));
    EXPECT_TRUE(cell(2, "MenuModel")->font().bold());
    // Opening a project, selecting another accessory and showing the table only load values into
    // widgets; none of that may count as an edit.
    EXPECT_FALSE(form->isWindowModified());
}

TEST_F(AccessoriesWindowTest, TheRemovalQuestionNamesAnAccessoryNoLongerInTheProject)
{
    child<QPushButton>("addAccessoryButton")->click();
    AccessoryDefinition cat = checkedDefinition(mod.path());
    cat.accName = QStringLiteral("cat");
    cat.accType = QStringLiteral("toyseat");
    form->setDefinition(cat);
    // This run writes both accessories, so the later run has files of the cat to find and offer
    // for removal. Its completion box is taken right away to keep the later counts apart.
    child<QPushButton>("writeButton")->click();
    ASSERT_EQ(MessageBox::takeShown().size(), 1);

    // The cat goes: its files are offered as an accessory no longer in the
    // project, not as a rename of the duck.
    MessageBox::setNextAnswer(MessageBox::Answer::Yes);
    child<QPushButton>("removeAccessoryButton")->click();
    ASSERT_EQ(MessageBox::takeShown().size(), 1);
    EXPECT_EQ(listed(), QStringList{QStringLiteral("duck")});
    child<QPushButton>("addAccessoryButton")->click();
    // The fox keeps the type toyhang. The next run therefore meets one accessory that is gone and
    // one that is new, which could be mistaken for a renaming.
    AccessoryDefinition fox = checkedDefinition(mod.path());
    fox.accName = QStringLiteral("fox");
    form->setDefinition(fox);
    MessageBox::setNextAnswer(MessageBox::Answer::Yes);
    child<QPushButton>("writeButton")->click();
    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    // The question about the cat's files comes first, then the completion. The arrow looked for
    // below would mark a renaming from one name to another.
    ASSERT_EQ(shown.size(), 2);
    const QString reason = QStringLiteral("プロジェクトにもうないアクセサリ (toyseat/cat)");
    EXPECT_TRUE(shown[0].text.contains(reason)) << shown[0].text.toStdString();
    EXPECT_FALSE(shown[0].text.contains(QStringLiteral("→"))) << shown[0].text.toStdString();
    EXPECT_TRUE(shown[0].detail.startsWith(reason + QStringLiteral(":\n  "))) << shown[0].detail.toStdString();
    // One file for each of the three trucks.
    EXPECT_EQ(shown[0].detail.count(QStringLiteral("cat.sii")), 3);
    for (const char* truck : {"daf.xf", "scania.r", "volvo.fh16"}) {
        const QString truckFolder = QStringLiteral("def/vehicle/truck/%1/accessory/").arg(QLatin1String(truck));
        EXPECT_FALSE(QFile::exists(mod.file(truckFolder + QStringLiteral("toyseat/cat.sii")))) << truck;
        EXPECT_TRUE(QFile::exists(mod.file(truckFolder + QStringLiteral("toyhang/fox.sii")))) << truck;
        EXPECT_TRUE(QFile::exists(mod.file(truckFolder + QStringLiteral("toyhang/duck.sii")))) << truck;
    }
}

TEST_F(AccessoriesWindowTest, TheTableFollowsASwitchOfLanguage)
{
    showTruckTab();
    auto* table = child<QTableWidget>("truckTable");
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), QStringLiteral("トラック"));
    form->switchLanguage(Language::English);
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), QStringLiteral("Truck"));
    // Found through the field, not the header's text, because that text is what changes with the
    // language.
    const int model = cell(0, "MenuModel")->column();
    EXPECT_EQ(table->horizontalHeaderItem(model)->text(), QStringLiteral("Model file"));
    form->switchLanguage(Language::Japanese);
    EXPECT_EQ(table->horizontalHeaderItem(model)->text(), QStringLiteral("モデルファイル"));
}

TEST_F(AccessoriesWindowTest, AnEditInTheFormKeepsEveryOtherValueOfTheAccessory)
{
    // A second accessory with a value in every field the form shows, and
    // one it has no field for: typing a name changes that name alone.
    child<QPushButton>("addAccessoryButton")->click();
    AccessoryDefinition flag = checkedDefinition(mod.path());
    flag.accName = QStringLiteral("flag");
    flag.accType = QStringLiteral("flag_l");
    flag.kind = UnitKind::Patch;
    flag.menuUnlock = 0;
    flag.token = QStringLiteral("flg");
    flag.exteriorModel = QStringLiteral("/model/flag.pmd");
    flag.exteriorUkModel = QStringLiteral("/model/flag_uk.pmd");
    flag.coll = QStringLiteral("/model/flag.pmc");
    flag.look = QStringLiteral("red");
    flag.variant = QStringLiteral("big");
    flag.suitableFor = {QStringLiteral("a.b"), QStringLiteral("c.d")};
    flag.physics = {{QStringLiteral("material"), QStringLiteral("/material/cloth.mat")},
                    {QStringLiteral("x_res"), QStringLiteral("8")},
                    {QStringLiteral("future_key"), QStringLiteral("1")}};
    flag.localizedNames = {{QStringLiteral("de_de"), QStringLiteral("Flagge")}};
    form->setDefinition(flag);
    auto* list = child<QTreeWidget>("accessoryList");
    // Leaving the flag and coming back loads the controls from the session, so the edit that
    // follows starts from loaded values and not from those just set.
    list->setCurrentItem(list->topLevelItem(0));
    list->setCurrentItem(list->topLevelItem(1));

    QTest::keyClicks(child<QLineEdit>("nameEdit"), QStringLiteral("!"));
    AccessoryDefinition expected = flag;
    expected.menuName += u'!';
    // Whole definitions are compared, so a value lost on the way from the controls back to the
    // session shows up, such as the physics entry future_key, which has no field.
    EXPECT_EQ(form->session().definition(), expected);
    EXPECT_EQ(form->definition(), expected) << "what the controls show, as a command takes it";
}

TEST_F(AccessoriesWindowTest, ThePreviewShowsTheChosenAccessoryOnEachTruckWithItsOwnValues)
{
    child<QPushButton>("addAccessoryButton")->click();
    AccessoryDefinition cat = checkedDefinition(mod.path());
    cat.accName = QStringLiteral("cat");
    cat.accType = QStringLiteral("toyseat");
    form->setDefinition(cat);
    // All but daf.xf leaves the cat two of the three trucks, while the duck stays on all three.
    // The preview's truck box has to follow that difference.
    form->session().setAccessoryTrucks(TruckChoice::AllBut, {QStringLiteral("daf.xf")});
    form->session().setTruckValue({QStringLiteral("volvo.fh16")}, QStringLiteral("MenuModel"),
                                  QStringLiteral("/model/cat/volvo.pmd"));
    writeBytes(mod.file(QStringLiteral("model/cat/volvo.pmd")), "game file");

    QStringList accessories, trucks, texts;
    // Registered before the action is triggered, because the dialog is worked while it is open.
    // The callback fills the three lists by reference, and they are checked once trigger() has
    // returned.
    whileOpen<QDialog>(
        [&](QDialog& preview) {
            auto* accessory = preview.findChild<QComboBox*>(QStringLiteral("accessoryCombo"));
            auto* truck = preview.findChild<QComboBox*>(QStringLiteral("truckCombo"));
            auto* text = preview.findChild<QPlainTextEdit*>(QStringLiteral("textView"));
            for (int i = 0; i < accessory->count(); ++i)
                accessories.append(accessory->itemText(i));
            // The current entry is added after the box's items, so the expected list has three
            // names for two accessories, the last being the one the preview opened with.
            accessories.append(accessory->currentText());
            for (int i = 0; i < truck->count(); ++i) {
                truck->setCurrentIndex(i);
                trucks.append(truck->currentText());
                texts.append(text->toPlainText());
            }
            // The texts were gathered for the cat alone. Switching to the duck now must refill the
            // truck box, and its new count, 3, becomes the last entry of trucks.
            accessory->setCurrentIndex(0);
            trucks.append(QString::number(truck->count()));
        },
        QDialogButtonBox::Close);
    child<QAction>("previewAction")->trigger();
    EXPECT_EQ(accessories, (QStringList{"toyhang/duck", "toyseat/cat", "toyseat/cat"})) << "the one selected first";
    EXPECT_EQ(trucks, (QStringList{"scania.r", "volvo.fh16", "3"})) << "the cat's trucks, then the duck's";
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[0].contains(QStringLiteral("cat.scania.r.toyseat")));
    EXPECT_FALSE(texts[0].contains(QStringLiteral("/model/cat/volvo.pmd")));
    EXPECT_TRUE(texts[1].contains(QStringLiteral("/model/cat/volvo.pmd")));
}

TEST_F(AccessoriesWindowTest, AnAccessoryDraggedToAnotherPlaceMovesThereInTheSession)
{
    child<QPushButton>("addAccessoryButton")->click();
    child<QPushButton>("addAccessoryButton")->click();
    const QStringList start = listed();
    ASSERT_EQ(start.size(), 3);
    // Taken from the list instead of written out, so the test does not depend on the names that
    // new accessories are given.
    const QString a = start[0], b = start[1], c = start[2];
    const QString project = mod.file(QStringLiteral("drag.trnprj"));
    auto* list = child<QTreeWidget>("accessoryList");

    // The events a drag brings the list's viewport, as the system sends them.
    const auto dragOnto = [list](const QMimeData* data, QPoint at) {
        QDragEnterEvent enter(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &enter);
        EXPECT_TRUE(enter.isAccepted()) << "the list takes an item view's rows";
        QDragMoveEvent over(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &over);
        QDropEvent drop(QPointF(at), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &drop);
        EXPECT_TRUE(drop.isAccepted());
        // After a drag that ends as a move, Qt's item view deletes the dragged rows itself. The
        // session has already moved the accessory by then, so a row would be lost from the list.
        EXPECT_NE(drop.dropAction(), Qt::MoveAction) << "the view does not remove the dragged row itself";
    };
    // dragged and onto are rows in the order a, b, c, and lowerHalf counts only when onto is a
    // row. The upper half means the gap before that row, the lower half the gap after it.
    struct Case {
        const char* name;
        int dragged;
        int onto; // -1: below the last row
        bool lowerHalf;
        QStringList order;
    };
    // Dragging row 2 onto the lower half of row 0 puts c after a, giving a, c, b. In the last two
    // cases the gap touches the dragged row itself, so nothing moves.
    const QList<Case> cases{
        {"onto the upper half of the first row", 2, 0, false, {c, a, b}},
        {"onto the lower half of the first row", 2, 0, true, {a, c, b}},
        {"onto the lower half of the last row", 0, 2, true, {b, c, a}},
        {"below the last row", 0, -1, false, {b, c, a}},
        {"onto its own row", 1, 1, true, {a, b, c}},
        {"onto the upper half of the row after it", 1, 2, false, {a, b, c}},
    };
    // The cases share one window, so the order is put back row by row first. From c, a, b: a goes
    // to row 0, giving a, c, b, then b to row 1, giving a, b, c, and c is already in place.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Every case starts from the order a, b, c, saved.
        for (int row = 0; row < start.size(); ++row)
            form->session().moveAccessory(listed().indexOf(start[row]), row);
        // Saving clears the modified mark that putting the order back may have set, so the mark
        // checked after the drop speaks of the drop alone.
        form->session().saveTo(project);
        ASSERT_FALSE(form->session().isModified());

        list->setCurrentItem(list->topLevelItem(test.dragged));
        QPoint at;
        if (test.onto < 0) {
            const QRect last = list->visualItemRect(list->topLevelItem(list->topLevelItemCount() - 1));
            // Four pixels under the last row's bottom edge, so the point lies on no item. The
            // check after it makes sure that it is still inside the viewport.
            at = QPoint(last.center().x(), last.bottom() + 4);
            ASSERT_LT(at.y(), list->viewport()->height()) << "room below the last row";
        } else {
            const QRect row = list->visualItemRect(list->topLevelItem(test.onto));
            // A quarter of the height from an edge keeps the point clearly in one half: in a row
            // 20 pixels high, 5 or 15 down. Multiplying before dividing matters, as 3 / 4 alone is
            // 0 in whole numbers.
            at = QPoint(row.center().x(), row.top() + (test.lowerHalf ? row.height() * 3 / 4 : row.height() / 4));
        }
        // mimeData() hands its object to the caller, so the test owns it and keeps it alive
        // through the three events.
        std::unique_ptr<QMimeData> data(list->model()->mimeData({list->model()->index(test.dragged, 0)}));
        dragOnto(data.get(), at);

        QStringList inSession;
        for (const Accessory& accessory : form->session().accessoryList())
            inSession.append(accessory.values.accName);
        EXPECT_EQ(inSession, test.order);
        EXPECT_EQ(listed(), test.order) << "the list shows the session's order";
        // A drop that leaves the order as it was is accepted like the others but must not mark the
        // project as changed.
        const bool moved = test.order != start;
        EXPECT_EQ(form->session().isModified(), moved);
        EXPECT_EQ(form->isWindowModified(), moved);
        EXPECT_EQ(form->session().definition().accName, start[test.dragged]) << "the dragged one stays selected";
        EXPECT_EQ(list->currentItem()->text(0), start[test.dragged]);
    }

    // Rows dragged before the list changed name an accessory no longer on
    // that row: dropped, they move nothing.
    std::unique_ptr<QMimeData> stale(list->model()->mimeData({list->model()->index(0, 0)}));
    // The last case left a, b, c, and this makes it b, c, a. The data still says that a is on row
    // 0, where b now stands, so going by the row alone would move b.
    form->session().moveAccessory(0, 2);
    const QStringList before = listed();
    form->session().saveTo(project);
    const QRect last = list->visualItemRect(list->topLevelItem(2));
    // The bottom pixel still belongs to the last row, so the point means the gap after it. Data
    // that was still right would move row 0 there, so an unchanged order shows the refusal.
    dragOnto(stale.get(), QPoint(last.center().x(), last.bottom()));
    EXPECT_EQ(listed(), before);
    EXPECT_FALSE(form->session().isModified());
}

} // namespace
