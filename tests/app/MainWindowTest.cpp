// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFixture.h"

#include "definition/AccessoryDefinition.h"
#include "support/FullDefinition.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>

namespace {

// One row of the opening state: a control found by its object name, and what it must show. The
// strings are UTF-8 and are converted when compared.
struct ControlCase {
    const char* name;
    QRect geometry; // an empty size: a label that sizes itself
    const char* text;
    const char* placeholder;
    const char* toolTip;
    bool enabled;
};

// Gives the text a user sees in the control, whichever class it has. QAbstractButton covers push
// buttons and check boxes alike. Another class gives a null string, which compares equal to the
// empty text of a row.
QString textOf(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    if (auto* s = qobject_cast<QSpinBox*>(w))
        return s->text();
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return g->title();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        return p->toPlainText();
    return {};
}

// A combo box has a line edit only when it is editable, so a combo box named in the table must be
// an editable one. Other classes give an empty string, matching rows without a placeholder.
QString placeholderOf(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->placeholderText();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->lineEdit()->placeholderText();
    return {};
}

} // namespace

TEST_F(MainWindowTest, OpensInTheDesignState)
{
    open();
    // Geometry is relative to the control's parent and comes in three forms: a full rectangle is
    // compared exactly, a place with size 0 by 0 is checked for position only, and an empty {} is
    // not checked here, as for the two status bar labels.
    const ControlCase controls[] = {
        {"baseFolderLabel", {8, 11, 0, 0}, "ベースパス", "", "", true},
        {"baseFolderEdit", {80, 8, 451, 23}, "", "defを書き込むルートフォルダ", "Root folder to write def.", true},
        {"gameLabel",
         {535, 8, 50, 23},
         "ETS2",
         "",
         "このプロジェクトのゲーム: Euro Truck Simulator 2\nゲームはツールメニューで切り替えます",
         true},
        {"chooseBaseFolderButton", {591, 6, 50, 25}, "...", "", "フォルダ指定 (Folder designation)", true},
        {"typeLabel", {8, 40, 0, 0}, "アクセ種類", "", "", true},
        {"typeCombo",
         {80, 37, 145, 23},
         "toyhang",
         "defを作るアクセサリの種類",
         "Types of accessories to make def.",
         true},
        {"internalNameLabel", {266, 40, 0, 0}, "内部アクセサリ名", "", "", true},
        {"internalNameEdit",
         {360, 37, 281, 23},
         "",
         "他のアイテムと被らない内部名称 (11文字以内)",
         "Internal name of the item that will not be shared with other items (max. 11 characters)",
         true},
        {"menuGroup", {8, 66, 633, 453}, "内容編集", "", "", true},
        {"nameLabel", {19, 32, 0, 0}, "name", "", "", true},
        {"nameEdit",
         {144, 29, 329, 23},
         "",
         "トラックカスタムメニューに出すアイテム名",
         "The name of the item to put on the track custom menu",
         true},
        {"translationsButton",
         {479, 28, 130, 25},
         "名前の翻訳…",
         "",
         "The item name in each language of the game",
         true},
        {"priceLabel", {19, 61, 0, 0}, "price", "", "", true},
        // A spin box is never empty, so its text hint would never show: the
        // tool tip carries it, and the limits as the last line.
        {"priceSpin",
         {144, 58, 105, 23},
         "0",
         "",
         "アイテムの価格 (Price of item (EUR) )\nアイテムの価格(EUR)\n0 から 100,000 まで",
         true},
        {"unlockLabel", {371, 61, 0, 0}, "unlock", "", "", true},
        {"unlockSpin", {448, 58, 105, 23}, "0", "", "アイテム解放レベル (Item Release Level)\n0 から 50 まで", true},
        {"iconLabel", {19, 90, 0, 0}, "icon", "", "", true},
        {"iconEdit",
         {144, 87, 409, 23},
         "",
         "トラックカスタムメニューに出すアイコン名",
         "Icon name to be displayed in the track custom menu",
         true},
        {"chooseIconButton", {559, 86, 50, 25}, "...", "", "matファイル指定 (mat file designation)", true},
        {"iconPreview",
         {144, 117, 256, 64},
         "画像をドロップ",
         "",
         "The icon as the truck customisation menu shows it; drop a picture here",
         true},
        {"iconPictureLabel", {410, 117, 199, 34}, "アイコンの画像なし", "", "", true},
        {"removeIconPictureButton",
         {410, 156, 130, 25},
         "画像を外す",
         "",
         "Stop making the icon from the picture",
         false},
        {"aftermarketCheck", {144, 193, 409, 17}, "aftermarket", "", "part_type: aftermarket を追加する", true},
        {"modelLabel", {19, 219, 0, 0}, "モデルファイル", "", "", true},
        {"modelEdit", {144, 216, 409, 23}, "", "/model 内の pmd（モデル）ファイル", "pmd (model) file in /model", true},
        {"chooseModelButton", {559, 215, 50, 25}, "...", "", "ファイル指定 (File designation)", true},
        {"ukModelCheck", {19, 253, 534, 17}, "UKモデルも設定する", "", "UK models will also be set up.", true},
        {"ukModelLabel", {43, 279, 0, 0}, "モデルファイル(UK)", "", "", false},
        {"ukModelEdit",
         {144, 276, 409, 23},
         "",
         "/model 内の UK pmd（モデル）ファイル",
         "pmd (model) file in /model",
         false},
        {"chooseUkModelButton", {559, 275, 50, 25}, "...", "", "ファイル指定 (File designation)", false},
        {"extraLinesLabel", {19, 315, 0, 0}, "追加設定", "", "", true},
        {"extraLinesEdit",
         {144, 312, 465, 86},
         "",
         "",
         "上の設定項目にない追加設定 (Additional settings not listed above)",
         true},
        {"includeLabel", {19, 413, 0, 0}, "include設定", "", "", true},
        {"includeEdit",
         {144, 410, 409, 23},
         "",
         "include ファイルがある場合のファイル指定",
         "Specify a file if there is an include file",
         true},
        {"chooseIncludeButton", {559, 410, 50, 25}, "...", "", "ファイルの指定 (File Designation)", true},
        {"confirmOverwriteCheck", {10, 545, 135, 17}, "上書きの確認をする", "", "Confirm overwriting", true},
        {"writeButton", {154, 533, 487, 41}, "実行", "", "", true},
        {"projectPathLabel", {}, "", "", "", true},
        {"truckStatusLabel", {}, "ETS2 · 0台", "", "", true},
    };
    // The trace puts the control's name into every failure of its row, since the checks themselves
    // show only values.
    for (const ControlCase& c : controls) {
        SCOPED_TRACE(c.name);
        QWidget* w = child<QWidget>(c.name);
        // For example, {8, 11, 0, 0} has an empty size but a place, so it goes to the second
        // branch; {} has neither and skips both.
        if (!c.geometry.size().isEmpty()) {
            EXPECT_EQ(w->geometry(), c.geometry);
        } else if (c.geometry.topLeft() != QPoint()) {
            // A label stands at its place, or further left when its text
            // would otherwise run under the field beside it.
            EXPECT_EQ(w->y(), c.geometry.y());
            EXPECT_LE(w->x(), c.geometry.x());
            // Only these two labels may have moved. The internal name label has 94 pixels from its
            // designed place at 266 to the field at 360, and the UK one 101, from 43 to 144; a
            // wider text must begin further left.
            if (w->x() < c.geometry.x()) {
                EXPECT_TRUE(std::string(c.name) == "internalNameLabel" || std::string(c.name) == "ukModelLabel");
            }
        }
        EXPECT_EQ(textOf(w), QString::fromUtf8(c.text));
        EXPECT_EQ(placeholderOf(w), QString::fromUtf8(c.placeholder));
        EXPECT_EQ(w->toolTip(), QString::fromUtf8(c.toolTip));
        EXPECT_EQ(w->isEnabled(), c.enabled);
    }

    // right() is the last pixel inside the rectangle, so a label may touch its field: at x 266
    // with width 94 it ends at 359, just before the field at 360.
    EXPECT_LT(child<QWidget>("internalNameLabel")->geometry().right(), child<QWidget>("internalNameEdit")->x());
    EXPECT_LT(child<QWidget>("ukModelLabel")->geometry().right(), child<QWidget>("ukModelEdit")->x());
    // windowTitle() returns the text as it was set, with the [*] that marks where Qt shows the
    // sign for unsaved changes.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Trinketeer 2.0[*]"));
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(form->minimumSize(), form->maximumSize()) << "the window is not resizable";
    EXPECT_EQ(child<QWidget>("clientArea")->size(), QSize(648, 588));
    EXPECT_EQ(form->statusBar()->height(), 19);
    EXPECT_EQ(child<QLabel>("projectPathLabel")->width(), 430);
    EXPECT_EQ(child<QLabel>("truckStatusLabel")->width(), 170);
    EXPECT_FALSE(child<QCheckBox>("confirmOverwriteCheck")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("aftermarketCheck")->isChecked());
    // Reads the fields back: what the untouched form holds must equal a default definition, or a
    // new project would differ from an empty one.
    EXPECT_EQ(form->definition(), AccessoryDefinition{});
    // The fixture's home is an empty temporary folder, so no trucks are found, in line with the
    // count of 0 in the status bar.
    EXPECT_TRUE(form->truckList().isEmpty());

    QStringList types;
    auto* accType = child<QComboBox>("typeCombo");
    for (int i = 0; i < accType->count(); ++i)
        types.append(accType->itemText(i));
    // The lists are compared with their order, which matters because the first entry is the one a
    // new project starts with.
    EXPECT_EQ(types, accessoryTypes());
    EXPECT_EQ(accType->maxVisibleItems(), 8);
}

TEST_F(MainWindowTest, MenuHasItsCaptionsAndShortcuts)
{
    open();
    const struct {
        const char* name;
        const char* text;
        const char* shortcuts; // the designed one first, then the standard one
    } items[] = {
        {"newProjectAction", "新規プロジェクト(&N)", "Ctrl+N"},
        {"openProjectAction", "プロジェクト読み込み(&R)", "Ctrl+R; Ctrl+O"},
        {"saveProjectAction", "プロジェクト上書き更新(&S)", "Ctrl+S"},
        {"saveProjectAsAction", "プロジェクト名前を付けて保存(&A)", "Ctrl+W; Ctrl+Shift+S"},
        {"quitAction", "終了(&X)", "Ctrl+Alt+Q; Ctrl+Q"},
        {"previewAction", "プレビュー(&P)", "Ctrl+P"},
        {"aboutAction", "バージョン情報(&A)", ""},
    };
    for (const auto& item : items) {
        SCOPED_TRACE(item.name);
        auto* action = form->findChild<QAction*>(QString::fromUtf8(item.name));
        // Stops the test here, because the lines below use the pointer.
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromUtf8(item.text));
        const QString shortcuts = QString::fromUtf8(item.shortcuts);
        // The comparison includes the order, since the first shortcut is the action's primary one.
        // An action without shortcuts has an empty list, which is built directly and not parsed
        // from the empty text.
        EXPECT_EQ(action->shortcuts(),
                  shortcuts.isEmpty() ? QList<QKeySequence>() : QKeySequence::listFromString(shortcuts));
    }
    // A language switch sets the designed shortcuts again; the standard ones stay.
    form->switchLanguage(Language::English);
    EXPECT_EQ(form->findChild<QAction*>(QStringLiteral("quitAction"))->shortcuts(),
              QKeySequence::listFromString(QStringLiteral("Ctrl+Alt+Q; Ctrl+Q")));
    form->switchLanguage(Language::Japanese);
}

// Goes through the whole type list in both languages. Each tool tip must name the type's folder
// under accessory/ and differ from the others of its language.
TEST_F(MainWindowTest, EveryTypeOfTheListSaysWhatItsPlaceIs)
{
    open();
    auto* types = child<QComboBox>("typeCombo");
    for (const Language language : {Language::Japanese, Language::English}) {
        form->switchLanguage(language);
        // Starts empty for each language, so the words are compared within one language and not
        // between the two.
        QStringList tips;
        for (int index = 0; index < types->count(); ++index) {
            const QString type = types->itemText(index);
            const QString tip = types->itemData(index, Qt::ToolTipRole).toString();
            EXPECT_TRUE(tip.contains(QStringLiteral("accessory/") + type)) << tip.toStdString();
            // Looked up before the tip is appended; the other way round each tip would find
            // itself.
            EXPECT_FALSE(tips.contains(tip)) << "each place its own words: " << tip.toStdString();
            tips.append(tip);
        }
    }
    // The loop ends with English, so the window is still in that language here. Entry 0 is
    // toyhang, and its whole text is checked as a sample.
    EXPECT_EQ(types->itemData(0, Qt::ToolTipRole).toString(),
              QStringLiteral("A toy hanging from the top of the windscreen\n"
                             "The cabin's place \u201ctoyhang\u201d: the truck's folder "
                             "def/vehicle/truck/<truck>/accessory/toyhang. On a truck without this folder the "
                             "accessory does not show."));
    form->switchLanguage(Language::Japanese);
}

TEST_F(MainWindowTest, InputThatHitsALimitIsRefusedWithANoteThatNamesIt)
{
    open();
    form->show();
    // The window has to be on screen: isVisible() is false for a child of a hidden window, so
    // without this the notes could not be seen to appear.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // The kept text is what was there before the first key that breaks the limit. 25000 is allowed
    // but a further 0 would make 250000; 7 is allowed but 75 is above 50; "duckcharm_x" has 11
    // characters, so y and z are refused.
    const struct {
        const char* field;
        const char* note;
        const char* typed;
        const char* kept; // what the field holds: the keystroke past the limit refused
        const char* noteText;
    } cases[] = {
        {"priceSpin", "priceLimitNote", "250000", "25000", "上限 100,000"},
        {"unlockSpin", "unlockLimitNote", "75", "7", "上限 50"},
        {"internalNameEdit", "internalNameLimitNote", "duckcharm_xyz", "duckcharm_x", "11 文字まで"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        QWidget* field = child<QWidget>(c.field);
        auto* note = child<QLabel>(c.note);
        auto* spin = qobject_cast<QSpinBox*>(field);
        // A spin box keeps its text in an inner line edit, so the keys go there; the name field is
        // a line edit itself.
        QLineEdit* edit = spin ? spin->findChild<QLineEdit*>() : qobject_cast<QLineEdit*>(field);
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        // With the old text selected, the first key replaces it; otherwise the digits would be
        // added to the 0 already in the spin box.
        edit->selectAll();
        EXPECT_FALSE(note->isVisible()) << "no note before the limit";
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.kept));
        EXPECT_TRUE(note->isVisible());
        EXPECT_EQ(note->text(), QString::fromUtf8(c.noteText));
        // The note stands beside the field, inside the window, over no other control.
        const QRect place(note->mapTo(form.get(), QPoint(0, 0)), note->size());
        // The places are mapped to the window first, because geometry() is relative to a parent
        // and the controls need not share one.
        EXPECT_TRUE(form->rect().contains(place));
        EXPECT_GE(note->width(), note->sizeHint().width()) << "the note is not cut";
        for (const char* other : {"unlockLabel", "unlockSpin", "priceSpin", "typeCombo", "internalNameLabel"}) {
            QWidget* control = child<QWidget>(other);
            // The price and unlock boxes are both tested fields and neighbours in this list, so
            // the field under test is left out of its own comparison.
            if (control == field)
                continue;
            EXPECT_FALSE(place.intersects(QRect(control->mapTo(form.get(), QPoint(0, 0)), control->size()))) << other;
        }
        // A value the field takes ends the note.
        QTest::keyClick(edit, Qt::Key_Backspace);
        EXPECT_FALSE(note->isVisible());
    }
    // One Backspace after the refused keys leaves 2500 from 25000 and ten characters of the name:
    // the refused keys changed neither the fields nor the definition.
    EXPECT_EQ(form->definition().menuPrice, 2500);
    EXPECT_EQ(form->definition().accName, QStringLiteral("duckcharm_"));
}

TEST_F(MainWindowTest, StandardShortcutsOpenSaveAsAndQuit)
{
    // Pressed, not triggered: the keys reach the commands as a user's would.
    const struct {
        const char* keys;
        const char* dialogTitle; // the file dialog the command opens; none: the window closes
    } cases[] = {
        {"Ctrl+O", "読み込むプロジェクトファイルを選択してください"},
        {"Ctrl+R", "読み込むプロジェクトファイルを選択してください"},
        {"Ctrl+Shift+S", "書き込むプロジェクトファイルを指定してください"},
        {"Ctrl+W", "書き込むプロジェクトファイルを指定してください"},
        {"Ctrl+Q", nullptr},
    };
    // Each case gets a new window, as the last one closes it. The designed and the standard keys
    // of a command must lead to the same dialog title.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        open();
        form->show();
        // Qt delivers shortcuts to the active window, so keys sent before it is active could be
        // lost.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QTest::keySequence(form.get(), QKeySequence(QString::fromLatin1(c.keys)));
        // No result was queued, so the dialog is cancelled and noted as unanswered; the line below
        // clears that note, on which TearDown would fail.
        const QList<FileDialog::Shown> dialogs = FileDialog::takeShown();
        FileDialog::takeLeftovers(); // the dialog was cancelled: that is all this asks of it
        if (c.dialogTitle) {
            ASSERT_EQ(dialogs.size(), 1);
            EXPECT_EQ(dialogs[0].title, QString::fromUtf8(c.dialogTitle));
            EXPECT_TRUE(form->isVisible());
        } else {
            // A new, unchanged project closes without a question. A box asking to save would be
            // left unread and reported by TearDown.
            EXPECT_TRUE(dialogs.isEmpty());
            EXPECT_FALSE(form->isVisible());
        }
    }
}

TEST_F(MainWindowTest, TabOrderStartsAtTheExecuteButton)
{
    open();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>("writeButton"));

    // The stops that follow the execute button, ending at that button again, so a full round is
    // checked. The UK model's field and button and the button that removes the picture are absent:
    // they are disabled at the start, and Tab passes over disabled controls.
    const char* order[] = {"baseFolderEdit",
                           "chooseBaseFolderButton",
                           "typeCombo",
                           "internalNameEdit",
                           "nameEdit",
                           "translationsButton",
                           "priceSpin",
                           "unlockSpin",
                           "iconEdit",
                           "chooseIconButton",
                           "aftermarketCheck",
                           "modelEdit",
                           "chooseModelButton",
                           "ukModelCheck",
                           "extraLinesEdit",
                           "includeEdit",
                           "chooseIncludeButton",
                           "confirmOverwriteCheck",
                           "writeButton"};
    for (const char* name : order) {
        QWidget* before = QApplication::focusWidget();
        // The key goes to whatever has the focus now, so each step depends on the one before it.
        QTest::keyClick(before, Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        // The combo box's and spin boxes' inner line edits count as the control.
        const QString focused = now->objectName().isEmpty() && now->parentWidget() ? now->parentWidget()->objectName()
                                                                                   : now->objectName();
        // An assertion, since after one wrong stop the names that follow would be out of step and
        // fail as well.
        ASSERT_EQ(focused, QString::fromUtf8(name)) << "after " << before->objectName().toStdString();
    }
}

TEST_F(MainWindowTest, NewProjectResetsEveryFieldButKeepsTheOverwriteOption)
{
    // Run with the UK switch on and off, because its controls must end up disabled whichever state
    // they come from.
    for (const bool ukWasOn : {true, false}) {
        SCOPED_TRACE(ukWasOn ? "UK switch on" : "UK switch off");
        open();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        AccessoryDefinition d = fullDefinition(QStringLiteral("/mods/duck"));
        d.accType = QStringLiteral("flag_l"); // not the list's first
        d.ukEnabled = ukWasOn;
        // Fills the form with values that differ from the defaults; otherwise the comparison after
        // New could pass without any reset.
        form->setDefinition(d);
        const QString projectPath = mod.file(QStringLiteral("duck.trnprj"));
        form->session().saveTo(projectPath); // saved: New asks nothing
        EXPECT_EQ(child<QLabel>("projectPathLabel")->text(), QDir::toNativeSeparators(projectPath))
            << "the status bar names the project as the system writes paths";
        // Ticked after the save, and New still asks nothing: this option belongs to the window and
        // does not count as a change to the project.
        child<QCheckBox>("confirmOverwriteCheck")->setChecked(true);
        EXPECT_EQ(child<QLineEdit>("ukModelEdit")->isEnabled(), ukWasOn);

        QTest::keySequence(form.get(), QKeySequence(QStringLiteral("Ctrl+N")));

        // Reads every field of the definition back through the form. The checks after it cover
        // what the definition does not show, such as the enabled state, the path and the overwrite
        // option.
        EXPECT_EQ(form->definition(), AccessoryDefinition{});
        EXPECT_EQ(child<QComboBox>("typeCombo")->currentIndex(), 0);
        for (const char* name : {"ukModelLabel", "ukModelEdit", "chooseUkModelButton"})
            EXPECT_FALSE(child<QWidget>(name)->isEnabled()) << name;
        EXPECT_EQ(form->currentProjectPath(), QString());
        EXPECT_EQ(child<QLabel>("projectPathLabel")->text(), QString());
        EXPECT_TRUE(child<QCheckBox>("confirmOverwriteCheck")->isChecked());
        // Silence is part of the expected result: the project was saved, so there is nothing to
        // ask about.
        EXPECT_TRUE(MessageBox::takeShown().isEmpty());
    }
}

// Switching the UK model off disables its label, field and button but must not clear the path, so
// that switching it on again brings the path back.
TEST_F(MainWindowTest, UkSwitchEnablesItsControlsAndKeepsTheModelText)
{
    open();
    auto* uk = child<QCheckBox>("ukModelCheck");
    auto* model = child<QLineEdit>("ukModelEdit");
    // click() goes the way of a user's click, so the handlers of the check box run as they do in
    // use.
    uk->click();
    for (const char* name : {"ukModelLabel", "ukModelEdit", "chooseUkModelButton"})
        EXPECT_TRUE(child<QWidget>(name)->isEnabled()) << name;
    model->setText(QStringLiteral("/model/uk.pmd"));
    uk->click();
    for (const char* name : {"ukModelLabel", "ukModelEdit", "chooseUkModelButton"})
        EXPECT_FALSE(child<QWidget>(name)->isEnabled()) << name;
    EXPECT_EQ(model->text(), QStringLiteral("/model/uk.pmd"));
    // The definition carries the path even with the switch off; whether the model is used is held
    // apart from it, in ukEnabled.
    EXPECT_EQ(form->definition().menuUkModel, QStringLiteral("/model/uk.pmd"));
}

TEST_F(MainWindowTest, InternalNameTakesElevenTypedOrPastedCharactersButAWholeLoadedName)
{
    open();
    auto* name = child<QLineEdit>("internalNameEdit");
    // Twelve letters are typed; the twelfth, l, is refused and the eleven before it stay.
    QTest::keyClicks(name, QStringLiteral("abcdefghijkl"));
    EXPECT_EQ(name->text(), QStringLiteral("abcdefghijk"));

    name->clear();
    // Twelve characters, one too many. The paste is refused as a whole and is not cut to the
    // eleven that would fit.
    QApplication::clipboard()->setText(QStringLiteral("0123456789AB"));
    name->paste();
    EXPECT_EQ(name->text().size(), 0) << "a paste that would make it longer is refused";
    // Eight characters, though 24 bytes in UTF-8: the limit counts characters and not bytes.
    QApplication::clipboard()->setText(QStringLiteral("アヒルのおもちゃ"));
    name->paste();
    EXPECT_EQ(name->text(), QStringLiteral("アヒルのおもちゃ"));

    AccessoryDefinition d;
    // Twelve characters. The limit is for the user's input; a name that comes from a definition is
    // shown and read back whole, or loading a project would change it.
    d.accName = QStringLiteral("twelve_chars");
    form->setDefinition(d);
    EXPECT_EQ(form->definition().accName, QStringLiteral("twelve_chars"));
    name->end(false);
    // The loaded name is already over the limit, so a further character is refused and nothing is
    // cut off.
    QTest::keyClick(name, Qt::Key_X);
    EXPECT_EQ(name->text(), QStringLiteral("twelve_chars"));

    // Once the user shortens a loaded name, the limit comes back with it.
    QTest::keyClick(name, Qt::Key_Backspace);
    // Backspace left eleven characters, so y would make twelve again and is refused, although the
    // loaded name had that length.
    QTest::keyClick(name, Qt::Key_Y);
    EXPECT_EQ(name->text(), QStringLiteral("twelve_char"));
    form->setDefinition(d);
    name->clear();
    // Clearing a loaded long name also brings the limit back: of sixteen letters the first eleven
    // are kept.
    QTest::keyClicks(name, QStringLiteral("abcdefghijklmnop"));
    EXPECT_EQ(name->text(), QStringLiteral("abcdefghijk"));
}

TEST_F(MainWindowTest, SpinnersStepAndStopAtTheirEnds)
{
    open();
    auto* price = child<QSpinBox>("priceSpin");
    auto* unlock = child<QSpinBox>("unlockSpin");
    // Fixes the group separator to a comma, so that the text "100,000" below does not depend on
    // the system's locale.
    price->setLocale(QLocale(QLocale::English));

    // The box starts at its lower end, so a step down must leave it at 0 and not wrap round to the
    // top.
    QTest::keyClick(price, Qt::Key_Down);
    EXPECT_EQ(price->value(), 0);
    QTest::keyClick(price, Qt::Key_Up);
    EXPECT_EQ(price->value(), 10);
    // One step of 10 below the upper end: the next step reaches 100000 exactly, and the one after
    // it changes nothing.
    price->setValue(99990);
    QTest::keyClick(price, Qt::Key_Up);
    EXPECT_EQ(price->value(), 100000);
    QTest::keyClick(price, Qt::Key_Up);
    EXPECT_EQ(price->value(), 100000);
    EXPECT_EQ(price->text(), QStringLiteral("100,000"));
    EXPECT_EQ(form->definition().menuPrice, 100000);

    // Steps of 1, with one press more than the range has: press 50 reaches 50 and press 51 must
    // leave it there.
    for (int i = 1; i <= 51; ++i) {
        QTest::keyClick(unlock, Qt::Key_Up);
        ASSERT_EQ(unlock->value(), std::min(i, 50));
    }
    QTest::keyClick(unlock, Qt::Key_Down);
    EXPECT_EQ(unlock->value(), 49);

    price->selectAll();
    // The letter is dropped from between the digits while they are kept, so "12a3" gives 123.
    QTest::keyClicks(price, QStringLiteral("12a3"));
    EXPECT_EQ(price->text(), QStringLiteral("123"));
    EXPECT_EQ(form->definition().menuPrice, 123) << "a number still being typed is read";
    unlock->selectAll();
    // The old number is selected when the letter is typed. As the key is refused, the selection is
    // not replaced and 49 stays.
    QTest::keyClicks(unlock, QStringLiteral("x"));
    EXPECT_EQ(form->definition().menuUnlock, 49) << "a letter is refused";

    for (QSpinBox* box : {price, unlock}) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->selectAll();
        // Signs are tried before and after the digit, as neither box takes negative numbers and a
        // leading plus would otherwise be easy to let through.
        QTest::keyClicks(box, QStringLiteral("+-7-+"));
        EXPECT_EQ(box->text(), QStringLiteral("7")) << "signs are refused";
    }
    // The box shows 12,340. Backspace removes the last 0 and leaves the comma in the wrong place
    // for 1234, yet the value must still be read.
    price->setValue(12340);
    QTest::keyClick(price, Qt::Key_End);
    QTest::keyClick(price, Qt::Key_Backspace);
    EXPECT_EQ(form->definition().menuPrice, 1234) << "the separator the box shows does not block editing";
}

TEST_F(MainWindowTest, AccessoryTypeCompletesToTheFirstEntryAndKeepsFreeText)
{
    open();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    auto* type = child<QComboBox>("typeCombo");
    type->setFocus();
    type->lineEdit()->selectAll();
    // The field completes as the user types: "toyb" is filled up to the first entry that begins
    // with it, toybig, and the definition holds the completed word.
    QTest::keyClicks(type->lineEdit(), QStringLiteral("toyb"));
    EXPECT_EQ(form->definition().accType, QStringLiteral("toybig"));

    type->lineEdit()->selectAll();
    // No entry begins this way, so the text stays as typed: the list offers types but does not
    // restrict them.
    QTest::keyClicks(type->lineEdit(), QStringLiteral("my_hat"));
    EXPECT_EQ(form->definition().accType, QStringLiteral("my_hat"));
    EXPECT_EQ(type->count(), accessoryTypes().size()) << "typed text is not added to the list";

    AccessoryDefinition d;
    // A type from a project need not be in the list either, and characters such as the bar pass
    // through the form unchanged.
    d.accType = QStringLiteral("not|listed");
    form->setDefinition(d);
    EXPECT_EQ(form->definition().accType, QStringLiteral("not|listed"));
}

// The field's text becomes a list in which a line break ends a line. Loading that list must give
// the same lines back, and the keyboard must produce them as setPlainText() does.
TEST_F(MainWindowTest, ExtraSettingsAreTheFieldsLines)
{
    open();
    auto* extra = child<QPlainTextEdit>("extraLinesEdit");
    // Far longer than the field is wide, to show that a line is split at its breaks and not where
    // it runs out of view.
    const QString longLine(400, u'w');
    // A final break ends the last line and starts no new one: "a" and "a\n" are both one line, and
    // "\n" is one empty line. The long case has four breaks, hence four lines: a, an empty one,
    // the one with tab and spaces kept, and another empty one.
    const struct {
        QString text;
        QStringList lines;
    } cases[] = {
        {QString(), {}},
        {QStringLiteral("a"), {QStringLiteral("a")}},
        {QStringLiteral("a\n"), {QStringLiteral("a")}},
        {QStringLiteral("\n"), {QString()}},
        {QStringLiteral("a\n\n\tb  \n\n"), {QStringLiteral("a"), QString(), QStringLiteral("\tb  "), QString()}},
        {QStringLiteral("no\u00a0break"), {QStringLiteral("no\u00a0break")}},
        {longLine, {longLine}},
    };
    for (const auto& c : cases) {
        extra->setPlainText(c.text);
        // The no-break space must survive too; QPlainTextEdit's toPlainText() would return it as
        // an ordinary space.
        EXPECT_EQ(form->definition().extendSetting, c.lines) << c.text.toStdString();
        AccessoryDefinition d;
        d.extendSetting = c.lines;
        // The way back has its own trap: the list with one empty line must not load as an empty
        // text, which would be read as no lines at all.
        form->setDefinition(d);
        EXPECT_EQ(form->definition().extendSetting, c.lines) << "set back: " << c.text.toStdString();
    }
    EXPECT_EQ(extra->lineWrapMode(), QPlainTextEdit::NoWrap);

    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    extra->clear();
    extra->setFocus();
    QTest::keyClicks(extra, QStringLiteral("one"));
    QTest::keyClick(extra, Qt::Key_Return);
    QTest::keyClicks(extra, QStringLiteral("two"));
    // Tab moves on to the next control and puts no tab character into the text, so the second line
    // is plain "two".
    QTest::keyClick(extra, Qt::Key_Tab);
    EXPECT_EQ(form->definition().extendSetting, (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>("includeEdit")) << "Tab leaves the field";

    // Shift+Enter breaks the line inside a block (U+2028); it shows as a
    // break, so it ends a line like Enter does.
    extra->clear();
    extra->setFocus();
    QTest::keyClicks(extra, QStringLiteral("one"));
    QTest::keyClick(extra, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(extra, QStringLiteral("two"));
    QTest::keyClick(extra, Qt::Key_Return, Qt::ShiftModifier);
    // Makes sure that Shift+Enter really put U+2028 into the document; without it the check below
    // would test ordinary line breaks. toRawText() is used because toPlainText() turns the
    // character into a newline.
    EXPECT_TRUE(extra->document()->toRawText().contains(QChar::LineSeparator));
    // The separator after "two" ends that line and adds no empty third one, the same rule as for a
    // final Enter.
    EXPECT_EQ(form->definition().extendSetting, (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
}

// Covers the designed shortcut for quitting; the standard Ctrl+Q is covered with the other
// standard keys above. The project is unchanged, so the window closes without a question.
TEST_F(MainWindowTest, CloseShortcutClosesTheWindow)
{
    open();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keySequence(form.get(), QKeySequence(QStringLiteral("Ctrl+Alt+Q")));
    EXPECT_FALSE(form->isVisible());
}
