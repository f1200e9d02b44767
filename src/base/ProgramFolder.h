// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the settings file and the truck lists live. A build or a portable copy
// keeps them beside its executable, as it always has; an installed copy, or
// one whose folder the user cannot write, keeps them in the user's
// configuration folder, where each game's list (Trucks.txt, TrucksATS.txt)
// starts as a copy of the shipped one. The functions below take a list's
// file name where it matters; base/TruckListNames says which game has which.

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

// The truck list named name that a fresh user folder starts from: the
// installed one, else the one beside the executable; empty when there is
// neither.
QString shippedTruckList(const ProgramLocations& locations, const QString& name);

// chooseProgramFolder, with a chosen user folder made ready: created when
// missing, and given a copy of each shipped truck list (ETS2's and ATS's)
// that it does not hold yet (one that is there is never replaced). Throws
// TrinketeerError when the folder cannot be made or a copy cannot be written.
QString prepareProgramFolder(const ProgramLocations& locations);

// The truck lists that a program without a window reads by default, in order:
// the chosen folder's list named listName, or the shipped one while the user
// folder has none yet, then the user's own list. Changes nothing on disk; a
// listed file may not exist.
QStringList defaultTruckListFiles(const ProgramLocations& locations, const QString& listName,
                                  const QString& userListName);
