// SPDX-License-Identifier: GPL-3.0-or-later
// The window in Japanese and in English: representative texts, Qt's own
// button texts, switching while the window runs, and a layout that holds.
#include "MainWindowFixture.h"

#include "app/AboutBox.h"
#include "app/Startup.h"
#include "app/UpdateDialog.h"
#include "storage/KeyValueFile.h"
#include "support/CaseNames.h"
#include "support/WriterTestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

// One language's expected texts, held as UTF-8 and read with fromUtf8(). Some are only parts:
// overwrite follows the file's path, and findingStart is compared with the beginning of the
// detail. questionButtons keeps the box's order, so index 0 is Yes and index 2 is No.
struct LanguageCase {
    Language language;
    const char* label1;
    const char* newProject;
    const char* helpMenu;
    const char* typePlaceholder;
    const char* refusal;
    const char* overwrite; // after the path
    QStringList questionButtons;
    const char* findingsQuestion;
    const char* findingStart; // the first finding as the question lists it
    const char* aboutCaption;
};

// GoogleTest finds this by its name and argument type and prints the language's code for a case,
// instead of the bytes of the struct.
void PrintTo(const LanguageCase& c, std::ostream* os)
{
    *os << languageCode(c.language).toStdString();
}

// The values are matched to the fields by position. A new field needs its value at the same place
// in both cases.
const LanguageCase Japanese{Language::Japanese,
                            "ベースパス",
                            "新規プロジェクト(&N)",
                            "ヘルプ(&H)",
                            "defを作るアクセサリの種類",
                            "ベースパスの設定がありません！\n書き出す場所が不明です！！",
                            "は存在します。\n上書きしますか？",
                            {QStringLiteral("はい(&Y)"), QStringLiteral("すべてはい(&A)"), QStringLiteral("いいえ(&N)"),
                             QStringLiteral("すべていいえ(&O)"), QStringLiteral("キャンセル")},
                            "書き出す前の確認で見つかった問題: 1 件\nこのまま書き出しますか？",
                            "・name (MenuName) ",
                            "About"};
// In findingStart the quotation marks are doubled because the message puts its own pair around the
// value, and the value the test types, "duck", has a pair of its own.
const LanguageCase English{Language::English,
                           "Base folder",
                           "&New Project",
                           "&Help",
                           "Accessory type",
                           "No base folder is set.\nThere is nowhere to write the files.",
                           " already exists.\nDo you want to replace it?",
                           {QStringLiteral("&Yes"), QStringLiteral("Yes to &All"), QStringLiteral("&No"),
                            QStringLiteral("N&o to All"), QStringLiteral("Cancel")},
                           "The checks before writing found a problem.\nWrite the files all the same?",
                           "• The value \"\"duck\"\" of name (MenuName) ",
                           "About Trinketeer"};

class LanguageTest : public MainWindowTest {
protected:
    void TearDown() override
    {
        // The tests here end in either language, while other tests in the program compare Japanese
        // texts without choosing the language first.
        useLanguage(Language::Japanese);
        MainWindowTest::TearDown();
    }

    QString settingsPath() const { return program.file(QStringLiteral("Trinketeer.ini")); }
    // Read from the file at each call, and empty when no choice is stored. The tests ask after the
    // window has been closed.
    QString languageInSettings() const
    {
        return KeyValueFile(settingsPath()).readText(QStringLiteral("Option"), QStringLiteral("Language"), QString());
    }

    // The texts that tell the languages apart, one from each kind of place.
    void expectTexts(const LanguageCase& c)
    {
        EXPECT_EQ(child<QLabel>("baseFolderLabel")->text(), QString::fromUtf8(c.label1));
        EXPECT_EQ(child<QAction>("newProjectAction")->text(), QString::fromUtf8(c.newProject));
        EXPECT_EQ(child<QMenu>("helpMenu")->title(), QString::fromUtf8(c.helpMenu));
        EXPECT_EQ(child<QComboBox>("typeCombo")->lineEdit()->placeholderText(), QString::fromUtf8(c.typePlaceholder));
        // Picks the menu entry that belongs to the language, so the menu's mark has to agree with
        // the texts shown.
        EXPECT_TRUE(child<QAction>(c.language == Language::English ? "englishAction" : "japaneseAction")->isChecked());
        // windowTitle() gives the text with its [*] placeholder, which Qt replaces by the modified
        // mark only on display. The title is the same in both languages.
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Trinketeer 2.0[*]"));
    }
};

// The parameter is added in a class of its own, so the plain tests can use LanguageTest without
// one.
class WindowLanguage : public LanguageTest, public ::testing::WithParamInterface<LanguageCase> {};

} // namespace

TEST_P(WindowLanguage, ShowsItsTextsAndQtsOwnButtonsInTheLanguage)
{
    const LanguageCase& c = GetParam();
    useLanguage(c.language);
    // A single truck means a single file, so the overwrite question comes up once at most.
    writeBytes(program.file(QStringLiteral("Trucks.txt")), "daf.xf\r\n");
    open();
    expectTexts(c);

    // No definition is set yet and so no base folder. The refusal has to be the only box.
    child<QPushButton>("writeButton")->click();
    QList<MessageBox::Shown> shown = MessageBox::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, QString::fromUtf8(c.refusal));
    EXPECT_EQ(shown[0].buttonTexts, QStringList{QStringLiteral("OK")});

    form->setDefinition(checkedDefinition(mod.path())); // nothing for the checks to find
    const QString file = mod.file(QStringLiteral("def/vehicle/truck/daf.xf/accessory/toyhang/duck.sii"));
    // A file already at the run's path brings up the overwrite question, given the check box
    // below. Its content also shows at the end that neither Cancel nor No let anything be written.
    writeBytes(file, "old");
    child<QCheckBox>("confirmOverwriteCheck")->setChecked(true);
    MessageBox::setNextAnswer(MessageBox::Answer::Cancel);
    child<QPushButton>("writeButton")->click();
    shown = MessageBox::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, QDir::toNativeSeparators(file) + QString::fromUtf8(c.overwrite));
    EXPECT_EQ(shown[0].buttonTexts, c.questionButtons) << "the texts of the real box";

    // The quotation marks in the name are what the checks object to. The old file and the ticked
    // box are still there, yet only one question follows: the findings are asked about first, and
    // No ends the run before any overwriting.
    child<QLineEdit>("nameEdit")->setText(QStringLiteral("\"duck\""));
    MessageBox::setNextAnswer(MessageBox::Answer::No);
    child<QPushButton>("writeButton")->click();
    shown = MessageBox::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, QString::fromUtf8(c.findingsQuestion));
    // Only Yes and No, entries 0 and 2 of the five in the overwrite question.
    EXPECT_EQ(shown[0].buttonTexts, (QStringList{c.questionButtons[0], c.questionButtons[2]}));
    // The findings come from the core, in the same language, each a
    // sentence behind the language's own bullet.
    EXPECT_TRUE(shown[0].detail.startsWith(QString::fromUtf8(c.findingStart))) << shown[0].detail.toStdString();
    // The words must be there in English and must be absent in Japanese; comparing the two truths
    // checks both with one line.
    EXPECT_EQ(shown[0].detail.contains(QStringLiteral("double quote")), c.language == Language::English);

    const AboutBox about(form.get());
    EXPECT_EQ(about.windowTitle(), QString::fromUtf8(c.aboutCaption));
    // The SII text never changes with the language.
    EXPECT_EQ(readBytes(file), QByteArray("old"));
}

INSTANTIATE_TEST_SUITE_P(Table, WindowLanguage, ::testing::Values(Japanese, English), ByLabel());

TEST_F(LanguageTest, TheMenuSwitchesEveryWindowAtOnceAndTheNextStartComesUpInTheChoice)
{
    useLanguage(Language::Japanese);
    open();
    // Owned by the window, as when they are shown from it.
    auto* about = new AboutBox(form.get());
    auto* notice = new UpdateDialog(form.get(), [] {});
    // Kept so that the text after the switch back can be compared with the one the notice began
    // with.
    const QString japaneseStatus = notice->statusText();

    child<QAction>("englishAction")->trigger();
    // Qt posts the change to every window; the event loop delivers it.
    QCoreApplication::processEvents();
    expectTexts(English);
    EXPECT_FALSE(child<QAction>("japaneseAction")->isChecked());
    EXPECT_EQ(about->windowTitle(), QStringLiteral("About Trinketeer"));
    EXPECT_EQ(notice->windowTitle(), QStringLiteral("Truck data update"));
    EXPECT_EQ(notice->statusText(), QStringLiteral("The Trucks.txt data has been updated."));
    EXPECT_EQ(child<QMenu>("languageMenu")->title(), QStringLiteral("言語 / Language")) << "readable in both";
    // The choice is looked for in the settings after the window has closed.
    form->close();
    EXPECT_EQ(languageInSettings(), QStringLiteral("en"));

    // The start-up's own choice, as main() makes it, then the window.
    useLanguage(startupLanguage(program.path()));
    // The assignment destroys the first window and with it the two dialogs it owns, so about and
    // notice no longer point to anything. notice gets a new dialog below before it is used again.
    form = startMainWindow(environment());
    ASSERT_NE(form, nullptr);
    expectTexts(English);

    notice = new UpdateDialog(form.get(), [] {});
    child<QAction>("japaneseAction")->trigger();
    QCoreApplication::processEvents();
    expectTexts(Japanese);
    EXPECT_EQ(notice->statusText(), japaneseStatus);
    form->close();
    EXPECT_EQ(languageInSettings(), QStringLiteral("ja"));
    EXPECT_EQ(startupLanguage(program.path()), Language::Japanese);
}

TEST_F(LanguageTest, WithoutAChoiceTheSettingsGetNoLanguage)
{
    // The language is set without the menu, as a start does it. Only a choice made in the menu may
    // end up in the settings, so closing must not store this one.
    useLanguage(Language::English);
    open();
    form->close();
    EXPECT_FALSE(readBytes(settingsPath()).contains("Language")) << "the system's language goes on deciding";
}

// The design is Japanese; English has to fit into it, also after a switch
// from Japanese, whose labels were sized and placed for their own texts.
TEST_F(LanguageTest, EnglishTextsFitTheDesignWithoutRunningUnderAField)
{
    useLanguage(Language::Japanese);
    open();
    child<QAction>("englishAction")->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(child<QLabel>("internalNameLabel")->text(), QStringLiteral("Internal name"));
    EXPECT_EQ(child<QLabel>("internalNameLabel")->x(), 266) << "back at its designed place";
    // Only direct children of the two areas are taken. Widgets with the same parent share its
    // coordinates, so their geometries can be compared directly.
    QList<QWidget*> controls;
    for (const char* area : {"clientArea", "menuGroup"})
        controls += child<QWidget>(area)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* widget : controls) {
        // The window is never shown here, so isVisible() would leave out everything. isVisibleTo()
        // skips only what would stay hidden in an open window.
        if (!widget->isVisibleTo(form.get()))
            continue;
        SCOPED_TRACE(widget->objectName().toStdString());
        // rect() starts at 0,0 in the parent's own coordinates, the same ones geometry() uses for
        // the child.
        const QRect area = widget->parentWidget()->rect();
        EXPECT_TRUE(area.contains(widget->geometry())) << "inside its parent";
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            // A label narrower than its size hint would cut its text; one that is wide enough must
            // still not reach into a visible neighbour, which the loop below checks.
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
            for (QWidget* sibling : label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (sibling == label || !sibling->isVisibleTo(form.get()))
                    continue;
                EXPECT_FALSE(label->geometry().intersects(sibling->geometry()))
                    << "runs under " << sibling->objectName().toStdString();
            }
        } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
            EXPECT_LE(box->sizeHint().width(), box->width()) << box->text().toStdString();
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            // Leaves 8 pixels around the text: one 60 pixels wide needs a button of at least 68.
            EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + 8, button->width())
                << button->text().toStdString();
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget); edit && !edit->placeholderText().isEmpty()) {
            // The same spare room, but strictly less: a placeholder 60 pixels wide needs a field
            // of at least 69. Fields without a placeholder have no text to fit.
            EXPECT_LT(edit->fontMetrics().horizontalAdvance(edit->placeholderText()), edit->width() - 8)
                << edit->placeholderText().toStdString();
        }
    }
    // The combo box's line edit is a child of the combo box and not of the area, so the loop above
    // does not reach it.
    const QComboBox* type = child<QComboBox>("typeCombo");
    EXPECT_LT(type->fontMetrics().horizontalAdvance(type->lineEdit()->placeholderText()), type->lineEdit()->width());
}
