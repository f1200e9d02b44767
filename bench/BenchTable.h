// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The short table that ends a benchmark run: each product figure beside its
// baseline with the ratio and its target, and single figures. Benchmark
// files add their rows when they register.

#include <benchmark/benchmark.h>

#include <string>

// One figure of a benchmark: the real time of one iteration in seconds, or,
// with a counter's name, that counter. Names are benchmark names without the
// suffixes Google Benchmark adds (/iterations:n, /real_time...).
struct Figure {
    std::string benchmark;
    std::string counter = {}; // empty: the time
};

// "label: product / baseline = ratio (target ≤ target: met)"; a target of 0
// means the ratio is only reported. Both figures are times (seconds), or,
// with a unit, counters printed with it.
void addRatioRow(std::string label, Figure product, Figure baseline, double target = 0, std::string unit = {});
// A time, printed in a fitting unit; with a target (seconds), whether it
// was met.
void addTimeRow(std::string label, Figure time, double target = 0);
// A counter, printed as an integer followed by unit.
void addCountRow(std::string label, Figure count, std::string unit);

// For quick benchmarks that a busy machine can disturb: three repetitions,
// reported as their mean, median, spread and minimum; the table takes the
// minimum, the run least disturbed by others.
void repeated(benchmark::internal::Benchmark* b); // ->Apply(repeated)

// Prints the console output as usual and remembers the figures the table needs.
class TableReporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;
    void ReportRuns(const std::vector<Run>& runs) override;
    void printTable(std::ostream& out) const;
};
