// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A benchmark reporter that prints as the console reporter does and keeps each run's time,
// so a benchmark program can print its ratios against the references it measured, and hand
// its main ratios to bench/compare (Compare). Times are in microseconds.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench {

// The reference most operations are measured beside: a memcpy of the same bytes.
inline void MemcpyLoop(benchmark::State& state, const void* from, std::size_t bytes) {
  std::vector<unsigned char> to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from, bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// The reference of a frame: one clear of a frame of width x height pixels and one copy of it.
inline void ClearAndCopyLoop(benchmark::State& state, int width, int height) {
  std::vector<std::uint32_t> frame(static_cast<std::size_t>(width) * height), copy(frame.size());
  std::uint32_t colour = 0xFF102030u;
  for (auto _ : state) {
    std::fill(frame.begin(), frame.end(), colour++);
    std::memcpy(copy.data(), frame.data(), frame.size() * 4);
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
}

class Collector : public benchmark::ConsoleReporter {
 public:
  explicit Collector(bool colour) : ConsoleReporter(colour ? OO_ColorTabular : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && !run.error_occurred)
        times_[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
  }

  // One row of the table that bench/compare gathers from every benchmark program: an
  // operation at a size, its median beside the median of its reference, both measured in this
  // run, and their ratio (with the goal for it, when there is one). Printed as a line that
  // starts with "@compare", tab-separated; nothing when either did not run.
  void Compare(const std::string& operation, const std::string& size, const std::string& name,
               const std::string& reference, double goal = 0) const {
    const double t = Time(name), r = Time(reference);
    if (t <= 0 || r <= 0) return;
    std::printf("@compare\t%s\t%s\t%.2f\t%s\t%.2f\t%.3f\t%s\n", operation.c_str(), size.c_str(), t,
                reference.c_str(), r, t / r, goal > 0 ? std::to_string(goal).substr(0, 4).c_str() : "");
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
