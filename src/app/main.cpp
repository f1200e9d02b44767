#include "app/MessageBox.h"
#include "app/Startup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    setProgramIdentity();
    // A user folder that cannot be made ready is a failed start like any other.
    StartupEnvironment environment;
    if (!MessageBox::reportErrors(nullptr, [&] { environment = StartupEnvironment::forThisProgram(); }))
        return 1;
    return runTrinketeer(environment);
}
