// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MessageBox.h"
#include "app/Startup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    setProgramIdentity();
    // The settings that may name another language live in the program's
    // folder; until that is ready, a failure speaks the system's language.
    useLanguage(systemLanguage());
    // A user folder that cannot be made ready is a failed start like any other.
    StartupEnvironment environment;
    if (!MessageBox::reportErrors(nullptr, [&] { environment = StartupEnvironment::forThisProgram(); }))
        return 1;
    // Before the first window, so that every text, the update notice and the
    // error reports of the start included, comes up in it.
    useLanguage(startupLanguage(environment.programFolder));
    // QApplication::arguments(), not argv: on Windows it holds the command
    // line as Unicode, so a project under any name opens.
    return runTrinketeer(environment, projectArgument(QApplication::arguments()));
}
