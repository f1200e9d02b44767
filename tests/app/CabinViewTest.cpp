// SPDX-License-Identifier: GPL-3.0-or-later
// Tools > 車内ビュー… on the stand-in game: the accessory highlighted at its
// slot in each truck's cabin, the camera moved with the mouse, the variant
// chosen, and the truck's findings beside the picture.
#include "MainWindowFixture.h"

#include "app/CabinPictureView.h"
#include "app/CabinViewDialog.h"
#include "cabin/CabinFindings.h"
#include "cabin/CabinRenderer.h"
#include "definition/Finding.h"
#include "gamedata/GameMount.h"
#include "support/CabinPictureChecks.h"
#include "support/SharedGameData.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

namespace {

QStringList comboItems(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    return items;
}

// The truck's cabins are read on a worker: shown once the reading ends.
void selectTruck(CabinViewDialog& dialog, const QString& truck)
{
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("truckList"));
    const QList<QListWidgetItem*> found = list->findItems(truck, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << truck.toStdString();
    list->setCurrentItem(found.front());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.isReading(); }, 20000));
}

void wheel(QWidget* widget, int angle)
{
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

void drag(QWidget* widget, Qt::MouseButton button, const QPoint& by)
{
    const QPoint from(widget->width() / 2, widget->height() / 2);
    QTest::mousePress(widget, button, {}, from);
    QTest::mouseMove(widget, from + by / 2);
    QTest::mouseMove(widget, from + by);
    QTest::mouseRelease(widget, button, {}, from + by);
}

} // namespace

class CabinViewTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (!haveSharedGameData())
            GTEST_SKIP() << "no stand-in game at " << sharedGameData().toStdString();
        writeBytes(program.file(QStringLiteral("Trinketeer.ini")),
                   (QStringLiteral("[Trucks]\r\nETS2Source=game\r\nETS2GameFolder=")
                    + standInGameFolder(QStringLiteral("ets2")) + "\r\n")
                       .toUtf8());
    }

    // The window with an accessory of that type and the stand-in toy as its model.
    void openWith(const QString& type)
    {
        open();
        QTRY_VERIFY_WITH_TIMEOUT(!form->isReadingGameTrucks(), 20000);
        AccessoryDefinition definition = form->session().definition();
        definition.rootFolder = mod.path();
        definition.accType = type;
        definition.accName = QStringLiteral("skull");
        definition.menuModel = QStringLiteral("/vehicle/truck/upgrade/interior_decors/toyac/skull.pmd");
        form->session().setDefinition(definition);
    }

    // Runs check on the dialog once Tools > 車内ビュー… has opened it.
    void whileCabinViewOpen(const std::function<void(CabinViewDialog&)>& check)
    {
        whileOpen<CabinViewDialog>(check, QDialogButtonBox::Close);
        child<QAction>("cabinViewAction")->trigger();
    }

    // The truck's findings as the cabin layer gives them, read here on a mount of our own.
    QString expectedFindings(const QString& truck)
    {
        GameMount mount = mountGame(standInGameFolder(QStringLiteral("ets2")));
        CabinFiles files(mod.path(), mount);
        const QList<Finding> findings = placeInCabins(files, form->session().definition(), truck).findings;
        return findings.isEmpty() ? QStringLiteral("問題は見つかりませんでした。") : findingsText(findings);
    }
};

TEST_F(CabinViewTest, TheToySitsHighlightedAtItsSlotSeenFromTheDriversSeatAndTheMouseMovesTheCamera)
{
    openWith(QStringLiteral("toystand"));
    const QString findings = expectedFindings(QStringLiteral("renault.premium"));
    whileCabinViewOpen([&](CabinViewDialog& dialog) {
        selectTruck(dialog, QStringLiteral("renault.premium"));
        auto* picture = dialog.findChild<CabinPictureView*>(QStringLiteral("cabinPicture"));
        ASSERT_TRUE(picture->hasScene()) << picture->message().toStdString();
        EXPECT_EQ(comboItems(dialog.findChild<QComboBox*>(QStringLiteral("cabinCombo"))),
                  (QStringList{QStringLiteral("exclusive.sii"), QStringLiteral("standard.sii")}));
        auto* variants = dialog.findChild<QComboBox*>(QStringLiteral("variantCombo"));
        EXPECT_EQ(
            comboItems(variants),
            (QStringList{QStringLiteral("standard"), QStringLiteral("standard_low"), QStringLiteral("exclusive")}));
        EXPECT_EQ(variants->currentText(), QStringLiteral("exclusive"));
        EXPECT_EQ(dialog.findChild<QPlainTextEdit*>(QStringLiteral("findingsView"))->toPlainText(), findings);
        EXPECT_TRUE(dialog.findChild<QLabel*>(QStringLiteral("placeLabel"))->text().contains(u"toystand (部品 base)"));

        // From the driver's eye, the cabin's origin, towards the slot: the toy in the middle.
        const CabinCamera start = picture->camera();
        EXPECT_LT(start.eye().length(), 1e-4f);
        EXPECT_NEAR(start.target().x(), 1.21f, 1e-3f);
        EXPECT_NEAR(start.target().z(), -0.78f, 1e-3f);
        const QImage first = picture->picture();
        ASSERT_EQ(first.size(), picture->size());
        EXPECT_TRUE(isHighlightTinted(first.pixel(first.width() / 2, first.height() / 2)));

        // Orbit: the eye circles the toy, which stays in the middle.
        drag(picture, Qt::LeftButton, QPoint(120, 40));
        const CabinCamera orbited = picture->camera();
        EXPECT_GT((orbited.eye() - start.eye()).length(), 0.1f);
        EXPECT_EQ(orbited.target(), start.target());
        EXPECT_NEAR(orbited.distance(), start.distance(), 1e-4f);
        const QImage turned = picture->picture();
        EXPECT_NE(turned, first);
        EXPECT_TRUE(isHighlightTinted(turned.pixel(turned.width() / 2, turned.height() / 2)));

        // Zoom: a notch forward brings the eye nearer, and the toy grows.
        wheel(picture, 120);
        EXPECT_LT(picture->camera().distance(), orbited.distance());
        EXPECT_GT(highlightedPixels(picture->picture()), highlightedPixels(turned));

        // Pan with the right button and with the middle one: the target moves, the toy leaves the middle.
        for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
            const CabinCamera before = picture->camera();
            drag(picture, button, QPoint(-150, 0));
            EXPECT_GT((picture->camera().target() - before.target()).length(), 0.01f);
            EXPECT_EQ(picture->camera().distance(), before.distance());
        }
        const QImage panned = picture->picture();
        EXPECT_FALSE(isHighlightTinted(panned.pixel(panned.width() / 2, panned.height() / 2)));

        // Back to the driver's seat.
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("resetViewButton")), Qt::LeftButton);
        EXPECT_EQ(picture->camera(), start);
    });
}

TEST_F(CabinViewTest, TheVariantChosenDecidesWhetherTheToyHasAPlace)
{
    // renault.premium's toyseat is in part "exclusive", which only the exclusive variant shows.
    openWith(QStringLiteral("toyseat"));
    const QString findings = expectedFindings(QStringLiteral("renault.premium"));
    whileCabinViewOpen([&](CabinViewDialog& dialog) {
        selectTruck(dialog, QStringLiteral("renault.premium"));
        auto* picture = dialog.findChild<CabinPictureView*>(QStringLiteral("cabinPicture"));
        auto* variants = dialog.findChild<QComboBox*>(QStringLiteral("variantCombo"));
        auto* place = dialog.findChild<QLabel*>(QStringLiteral("placeLabel"));
        // The finding about the unit without a place stands beside the picture.
        EXPECT_EQ(dialog.findChild<QPlainTextEdit*>(QStringLiteral("findingsView"))->toPlainText(), findings);
        EXPECT_NE(findings, QStringLiteral("問題は見つかりませんでした。"));

        ASSERT_EQ(variants->currentText(), QStringLiteral("exclusive"));
        EXPECT_GT(highlightedPixels(picture->picture()), 100);
        EXPECT_TRUE(place->text().contains(u"toyseat (部品 exclusive)"));

        variants->setCurrentText(QStringLiteral("standard"));
        ASSERT_TRUE(picture->hasScene());
        EXPECT_EQ(highlightedPixels(picture->picture()), 0);
        EXPECT_TRUE(place->text().contains(u"このバリエーションには「toyseat」の置き場所がありません"))
            << place->text().toStdString();

        // The other unit of the same truck starts at its own variant.
        auto* units = dialog.findChild<QComboBox*>(QStringLiteral("cabinCombo"));
        units->setCurrentText(QStringLiteral("standard.sii"));
        EXPECT_EQ(variants->currentText(), QStringLiteral("standard"));
        units->setCurrentText(QStringLiteral("exclusive.sii"));
        EXPECT_EQ(variants->currentText(), QStringLiteral("exclusive"));
        EXPECT_GT(highlightedPixels(picture->picture()), 100);
    });
}

TEST_F(CabinViewTest, ATruckWithoutACabinAndAGameThatIsNotThereSayWhy)
{
    openWith(QStringLiteral("toyseat"));
    whileCabinViewOpen([&](CabinViewDialog& dialog) {
        // daf.2021 has a toyseat folder but no interior units in the stand-in game.
        selectTruck(dialog, QStringLiteral("daf.2021"));
        auto* picture = dialog.findChild<CabinPictureView*>(QStringLiteral("cabinPicture"));
        EXPECT_FALSE(picture->hasScene());
        EXPECT_EQ(
            picture->message(),
            QStringLiteral("このトラックには車内の定義 (def/vehicle/truck/daf.2021/interior/*.sii) がありません。"));
        EXPECT_FALSE(dialog.findChild<QComboBox*>(QStringLiteral("variantCombo"))->isEnabled());
    });

    // Without the game, nothing can be read: the dialog says so and how to choose it.
    const QString folder = mod.file(QStringLiteral("no game here"));
    CabinViewDialog dialog(form.get(), form->session().definition(), {QStringLiteral("volvo.fh16")},
                           PackGameRequest{folder, std::nullopt, {}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.isReading(); }, 20000));
    auto* picture = dialog.findChild<CabinPictureView*>(QStringLiteral("cabinPicture"));
    EXPECT_FALSE(picture->hasScene());
    EXPECT_TRUE(picture->message().startsWith(QStringLiteral("ゲームを読めないため、車内を読めません: ")))
        << picture->message().toStdString();
    EXPECT_TRUE(picture->message().contains(QDir::toNativeSeparators(folder)) || picture->message().contains(folder));
    CabinViewDialog noGame(form.get(), form->session().definition(), {QStringLiteral("volvo.fh16")}, PackGameRequest());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !noGame.isReading(); }, 20000));
    EXPECT_TRUE(noGame.findChild<CabinPictureView*>(QStringLiteral("cabinPicture"))
                    ->message()
                    .contains(QStringLiteral("トラック一覧…")));
}
