// SPDX-License-Identifier: GPL-3.0-or-later
// The path rules of Windows, with the system's drives and current folder.
#include "definition/DefinitionPaths.h"

#include <QDir>

#include <windows.h>

PathRules PathRules::forThisSystem()
{
    return windowsRules([](QChar drive) { return (::GetLogicalDrives() >> (drive.unicode() - u'A')) & 1u; },
                        QDir::toNativeSeparators(QDir::currentPath()));
}
