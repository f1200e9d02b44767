#include "app/StartupEnvironment.h"

#include <QCoreApplication>

StartupEnvironment StartupEnvironment::forThisProgram()
{
    StartupEnvironment env;
    env.programFolder = QCoreApplication::applicationDirPath();
    const QString host = QStringLiteral(TRINKETEER_TRUCK_SERVER);
    if (!host.isEmpty())
        env.truckListUrl = QStringLiteral("https://%1/mymods/Trucks.txt").arg(host);
    return env;
}
