// Constant chord, the common normal search and the dimension over rollers.
#include "geometry/measurement.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/numeric.h"

namespace ortwal {
namespace {

// Gear 1 of a spur pair, z = 20, m = 2, α = 20°, x = 0, with the quantities the
// measurement steps read.
GearPairData spurGear20() {
  GearPairData d;
  d.Mn = 2;
  d.Alfn = 20;
  d.Ha = 1;
  d.Z1 = 20;
  d.D1 = 40;
  d.Da1 = 44;
  d.B1 = 20;
  d.Alft = DegToRad(20);
  d.Db1 = std::cos(d.Alft) * d.D1;
  d.Alfa1 = ArcCos(d.Db1 / d.Da1);
  d.Betb = 0;
  return d;
}

double normal(double n) { return CosD(20) * 2 * (20 * Inv(DegToRad(20)) + (n - 0.5) * kPi); }

TEST(ConstantChord, OfAStandardSpurGear) {
  GearPairData d = spurGear20();
  ConstantChordStep(d, 1);
  EXPECT_NEAR(d.S_c1, kPi / 2 * CosD(20) * CosD(20) * 2, 1e-12);
  EXPECT_NEAR(d.S_c1, 2.7740, 1e-4);
  EXPECT_NEAR(d.H_c1, 1.4952, 1e-4);
}

TEST(CommonNormal, StartsNearTheMiddleOfTheTooth) {
  GearPairData d = spurGear20();
  EXPECT_EQ(CommonNormalStart(d, 1), 3);  // zn' ≈ 2.722
  d.X1 = -0.7;                             // r ≈ 1.010: start at 3
  EXPECT_EQ(CommonNormalStart(d, 1), 3);
  d.X1 = 1.0;
  EXPECT_GT(CommonNormalStart(d, 1), 3);
}

TEST(CommonNormal, EndsInTheFirstPassForAPracticalGear) {
  GearPairData d = spurGear20();
  d.Rop1 = 1.781;  // paired with z2 = 40
  CalcLog log;
  CommonNormalStep(d, 1, log);
  EXPECT_EQ(d.Zn1, 3);
  EXPECT_NEAR(d.W1, 15.3208, 1e-4);
  EXPECT_NEAR(d.Roa1, 11.44, 0.01);
  EXPECT_TRUE(d.Flag_15);
  EXPECT_TRUE(d.Flag_18);
  EXPECT_TRUE(log.empty());
}

TEST(CommonNormal, RaisesOnceWhenTheLowerContactIsBelowTheActiveProfile) {
  GearPairData d = spurGear20();
  d.Rop1 = 0.5 * normal(3) + 0.1;  // ρW(3) ≤ ρp, and ρW(4) < ρa
  CalcLog log;
  CommonNormalStep(d, 1, log);
  EXPECT_EQ(d.Zn1, 4);
  EXPECT_TRUE(log.empty());
}

TEST(CommonNormal, RaiseAndLowerStalemateEndsInTheTwelfthPass) {
  GearPairData d = spurGear20();
  d.Rop1 = 8;  // ρW(3) = 7.660 ≤ ρp
  d.Alfa1 = std::asin(18.0 / 44);  // ρa = 9: ρW(3) < ρa ≤ ρW(4) = 10.612
  CalcLog log;
  CommonNormalStep(d, 1, log);
  EXPECT_EQ(d.Zn1, 3);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "Невозможно измерить длину общей нормали. Необходимо увеличить ширину венца шестерни");
  EXPECT_FALSE(d.Flag_18);
  EXPECT_TRUE(d.Flag_15);
}

TEST(CommonNormal, HelicalGearTooNarrowForTwoTeeth) {
  GearPairData d = spurGear20();
  d.Betn = 15;
  d.Betb = ArcSin(CosD(20) * SinD(15));
  d.Rop1 = 0.1;
  d.B1 = 1;  // Wb = b / sin βb ≈ 4.1, below W(2)
  CalcLog log;
  CommonNormalStep(d, 1, log);
  EXPECT_EQ(d.Zn1, 2);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "Невозможно измерить длину общей нормали. Необходимо увеличить ширину венца шестерни");
  EXPECT_FALSE(d.Flag_18);
  EXPECT_NEAR(d.Wb1, 1 / std::sin(d.Betb), 1e-12);
}

TEST(CommonNormal, TipBelowTheLowestSpanLogsForTheDrivenGear) {
  GearPairData d;
  d.Mn = 2;
  d.Alfn = 20;
  d.Z2 = 20;
  d.D2 = 40;
  d.Da2 = 38;
  d.Alft = DegToRad(20);
  d.Db2 = std::cos(d.Alft) * d.D2;
  d.Alfa2 = ArcCos(d.Db2 / d.Da2);  // ρa tiny: every span touches above the tip
  d.Rop2 = -5;
  CalcLog log;
  CommonNormalStep(d, 2, log);
  EXPECT_LT(d.Zn2, 2);
  EXPECT_FALSE(d.Flag_16);
  EXPECT_EQ(log.back(), "Нарушено условие Row < Roa на колесе. Необходимо увеличить ширину венца колеса");
}

TEST(CommonNormal, AbsurdShiftEndsTheSearch) {
  GearPairData d = spurGear20();
  d.X1 = 1e6;
  d.Rop1 = -1;
  d.Alfa1 = 1e-9;
  CalcLog log;
  CommonNormalStep(d, 1, log);  // returns: bounded whatever the start number
  EXPECT_FALSE(log.empty());
}

TEST(Rollers, OddAndEvenToothNumbers) {
  for (uint16_t z : {uint16_t{20}, uint16_t{21}}) {
    SCOPED_TRACE(z);
    GearPairData d;
    d.Mn = 2;
    d.Alfn = 20;
    d.Z1 = z;
    d.D1 = z * 2.0;
    d.Dr1 = 3.5;
    d.Alft = DegToRad(20);
    d.Db1 = std::cos(d.Alft) * d.D1;
    RollerStep(d, 1);
    EXPECT_NEAR(Inv(d.AlfD1), Inv(d.Alft) + 3.5 / (z * 2 * CosD(20)) - kPi / 2 / z, 1e-9);
    EXPECT_NEAR(d.Dd1, std::cos(d.Alft) * d.D1 / std::cos(d.AlfD1), 1e-12);
    EXPECT_NEAR(d.Rom1, 0.5 * (std::tan(d.AlfD1) * d.Db1 - 3.5), 1e-12);
    const double expected = z % 2 ? d.Dd1 * std::cos(kPi / 42) + 3.5 : d.Dd1 + 3.5;
    EXPECT_DOUBLE_EQ(d.Mr1, expected);
  }
}

}  // namespace
}  // namespace ortwal
