// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opening a new zip archive for writing under a path of any characters:
// libzip takes narrow names, which on Windows are not the system's.

#include <QString>

#include <zip.h>

// A new, empty archive at path (an existing file there is replaced when it
// is closed). nullptr on failure, with the reason in error.
zip_t* openZipForWriting(const QString& path, zip_error_t* error);
