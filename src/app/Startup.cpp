#include "app/Startup.h"

#include "app/MainWindow.h"
#include "app/MessageBox.h"
#include "base/TrinketeerError.h"
#include "storage/SettingsFile.h"

#include <QApplication>
#include <QLocale>

std::unique_ptr<MainWindow> startMainWindow(const StartupEnvironment& environment)
{
    std::unique_ptr<MainWindow> form;
    if (!MessageBox::reportErrors(nullptr, [&] { form = std::make_unique<MainWindow>(environment); }))
        return nullptr;
    // An error while loading the last project is reported; the window opens.
    form->guarded([&] { form->loadLastProject(); });
    return form;
}

Language startupLanguage(const QString& programFolder)
{
    std::optional<Language> chosen;
    try {
        chosen = readSettings(programFolder).language;
    } catch (const TrinketeerError&) {
    }
    return chooseLanguage(chosen, QLocale::system().uiLanguages());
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
