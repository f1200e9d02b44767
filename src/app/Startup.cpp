// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Startup.h"

#include "app/MainWindow.h"
#include "app/MessageBox.h"
#include "base/TrinketeerError.h"
#include "storage/SettingsFile.h"

#include <QApplication>
#include <QLocale>

QIcon programIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/trinketeer-%1.png").arg(size), QSize(size, size));
    return icon;
}

void setProgramIdentity()
{
    QApplication::setWindowIcon(programIcon());
    // Wayland has no window class: the desktop finds the entry by this name,
    // the one that packaging/CMakeLists.txt installs it under.
    QGuiApplication::setDesktopFileName(QStringLiteral(TRINKETEER_APP_ID));
}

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
