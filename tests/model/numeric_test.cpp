// Numeric helpers: the edges the geometry relies on.
#include "model/numeric.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ortwal {
namespace {

TEST(ArcSinArcCos, ClampBeyondUnity) {
  EXPECT_EQ(ArcCos(1.0000000001), 0.0);
  EXPECT_DOUBLE_EQ(ArcCos(-1.5), kPi);
  EXPECT_EQ(ArcSin(1), kPi / 2);  // exactly the double nearest π/2
  EXPECT_EQ(ArcSin(-7), -kPi / 2);
  EXPECT_NEAR(ArcSin(0.5), kPi / 6, 1e-15);
  EXPECT_NEAR(ArcCosD(0.5), 60, 1e-12);
}

TEST(Involute, OfTwentyDegreesAndBack) {
  EXPECT_NEAR(Inv(DegToRad(20)), 0.014904383867336, 1e-15);
  for (double step : {0.5, 2.0}) {
    SCOPED_TRACE(step);
    EXPECT_NEAR(InvInverse(0.014904383867336, step), 0.3490658504, 1e-9);
  }
}

TEST(InvInverse, CoversTheWorkingPressureAngles) {
  for (double degrees : {10.0, 17.5, 20.0, 25.0, 30.0, 35.0}) {
    SCOPED_TRACE(degrees);
    const double alpha = DegToRad(degrees);
    EXPECT_NEAR(InvInverse(Inv(alpha), 0.5), alpha, 1e-8);
  }
}

TEST(InvInverseExact, ToTheLastBitsOverTheWholeRange) {
  for (double degrees : {0.01, 1.0, 10.0, 20.0, 35.0, 60.0, 85.0, 89.9}) {
    SCOPED_TRACE(degrees);
    const double alpha = DegToRad(degrees);
    EXPECT_NEAR(InvInverseExact(Inv(alpha)), alpha, 4e-16 * std::max(1.0, 1 / std::pow(std::tan(alpha), 2)));
  }
  EXPECT_EQ(InvInverseExact(0), 0);
  EXPECT_TRUE(std::isnan(InvInverseExact(-1e-9)));
  EXPECT_TRUE(std::isnan(InvInverseExact(std::numeric_limits<double>::quiet_NaN())));
}

TEST(IntPower, RepeatedMultiplicationAndDivision) {
  EXPECT_EQ(IntPower(2, 0), 1);
  EXPECT_EQ(IntPower(0, 0), 1);
  EXPECT_EQ(IntPower(2, -2), 0.25);
  EXPECT_EQ(IntPower(-0.5, 3), -0.125);
  EXPECT_EQ(IntPower(3, 4), 81);
}

TEST(Power, PositiveBase) {
  EXPECT_NEAR(Power(8, 1.0 / 3), 2, 1e-15);
  EXPECT_NEAR(Power(30 * 250, 2.4), std::pow(7500.0, 2.4), 1e-3);
}

TEST(Floor, RoundsDownIncludingNegatives) {
  struct Case { double x; int32_t floor; };
  const Case cases[] = {{2.5, 2}, {-2.5, -3}, {-3, -3}, {-0.0001, -1}, {7, 7}, {0, 0}, {3.999999, 3}};
  for (const auto& c : cases) EXPECT_EQ(Floor(c.x), c.floor) << c.x;
  EXPECT_EQ(Floor(1e300), INT32_MAX);
  EXPECT_EQ(Floor(-1e300), INT32_MIN);
}

TEST(RoundTo, HalfAwayFromZeroOnTwoGuardDigits) {
  struct Case { int32_t n; double x; double rounded; };
  const Case cases[] = {
      {3, 2.0004999, 2.0}, {3, 2.00051, 2.001}, {0, -7.5, -8}, {0, 7.5, 8},
      {2, 1.23499, 1.23},  {2, 1.235, 1.24},    {2, -1.235, -1.24}, {2, 0.125, 0.13},
      {4, 12.34567, 12.3457}, {0, 0.49, 0}, {1, -0.04, 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(RoundTo(c.n, c.x), c.rounded) << c.n << " " << c.x;
}

TEST(RoundTo, LeavesHugeAndNonFiniteValues) {
  EXPECT_EQ(RoundTo(3, 1e300), 1e300);
  EXPECT_TRUE(std::isnan(RoundTo(3, NAN)));
  EXPECT_EQ(RoundTo(2, INFINITY), INFINITY);
}

TEST(MinMax, EqualArgumentsReturnTheSecond) {
  const double a = 1.5;
  EXPECT_EQ(MaxReal(a, a), a);
  EXPECT_EQ(MinReal(a, a), a);
  EXPECT_TRUE(std::signbit(MaxReal(0.0, -0.0)));  // b when equal
  EXPECT_EQ(MaxReal(1, 2), 2);
  EXPECT_EQ(MinInt(-3, 4), -3);
  EXPECT_EQ(MaxInt(-3, 4), 4);
}

TEST(DegreeHelpers, AgreeWithRadianForms) {
  EXPECT_NEAR(CosD(60), 0.5, 1e-15);
  EXPECT_NEAR(SinD(30), 0.5, 1e-15);
  EXPECT_NEAR(TanD(45), 1, 1e-15);
  EXPECT_NEAR(ArcSinD(0.5), 30, 1e-12);
  EXPECT_NEAR(RadToDeg(DegToRad(14.59255)), 14.59255, 1e-12);
}

}  // namespace
}  // namespace ortwal
