// One-dimensional derivative-free minimiser by successive parabolic interpolation.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "model/function_ref.h"

namespace ortwal {

/// Receives the iteration trace, one message per call (the windows show each in a box).
using TraceSink = std::function<void(const std::string&)>;

/// Counts of one search, for tests and benchmarks.
struct MinimizeStats {
  int32_t iterations = 0;
  int32_t evaluations = 0;
  int32_t restarts = 0;
};

/// Minimises F from x0 with start step h: four trial points, a parabola through
/// three of them, a move to its vertex; stops after `maxIterations` or when the
/// two best points are within `eps`. Returns the best point found. `trace` = 1
/// sends the iteration trace to `sink` (when given); any other value sends
/// nothing. A zero parabola denominator ends the search with the best point so far.
double Minimize(FunctionRef<double(double)> f, int32_t trace, int32_t maxIterations, double x0,
                double h, double eps, const TraceSink* sink = nullptr, MinimizeStats* stats = nullptr);

}  // namespace ortwal
