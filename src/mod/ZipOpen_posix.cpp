// SPDX-License-Identifier: GPL-3.0-or-later
// On POSIX systems a file name is bytes, which libzip takes as they are.
#include "mod/ZipOpen.h"

#include <QFile>

zip_t* openZipForWriting(const QString& path, zip_error_t* error)
{
    int code = ZIP_ER_OK;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
        zip_error_init_with_code(error, code);
    return archive;
}
