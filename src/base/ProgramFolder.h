#pragma once
// Where the settings file and the truck lists live. A build or a portable copy
// keeps them beside its executable, as it always has; an installed copy, or
// one whose folder the user cannot write, keeps them in the user's
// configuration folder, where Trucks.txt starts as a copy of the shipped list.

#include <QString>
#include <QStringList>

struct ProgramLocations {
    QString executableFolder;   // the folder of the running executable
    QString userFolder;         // the user's configuration folder for Trinketeer
    QString installedTruckList; // the list an installed copy ships outside its
                                // executable's folder; it marks a copy as installed

    // The running program's locations (needs a QCoreApplication).
    static ProgramLocations forThisProgram();
};

// The folder for Trinketeer.ini, Trucks.txt and UserTrucks.txt: the
// executable's folder when the copy is not installed and that folder is
// writable, else the user's folder. Changes nothing on disk.
QString chooseProgramFolder(const ProgramLocations& locations);

// The truck list that a fresh user folder starts from: the installed one, else
// the one beside the executable; empty when there is neither.
QString shippedTruckList(const ProgramLocations& locations);

// chooseProgramFolder, with a chosen user folder made ready: created when
// missing, and given a copy of the shipped truck list when it has no
// Trucks.txt yet (one that is there is never replaced). Throws TrinketeerError
// when the folder cannot be made or the copy cannot be written.
QString prepareProgramFolder(const ProgramLocations& locations);

// The truck lists that a program without a window reads by default, in order:
// the chosen folder's Trucks.txt, or the shipped list while the user folder
// has none yet, then UserTrucks.txt. Changes nothing on disk; a listed file
// may not exist.
QStringList defaultTruckListFiles(const ProgramLocations& locations);
