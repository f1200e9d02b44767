// SPDX-License-Identifier: GPL-3.0-or-later
// What a new user meets around a run, on a 1366 × 768 screen: the box after
// a run that left trucks out, the question before a run into the other
// game's base folder, the note of a field whose limit was hit, and the
// preview with its Close button on the screen.
#include "Scene.h"
#include "app/MainWindow.h"
#include "storage/SettingsFile.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Clicks write; each box that comes up goes to answer() until it returns a
// picture, which the scene takes.
QImage pictureOfARun(MainWindow& window, const std::function<QImage(QWidget* box)>& answer)
{
    QImage picture;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible() || box->property("answered").toBool())
            return;
        box->setProperty("answered", true);
        settle(300);
        const QImage taken = answer(box);
        if (!taken.isNull()) {
            picture = taken;
            box->close();
        }
    });
    poll.start();
    childOf<QPushButton>(&window, "writeButton")->click();
    poll.stop();
    if (picture.isNull())
        sceneFailed(QStringLiteral("the box wanted did not come up"));
    return picture;
}

} // namespace

SCENE(left_out_trucks)
{
    const auto window = windowReadingTheGame();
    const QImage picture = pictureOfARun(*window, [](QWidget* box) {
        if (auto* onlySome = box->findChild<QPushButton*>(QStringLiteral("otherAnswerButton"))) {
            onlySome->click();
            return QImage();
        }
        return box->grab().toImage();
    });
    // The scenes after this one read the lists again.
    Settings settings = readSettings(standIn().programFolder);
    settings.trucks(Game::Ets2) = TruckSourceSetting{};
    writeSettings(standIn().programFolder, settings);
    return picture;
}

SCENE(other_game_question)
{
    const auto window = windowWithProject();
    // The definitions an ETS2 run leaves, then a slip of the Tools menu.
    window->session().run(WriterOptions{}, WriterCallbacks{});
    childOf<QAction>(window.get(), "atsAction")->trigger();
    settle(300);
    return pictureOfARun(*window, [](QWidget* box) { return box->grab().toImage(); });
}

SCENE(limit_note)
{
    const auto window = windowWithProject();
    auto* price = childOf<QSpinBox>(window.get(), "priceSpin");
    price->setFocus();
    price->selectAll();
    QTest::keyClicks(price, QStringLiteral("250000"));
    settle(300);
    return window->grab().toImage();
}

SCENE(preview)
{
    const auto window = windowWithProject();
    return grabModal([&] { childOf<QAction>(window.get(), "previewAction")->trigger(); });
}
