// SPDX-License-Identifier: GPL-3.0-or-later
// The standard streams on POSIX systems carry bytes unchanged already.
#include "cli/Console.h"

void useExactStreams()
{
}
