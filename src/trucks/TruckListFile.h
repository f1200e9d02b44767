// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two truck list files in the program's folder (Trucks.txt and
// UserTrucks.txt): plain text, one truck identifier per line.

#include <QString>
#include <QStringList>

// Reads the file at path, a piece of TruckListBufferSize at a time. Throws
// TrinketeerError naming the path and the reason when it cannot be read.
QStringList readTruckList(const QString& path);

// Appends the entries of programFolder/name to list; when no such file
// exists, creates it empty instead (a failed creation is ignored). A file
// that cannot be read throws and appends nothing of its own.
void loadTruckList(const QString& programFolder, const QString& name, QStringList& list);
