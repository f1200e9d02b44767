// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchTable.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <vector>

namespace {

// Collects the figures of each benchmark while the runs are reported, and sets them against rows
// registered beforehand. The benchmark files add their rows before main; ReportRuns then fills
// results(), and printTable looks up each row once everything has run. A figure is the seconds of
// the best run or, if it names a counter, that counter's value. Only the name ties a row to a
// benchmark, so one that was filtered out or failed shows as not run.
enum class RowKind { Ratio, Time, Count };

// second stays empty for Time and Count, and only Ratio reads it. The target is in seconds for
// Time and a plain quotient for Ratio; at 0 no verdict is printed.
struct Row {
    RowKind kind;
    std::string label;
    Figure first;  // the product, or the one figure
    Figure second; // the baseline
    double target = 0;
    // An empty unit in a Ratio row means that both figures are seconds.
    std::string unit;
};

std::vector<Row>& rows()
{
    // A local static, because other files add rows while their globals are initialised, in an
    // order between files that is not fixed. The first call makes the vector, wherever it comes
    // from.
    static std::vector<Row> all;
    return all;
}

struct Results {
    double seconds = 0; // real time of one iteration, the best repetition
    std::map<std::string, double> counters;
};

// Keyed by the full benchmark name as reported.
std::map<std::string, Results>& results()
{
    static std::map<std::string, Results> all;
    return all;
}

// "Writer/trucks:1000" names "Writer/trucks:1000/iterations:3/real_time" but
// not "Writer/trucks:10000".
std::optional<double> value(const Figure& figure)
{
    // The map is sorted by name and the first fitting entry wins: "AccessorySetGenerate" alone
    // would find its sync:0 variant before sync:1.
    for (const auto& [full, r] : results()) {
        if (full != figure.benchmark && !full.starts_with(figure.benchmark + "/"))
            continue;
        if (figure.counter.empty())
            return r.seconds;
        // An entry without this counter is passed over and the search goes on.
        const auto c = r.counters.find(figure.counter);
        if (c != r.counters.end())
            return c->second;
    }
    return std::nullopt;
}

std::string describe(const Figure& figure)
{
    return figure.counter.empty() ? figure.benchmark : figure.benchmark + " " + figure.counter;
}

// Below 10 us the figure changes to whole nanoseconds: 0.0123 gives "12.30 ms", 0.00005 gives
// "50.0 us" and 0.000005 gives "5000 ns".
std::string formatSeconds(double s)
{
    std::ostringstream out;
    out << std::fixed;
    if (s >= 1)
        out << std::setprecision(2) << s << " s";
    else if (s >= 1e-3)
        out << std::setprecision(2) << s * 1e3 << " ms";
    else if (s >= 1e-5)
        out << std::setprecision(1) << s * 1e6 << " us";
    else
        out << std::setprecision(0) << s * 1e9 << " ns";
    return out.str();
}

} // namespace

void addRatioRow(std::string label, Figure product, Figure baseline, double target, std::string unit)
{
    rows().push_back(
        {RowKind::Ratio, std::move(label), std::move(product), std::move(baseline), target, std::move(unit)});
}

void addTimeRow(std::string label, Figure time, double target)
{
    rows().push_back({RowKind::Time, std::move(label), std::move(time), {}, target, {}});
}

void addCountRow(std::string label, Figure count, std::string unit)
{
    rows().push_back({RowKind::Count, std::move(label), std::move(count), {}, 0, std::move(unit)});
}

// Reduces three repetitions to the smallest value. Only aggregates are reported then, the
// library's mean and median among them; ReportRuns picks the one called "min", so both places have
// to use the same name.
void repeated(benchmark::internal::Benchmark* b)
{
    b->Repetitions(3)
        ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ReportAggregatesOnly(true);
}

void TableReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        const bool usable = run.run_type == Run::RT_Iteration || run.aggregate_name == "min";
        // Leaving out runs with no iterations also keeps the division below from dividing by zero.
        if (!usable || run.error_occurred || run.iterations == 0)
            continue;
        // The accumulated time covers all iterations: 0.6 s over 6 of them gives 0.1 s. With
        // manual time it is the sum of what the benchmark set itself.
        const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
        // A new entry starts at 0 seconds, which no run could beat, so fresh lets the first one in
        // without a comparison.
        auto [it, fresh] = results().try_emplace(run.benchmark_name());
        Results& r = it->second;
        // With repetitions, the fastest one is the least disturbed by others.
        if (fresh || seconds < r.seconds) {
            r.seconds = seconds;
            // Replaced together with the time, so that both figures of a ratio come from the same
            // report.
            for (const auto& [name, counter] : run.counters)
                r.counters[name] = counter.value;
        }
    }
}

void TableReporter::printTable(std::ostream& out) const
{
    out << "\nSummary\n";
    for (const Row& row : rows()) {
        // The width pads a short label but does not cut a long one, which pushes its figures to
        // the right.
        out << "  " << std::left << std::setw(60) << row.label << ' ' << std::right;
        const std::optional<double> first = value(row.first);
        if (!first) {
            out << "(not run: " << describe(row.first) << ")\n";
            continue;
        }
        switch (row.kind) {
        case RowKind::Ratio: {
            const std::optional<double> second = value(row.second);
            // A baseline of 0 is treated like a missing one, since nothing can be divided by it.
            if (!second || *second <= 0) {
                out << "(not run: " << describe(row.second) << ")\n";
                break;
            }
            const double ratio = *first / *second;
            auto shown = [&row](double figure) {
                if (row.unit.empty())
                    return formatSeconds(figure);
                std::ostringstream text;
                text << std::fixed << std::setprecision(1) << figure << ' ' << row.unit;
                return text.str();
            };
            out << std::setw(9) << shown(*first) << " / " << std::setw(9) << shown(*second) << " = " << std::fixed
                << std::setprecision(2) << std::setw(5) << ratio;
            // The verdict uses the unrounded ratio: with a target of 1.2, a ratio of 1.204 is
            // printed as 1.20 and still counts as MISSED.
            if (row.target > 0)
                out << "  (target <= " << std::setprecision(1) << row.target << ": "
                    << (ratio <= row.target ? "met" : "MISSED") << ')';
            out << '\n';
            break;
        }
        case RowKind::Time:
            out << std::setw(9) << formatSeconds(*first);
            if (row.target > 0)
                out << "  (target <= " << formatSeconds(row.target) << ": " << (*first <= row.target ? "met" : "MISSED")
                    << ')';
            out << '\n';
            break;
        case RowKind::Count:
            // Counters are doubles; rounded to an integer, 67108864 is printed in full and not
            // with an exponent or decimals.
            out << std::setw(9) << std::llround(*first) << ' ' << row.unit << '\n';
            break;
        }
    }
}
