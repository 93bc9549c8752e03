#pragma once
// Summary lines printed after every benchmark run, read by scripts/bench:
//   COMPARE <name>: ours <value> <unit>, peer <value> <unit>, ratio <peer/ours>
//   MEASURE <name>: <value> <unit>
//   MISSING <name>: no result of <run>   (a run that failed or never ran; with no benchmark
//                                         filter the suite then exits 1)
// Runs are named exactly as Google Benchmark prints them (e.g. "BM_Ours/10").
#include <string>

namespace bench {

// Compares the real time per iteration of two runs.
bool Compare(const std::string& name, const std::string& oursRun, const std::string& peerRun);
// Reports the real time per iteration of one run.
bool Measure(const std::string& name, const std::string& run);
// Reports a user counter of one run (for example a file size in bytes).
bool MeasureCounter(const std::string& name, const std::string& run, const std::string& counter,
                    const std::string& unit);

}  // namespace bench

#define VORN_BENCH_CONCAT_INNER(a, b) a##b
#define VORN_BENCH_CONCAT(a, b) VORN_BENCH_CONCAT_INNER(a, b)
#define VORN_COMPARE(name, ours, peer) \
  static const bool VORN_BENCH_CONCAT(vornCompare_, __LINE__) = ::bench::Compare(name, ours, peer)
#define VORN_MEASURE(name, run) \
  static const bool VORN_BENCH_CONCAT(vornMeasure_, __LINE__) = ::bench::Measure(name, run)
#define VORN_MEASURE_COUNTER(name, run, counter, unit)          \
  static const bool VORN_BENCH_CONCAT(vornMeasure_, __LINE__) = \
      ::bench::MeasureCounter(name, run, counter, unit)
