#include "app/Startup.h"

#include "app/MessageBox.h"
#include "app/TrinketeerForm.h"
#include "definition/TrinketeerError.h"

#include <QApplication>

std::unique_ptr<TTrinketeerForm> startMainWindow(const StartupEnvironment& environment)
{
    std::unique_ptr<TTrinketeerForm> form;
    try {
        form = std::make_unique<TTrinketeerForm>(environment);
    } catch (const TrinketeerError& error) {
        MessageBox::showError(nullptr, error.message());
        return nullptr;
    } catch (const std::exception& error) {
        MessageBox::showError(nullptr, QString::fromLocal8Bit(error.what()));
        return nullptr;
    }
    // An error while loading the last project is reported; the window opens.
    form->guarded([&] { form->FormCreate(); });
    return form;
}

int runTrinketeer(const StartupEnvironment& environment)
{
    const std::unique_ptr<TTrinketeerForm> form = startMainWindow(environment);
    // A failed start is no success: scripts and launchers must see it.
    if (!form)
        return 1;
    form->show();
    return QApplication::exec();
}
