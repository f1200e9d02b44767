// SPDX-License-Identifier: GPL-3.0-or-later
// The real boxes and the preview, measured while they are up: each fits the
// screen it opens on with every button on it, whatever its text, and each
// sizes itself afresh.
#include "MainWindowFixture.h"

#include "base/Language.h"
#include "support/SharedGameData.h"
#include "support/WriterTestSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

struct SeenBox {
    QString text; // the box's own text, as it reads
    QRect frame;
    QRect screen;          // the available area of the screen it is on
    QStringList offScreen; // buttons not wholly on that area
};

QString boxText(QWidget* box)
{
    if (auto* message = qobject_cast<QMessageBox*>(box))
        return message->text();
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("textLabel")))
        return label->text();
    return box->windowTitle();
}

// The button a test names: an object name, or one of the standard buttons
// as Qt's button box names them ("Yes", "Close").
QAbstractButton* namedButton(QWidget* box, const QString& name)
{
    if (auto* button = box->findChild<QAbstractButton*>(name))
        return button;
    auto* buttons = box->findChild<QDialogButtonBox*>();
    for (const auto& [standardName, which] :
         {std::pair{"Yes", QDialogButtonBox::Yes}, std::pair{"No", QDialogButtonBox::No},
          std::pair{"Close", QDialogButtonBox::Close}}) {
        if (buttons && name == QLatin1String(standardName))
            return buttons->button(which);
    }
    return nullptr;
}

// Runs command with the real boxes. Each box, once up, is measured, then
// answered with the button named next in answers, or else its default one.
QList<SeenBox> withRealBoxes(const std::function<void()>& command, QStringList answers = {})
{
    QList<SeenBox> seen;
    QTimer look;
    look.setInterval(5);
    QObject::connect(&look, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || box->property("measured").toBool() || !box->isVisible())
            return;
        box->setProperty("measured", true);
        SeenBox measured{boxText(box), box->frameGeometry(), box->screen()->availableGeometry(), {}};
        QAbstractButton* chosen = answers.isEmpty() ? nullptr : namedButton(box, answers.takeFirst());
        for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
            if (!button->isVisible())
                continue;
            const QRect place(button->mapToGlobal(QPoint(0, 0)), button->size());
            if (!measured.screen.contains(place))
                measured.offScreen.append(button->text());
            auto* push = qobject_cast<QPushButton*>(button);
            if (!chosen && push && push->isDefault())
                chosen = button;
        }
        seen.append(measured);
        if (chosen)
            chosen->click();
        else
            box->close();
    });
    look.start();
    command();
    return seen;
}

QStringList standInTrucksWithout(const char* type)
{
    QStringList without;
    for (const QJsonValue& truck : standInExpected(QStringLiteral("ets2")).value(u"trucks").toArray()) {
        if (!truck[u"accessory_types"].toArray().contains(QString::fromLatin1(type)))
            without.append(truck[u"id"].toString());
    }
    return without;
}

} // namespace

class BoxesOnScreenTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        MessageBox::disableTestMode();
    }
    void TearDown() override
    {
        MessageBox::enableTestMode();
        useLanguage(Language::Japanese);
        MainWindowTest::TearDown();
    }

    void expectOnScreen(const QList<SeenBox>& boxes)
    {
        for (const SeenBox& box : boxes) {
            SCOPED_TRACE(box.text.toStdString());
            EXPECT_TRUE(box.screen.contains(box.frame))
                << box.frame.width() << "x" << box.frame.height() << " at " << box.frame.x() << "," << box.frame.y()
                << " on " << box.screen.width() << "x" << box.screen.height();
            EXPECT_TRUE(box.offScreen.isEmpty()) << box.offScreen.join(QStringLiteral(", ")).toStdString();
        }
    }
};

TEST_F(BoxesOnScreenTest, TheTrucksLeftOutWrapInABoxThatFitsAndTheNextBoxIsItsOwnSize)
{
    if (standInExpected(QStringLiteral("ets2")).isEmpty())
        GTEST_SKIP() << "no stand-in game at " << sharedGameData().toStdString();
    const QStringList without = standInTrucksWithout("toyhang");
    ASSERT_GE(without.size(), 5) << "the stand-in game leaves out enough trucks for a long line";
    writeBytes(program.file(QStringLiteral("Trinketeer.ini")),
               (QStringLiteral("[Trucks]\r\nETS2Source=game\r\nETS2GameFolder=")
                + standInGameFolder(QStringLiteral("ets2")) + "\r\n")
                   .toUtf8());
    for (const Language language : {Language::Japanese, Language::English}) {
        SCOPED_TRACE(language == Language::English ? "English" : "Japanese");
        useLanguage(language);
        open();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->setDefinition(checkedDefinition(mod.path()));
        QTRY_VERIFY_WITH_TIMEOUT(!form->isReadingGameTrucks(), 20000);
        auto* write = child<QPushButton>("writeButton");

        const QList<SeenBox> onlySome = withRealBoxes([&] { write->click(); }, {QStringLiteral("otherAnswerButton")});
        ASSERT_EQ(onlySome.size(), 2) << "the findings question, then the completion";
        EXPECT_TRUE(onlySome[1].text.contains(without.last())) << onlySome[1].text.toStdString();
        expectOnScreen(onlySome);

        // The next completion says less, and is no wider than it needs.
        const QList<SeenBox> all = withRealBoxes([&] { write->click(); }, {QStringLiteral("Yes")});
        ASSERT_EQ(all.size(), 2);
        expectOnScreen(all);
        EXPECT_LT(all[1].frame.width(), onlySome[1].frame.width());
        EXPECT_LT(all[1].frame.height(), onlySome[1].frame.height());
    }
}

TEST_F(BoxesOnScreenTest, AQuestionNamingADeepPathWrapsIt)
{
    // Folder names of 60 characters without a blank: the path in the
    // overwrite question is far wider than any screen unless it wraps.
    QString deep = mod.path();
    for (int i = 0; i < 5; ++i)
        deep += QStringLiteral("/mod_folder_with_a_name_that_goes_on_and_on_%1_characters").arg(i);
    ASSERT_TRUE(QDir().mkpath(deep));
    writeBytes(program.file(QStringLiteral("Trucks.txt")), "daf.xf\n");
    open();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->setDefinition(checkedDefinition(deep));
    child<QCheckBox>("confirmOverwriteCheck")->setChecked(true);
    auto* write = child<QPushButton>("writeButton");
    ASSERT_EQ(withRealBoxes([&] { write->click(); }).size(), 1) << "the completion";

    // Other bytes, so that the run asks before it replaces the file.
    AccessoryDefinition dearer = checkedDefinition(deep);
    dearer.menuPrice += 1;
    form->setDefinition(dearer);
    const QList<SeenBox> again = withRealBoxes([&] { write->click(); });
    ASSERT_GE(again.size(), 2) << "an overwrite question, then the completion";
    EXPECT_TRUE(QString(again[0].text).remove(QChar(0x200B)).contains(QDir::toNativeSeparators(deep)));
    expectOnScreen(again);
}

TEST_F(BoxesOnScreenTest, ThePreviewsCloseButtonStaysOnALowScreen)
{
    writeBytes(program.file(QStringLiteral("Trucks.txt")), "daf.xf\n");
    open();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    AccessoryDefinition def = checkedDefinition(mod.path());
    // A long file: the text asks for all the height it may have.
    for (int i = 0; i < 200; ++i)
        def.extendSetting.append(QStringLiteral("data_%1: %2").arg(i).arg(i * 3));
    form->setDefinition(def);
    const QList<SeenBox> preview
        = withRealBoxes([&] { child<QAction>("previewAction")->trigger(); }, {QStringLiteral("Close")});
    ASSERT_EQ(preview.size(), 1);
    EXPECT_EQ(preview[0].text, QStringLiteral("プレビュー"));
    expectOnScreen(preview);
}
