// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/LongPath.h"

// Chooses the prefix from the path's first characters alone; prefixed and device paths are tested
// first because they, too, start with two backslashes.
QString withLongPathPrefix(const QString& fullPath)
{
    if (fullPath.startsWith(QStringLiteral("\\\\?\\")) || fullPath.startsWith(QStringLiteral("\\\\.\\")))
        return fullPath;
    if (fullPath.startsWith(QStringLiteral("\\\\")))
        return QStringLiteral("\\\\?\\UNC\\") + fullPath.sliced(2);
    const bool onDrive = fullPath.size() >= 3 && fullPath[1] == u':' && fullPath[2] == u'\\'
        && ((fullPath[0] >= u'A' && fullPath[0] <= u'Z') || (fullPath[0] >= u'a' && fullPath[0] <= u'z'));
    // "C:x" has no backslash after the colon, so it comes back unchanged.
    return onDrive ? QStringLiteral("\\\\?\\") + fullPath : fullPath;
}
