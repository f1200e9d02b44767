#include "app/Startup.h"

#include "app/MainWindow.h"
#include "app/MessageBox.h"

#include <QApplication>

std::unique_ptr<MainWindow> startMainWindow(const StartupEnvironment& environment)
{
    std::unique_ptr<MainWindow> form;
    if (!MessageBox::reportErrors(nullptr, [&] { form = std::make_unique<MainWindow>(environment); }))
        return nullptr;
    // An error while loading the last project is reported; the window opens.
    form->guarded([&] { form->loadLastProject(); });
    return form;
}

int runTrinketeer(const StartupEnvironment& environment)
{
    const std::unique_ptr<MainWindow> form = startMainWindow(environment);
    // A failed start is no success: scripts and launchers must see it.
    if (!form)
        return 1;
    form->show();
    return QApplication::exec();
}
