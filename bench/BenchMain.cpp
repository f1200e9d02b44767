// Runs the registered benchmarks with the usual console output, then prints
// the summary table. Times never make the run fail.

#include "BenchTable.h"
#include "WriterBench.h"

#include <iostream>
#include <string_view>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc >= 2 && std::string_view(argv[1]) == WriterPeakMemoryOption)
        return writerPeakMemoryChild(argc, argv);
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
