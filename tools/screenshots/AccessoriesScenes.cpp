// SPDX-License-Identifier: GPL-3.0-or-later
// A project of several accessories: the list beside the form, and the table
// of one accessory's values per truck with a few set for some trucks.
#include "Scene.h"
#include "app/MainWindow.h"
#include "definition/AccessoryFields.h"

#include <QItemSelectionModel>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

#include <memory>

namespace {

// The stand-in project grown into a small set: the duck, a cat on the seat,
// a pennant and a screen, each of its own kind where it has one.
std::unique_ptr<MainWindow> windowWithSet()
{
    auto window = windowWithProject();
    Session& session = window->session();
    struct Added {
        const char* name;
        const char* type;
        const char* menuName;
        UnitKind kind;
    };
    const Added added[] = {
        {"catcharm", "toyseat", "ネコのお守り", UnitKind::InteriorAddon},
        {"duckbig", "toybig", "大きなアヒル", UnitKind::InteriorAddon},
        {"pennant", "flag_l", "アヒルの旗", UnitKind::Patch},
        {"duckscreen", "set_glass", "アヒルの画面", UnitKind::InteriorUi},
    };
    const AccessoryDefinition duck = session.definition();
    for (const Added& item : added) {
        session.duplicateAccessory();
        AccessoryDefinition values = duck;
        values.accName = QString::fromUtf8(item.name);
        values.accType = QString::fromUtf8(item.type);
        values.menuName = QString::fromUtf8(item.menuName);
        values.kind = item.kind;
        values.menuModel = QStringLiteral("/model/duck_charm/%1.pmd").arg(values.accName);
        values.menuUkModel.clear();
        values.ukEnabled = false;
        values.extendSetting.clear();
        session.setDefinition(values);
    }
    session.selectAccessory(1);
    settle(300);
    return window;
}

} // namespace

SCENE(accessory_list)
{
    const auto window = windowWithSet();
    return window->grab().toImage();
}

SCENE(truck_values)
{
    const auto window = windowWithSet();
    Session& session = window->session();
    session.selectAccessory(0);
    const QStringList trucks = session.trucks();
    // A bigger model for three trucks of one maker, a price for two.
    const QStringList big = trucks.mid(2, 3);
    session.setTruckValue(big, QStringLiteral("MenuModel"), QStringLiteral("/model/duck_charm/duck_big.pmd"));
    session.setTruckValue(trucks.mid(6, 2), QStringLiteral("MenuPrice"), QStringLiteral("15000"));
    auto* tabs = childOf<QTabWidget>(window.get(), "accessoryTabs");
    tabs->setCurrentWidget(childOf<QWidget>(window.get(), "trucksPage"));
    settle(200);
    auto* table = childOf<QTableWidget>(window.get(), "truckTable");
    const int modelColumn = int(truckValueFields().indexOf(QStringLiteral("MenuModel"))) + 1;
    table->setFocus();
    table->clearSelection();
    for (int row = 2; row <= 4; ++row)
        table->selectionModel()->select(table->model()->index(row, modelColumn), QItemSelectionModel::Select);
    table->scrollToItem(table->item(0, 0));
    settle(300);
    return window->grab().toImage();
}

SCENE(accessory_kind)
{
    const auto window = windowWithSet();
    Session& session = window->session();
    session.selectAccessory(3); // the pennant: a patch with its cloth's physics
    AccessoryDefinition pennant = session.definition();
    pennant.exteriorModel = QStringLiteral("/model/duck_charm/pennant.pmd");
    pennant.coll = QStringLiteral("/model/duck_charm/pennant.pmc");
    pennant.physics = {{QStringLiteral("material"), QStringLiteral("/material/cloth/duck.mat")},
                       {QStringLiteral("area_density"), QStringLiteral("0.3")},
                       {QStringLiteral("linear_stiffness"), QStringLiteral("8")},
                       {QStringLiteral("x_res"), QStringLiteral("8")},
                       {QStringLiteral("y_res"), QStringLiteral("5")}};
    session.setDefinition(pennant);
    auto* tabs = childOf<QTabWidget>(window.get(), "accessoryTabs");
    tabs->setCurrentWidget(childOf<QWidget>(window.get(), "kindPage"));
    settle(300);
    return window->grab().toImage();
}
