// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Startup.h"

#include "app/MainWindow.h"
#include "app/MessageBox.h"
#include "base/TrinketeerError.h"
#include "storage/SettingsFile.h"

#include <QApplication>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>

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

QString projectArgument(const QStringList& arguments)
{
    bool options = true;
    for (const QString& argument : arguments.mid(1)) {
        if (options && argument == QStringLiteral("--")) {
            options = false;
            continue;
        }
        if (argument.isEmpty() || (options && argument.startsWith(u'-')))
            continue;
        // A desktop that hands over URLs gives file:///home/me/duck.trnprj.
        const QUrl url(argument);
        const QString path = url.isLocalFile() && argument.startsWith(QStringLiteral("file:"), Qt::CaseInsensitive)
            ? url.toLocalFile()
            : argument;
        return QFileInfo(path).absoluteFilePath();
    }
    return {};
}

std::unique_ptr<MainWindow> startMainWindow(const StartupEnvironment& environment, const QString& project)
{
    std::unique_ptr<MainWindow> form;
    if (!MessageBox::reportErrors(nullptr, [&] { form = std::make_unique<MainWindow>(environment); }))
        return nullptr;
    // An error while loading the project is reported; the window opens.
    if (project.isEmpty())
        form->guarded([&] { form->loadLastProject(); });
    else
        form->guarded([&] { form->openGivenProject(project); });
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

int runTrinketeer(const StartupEnvironment& environment, const QString& project)
{
    const std::unique_ptr<MainWindow> form = startMainWindow(environment, project);
    // A failed start is no success: scripts and launchers must see it.
    if (!form)
        return 1;
    form->show();
    return QApplication::exec();
}
