// SPDX-License-Identifier: GPL-3.0-or-later
// The checks before a run in the window, and the preview, driven through the real window.
#include "MainWindowFixture.h"

#include "app/PreviewWindow.h"
#include "app/ScreenRoom.h"
#include "definition/DefinitionChecks.h"
#include "definition/DefinitionPaths.h"
#include "definition/SiiText.h"
#include "support/WriterTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace {

using MessageBox::Answer;

const QStringList TwoTrucks{QStringLiteral("daf.xf"), QStringLiteral("man.tgx")};

} // namespace

class ChecksTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        writeBytes(program.file(QStringLiteral("Trucks.txt")), "daf.xf\r\nman.tgx\r\n");
        open();
    }

    // A project with two findings: a double quote in the name, an extra line
    // without a colon.
    AccessoryDefinition withTwoFindings() const
    {
        AccessoryDefinition def = checkedDefinition(mod.path());
        def.menuName = QStringLiteral("アヒル \"big\"");
        def.extendSetting = {QStringLiteral("data_ux 1")};
        return def;
    }

    QString target(const AccessoryDefinition& def, const QString& truck) const
    {
        return definitionFilePath(def, truck);
    }
};

TEST_F(ChecksTest, OneBoxListsTheFindingsAndOnlyYesWrites)
{
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(answer == Answer::Yes ? "Yes" : "No");
        QDir(mod.file(QStringLiteral("def/vehicle"))).removeRecursively();
        const AccessoryDefinition def = withTwoFindings();
        form->setDefinition(def);
        const QList<Finding> findings = checkDefinition(def, TwoTrucks);
        ASSERT_EQ(findings.size(), 2);

        MessageBox::setNextAnswer(answer);
        child<QPushButton>("writeButton")->click();

        const QList<MessageBox::Shown> shown = MessageBox::takeShown();
        ASSERT_EQ(shown.size(), answer == Answer::Yes ? 2 : 1);
        EXPECT_EQ(shown[0].text, QStringLiteral("書き出す前の確認で見つかった問題: 2 件\nこのまま書き出しますか？"));
        EXPECT_EQ(shown[0].icon, MessageBox::Icon::Warning);
        EXPECT_EQ(shown[0].buttons, MessageBox::Buttons::YesNo);
        EXPECT_EQ(shown[0].detail,
                  QStringLiteral("・") + findings[0].text + QStringLiteral("\n\n・") + findings[1].text);
        if (answer == Answer::Yes) {
            EXPECT_EQ(shown[1].text, QStringLiteral("defファイルの書き出し完了しました。"));
            for (const QString& truck : TwoTrucks)
                EXPECT_EQ(readBytes(target(def, truck)), siiText(def, truck));
        } else {
            EXPECT_FALSE(QFileInfo::exists(mod.file(QStringLiteral("def/vehicle")))) << "nothing written";
        }
    }
}

TEST_F(ChecksTest, PreviewShowsTheBytesTheRunWritesForEachTruck)
{
    AccessoryDefinition def = withTwoFindings();
    // What a plain-text view would change: a no-break space, a tab at the
    // start of a line, a character outside the basic plane.
    def.menuName = QStringLiteral("アヒル\u00a0\"big\" \U0001F986");
    def.extendSetting = {QStringLiteral("\tdata_ux: 1"), QString()};
    form->setDefinition(def);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));

    QStringList shownText;
    QStringList shownPath;
    QString shownFindings;
    bool opened = false;
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<PreviewWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        opened = true;
        auto* picker = preview->findChild<QComboBox*>(QStringLiteral("truckCombo"));
        auto* text = preview->findChild<QPlainTextEdit*>(QStringLiteral("textView"));
        EXPECT_EQ(picker->count(), 2);
        EXPECT_TRUE(text->isReadOnly());
#ifdef Q_OS_WIN
        // Qt's offscreen platform on Windows finds no font for the system's
        // fixed font ("monospace" has no alias without fontconfig), so under
        // Wine only the request is checked.
        EXPECT_EQ(text->font().family(), QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
#else
        // What the reader sees: every character as wide as the next, so
        // columns line up. (Fontconfig reports Noto Sans Mono as not fixed
        // pitch, although it is.)
        const QFontMetrics metrics(text->font());
        EXPECT_EQ(metrics.horizontalAdvance(u'i'), metrics.horizontalAdvance(u'W'));
        EXPECT_EQ(metrics.horizontalAdvance(u'0'), metrics.horizontalAdvance(u'W'));
        EXPECT_GT(metrics.horizontalAdvance(u'W'), 0);
#endif
        for (int i = 0; i < picker->count(); ++i) {
            picker->setCurrentIndex(i);
            shownText.append(text->document()->toRawText());
            shownPath.append(preview->findChild<QLabel*>(QStringLiteral("pathLabel"))->text());
            // Sized to the text: nothing of it is hidden behind a scroll bar,
            // unless the screen is too low for it (the window then fills its
            // height, as under Wine's fonts on the offscreen test screen).
            if (text->verticalScrollBar()->maximum() > 0) {
                EXPECT_EQ(preview->height(), roomFor(form.get()).height())
                    << "the text scrolls only on a screen too low for it";
            }
            EXPECT_EQ(text->horizontalScrollBar()->maximum(), 0);
        }
        shownFindings = preview->findChild<QPlainTextEdit*>(QStringLiteral("findingsView"))->document()->toRawText();
        QTest::keyClick(preview, Qt::Key_Escape);
    });
    QTest::keySequence(form.get(), QKeySequence(QStringLiteral("Ctrl+P")));
    ASSERT_TRUE(opened);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "Escape closed it";
    EXPECT_TRUE(MessageBox::takeShown().isEmpty()) << "the preview asks nothing";
    EXPECT_FALSE(QFileInfo::exists(mod.file(QStringLiteral("def/vehicle")))) << "and writes nothing";
    EXPECT_EQ(shownFindings.replace(QChar::ParagraphSeparator, u'\n'), findingsText(checkDefinition(def, TwoTrucks)));

    MessageBox::setNextAnswer(Answer::Yes);
    child<QPushButton>("writeButton")->click();
    const QList<MessageBox::Shown> asked = MessageBox::takeShown();
    ASSERT_EQ(asked.size(), 2) << "the findings, then the completion";
    EXPECT_EQ(asked[0].text, QStringLiteral("書き出す前の確認で見つかった問題: 1 件\nこのまま書き出しますか？"));
    EXPECT_EQ(asked[1].text, QStringLiteral("defファイルの書き出し完了しました。"));
    ASSERT_EQ(shownText.size(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(TwoTrucks[i].toStdString());
        const QString file = target(def, TwoTrucks[i]);
        // Each line the preview shows ends in CR LF in the file.
        const QString lines = shownText[i].replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
        EXPECT_EQ((lines + QStringLiteral("\r\n")).toUtf8(), readBytes(file));
        EXPECT_EQ(shownPath[i], QStringLiteral("書き出し先: ") + QDir::toNativeSeparators(file));
    }
    EXPECT_NE(shownText[0], shownText[1]);
}

TEST_F(ChecksTest, PreviewSaysWhenNothingWouldBeWritten)
{
    AccessoryDefinition def = checkedDefinition(mod.path());
    def.accName.clear();
    const struct {
        AccessoryDefinition def;
        QStringList trucks;
        QString path;
    } cases[] = {
        {def, TwoTrucks, QStringLiteral("書き出されません: 内部アクセサリ名の設定ができていません")},
        {checkedDefinition(mod.path()),
         {QStringLiteral("..")},
         QStringLiteral("書き出されません: トラック \"..\" はベースパスの外を指すため使えません")},
        {checkedDefinition(mod.path()), {}, QStringLiteral("トラック一覧が空です。書き出すファイルはありません。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        PreviewWindow preview(form.get(), c.def, c.trucks, checkDefinition(c.def, c.trucks));
        EXPECT_EQ(preview.findChild<QLabel*>(QStringLiteral("pathLabel"))->text(), c.path);
        EXPECT_EQ(preview.findChild<QPlainTextEdit*>(QStringLiteral("textView"))->toPlainText().isEmpty(),
                  c.trucks.isEmpty());
    }
}

// A refusal longer than the file wraps: the window keeps the file's width,
// shows the whole reason, and the file still fits without a scroll bar
// unless the screen is too low for it (the window then fills its height).
TEST_F(ChecksTest, ALongRefusalWrapsInsteadOfWideningThePreview)
{
    AccessoryDefinition def = checkedDefinition(mod.path());
    def.accType = QStringLiteral("toy|hang");
    PreviewWindow preview(form.get(), def, TwoTrucks, checkDefinition(def, TwoTrucks));
    preview.show();
    auto* label = preview.findChild<QLabel*>(QStringLiteral("pathLabel"));
    auto* text = preview.findChild<QPlainTextEdit*>(QStringLiteral("textView"));
    ASSERT_TRUE(label->text().startsWith(QStringLiteral("書き出されません: パスに無効な文字が含まれています")));
    EXPECT_LT(preview.width(), QFontMetrics(label->font()).horizontalAdvance(label->text()));
    EXPECT_GE(label->height(), label->heightForWidth(label->width()));
    const QRect room = roomFor(form.get());
    EXPECT_LE(preview.height(), room.height());
    if (text->verticalScrollBar()->maximum() > 0) {
        EXPECT_EQ(preview.height(), room.height()) << "the text scrolls only on a screen too low for it";
    }
    EXPECT_EQ(text->horizontalScrollBar()->maximum(), 0);
}
