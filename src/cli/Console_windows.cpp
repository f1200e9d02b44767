// SPDX-License-Identifier: GPL-3.0-or-later
// The standard streams on Windows: text mode would put a CR before each LF,
// which would change the bytes of a preview.
#include "cli/Console.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>

void useExactStreams()
{
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}
