// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Names that Windows cannot give a file or folder of its own: the device
// names CON, PRN, AUX, NUL, COM1-COM9 and LPT1-LPT9 (in any case, also with
// an extension, as in "con.sii"), which open the device instead, and names
// that end in a dot or a space, which Windows cuts off so that another file
// is made. A mod made on Linux is played on Windows, so both systems look:
// the definition's paths and checks, and the reading of an unpacked mod.

#include <QString>

// Whether Windows can make a file or folder of this one name (no separator).
// "." and ".." pass: they name no new file.
bool windowsCanName(QStringView piece);

// The first piece of a value split at '/' and '\\' that Windows cannot make,
// or an empty string when every piece is fine.
QString pieceWindowsCannotName(const QString& value);
