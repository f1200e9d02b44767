#include "app/Startup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const StartupEnvironment environment = StartupEnvironment::forThisProgram();
    // Before the first window, so that every text, the update notice and the
    // error reports of the start included, comes up in it.
    useLanguage(startupLanguage(environment.programFolder));
    return runTrinketeer(environment);
}
