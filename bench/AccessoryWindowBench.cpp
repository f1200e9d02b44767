// SPDX-License-Identifier: GPL-3.0-or-later
// Showing another accessory in the main window, as a click in its list does:
// an 80-accessory project on 26 trucks, a tenth of its accessories with
// values of their own on some trucks, on the offscreen platform. Measured
// with the form in view and with the table of values per truck in view.

#include "BenchFolder.h"
#include "BenchTable.h"

#include "app/MainWindow.h"
#include "app/StartupEnvironment.h"
#include "base/SafeFile.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTreeWidget>

#include <memory>

namespace {

// Drives a real main window without a screen: a project is written to disk, a MainWindow opens it,
// and each measured step selects the next row of the list and lets the event loop finish what
// follows. BenchWindow does the set-up and owns the window; showAnother brings a page to the
// front, checks the number of accessories and then times nothing but showNext. The two benchmarks
// differ only in the page they name. The application has to exist before the window, and the files
// before the session opens them.
constexpr int Accessories = 80;
constexpr int Trucks = 26;

QApplication& application()
{
    // QApplication refers to argc and argv for as long as it lives, so they are static and not
    // locals of a call.
    static int argc = 1;
    static char name[] = "trinketeer_bench";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QApplication> app = [] {
        // The platform is chosen while the application is constructed, so the variable has to be
        // set before that.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QApplication>(argc, argv);
    }();
    return *app;
}

QList<Accessory> benchAccessories(const QStringList& trucks)
{
    QList<Accessory> accessories;
    const QStringList types{QStringLiteral("toyhang"), QStringLiteral("toyseat"), QStringLiteral("toybig"),
                            QStringLiteral("toystand"), QStringLiteral("toyac")};
    for (int i = 0; i < Accessories; ++i) {
        Accessory accessory;
        AccessoryDefinition& values = accessory.values;
        values.accName = QStringLiteral("charm%1").arg(i);
        values.accType = types[i % types.size()];
        values.menuName = QStringLiteral("お守り %1").arg(i);
        values.menuPrice = 100 * i;
        values.menuIcon = QStringLiteral("charms/charm%1").arg(i);
        values.menuModel = QStringLiteral("/model/charms/charm%1.pmd").arg(i);
        values.kind = i % 4 == 3 ? UnitKind::Addon : UnitKind::InteriorAddon;
        // Eight of the 80, charm0 to charm70: a model for trucks 0 to 3 and a price for trucks 10
        // to 12, so no truck gets both.
        if (i % 10 == 0) {
            setTruckValue(accessory, trucks.mid(0, 4), QStringLiteral("MenuModel"),
                          QStringLiteral("/model/charms/charm%1_big.pmd").arg(i));
            setTruckValue(accessory, trucks.mid(10, 3), QStringLiteral("MenuPrice"), QStringLiteral("999"));
        }
        accessories.append(accessory);
    }
    return accessories;
}

struct BenchWindow {
    BenchWindow()
    {
        // Comes first, since Qt allows no widget before its QApplication. The application is
        // static and outlives the window, which goes when showAnother returns.
        application();
        const QString folder = benchFolder() + QStringLiteral("/window");
        QDir().mkpath(folder + QStringLiteral("/home"));
        QByteArray list;
        QStringList trucks;
        for (int i = 0; i < Trucks; ++i) {
            trucks.append(QStringLiteral("maker%1.truck%2").arg(i % 6).arg(i));
            list += trucks.last().toUtf8() + "\r\n";
        }
        // Lies in the folder passed as programFolder below. The ids are the ones given to
        // benchAccessories, so the values per truck belong to trucks on this list.
        replaceFile(folder + QStringLiteral("/Trucks.txt"), list);
        replaceFile(folder + QStringLiteral("/UserTrucks.txt"), {});
        Project project;
        project.definition.rootFolder = folder + QStringLiteral("/mod");
        setProjectAccessories(project, benchAccessories(trucks));
        project.definition.rootFolder = folder + QStringLiteral("/mod");
        const QString path = folder + QStringLiteral("/set.trnprj");
        saveProject(path, project);

        StartupEnvironment environment;
        environment.programFolder = folder;
        environment.userFolders.home = folder + QStringLiteral("/home");
        window = std::make_unique<MainWindow>(environment);
        window->show();
        window->session().open(path);
        // Deals with the events of showing and opening now, so that the first measured click does
        // not pay for them.
        QApplication::processEvents();
        list_ = window->findChild<QTreeWidget*>(QStringLiteral("accessoryList"));
    }

    // A click on the next accessory of the list, and the window drawn anew.
    void showNext()
    {
        // Goes to another row each time, as Qt signals no change when the current item is set
        // again. The first click goes to row 1, and after row 79 (79 + 1) % 80 leads back to 0.
        next_ = (next_ + 1) % Accessories;
        list_->setCurrentItem(list_->topLevelItem(next_));
        // Repaints are posted and not done at once; they are carried out here, within the measured
        // time.
        QApplication::processEvents();
    }

    // page is the object name of a widget in accessoryTabs. The change of tab is finished before
    // anything is timed.
    void showTab(const char* page)
    {
        auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("accessoryTabs"));
        tabs->setCurrentWidget(window->findChild<QWidget*>(QString::fromLatin1(page)));
        QApplication::processEvents();
    }

    std::unique_ptr<MainWindow> window;
    QTreeWidget* list_ = nullptr;
    int next_ = 0;
};

void showAnother(benchmark::State& state, const char* page)
{
    BenchWindow bench;
    bench.showTab(page);
    // showNext counts up to Accessories, and topLevelItem returns null for a row that is not
    // there, so a shorter list must not reach the loop.
    if (bench.window->session().accessoryCount() != Accessories) {
        state.SkipWithError("the project does not hold every accessory");
        return;
    }
    for (auto _ : state)
        bench.showNext();
    // Shows that the clicks reached the session: after 85 of them both numbers should be 5.
    if (bench.window->session().selectedAccessory() != bench.next_)
        state.SkipWithError("the click did not select the accessory");
}

void WindowShowAnotherAccessory(benchmark::State& state)
{
    showAnother(state, "formPage");
}

void WindowShowAnotherAccessoryWithTable(benchmark::State& state)
{
    showAnother(state, "trucksPage");
}

} // namespace

// The function is called anew for each repetition, so each one builds its own window outside the
// timed loop.
BENCHMARK(WindowShowAnotherAccessory)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(repeated);
BENCHMARK(WindowShowAnotherAccessoryWithTable)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(repeated);

namespace {
// The first name is also the beginning of the second. The lookup still keeps them apart, because
// it wants a "/" or the end after the name.
const bool rows = [] {
    addTimeRow("window: show another of 80 accessories (form; target < 16 ms)", {"WindowShowAnotherAccessory"});
    addTimeRow("window: show another of 80 accessories, 26 trucks' table in view (target < 16 ms)",
               {"WindowShowAnotherAccessoryWithTable"});
    return true;
}();
} // namespace
