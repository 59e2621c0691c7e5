// Successive parabolic interpolation with the module's own exchange, bracketing
// and restart rules; points are 1-based as in the method's description.
#include "model/minimize.h"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace ortwal {
namespace {

constexpr double kBestBound = 1e6;  // values at or above this are never taken as best

// x in fixed notation with 6 decimals, right-aligned in at least 9 characters.
std::string traceNumber(double x) {
  char buf[400];
  const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, 6);
  std::string s(buf, res.ptr);
  if (s.size() < 9) s.insert(0, 9 - s.size(), ' ');
  return s;
}

class Search {
 public:
  Search(FunctionRef<double(double)> f, MinimizeStats* stats) : f_(f), stats_(stats) {}

  double eval(double point) {
    if (stats_) ++stats_->evaluations;
    return f_(point);
  }

  std::array<double, 5> x{};  // x[1..4]
  std::array<double, 5> v{};  // F(x[i])

  // Exchange sort by ascending value; equal values keep their order. Written
  // without branches: the outcomes are unpredictable and this runs every iteration.
  void sortByValue() {
    for (int i = 1; i <= 3; ++i)
      for (int j = i + 1; j <= 4; ++j) {
        const bool exchange = v[i] > v[j];
        const double xi = x[i], xj = x[j], vi = v[i], vj = v[j];
        x[i] = exchange ? xj : xi;
        x[j] = exchange ? xi : xj;
        v[i] = exchange ? vj : vi;
        v[j] = exchange ? vi : vj;
      }
  }

  // Moves the best of the four points to position 1 and re-evaluates both
  // exchanged positions.
  void exchangeBest() {
    int best = 1;
    double bound = kBestBound;
    for (int i = 1; i <= 4; ++i)
      if (v[i] < bound) {
        best = i;
        bound = v[i];
      }
    std::swap(x[1], x[best]);
    v[1] = eval(x[1]);
    v[best] = eval(x[best]);
  }

  // Index of the smallest value among the first n points; the first of equal ones.
  int bestOf(int n) const {
    int best = 1;
    for (int i = 2; i <= n; ++i)
      if (v[i] < v[best]) best = i;
    return best;
  }

 private:
  FunctionRef<double(double)> f_;
  MinimizeStats* stats_;
};

}  // namespace

double Minimize(FunctionRef<double(double)> f, int32_t trace, int32_t maxIterations, double x0,
                double h, double eps, const TraceSink* sink, MinimizeStats* stats) {
  if (stats) *stats = {};
  Search s(f, stats);
  auto& x = s.x;
  auto& v = s.v;

  x[1] = x0;
  v[1] = s.eval(x[1]);
  x[2] = x[1] + h;
  v[2] = s.eval(x[2]);
  x[3] = v[1] < v[2] ? x[1] - h : x[1] + 2 * h;
  v[3] = s.eval(x[3]);
  {
    const double a = (x[2] - x[3]) * v[1] + (x[3] - x[1]) * v[2] + (x[1] - x[2]) * v[3];
    const double b = (x[2] * x[2] - x[3] * x[3]) * v[1] + (x[3] * x[3] - x[1] * x[1]) * v[2] +
                     (x[1] * x[1] - x[2] * x[2]) * v[3];
    const double vertex = b / 2 / a;
    if (a == 0 || !std::isfinite(vertex)) return x[s.bestOf(3)];
    x[4] = vertex;
    v[4] = s.eval(x[4]);
  }

  int32_t k = 0;
  bool restarted = false;
  double previousBest = 0;
  double savedPoint = 0;
  for (;;) {
    s.sortByValue();
    s.exchangeBest();

    ++k;
    if (stats) stats->iterations = k;
    if (k >= maxIterations || std::fabs(x[1] - x[2]) <= eps) return x[1];

    if (trace == 1 && sink && *sink) {
      std::string head = std::to_string(k);
      if (head.size() < 6) head.insert(0, 6 - head.size(), ' ');
      (*sink)("Итерация " + head);
      for (int i = 1; i <= 4; ++i)
        (*sink)("X[" + std::to_string(i) + "] = " + traceNumber(x[i]) + " F = " + traceNumber(v[i]));
    }

    // Keep the best point bracketed: x[2], x[3] on one side, x[4] on the other.
    const auto side = [&](int i) { return x[i] > x[1] ? 1 : -1; };
    if (side(2) == side(3) && side(4) == -side(2)) {
      x[3] = x[4];
      v[3] = v[4];
    }

    const double a = (x[2] - x[3]) * v[1] + (x[3] - x[1]) * v[2] + (x[1] - x[2]) * v[3];
    const double vertex = (x[1] + x[2]) / 2 + (v[1] - v[2]) / 2 / a * (x[2] - x[3]) * (x[3] - x[1]);
    if (a == 0 || !std::isfinite(vertex)) return x[1];
    x[4] = vertex;
    v[4] = s.eval(x[4]);

    // Stuck on the same best value: probe close around it, halving the step
    // when the same point is stuck twice.
    if (k > 1 && v[1] == previousBest) {
      x[2] = x[1] + 0.1 * h;
      v[2] = s.eval(x[2]);
      x[3] = x[1] - 0.1 * h;
      v[3] = s.eval(x[3]);
      if (restarted && x[1] == savedPoint) h = h / 2;
      savedPoint = x[1];
      restarted = true;
      if (stats) ++stats->restarts;
      s.exchangeBest();
    }
    previousBest = v[1];
  }
}

}  // namespace ortwal
