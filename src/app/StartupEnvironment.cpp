// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StartupEnvironment.h"

#include "base/ProgramFolder.h"
#include "trucks/TruckDataUpdate.h"

StartupEnvironment StartupEnvironment::forThisProgram()
{
    // caFile, the two timeouts and the refresh deadline keep the defaults of the struct; a caller
    // that wants others sets them afterwards.
    StartupEnvironment env;
    env.programFolder = prepareProgramFolder(ProgramLocations::forThisProgram());
    env.truckListUrl = ::truckListUrl(QStringLiteral(TRINKETEER_TRUCK_SERVER));
    env.userFolders = UserFolders::forThisUser();
    return env;
}
