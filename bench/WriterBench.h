// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The writer's peak memory is measured in a process of its own (this program
// started again with --writer-peak-memory), so that nothing the benchmarks
// before it allocated hides or adds to it.

inline constexpr const char* WriterPeakMemoryOption = "--writer-peak-memory";

// Runs the writer as that process: argv holds the option, the number of
// trucks and the base folder. Prints the peak growth of the resident memory
// during the run and the size of all SII texts together, both in KiB.
int writerPeakMemoryChild(int argc, char** argv);
