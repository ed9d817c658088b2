#ifndef PELLWORTH_BENCH_PAIRED_RUNS_H_
#define PELLWORTH_BENCH_PAIRED_RUNS_H_

// What both timers share: A and B run alternately (AB, then BA, so neither
// always goes first), one unmeasured pair first, and the result as ratios.
#include <algorithm>
#include <cstdio>
#include <vector>

// The value below which `fraction` of the values lie.
inline double quantile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  double position = fraction * (values.size() - 1);
  size_t below = static_cast<size_t>(position);
  if (below + 1 >= values.size())
    return values[below];
  double weight = position - below;
  return values[below] * (1 - weight) + values[below + 1] * weight;
}

// `runA` and `runB` each run once and return the time it took.
template <typename RunA, typename RunB>
void printPairedRatio(int pairs, RunA runA, RunB runB) {
  std::vector<double> a, b, ratios;
  runA();
  runB();
  for (int i = 0; i < pairs; ++i) {
    double timeA, timeB;
    if (i % 2 == 0) {
      timeA = runA();
      timeB = runB();
    } else {
      timeB = runB();
      timeA = runA();
    }
    a.push_back(timeA);
    b.push_back(timeB);
    ratios.push_back(timeA / timeB);
  }
  std::printf("median A/B ratio %.3f (quartiles %.3f to %.3f), ratio of medians %.3f, %d pairs\n",
              quantile(ratios, 0.5), quantile(ratios, 0.25), quantile(ratios, 0.75),
              quantile(a, 0.5) / quantile(b, 0.5), pairs);
}

#endif  // PELLWORTH_BENCH_PAIRED_RUNS_H_
