// The parabolic minimiser: convergence, its stop rules, counts and trace.
#include "model/minimize.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <vector>

#include "model/numeric.h"

namespace ortwal {
namespace {

constexpr double kInv20 = 0.014904383867336;
constexpr double kTwentyDegrees = 0.3490658504;

double involuteResidual(double x) { return std::fabs(kInv20 - Inv(x)); }

TEST(Minimize, InverseInvoluteFromBothStartSteps) {
  for (double h : {0.5, 2.0}) {
    SCOPED_TRACE(h);
    MinimizeStats stats;
    const double x = Minimize(involuteResidual, 0, 1000, 0, h, 1e-9, nullptr, &stats);
    EXPECT_NEAR(x, kTwentyDegrees, 1e-9);
    EXPECT_LT(stats.iterations, 100);
  }
}

TEST(Minimize, EvaluationCountsFollowTheIterationRule) {
  MinimizeStats stats;
  Minimize(involuteResidual, 0, 1000, 0, 0.5, 1e-9, nullptr, &stats);
  // 4 at the start, 3 per full iteration (the last one stops after its exchange:
  // 2 evaluations), 4 more per restart.
  EXPECT_EQ(stats.evaluations, 4 + 3 * (stats.iterations - 1) + 2 + 4 * stats.restarts);
}

TEST(Minimize, ParabolaIsFoundAtTheFirstVertex) {
  std::vector<double> points;
  const auto f = [&](double x) {
    points.push_back(x);
    return (x - 3) * (x - 3);
  };
  const double x = Minimize(f, 0, 1000, 0, 1, 1e-9);
  ASSERT_GE(points.size(), 4u);
  EXPECT_EQ(points[3], 3.0);  // the first vertex, exactly
  EXPECT_EQ(x, 3.0);
}

TEST(Minimize, OneIterationReturnsTheBestStartPoint) {
  // Start points 0, 1, 2 and the first vertex 5.5: after one sort and exchange
  // the best of the four, 2, is returned.
  const auto f = [](double x) { return std::fabs(x - 1.9); };
  EXPECT_EQ(Minimize(f, 0, 1, 0, 1, 1e-12), 2.0);
}

TEST(Minimize, ZeroDenominatorEndsWithTheBestPointSoFar) {
  const auto flat = [](double) { return 5.0; };
  EXPECT_EQ(Minimize(flat, 0, 1000, 1, 1, 1e-9), 1.0);
  const auto line = [](double x) { return 10 - x; };  // collinear start points
  EXPECT_EQ(Minimize(line, 0, 1000, 0, 1, 1e-9), 2.0);
}

TEST(Minimize, MaxIterationsBoundsAStubbornSearch) {
  MinimizeStats stats;
  const auto noisy = [](double x) { return std::fabs(std::sin(1e3 * x)) + 1e-3 * std::fabs(x); };
  Minimize(noisy, 0, 50, 0.3, 0.7, 0, nullptr, &stats);
  EXPECT_LE(stats.iterations, 50);
}

TEST(Minimize, TraceMessagesOnlyWhenAsked) {
  std::vector<std::string> messages;
  const TraceSink sink = [&](const std::string& m) { messages.push_back(m); };
  Minimize(involuteResidual, 0, 1000, 0, 0.5, 1e-9, &sink);
  EXPECT_TRUE(messages.empty());
  Minimize(involuteResidual, 1, 1000, 0, 0.5, 1e-9, &sink);
  ASSERT_GE(messages.size(), 5u);
  EXPECT_EQ(messages[0], "Итерация      1");
  // Numbers: fixed, 6 decimals, right-aligned in at least 9 characters.
  const std::regex point(R"(X\[(\d)\] = ( *-?\d+\.\d{6}) F = ( *-?\d+\.\d{6}))");
  for (int i = 1; i <= 4; ++i) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(messages[static_cast<std::size_t>(i)], m, point)) << messages[static_cast<std::size_t>(i)];
    EXPECT_EQ(m[1], std::to_string(i));
    EXPECT_GE(m[2].length(), 9);
    EXPECT_GE(m[3].length(), 9);
  }
}

}  // namespace
}  // namespace ortwal
