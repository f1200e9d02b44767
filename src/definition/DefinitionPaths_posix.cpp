// SPDX-License-Identifier: GPL-3.0-or-later
// The path rules of a POSIX system: Linux's.
#include "definition/DefinitionPaths.h"

PathRules PathRules::forThisSystem()
{
    return linuxRules();
}
