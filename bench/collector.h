// A benchmark reporter that prints as the console reporter does and keeps each run's time,
// so a benchmark program can print its ratios against the references it measured.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench {

class Collector : public benchmark::ConsoleReporter {
 public:
  explicit Collector(bool colour) : ConsoleReporter(colour ? OO_ColorTabular : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && !run.error_occurred)
        times_[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
  }

  // The median of the repetitions, or 0 when the benchmark did not run.
  double Time(const std::string& name) const {
    auto it = times_.find(name);
    if (it == times_.end() || it->second.empty()) return 0;
    std::vector<double> t = it->second;
    std::sort(t.begin(), t.end());
    return t.size() % 2 ? t[t.size() / 2] : (t[t.size() / 2 - 1] + t[t.size() / 2]) / 2;
  }

 private:
  std::map<std::string, std::vector<double>> times_;
};

// Runs the registered benchmarks in microseconds, three repetitions unless the command line
// asks for another number, in colour only on a terminal (and not with
// --benchmark_color=false); then hands the collected times to report.
inline int RunAndReport(int argc, char** argv, const std::vector<benchmark::internal::Benchmark*>& all,
                        const std::function<void(const Collector&)>& report) {
  bool repetitionsGiven = false;
  for (int i = 1; i < argc; ++i) repetitionsGiven |= std::string(argv[i]).starts_with("--benchmark_repetitions");
  for (auto* b : all) {
    b->Unit(benchmark::kMicrosecond);
    if (!repetitionsGiven) b->Repetitions(3);
  }
  bool colour = isatty(fileno(stdout));
  for (int i = 1; i < argc; ++i) colour &= std::string(argv[i]) != "--benchmark_color=false";
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Collector collector(colour);
  benchmark::RunSpecifiedBenchmarks(&collector);
  report(collector);
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
