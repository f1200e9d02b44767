// SPDX-License-Identifier: GPL-3.0-or-later
// On Windows the archive is opened through a UTF-16 name in its long form, so
// that a folder with characters outside the ANSI code page, or one past 260
// characters, works too.
#include "mod/ZipOpen.h"

#include "base/LongPath.h"

#include <string>

zip_t* openZipForWriting(const QString& path, zip_error_t* error)
{
    const std::wstring name = longNativePath(path);
    zip_source_t* source = zip_source_win32w_create(name.c_str(), 0, -1, error);
    if (!source)
        return nullptr;
    zip_t* archive = zip_open_from_source(source, ZIP_CREATE | ZIP_TRUNCATE, error);
    if (!archive)
        zip_source_free(source);
    return archive;
}
