// Numeric helpers; their behaviour at the edges (clamping, rounding, ties) is part
// of the calculation results.
#include "model/numeric.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "model/minimize.h"

namespace ortwal {

double DegToRad(double degrees) { return degrees * (kPi / 180); }
double RadToDeg(double radians) { return radians / (kPi / 180); }

double MaxReal(double a, double b) { return a > b ? a : b; }
double MinReal(double a, double b) { return a < b ? a : b; }
int32_t MaxInt(int32_t a, int32_t b) { return a > b ? a : b; }
int32_t MinInt(int32_t a, int32_t b) { return a < b ? a : b; }

double IntPower(double x, int32_t n) {
  double result = 1;
  if (n > 0) {
    for (int32_t i = 0; i < n; ++i) result *= x;
  } else {
    for (int32_t i = n; i < 0; ++i) result /= x;
  }
  return result;
}

double Power(double base, double exponent) { return std::exp2(exponent * std::log2(base)); }

// sin x / cos x, computed directly: one rounding instead of three, and half the
// cost in the inverse involute's hundreds of evaluations.
double Tan(double x) { return std::tan(x); }

double ArcSin(double x) {
  if (x >= 1) return kPi / 2;
  if (x <= -1) return -kPi / 2;
  return std::atan(x / std::sqrt(1 - x * x));
}

double ArcCos(double x) { return kPi / 2 - ArcSin(x); }

double Inv(double alpha) { return Tan(alpha) - alpha; }

double CosD(double degrees) { return std::cos(DegToRad(degrees)); }
double SinD(double degrees) { return std::sin(DegToRad(degrees)); }
double TanD(double degrees) { return Tan(DegToRad(degrees)); }
double ArcSinD(double x) { return RadToDeg(ArcSin(x)); }
double ArcCosD(double x) { return RadToDeg(ArcCos(x)); }

int32_t Floor(double x) {
  if (std::isnan(x)) return 0;
  constexpr double lo = std::numeric_limits<int32_t>::min();
  constexpr double hi = std::numeric_limits<int32_t>::max();
  if (x <= lo) return std::numeric_limits<int32_t>::min();
  if (x >= hi) return std::numeric_limits<int32_t>::max();
  const double whole = std::trunc(x);
  auto result = static_cast<int32_t>(whole);
  if (x - whole < 0) --result;
  return result;
}

double RoundTo(int32_t n, double x) {
  double p = 1;
  for (int32_t i = 0; i < n; ++i) p *= 10;
  const double a = x * p * 100;
  // Beyond the 64-bit range every kept digit is already exact: nothing to round.
  if (!std::isfinite(a) || std::fabs(a) >= 9.0e18) return x;
  const auto b = static_cast<int64_t>(std::trunc(a)) / 100;
  const auto r = static_cast<int64_t>(a - 100.0 * static_cast<double>(b));
  int64_t kept = b;
  if (r >= 50) ++kept;
  if (r <= -50) --kept;
  return static_cast<double>(kept) / p;
}

double InvInverseExact(double target) {
  if (!(target >= 0) || std::isinf(target)) return std::numeric_limits<double>::quiet_NaN();
  if (target == 0) return 0;
  // Both starts lie above the root: inv α > α³/3, and at tan α = target + π/2
  // inv α = target + π/2 − α > target. From above Newton's steps fall monotonically.
  double alpha = std::min(std::cbrt(3 * target), std::atan(target + kPi / 2));
  for (int i = 0; i < 100; ++i) {
    const double t = std::tan(alpha);
    const double next = alpha - (t - alpha - target) / (t * t);
    if (!(next < alpha)) break;
    alpha = next;
  }
  return alpha;
}

double InvInverse(double target, double step) {
  // The search asks again for points it has just evaluated (every exchange
  // re-evaluates the best point); the residual is a pure function of α, so
  // the last few answers are remembered instead of recomputing the tangent.
  struct Memo {
    double alpha = std::numeric_limits<double>::quiet_NaN();
    double value = 0;
  };
  std::array<Memo, 4> memo{};
  std::size_t next = 0;
  const auto residual = [&](double alpha) {
    for (const Memo& m : memo)
      if (m.alpha == alpha) return m.value;
    const double value = std::fabs(target - Inv(alpha));
    memo[next] = {alpha, value};
    next = (next + 1) % memo.size();
    return value;
  };
  return Minimize(residual, 0, 1000, 0.0, step, 1e-9);
}

}  // namespace ortwal
