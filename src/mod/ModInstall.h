// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Putting a package into the game's mod folder, where the game's mod manager
// finds it.

#include <QString>

#include <functional>

// Copies the package into modFolder under its own file name: a temporary
// file there, synced, then renamed over the old one, so the game never sees
// half a package. replaceExisting is asked when a file of that name is there
// already; left empty, it is not replaced. Returns the installed path, or
// an empty string when the answer was no. Throws TrinketeerError for a
// missing mod folder or a file that cannot be read or written.
QString installPackage(const QString& package, const QString& modFolder,
                       const std::function<bool(const QString& path)>& replaceExisting);
