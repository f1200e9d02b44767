// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Root may write into any folder and any file, and CI runs as root; a check of
// what an ordinary user may not do therefore runs in a child process that
// gives up root first (POSIX only).

#include <functional>

// The child's exit status when it could not give up root.
inline constexpr int CouldNotGiveUpRoot = 3;
// The child's exit status when check threw.
inline constexpr int CheckThrew = 125;

// Runs check in a child process as user and group 65534 (nobody) when this
// process is root, else as this user, and returns the child's exit status:
// what check returned, or one of the two above; -1 when the child crashed.
int runWithoutRoot(const std::function<int()>& check);
