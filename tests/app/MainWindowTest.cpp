// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFixture.h"

#include "definition/AccessoryDefinition.h"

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

struct ControlCase {
    const char* name;
    QRect geometry; // an empty size: a label that sizes itself
    const char* text;
    const char* placeholder;
    const char* toolTip;
    bool enabled;
};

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
    const ControlCase controls[] = {
        {"Label1", {8, 11, 0, 0}, "ベースパス", "", "", true},
        {"RootFolder", {80, 8, 505, 23}, "", "defを書き込むルートフォルダ", "Root folder to write def.", true},
        {"Button1", {591, 6, 50, 25}, "...", "", "フォルダ指定 (Folder designation)", true},
        {"Label2", {8, 40, 0, 0}, "アクセ種類", "", "", true},
        {"AccType",
         {80, 37, 145, 23},
         "toyhang",
         "defを作るアクセサリーの種類",
         "Types of accessories to make def.",
         true},
        {"Label3", {266, 40, 0, 0}, "内部アクセサリ名", "", "", true},
        {"AccName",
         {360, 37, 281, 23},
         "",
         "他のアイテムと被らない内部名称 (11文字以内)",
         "Internal name of the item that will not be shared with other items (max. 11 characters)",
         true},
        {"GroupBox1", {8, 66, 633, 383}, "内容編集", "", "", true},
        {"Label4", {19, 32, 0, 0}, "name", "", "", true},
        {"MenuName",
         {144, 29, 409, 23},
         "",
         "トラックカスタムメニューに出すアイテム名",
         "The name of the item to put on the track custom menu",
         true},
        {"Label5", {19, 61, 0, 0}, "price", "", "", true},
        // A spin box is never empty, so its text hint would never show: the
        // tool tip carries it.
        {"MenuPrice", {144, 58, 105, 23}, "0", "", "アイテムの価格 (Price of item (EUR) )\nアイテムの価格(EUR)", true},
        {"Label6", {371, 61, 0, 0}, "unlock", "", "", true},
        {"MenuUnlock", {448, 58, 105, 23}, "0", "", "アイテム解放レベル (Item Release Level)", true},
        {"Label7", {19, 90, 0, 0}, "icon", "", "", true},
        {"MenuIcon",
         {144, 87, 409, 23},
         "",
         "トラックカスタムメニューに出すアイコン名",
         "Icon name to be displayed in the track custom menu",
         true},
        {"Button6", {559, 86, 50, 25}, "...", "", "matファイル指定 (mat file designation)", true},
        {"MenuAftermarket", {144, 123, 409, 17}, "aftermarket", "", "part_type: aftermarket を追加する", true},
        {"Label8", {19, 149, 0, 0}, "モデルファイル", "", "", true},
        {"MenuModel", {144, 146, 409, 23}, "", "/model 内の pmd（モデル）ファイル", "pmd (model) file in /model", true},
        {"Button2", {559, 145, 50, 25}, "...", "", "ファイル指定 (File designation)", true},
        {"UKEnabled", {19, 183, 534, 17}, "UKモデルも設定する", "", "UK models will also be set up.", true},
        {"Label9", {43, 209, 0, 0}, "モデルファイル(UK)", "", "", false},
        {"MenuUKModel",
         {144, 206, 409, 23},
         "",
         "/model 内の UK pmd（モデル）ファイル",
         "pmd (model) file in /model",
         false},
        {"Button3", {559, 205, 50, 25}, "...", "", "ファイル指定 (File designation)", false},
        {"Label10", {19, 245, 0, 0}, "追加設定", "", "", true},
        {"ExtendSetting",
         {144, 242, 465, 86},
         "",
         "",
         "上の設定項目にない追加設定 (Additional settings not listed above)",
         true},
        {"Label11", {19, 343, 0, 0}, "include設定", "", "", true},
        {"IncludeFile",
         {144, 340, 409, 23},
         "",
         "include ファイルがある場合のファイル指定",
         "Specify a file if there is an include file",
         true},
        {"Button4", {559, 340, 50, 25}, "...", "", "ファイルの指定 (File Designation)", true},
        {"OverWrite", {10, 475, 135, 17}, "上書きの確認をする", "", "Confirm overwriting", true},
        {"JobStart", {154, 463, 487, 41}, "実行", "", "", true},
        {"CurrentProjectPath", {}, "", "", "", true},
        {"StatusPanel2", {}, "ETS2 · 0台", "", "", true},
    };
    for (const ControlCase& c : controls) {
        SCOPED_TRACE(c.name);
        QWidget* w = child<QWidget>(c.name);
        if (!c.geometry.size().isEmpty()) {
            EXPECT_EQ(w->geometry(), c.geometry);
        } else if (c.geometry.topLeft() != QPoint()) {
            // A label stands at its place, or further left when its text
            // would otherwise run under the field beside it.
            EXPECT_EQ(w->y(), c.geometry.y());
            EXPECT_LE(w->x(), c.geometry.x());
            if (w->x() < c.geometry.x()) {
                EXPECT_TRUE(std::string(c.name) == "Label3" || std::string(c.name) == "Label9");
            }
        }
        EXPECT_EQ(textOf(w), QString::fromUtf8(c.text));
        EXPECT_EQ(placeholderOf(w), QString::fromUtf8(c.placeholder));
        EXPECT_EQ(w->toolTip(), QString::fromUtf8(c.toolTip));
        EXPECT_EQ(w->isEnabled(), c.enabled);
    }

    EXPECT_LT(child<QWidget>("Label3")->geometry().right(), child<QWidget>("AccName")->x());
    EXPECT_LT(child<QWidget>("Label9")->geometry().right(), child<QWidget>("MenuUKModel")->x());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Trinketeer 2.0[*]"));
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(form->minimumSize(), form->maximumSize()) << "the window is not resizable";
    EXPECT_EQ(child<QWidget>("ClientArea")->size(), QSize(648, 518));
    EXPECT_EQ(form->statusBar()->height(), 19);
    EXPECT_EQ(child<QLabel>("CurrentProjectPath")->width(), 430);
    EXPECT_EQ(child<QLabel>("StatusPanel2")->width(), 170);
    EXPECT_FALSE(child<QCheckBox>("OverWrite")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("MenuAftermarket")->isChecked());
    EXPECT_EQ(form->definition(), AccessoryDefinition{});
    EXPECT_TRUE(form->truckList().isEmpty());

    QStringList types;
    auto* accType = child<QComboBox>("AccType");
    for (int i = 0; i < accType->count(); ++i)
        types.append(accType->itemText(i));
    EXPECT_EQ(types, accessoryTypes());
    EXPECT_EQ(accType->maxVisibleItems(), 8);
}

TEST_F(MainWindowTest, MenuHasItsCaptionsAndShortcuts)
{
    open();
    const struct {
        const char* name;
        const char* text;
        const char* shortcut;
    } items[] = {
        {"N1", "新規プロジェクト(&N)", "Ctrl+N"},
        {"N2", "プロジェクト読み込み(&R)", "Ctrl+R"},
        {"S1", "プロジェクト上書き更新(&S)", "Ctrl+S"},
        {"N4", "プロジェクト名前を付けて保存(&A)", "Ctrl+W"},
        {"X1", "終了(&X)", "Ctrl+Alt+Q"},
        {"PreviewAction", "プレビュー(&P)", "Ctrl+P"},
        {"N6", "バージョン情報(&A)", ""},
    };
    for (const auto& item : items) {
        SCOPED_TRACE(item.name);
        auto* action = form->findChild<QAction*>(QString::fromUtf8(item.name));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromUtf8(item.text));
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromUtf8(item.shortcut)));
    }
}

TEST_F(MainWindowTest, TabOrderStartsAtTheExecuteButton)
{
    open();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>("JobStart"));

    const char* order[] = {"RootFolder", "Button1",       "AccType",     "AccName",         "MenuName",  "MenuPrice",
                           "MenuUnlock", "MenuIcon",      "Button6",     "MenuAftermarket", "MenuModel", "Button2",
                           "UKEnabled",  "ExtendSetting", "IncludeFile", "Button4",         "OverWrite", "JobStart"};
    for (const char* name : order) {
        QWidget* before = QApplication::focusWidget();
        QTest::keyClick(before, Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        // The combo box's and spin boxes' inner line edits count as the control.
        const QString focused = now->objectName().isEmpty() && now->parentWidget() ? now->parentWidget()->objectName()
                                                                                   : now->objectName();
        ASSERT_EQ(focused, QString::fromUtf8(name)) << "after " << before->objectName().toStdString();
    }
}

TEST_F(MainWindowTest, NewProjectResetsEveryFieldButKeepsTheOverwriteOption)
{
    for (const bool ukWasOn : {true, false}) {
        SCOPED_TRACE(ukWasOn ? "UK switch on" : "UK switch off");
        open();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        AccessoryDefinition d;
        d.RootFolder = QStringLiteral("/mods/duck");
        d.AccType = QStringLiteral("flag_l");
        d.AccName = QStringLiteral("duck");
        d.MenuName = QStringLiteral("アヒル");
        d.MenuPrice = 1230;
        d.MenuUnlock = 7;
        d.MenuIcon = QStringLiteral("duck");
        d.MenuAftermarket = false;
        d.MenuModel = QStringLiteral("/model/duck.pmd");
        d.UKEnabled = ukWasOn;
        d.MenuUKModel = QStringLiteral("/model/duck_uk.pmd");
        d.ExtendSetting = {QStringLiteral("a"), QStringLiteral("b")};
        d.IncludeFile = QStringLiteral("/def/inc.sui");
        form->setDefinition(d);
        const QString projectPath = mod.file(QStringLiteral("duck.trnprj"));
        form->session().saveTo(projectPath); // saved: New asks nothing
        child<QCheckBox>("OverWrite")->setChecked(true);
        EXPECT_EQ(child<QLineEdit>("MenuUKModel")->isEnabled(), ukWasOn);

        QTest::keySequence(form.get(), QKeySequence(QStringLiteral("Ctrl+N")));

        EXPECT_EQ(form->definition(), AccessoryDefinition{});
        EXPECT_EQ(child<QComboBox>("AccType")->currentIndex(), 0);
        for (const char* name : {"Label9", "MenuUKModel", "Button3"})
            EXPECT_FALSE(child<QWidget>(name)->isEnabled()) << name;
        EXPECT_EQ(form->currentProjectPath(), QString());
        EXPECT_EQ(child<QLabel>("CurrentProjectPath")->text(), QString());
        EXPECT_TRUE(child<QCheckBox>("OverWrite")->isChecked());
        EXPECT_TRUE(MessageBox::takeShown().isEmpty());
    }
}

TEST_F(MainWindowTest, UkSwitchEnablesItsControlsAndKeepsTheModelText)
{
    open();
    auto* uk = child<QCheckBox>("UKEnabled");
    auto* model = child<QLineEdit>("MenuUKModel");
    uk->click();
    for (const char* name : {"Label9", "MenuUKModel", "Button3"})
        EXPECT_TRUE(child<QWidget>(name)->isEnabled()) << name;
    model->setText(QStringLiteral("/model/uk.pmd"));
    uk->click();
    for (const char* name : {"Label9", "MenuUKModel", "Button3"})
        EXPECT_FALSE(child<QWidget>(name)->isEnabled()) << name;
    EXPECT_EQ(model->text(), QStringLiteral("/model/uk.pmd"));
    EXPECT_EQ(form->definition().MenuUKModel, QStringLiteral("/model/uk.pmd"));
}

TEST_F(MainWindowTest, InternalNameTakesElevenTypedOrPastedCharactersButAWholeLoadedName)
{
    open();
    auto* name = child<QLineEdit>("AccName");
    QTest::keyClicks(name, QStringLiteral("abcdefghijkl"));
    EXPECT_EQ(name->text(), QStringLiteral("abcdefghijk"));

    name->clear();
    QApplication::clipboard()->setText(QStringLiteral("0123456789AB"));
    name->paste();
    EXPECT_EQ(name->text().size(), 0) << "a paste that would make it longer is refused";
    QApplication::clipboard()->setText(QStringLiteral("アヒルのおもちゃ"));
    name->paste();
    EXPECT_EQ(name->text(), QStringLiteral("アヒルのおもちゃ"));

    AccessoryDefinition d;
    d.AccName = QStringLiteral("twelve_chars");
    form->setDefinition(d);
    EXPECT_EQ(form->definition().AccName, QStringLiteral("twelve_chars"));
    name->end(false);
    QTest::keyClick(name, Qt::Key_X);
    EXPECT_EQ(name->text(), QStringLiteral("twelve_chars"));

    // Once the user shortens a loaded name, the limit comes back with it.
    QTest::keyClick(name, Qt::Key_Backspace);
    QTest::keyClick(name, Qt::Key_Y);
    EXPECT_EQ(name->text(), QStringLiteral("twelve_char"));
    form->setDefinition(d);
    name->clear();
    QTest::keyClicks(name, QStringLiteral("abcdefghijklmnop"));
    EXPECT_EQ(name->text(), QStringLiteral("abcdefghijk"));
}

TEST_F(MainWindowTest, SpinnersStepAndStopAtTheirEnds)
{
    open();
    auto* price = child<QSpinBox>("MenuPrice");
    auto* unlock = child<QSpinBox>("MenuUnlock");
    price->setLocale(QLocale(QLocale::English));

    QTest::keyClick(price, Qt::Key_Down);
    EXPECT_EQ(price->value(), 0);
    QTest::keyClick(price, Qt::Key_Up);
    EXPECT_EQ(price->value(), 10);
    price->setValue(99990);
    QTest::keyClick(price, Qt::Key_Up);
    EXPECT_EQ(price->value(), 100000);
    QTest::keyClick(price, Qt::Key_Up);
    EXPECT_EQ(price->value(), 100000);
    EXPECT_EQ(price->text(), QStringLiteral("100,000"));
    EXPECT_EQ(form->definition().MenuPrice, 100000);

    for (int i = 1; i <= 51; ++i) {
        QTest::keyClick(unlock, Qt::Key_Up);
        ASSERT_EQ(unlock->value(), std::min(i, 50));
    }
    QTest::keyClick(unlock, Qt::Key_Down);
    EXPECT_EQ(unlock->value(), 49);

    price->selectAll();
    QTest::keyClicks(price, QStringLiteral("12a3"));
    EXPECT_EQ(price->text(), QStringLiteral("123"));
    EXPECT_EQ(form->definition().MenuPrice, 123) << "a number still being typed is read";
    unlock->selectAll();
    QTest::keyClicks(unlock, QStringLiteral("x"));
    EXPECT_EQ(form->definition().MenuUnlock, 49) << "a letter is refused";

    for (QSpinBox* box : {price, unlock}) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("+-7-+"));
        EXPECT_EQ(box->text(), QStringLiteral("7")) << "signs are refused";
    }
    price->setValue(12340);
    QTest::keyClick(price, Qt::Key_End);
    QTest::keyClick(price, Qt::Key_Backspace);
    EXPECT_EQ(form->definition().MenuPrice, 1234) << "the separator the box shows does not block editing";
}

TEST_F(MainWindowTest, AccessoryTypeCompletesToTheFirstEntryAndKeepsFreeText)
{
    open();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    auto* type = child<QComboBox>("AccType");
    type->setFocus();
    type->lineEdit()->selectAll();
    QTest::keyClicks(type->lineEdit(), QStringLiteral("toyb"));
    EXPECT_EQ(form->definition().AccType, QStringLiteral("toybig"));

    type->lineEdit()->selectAll();
    QTest::keyClicks(type->lineEdit(), QStringLiteral("my_hat"));
    EXPECT_EQ(form->definition().AccType, QStringLiteral("my_hat"));
    EXPECT_EQ(type->count(), accessoryTypes().size()) << "typed text is not added to the list";

    AccessoryDefinition d;
    d.AccType = QStringLiteral("not|listed");
    form->setDefinition(d);
    EXPECT_EQ(form->definition().AccType, QStringLiteral("not|listed"));
}

TEST_F(MainWindowTest, ExtraSettingsAreTheFieldsLines)
{
    open();
    auto* extra = child<QPlainTextEdit>("ExtendSetting");
    const QString longLine(400, u'w');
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
        EXPECT_EQ(form->definition().ExtendSetting, c.lines) << c.text.toStdString();
        AccessoryDefinition d;
        d.ExtendSetting = c.lines;
        form->setDefinition(d);
        EXPECT_EQ(form->definition().ExtendSetting, c.lines) << "set back: " << c.text.toStdString();
    }
    EXPECT_EQ(extra->lineWrapMode(), QPlainTextEdit::NoWrap);

    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    extra->clear();
    extra->setFocus();
    QTest::keyClicks(extra, QStringLiteral("one"));
    QTest::keyClick(extra, Qt::Key_Return);
    QTest::keyClicks(extra, QStringLiteral("two"));
    QTest::keyClick(extra, Qt::Key_Tab);
    EXPECT_EQ(form->definition().ExtendSetting, (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>("IncludeFile")) << "Tab leaves the field";

    // Shift+Enter breaks the line inside a block (U+2028); it shows as a
    // break, so it ends a line like Enter does.
    extra->clear();
    extra->setFocus();
    QTest::keyClicks(extra, QStringLiteral("one"));
    QTest::keyClick(extra, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(extra, QStringLiteral("two"));
    QTest::keyClick(extra, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(extra->document()->toRawText().contains(QChar::LineSeparator));
    EXPECT_EQ(form->definition().ExtendSetting, (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
}

TEST_F(MainWindowTest, CloseShortcutClosesTheWindow)
{
    open();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keySequence(form.get(), QKeySequence(QStringLiteral("Ctrl+Alt+Q")));
    EXPECT_FALSE(form->isVisible());
}
