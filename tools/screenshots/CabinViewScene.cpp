// SPDX-License-Identifier: GPL-3.0-or-later
// The Cabin view with the installed game as the truck source: a stand-in
// truck's cabin seen from the driver's seat, the project's hanging toy (one
// of the game's own toy models) highlighted at its place, the truck's
// findings beside it.
#include "Scene.h"
#include "app/CabinViewDialog.h"
#include "app/MainWindow.h"

#include <QAction>
#include <QListWidget>
#include <QTest>

SCENE(cabin_view)
{
    const auto window = windowReadingTheGame();
    AccessoryDefinition definition = window->session().definition();
    definition.menuModel = QStringLiteral("/vehicle/truck/upgrade/interior_decors/toyhang/chrome.pmd");
    definition.ukEnabled = false;
    window->session().setDefinition(definition);
    return grabModal([&] { childOf<QAction>(window.get(), "cabinViewAction")->trigger(); },
                     [](QWidget* box) {
                         auto* view = qobject_cast<CabinViewDialog*>(box);
                         if (!view)
                             sceneFailed(QStringLiteral("the Cabin view did not open"));
                         auto* trucks = childOf<QListWidget>(box, "truckList");
                         const QList<QListWidgetItem*> truck
                             = trucks->findItems(QStringLiteral("volvo.fh_2024"), Qt::MatchExactly);
                         if (truck.isEmpty())
                             sceneFailed(QStringLiteral("no volvo.fh_2024 in the Cabin view's list"));
                         trucks->setCurrentItem(truck.front());
                         // The cabin is read on a worker.
                         if (!QTest::qWaitFor([view] { return !view->isReading(); }, 60000))
                             sceneFailed(QStringLiteral("the Cabin view never read volvo.fh_2024's cabin"));
                         settle(300);
                     });
}
