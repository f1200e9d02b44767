// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the registered benchmarks with the usual console output, then prints
// the summary table. Times never make the run fail.

#include "BenchTable.h"
#include "WriterBench.h"

#include <iostream>
#include <malloc.h>
#include <string_view>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc >= 2 && std::string_view(argv[1]) == WriterPeakMemoryOption)
        return writerPeakMemoryChild(argc, argv);
    // Large blocks stay in the heap once freed: otherwise glibc hands some
    // back to the system and the next run pays page faults for them or not,
    // depending on what ran before, which made figures swing by half.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TableReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                 : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printTable(std::cout);
    benchmark::Shutdown();
    return 0;
}
