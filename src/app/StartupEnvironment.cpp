#include "app/StartupEnvironment.h"

#include "trucks/TruckDataUpdate.h"

#include <QCoreApplication>

StartupEnvironment StartupEnvironment::forThisProgram()
{
    StartupEnvironment env;
    env.programFolder = QCoreApplication::applicationDirPath();
    env.truckListUrl = ::truckListUrl(QStringLiteral(TRINKETEER_TRUCK_SERVER));
    return env;
}
