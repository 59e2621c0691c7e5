// Constant chord, the common normal search and the dimension over rollers.
#include "geometry/measurement.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/numeric.h"

namespace ortwal {
namespace {

// One gear of a spur pair, z = 20, m = 2, α = 20°, x = 0, with the quantities
// the measurement steps read; `i` is the gear's index.
struct Fixture {
  GeometryInput in;
  GeometryResults r;
  int i = 0;
  GearGeometry& g() { return r.gears[i]; }
  std::vector<Finding> findings() const { return r.findings; }
};

Fixture spurGear20(int i = 0, double da = 44) {
  Fixture f;
  f.i = i;
  f.in.Mn = 2;
  f.in.Alfn = 20;
  f.in.Ha = 1;
  f.in.gears[i].Z = 20;
  f.in.gears[i].B = 20;
  f.r.pair.mesh.Alft = DegToRad(20);
  GearGeometry& g = f.g();
  g.D = 40;
  g.Da = da;
  g.Db = std::cos(f.r.pair.mesh.Alft) * g.D;
  g.Alfa = ArcCos(g.Db / g.Da);
  f.r.pair.Betb = 0;
  return f;
}

double normal(double n) { return CosD(20) * 2 * (20 * Inv(DegToRad(20)) + (n - 0.5) * kPi); }

TEST(ConstantChord, OfAStandardSpurGear) {
  Fixture f = spurGear20();
  ConstantChordStep(f.in, f.r, 0);
  EXPECT_NEAR(f.g().S_c, kPi / 2 * CosD(20) * CosD(20) * 2, 1e-12);
  EXPECT_NEAR(f.g().S_c, 2.7740, 1e-4);
  EXPECT_NEAR(f.g().H_c, 1.4952, 1e-4);
}

TEST(CommonNormal, StartsNearTheMiddleOfTheTooth) {
  Fixture f = spurGear20();
  EXPECT_EQ(CommonNormalStart(f.in, f.r, 0), 3);  // zn' ≈ 2.722
  f.g().X = -0.7;                                 // r ≈ 1.010: start at 3
  EXPECT_EQ(CommonNormalStart(f.in, f.r, 0), 3);
  f.g().X = 1.0;
  EXPECT_GT(CommonNormalStart(f.in, f.r, 0), 3);
}

TEST(CommonNormal, LengthIsLinearInTheShift) {
  Fixture f = spurGear20();
  const double w0 = CommonNormalLength(f.in, f.r.pair.mesh.Alft, 20, 3, 0);
  EXPECT_NEAR(w0, normal(3), 1e-12);
  EXPECT_NEAR(CommonNormalLength(f.in, f.r.pair.mesh.Alft, 20, 3, 0.5) - w0, 2 * 0.5 * TanD(20) * CosD(20) * 2, 1e-12);
}

TEST(CommonNormal, EndsInTheFirstPassForAPracticalGear) {
  Fixture f = spurGear20();
  f.g().Rop = 1.781;  // paired with z2 = 40
  CommonNormalStep(f.in, f.r, 0);
  EXPECT_EQ(f.g().Zn, 3);
  EXPECT_NEAR(f.g().W, 15.3208, 1e-4);
  EXPECT_NEAR(f.g().Roa, 11.44, 0.01);
  EXPECT_TRUE(f.g().checks.normalBelowTip);
  EXPECT_TRUE(f.g().checks.normalMeasurable);
  EXPECT_TRUE(f.findings().empty());
}

TEST(CommonNormal, RaisesOnceWhenTheLowerContactIsBelowTheActiveProfile) {
  Fixture f = spurGear20();
  f.g().Rop = 0.5 * normal(3) + 0.1;  // ρW(3) ≤ ρp, and ρW(4) < ρa
  CommonNormalStep(f.in, f.r, 0);
  EXPECT_EQ(f.g().Zn, 4);
  EXPECT_TRUE(f.findings().empty());
}

TEST(CommonNormal, RaiseAndLowerStalemateEndsInTheTwelfthPass) {
  Fixture f = spurGear20();
  f.g().Rop = 8;                       // ρW(3) = 7.660 ≤ ρp
  f.g().Alfa = std::asin(18.0 / 44);  // ρa = 9: ρW(3) < ρa ≤ ρW(4) = 10.612
  CommonNormalStep(f.in, f.r, 0);
  EXPECT_EQ(f.g().Zn, 3);
  EXPECT_EQ(f.findings(), (std::vector<Finding>{{FindingCode::normalNotMeasurable, 1, {}}}));
  EXPECT_FALSE(f.g().checks.normalMeasurable);
  EXPECT_TRUE(f.g().checks.normalBelowTip);
}

TEST(CommonNormal, HelicalGearTooNarrowForTwoTeeth) {
  Fixture f = spurGear20();
  f.in.Betn = 15;
  f.r.pair.Betb = ArcSin(CosD(20) * SinD(15));
  f.g().Rop = 0.1;
  f.in.gears[0].B = 1;  // Wb = b / sin βb ≈ 4.1, below W(2)
  CommonNormalStep(f.in, f.r, 0);
  EXPECT_EQ(f.g().Zn, 2);
  EXPECT_EQ(f.findings(), (std::vector<Finding>{{FindingCode::normalNotMeasurable, 1, {}}}));
  EXPECT_FALSE(f.g().checks.normalMeasurable);
  EXPECT_NEAR(f.g().Wb, 1 / std::sin(f.r.pair.Betb), 1e-12);
}

TEST(CommonNormal, TipBelowTheLowestSpanIsFoundOnTheDrivenGear) {
  Fixture f = spurGear20(1, 38);  // ρa tiny: every span touches above the tip
  f.g().Rop = -5;
  CommonNormalStep(f.in, f.r, 1);
  EXPECT_LT(f.g().Zn, 2);
  EXPECT_FALSE(f.g().checks.normalBelowTip);
  ASSERT_FALSE(f.findings().empty());
  EXPECT_EQ(f.findings().back(), (Finding{FindingCode::normalAboveTip, 2, {}}));
}

TEST(CommonNormal, AbsurdShiftEndsTheSearch) {
  Fixture f = spurGear20();
  f.g().X = 1e6;
  f.g().Rop = -1;
  f.g().Alfa = 1e-9;
  CommonNormalStep(f.in, f.r, 0);  // returns: bounded whatever the start number
  EXPECT_FALSE(f.findings().empty());
}

TEST(Rollers, OddAndEvenToothNumbers) {
  for (uint16_t z : {uint16_t{20}, uint16_t{21}}) {
    SCOPED_TRACE(z);
    Fixture f = spurGear20();
    f.in.gears[0].Z = z;
    f.in.gears[0].Dr = 3.5;
    GearGeometry& g = f.g();
    const double alft = f.r.pair.mesh.Alft;
    g.D = z * 2.0;
    g.Db = std::cos(alft) * g.D;
    RollerStep(f.in, f.r, 0);
    EXPECT_NEAR(Inv(g.AlfD), Inv(alft) + 3.5 / (z * 2 * CosD(20)) - kPi / 2 / z, 1e-9);
    EXPECT_NEAR(g.Dd, std::cos(alft) * g.D / std::cos(g.AlfD), 1e-12);
    EXPECT_NEAR(g.Rom, 0.5 * (std::tan(g.AlfD) * g.Db - 3.5), 1e-12);
    const double expected = z % 2 ? g.Dd * std::cos(kPi / 42) + 3.5 : g.Dd + 3.5;
    EXPECT_DOUBLE_EQ(g.Mr, expected);
  }
}

}  // namespace
}  // namespace ortwal
