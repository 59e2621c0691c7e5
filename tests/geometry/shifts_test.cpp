// Shift selection: smallest shift, strength-equal split, helix angle for a sum.
#include "geometry/shifts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ortwal {
namespace {

GeometryInput rack20() {
  GeometryInput d;
  d.Mn = 2;
  d.Alfn = 20;
  d.Ha = 1;
  d.gears[0].Z = 20;
  d.gears[1].Z = 40;
  return d;
}

TEST(MinShift, FloorOrUndercutLimit) {
  struct Case { double z, shift; };
  const Case cases[] = {{8, 0.5321}, {12, 0.5}, {17, 0.5}, {20, 0.3}, {25, 0.3}, {30, 0}, {40, 0}};
  const GeometryInput d = rack20();
  for (const auto& c : cases) EXPECT_NEAR(MinShift(d, c.z), c.shift, 5e-5) << c.z;
}

TEST(SplitShiftSum, StrengthEqualShares) {
  const GeometryInput d = rack20();
  const ShiftSplit zero = SplitShiftSum(d, 0);
  EXPECT_NEAR(zero.x1, 0.148148, 1e-6);
  EXPECT_NEAR(zero.x2, -0.148148, 1e-6);
  const ShiftSplit half = SplitShiftSum(d, 0.5);
  EXPECT_NEAR(half.x1, 0.317607, 1e-6);
  EXPECT_NEAR(half.x2, 0.182393, 1e-6);
  EXPECT_DOUBLE_EQ(half.x1 + half.x2, 0.5);
}

TEST(HelixAngle, ForAWantedSumOfShifts) {
  GeometryInput d = rack20();
  d.Aw = 62;
  const HelixAngleResult zero = HelixAngleForShiftSum(d, 0);
  EXPECT_NEAR(zero.helixResult - 0.0001, std::acos(60.0 / 62) * 180 / 3.14159265358979, 1e-4);
  EXPECT_EQ(zero.shown.degrees, 14);
  EXPECT_EQ(zero.shown.minutes, 35);
  EXPECT_EQ(zero.shown.seconds, 33);
  EXPECT_EQ(zero.taken.degrees, 14);
  EXPECT_EQ(zero.taken.minutes, 35);
  EXPECT_EQ(zero.taken.seconds, 33);
  EXPECT_NEAR(HelixAngleForShiftSum(d, 0.5).helixResult, 10.6474, 1e-3);
}

TEST(HelixAngle, NoSolutionGivesTheBestNonNegativeAngle) {
  GeometryInput d = rack20();
  d.Aw = 59;  // below the reference distance of any angle: no exact solution
  const HelixAngleResult r = HelixAngleForShiftSum(d, 5);
  EXPECT_GE(r.helixResult, 0);
  EXPECT_TRUE(std::isfinite(r.helixResult));
}

TEST(SplitDegrees, CutsNotRounds) {
  const DegreesMinutesSeconds s = SplitDegrees(15.5);
  EXPECT_EQ(s.degrees, 15);
  EXPECT_EQ(s.minutes, 30);
  EXPECT_EQ(s.seconds, 0);
  const DegreesMinutesSeconds t = SplitDegrees(19.9999999);
  EXPECT_EQ(t.minutes, 59);
  EXPECT_EQ(t.seconds, 59);
}

}  // namespace
}  // namespace ortwal
