/*
 * Runs the registered benchmarks and then prints the summary. Compare, Measure and MeasureCounter
 * only queue a request, which the macros do during static initialisation, before any result
 * exists. main runs the benchmarks with a reporter that files figures by run name, then resolves
 * each queued request against those figures.
 */
#include "Compare.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <vector>

namespace bench {
namespace {

// The meaning of `second` follows the kind: the peer run for Compare, the counter's name for
// Counter, empty for Time. Only Counter fills `unit`, as times bring their own.
struct Line {
  enum class Kind { Compare, Time, Counter } kind;
  std::string name, first, second, unit;
};

// A function-local static is built on first use, so a registration from another source file's
// static initialiser always finds the list constructed.
std::vector<Line>& Lines() {
  static std::vector<Line> lines;
  return lines;
}

struct Figure {
  double value = 0;
  std::string unit;
};

// Console output as usual, plus a note of every run's time and counters for the summary.
class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // Failed runs and aggregates such as means leave no entry, so a request for a failed run
      // ends up as MISSING.
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      const std::string name = run.benchmark_name();
      times[name] = {run.GetAdjustedRealTime(), benchmark::GetTimeUnitString(run.time_unit)};
      // Counters share one map under joined keys, such as "BM_SolveLanes#mb"; the lookup in main
      // must build the same key.
      for (const auto& [key, counter] : run.counters) counters[name + "#" + key] = counter.value;
    }
  }
  std::map<std::string, Figure> times;
  std::map<std::string, double> counters;
};

}  // namespace

bool Compare(const std::string& name, const std::string& oursRun, const std::string& peerRun) {
  Lines().push_back({Line::Kind::Compare, name, oursRun, peerRun, ""});
  // The constant result gives the macros' static bool an initialiser, which is what makes the call
  // happen before main.
  return true;
}

bool Measure(const std::string& name, const std::string& run) {
  Lines().push_back({Line::Kind::Time, name, run, "", ""});
  return true;
}

bool MeasureCounter(const std::string& name, const std::string& run, const std::string& counter,
                    const std::string& unit) {
  Lines().push_back({Line::Kind::Counter, name, run, counter, unit});
  return true;
}

}  // namespace bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize has removed the flags it knows from argv, so whatever is left is a mistake.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  // Only a run of every benchmark owes every summary line.
  const std::string filter = benchmark::GetBenchmarkFilter();
  const bool everyBenchmark = filter.empty() || filter == "." || filter == "all";
  bench::CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  // The console reporter may leave a colour reset pending: start the summary on a line of its own
  // so that every summary line begins with its keyword.
  std::fflush(stdout);
  std::printf("\033[m\n");
  int missing = 0;
  const auto reportMissing = [&](const std::string& name, const std::string& run) {
    // A benchmark that failed, was renamed or never ran: said, so that no figure is lost unseen.
    std::printf("MISSING %s: no result of %s\n", name.c_str(), run.c_str());
    ++missing;
  };
  for (const auto& line : bench::Lines()) {
    switch (line.kind) {
      case bench::Line::Kind::Compare: {
        auto ours = reporter.times.find(line.first);
        auto peer = reporter.times.find(line.second);
        if (ours == reporter.times.end() || peer == reporter.times.end()) {
          // One request counts as one missing line even when both runs are absent; ours is then
          // the one named.
          reportMissing(line.name, ours == reporter.times.end() ? line.first : line.second);
          break;
        }
        // The values are divided as they stand, so both runs must use the same time unit. Ours at
        // 2 ms against a peer at 8 ms gives ratio 4; above 1 means ours is faster.
        std::printf("COMPARE %s: ours %.4g %s, peer %.4g %s, ratio %.3g\n", line.name.c_str(),
                    ours->second.value, ours->second.unit.c_str(), peer->second.value,
                    peer->second.unit.c_str(), peer->second.value / ours->second.value);
        break;
      }
      case bench::Line::Kind::Time: {
        auto run = reporter.times.find(line.first);
        if (run == reporter.times.end()) {
          reportMissing(line.name, line.first);
          break;
        }
        std::printf("MEASURE %s: %.4g %s\n", line.name.c_str(), run->second.value,
                    run->second.unit.c_str());
        break;
      }
      case bench::Line::Kind::Counter: {
        auto counter = reporter.counters.find(line.first + "#" + line.second);
        if (counter == reporter.counters.end()) {
          reportMissing(line.name, line.first + " counter " + line.second);
          break;
        }
        std::printf("MEASURE %s: %.6g %s\n", line.name.c_str(), counter->second, line.unit.c_str());
        break;
      }
    }
  }
  // A filtered run still prints its MISSING lines but exits 0.
  return everyBenchmark && missing > 0 ? 1 : 0;
}
