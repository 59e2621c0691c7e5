// Strength coefficients and the hardness conversion at their branch points.
#include "strength/coefficients.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/numeric.h"
#include "strength/hardness.h"

namespace ortwal {
namespace {

TEST(ConvertHardness, NearestRowAndTheRockwellBrinellBoundary) {
  struct Case { int32_t in, hb, hrc; };
  const Case cases[] = {
      {690, 690, 66}, {693, 693, 67}, {692, 692, 66}, {692 + 1, 693, 67}, {700, 700, 67}, {900, 900, 67},
      {224, 224, 21}, {222, 222, 20}, {150, 150, 20}, {101, 101, 20},     {250, 250, 25},
      {100, 700, 100}, {67, 700, 67}, {45, 423, 45},  {20, 220, 20},       {15, 220, 15}, {0, 220, 0},
  };
  for (const auto& c : cases) {
    int32_t hardness = c.in, hrc = -1;
    ConvertHardness(hardness, hrc);
    EXPECT_EQ(hardness, c.hb) << c.in;
    EXPECT_EQ(hrc, c.hrc) << c.in;
  }
}

GearPairData spurPair() {
  GearPairData d;
  d.Mn = 2;
  d.Alfn = 20;
  d.Z1 = 20;
  d.Z2 = 40;
  d.D1 = 40;
  d.D2 = 80;
  d.Da1 = 44;
  d.Da2 = 84;
  d.B1 = d.B2 = 20;
  d.Alft = d.Alftw = DegToRad(20);
  d.Epsa = 1.635;
  d.HB_1 = d.HB_2 = 250;
  d.DegreeContact_1 = d.DegreeContact_2 = 7;
  d.Typ_Gear = 5;
  return d;
}

TEST(StrengthFactors, SpurPair) {
  GearPairData d = spurPair();
  CalcStrengthFactors(d);
  EXPECT_NEAR(d.Zh, std::sqrt(2 / std::tan(DegToRad(20))) / std::cos(DegToRad(20)), 1e-12);
  EXPECT_DOUBLE_EQ(d.Zeps, std::sqrt((4 - 1.635) / 3));
  EXPECT_EQ(d.Akfa, 1);
  EXPECT_EQ(d.DeltaF, 0.016);
  EXPECT_EQ(d.Ybet, 1);
  EXPECT_EQ(d.DeltaH, 0.006);
  EXPECT_EQ(d.Ze, 190);
  EXPECT_EQ(d.Akha, 1);
  EXPECT_NEAR(d.Ymod, 1.08 - 0.16 * std::log10(2.0), 1e-15);
  d.HB_2 = 350;  // the harder gear at 350 HB takes the hardened δH
  CalcStrengthFactors(d);
  EXPECT_EQ(d.DeltaH, 0.014);
}

TEST(StrengthFactors, OverlapRatioBranches) {
  struct Case { double epsb; double zeps; bool akfaFromDegree; };
  const double epsa = 1.5;
  const Case cases[] = {
      {0, std::sqrt((4 - epsa) / 3), false},
      {0.5, std::sqrt((4 - epsa) * 0.5 / 3 + 0.5 / epsa), false},
      {1, std::sqrt(1 / epsa), true},
      {1.7, std::sqrt(1 / epsa), true},
  };
  for (const auto& c : cases) {
    GearPairData d = spurPair();
    d.Betn = 15;
    d.Epsa = epsa;
    d.Epsb = c.epsb;
    d.DegreeContact_1 = 11;  // clamped to 9
    CalcStrengthFactors(d);
    EXPECT_DOUBLE_EQ(d.Zeps, c.zeps) << c.epsb;
    EXPECT_DOUBLE_EQ(d.Akfa, c.akfaFromDegree ? (4 + 0.5 * 4) / (4 * epsa) : 1) << c.epsb;
    EXPECT_EQ(d.DeltaH, 0.002);
  }
}

TEST(StrengthFactors, HelixFactorAndItsLimit) {
  for (double betn : {15.0, 42.0, 50.0}) {
    GearPairData d = spurPair();
    d.Betn = betn;
    CalcStrengthFactors(d);
    EXPECT_DOUBLE_EQ(d.Ybet, betn > 42 ? 0.7 : 1 - betn / 140) << betn;
    EXPECT_EQ(d.DeltaF, 0.006);
  }
}

TEST(StrengthFactors, SizeFactors) {
  struct Case { double diameter, zx, yxd; };
  const Case cases[] = {{300, 1, 1}, {700, 1, 1 - 0.2 * 400 / 1700}, {800, std::sqrt(0.99), 1 - 0.2 * 500 / 1700},
                        {1150, std::sqrt(1.07 - 0.115), 0.9}, {2000, std::sqrt(0.87), 0.8}, {2500, std::sqrt(0.82), 0.8}};
  for (const auto& c : cases) {
    GearPairData d = spurPair();
    d.D1 = d.Da1 = c.diameter;
    CalcStrengthFactors(d);
    EXPECT_DOUBLE_EQ(d.Zx1, c.zx) << c.diameter;
    EXPECT_NEAR(d.Yxd1, c.yxd, 1e-15) << c.diameter;
  }
}

TEST(LoadDistribution, ByScheme) {
  GearPairData d = spurPair();
  CalcLoadDistribution(d);
  const double psi = 20.0 / 40;
  EXPECT_DOUBLE_EQ(d.Akhb, 1 + 0.043 * psi + 0.03 * psi * psi);
  EXPECT_DOUBLE_EQ(d.Akfb, 1 + 0.04 * psi + 0.12 * psi * psi);
  d.HB_1 = d.HB_2 = 351;  // both above 350: hardened
  CalcLoadDistribution(d);
  EXPECT_DOUBLE_EQ(d.Akhb, 1 + 0.13 * psi + 0.077 * psi * psi);
  d.HB_2 = 350;  // one at 350: soft
  CalcLoadDistribution(d);
  EXPECT_DOUBLE_EQ(d.Akfb, 1 + 0.04 * psi + 0.12 * psi * psi);
  d.Typ_Gear = 8;  // no such scheme: the factors stay
  d.Akhb = 7;
  CalcLoadDistribution(d);
  EXPECT_EQ(d.Akhb, 7);
  EXPECT_FALSE(LoadDistributionFor(0, false));
  EXPECT_EQ(LoadDistributionFor(1, true)->b2, 1.333);
}

TEST(DynamicLimits, ByDegreeAndModule) {
  struct Case { double mn; uint16_t degree; double wvmax, g0; };
  const Case cases[] = {{3.55, 7, 240, 47}, {3.56, 7, 310, 53}, {2, 4, 32, 17}, {2, 9, 700, 73}, {5, 3, 880, 82}, {5, 8, 410, 61}};
  for (const auto& c : cases) {
    GearPairData d = spurPair();
    d.Mn = c.mn;
    d.DegreeSmoothness_1 = c.degree;
    d.DegreeSmoothness_2 = 3;
    CalcDynamicLimits(d);
    EXPECT_EQ(d.Wvmax, c.wvmax) << c.mn << " " << c.degree;
    EXPECT_EQ(d.G0, c.g0) << c.mn << " " << c.degree;
  }
}

TEST(ToothForm, EquivalentToothNumbers) {
  GearPairData d = spurPair();
  CalcToothFormFactors(d);
  EXPECT_DOUBLE_EQ(d.Yfs1, 4.13);
  d.Betn = 15;
  d.X2 = 0.3;
  CalcToothFormFactors(d);
  const double zv2 = 40 / std::pow(std::cos(DegToRad(15)), 3);
  EXPECT_NEAR(d.Yfs2, 3.47 + 13.2 / zv2 - 29.7 * 0.3 / zv2 + 0.092 * 0.09, 1e-12);
}

TEST(HelicalKHalpha, BySmoothnessDegree) {
  EXPECT_DOUBLE_EQ(HelicalKHalpha(8, 10), 1.05 + 0.08);
  EXPECT_DOUBLE_EQ(HelicalKHalpha(4, 10), 1.1 + 0.012);
  EXPECT_DOUBLE_EQ(HelicalKHalpha(4, 10, true), 1 + 0.008);
  EXPECT_DOUBLE_EQ(HelicalKHalpha(5, 10), 1.008);
  EXPECT_DOUBLE_EQ(HelicalKHalpha(12, 10), 1.112);
}

}  // namespace
}  // namespace ortwal
