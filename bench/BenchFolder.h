// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the benchmarks put their files: a temporary folder in the current
// folder, so that the figures are those of the disk bench/run builds on (a
// /tmp on tmpfs would make every sync free). Removed at exit.

#include <QString>

QString benchFolder();

// Removes the folder and everything in it (untimed clean-up between runs).
void removeTree(const QString& path);
