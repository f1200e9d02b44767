#pragma once
// The short table that ends a benchmark run: each product benchmark beside
// its baseline with the ratio and its target, and single figures (a time,
// a counter). Benchmark files add their rows when they register.

#include <benchmark/benchmark.h>

#include <string>

// A row "label: product / baseline = ratio (target ≤ target)"; a target of 0
// means the ratio is only reported. Names are benchmark names without the
// suffixes Google Benchmark adds (/iterations:n, /real_time...).
void addRatioRow(std::string label, std::string product, std::string baseline, double target = 0);
// A row with the time of one iteration of a benchmark, in nanoseconds.
void addTimeRow(std::string label, std::string benchmark);
// A row with a counter of a benchmark, as an integer followed by unit.
void addCounterRow(std::string label, std::string benchmark, std::string counter, std::string unit);

// Prints the console output as usual and remembers the figures the table needs.
class TableReporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;
    void ReportRuns(const std::vector<Run>& runs) override;
    // Prints the table; returns false when a row's benchmark did not run.
    bool printTable(std::ostream& out) const;
};
