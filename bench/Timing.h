#pragma once
// Wall-clock timing for the benchmark programs: the median of several runs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace orvex {

template <typename Work>
double MedianMilliseconds(int runs, Work&& work) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    work();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  // `runs` must be at least 1; five runs give the third smallest time, four the upper of the
  // middle two.
  return times[times.size() / 2];
}

inline void PrintComparison(const char* what, double ms, const char* baseline, double baselineMs) {
  std::printf("%-40s %10.3f ms\n%-40s %10.3f ms\nratio %.2f\n", what, ms, baseline, baselineMs, ms / baselineMs);
}

}  // namespace orvex
