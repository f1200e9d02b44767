#include "BenchTable.h"

#include <cmath>
#include <iomanip>
#include <map>
#include <ostream>
#include <sstream>
#include <vector>

namespace {

enum class RowKind { Ratio, Time, Counter };

struct Row {
    RowKind kind;
    std::string label;
    std::string first;  // product benchmark, or the one benchmark
    std::string second; // baseline benchmark, or the counter's name
    double target = 0;
    std::string unit;
};

std::vector<Row>& rows()
{
    static std::vector<Row> all;
    return all;
}

struct Figures {
    double seconds = 0; // real time of one iteration, the best repetition
    std::map<std::string, double> counters;
};

// Keyed by the full benchmark name as reported.
std::map<std::string, Figures>& figures()
{
    static std::map<std::string, Figures> all;
    return all;
}

// "Writer/trucks:1000" names "Writer/trucks:1000/iterations:3/real_time" but
// not "Writer/trucks:10000".
const Figures* lookup(const std::string& name)
{
    for (const auto& [full, f] : figures()) {
        if (full == name || full.starts_with(name + "/"))
            return &f;
    }
    return nullptr;
}

std::string formatSeconds(double s)
{
    std::ostringstream out;
    out << std::fixed;
    if (s >= 1)
        out << std::setprecision(2) << s << " s";
    else if (s >= 1e-3)
        out << std::setprecision(2) << s * 1e3 << " ms";
    else if (s >= 1e-6)
        out << std::setprecision(1) << s * 1e6 << " µs";
    else
        out << std::setprecision(0) << s * 1e9 << " ns";
    return out.str();
}

} // namespace

void addRatioRow(std::string label, std::string product, std::string baseline, double target)
{
    rows().push_back({RowKind::Ratio, std::move(label), std::move(product), std::move(baseline), target, {}});
}

void addTimeRow(std::string label, std::string benchmark)
{
    rows().push_back({RowKind::Time, std::move(label), std::move(benchmark), {}, 0, {}});
}

void addCounterRow(std::string label, std::string benchmark, std::string counter, std::string unit)
{
    rows().push_back({RowKind::Counter, std::move(label), std::move(benchmark), std::move(counter), 0, std::move(unit)});
}

void TableReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0)
            continue;
        const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
        auto [it, fresh] = figures().try_emplace(run.benchmark_name());
        Figures& f = it->second;
        // With repetitions, the fastest one is the least disturbed by others.
        if (fresh || seconds < f.seconds) {
            f.seconds = seconds;
            for (const auto& [name, counter] : run.counters)
                f.counters[name] = counter.value;
        }
    }
}

bool TableReporter::printTable(std::ostream& out) const
{
    bool complete = true;
    out << "\nSummary\n";
    for (const Row& row : rows()) {
        out << "  " << std::left << std::setw(58) << row.label << ' ';
        const Figures* first = lookup(row.first);
        if (!first) {
            out << "(not run: " << row.first << ")\n";
            complete = false;
            continue;
        }
        switch (row.kind) {
        case RowKind::Ratio: {
            const Figures* second = lookup(row.second);
            if (!second || second->seconds <= 0) {
                out << "(not run: " << row.second << ")\n";
                complete = false;
                break;
            }
            const double ratio = first->seconds / second->seconds;
            out << std::right << std::setw(10) << formatSeconds(first->seconds) << " / "
                << std::setw(10) << formatSeconds(second->seconds) << " = " << std::fixed
                << std::setprecision(2) << std::setw(5) << ratio;
            if (row.target > 0)
                out << "  (target ≤ " << std::setprecision(1) << row.target << ": "
                    << (ratio <= row.target ? "met" : "MISSED") << ')';
            out << '\n';
            break;
        }
        case RowKind::Time:
            out << std::right << std::setw(10) << formatSeconds(first->seconds) << '\n';
            break;
        case RowKind::Counter: {
            const auto c = first->counters.find(row.second);
            if (c == first->counters.end()) {
                out << "(no counter " << row.second << ")\n";
                complete = false;
                break;
            }
            out << std::right << std::setw(10) << std::llround(c->second) << ' ' << row.unit << '\n';
            break;
        }
        }
    }
    return complete;
}
