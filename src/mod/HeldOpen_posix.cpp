// SPDX-License-Identifier: GPL-3.0-or-later
// POSIX systems rename over a file that is open: nothing holds it.
#include "mod/HeldOpen.h"

bool isHeldOpenElsewhere(const QString&)
{
    return false;
}
