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

// A spur 20/40 pair, m = 2, b = 20, both gears at 250 HB, contact degree 7, scheme 5.
struct Pair {
  StrengthGeometry g;
  StrengthFactors f;
  int32_t scheme = 5;
  StrengthGeometry::Gear& gear(int i) { return g.gears[i - 1]; }
  StrengthFactors::Gear& factors(int i) { return f.gears[i - 1]; }
};

Pair spurPair() {
  Pair p;
  p.g.Mn = 2;
  p.gear(1).Z = 20;
  p.gear(2).Z = 40;
  p.gear(1).D = 40;
  p.gear(2).D = 80;
  p.gear(1).Da = 44;
  p.gear(2).Da = 84;
  p.gear(1).B = p.gear(2).B = 20;
  p.g.Alft = p.g.Alftw = DegToRad(20);
  p.g.Epsa = 1.635;
  p.factors(1).HB = p.factors(2).HB = 250;
  p.gear(1).DegreeContact = p.gear(2).DegreeContact = 7;
  return p;
}

TEST(StrengthFactors, SpurPair) {
  Pair p = spurPair();
  CalcStrengthFactors(p.g, p.f);
  EXPECT_NEAR(p.f.Zh, std::sqrt(2 / std::tan(DegToRad(20))) / std::cos(DegToRad(20)), 1e-12);
  EXPECT_DOUBLE_EQ(p.f.Zeps, std::sqrt((4 - 1.635) / 3));
  EXPECT_EQ(p.f.Akfa, 1);
  EXPECT_EQ(p.f.DeltaF, 0.016);
  EXPECT_EQ(p.f.Ybet, 1);
  EXPECT_EQ(p.f.DeltaH, 0.006);
  EXPECT_EQ(p.f.Ze, 190);
  EXPECT_EQ(p.f.Akha, 1);
  EXPECT_NEAR(p.f.Ymod, 1.08 - 0.16 * std::log10(2.0), 1e-15);
  p.factors(2).HB = 350;  // the harder gear at 350 HB takes the hardened δH
  CalcStrengthFactors(p.g, p.f);
  EXPECT_EQ(p.f.DeltaH, 0.014);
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
    Pair p = spurPair();
    p.g.Betn = 15;
    p.g.Epsa = epsa;
    p.g.Epsb = c.epsb;
    p.gear(1).DegreeContact = 11;  // clamped to 9
    CalcStrengthFactors(p.g, p.f);
    EXPECT_DOUBLE_EQ(p.f.Zeps, c.zeps) << c.epsb;
    EXPECT_DOUBLE_EQ(p.f.Akfa, c.akfaFromDegree ? (4 + 0.5 * 4) / (4 * epsa) : 1) << c.epsb;
    EXPECT_EQ(p.f.DeltaH, 0.002);
  }
}

TEST(StrengthFactors, HelixFactorAndItsLimit) {
  for (double betn : {15.0, 42.0, 50.0}) {
    Pair p = spurPair();
    p.g.Betn = betn;
    CalcStrengthFactors(p.g, p.f);
    EXPECT_DOUBLE_EQ(p.f.Ybet, betn > 42 ? 0.7 : 1 - betn / 140) << betn;
    EXPECT_EQ(p.f.DeltaF, 0.006);
  }
}

TEST(StrengthFactors, SizeFactors) {
  struct Case { double diameter, zx, yxd; };
  const Case cases[] = {{300, 1, 1}, {700, 1, 1 - 0.2 * 400 / 1700}, {800, std::sqrt(0.99), 1 - 0.2 * 500 / 1700},
                        {1150, std::sqrt(1.07 - 0.115), 0.9}, {2000, std::sqrt(0.87), 0.8}, {2500, std::sqrt(0.82), 0.8}};
  for (const auto& c : cases) {
    Pair p = spurPair();
    p.gear(1).D = p.gear(1).Da = c.diameter;
    CalcStrengthFactors(p.g, p.f);
    EXPECT_DOUBLE_EQ(p.factors(1).Zx, c.zx) << c.diameter;
    EXPECT_NEAR(p.factors(1).Yxd, c.yxd, 1e-15) << c.diameter;
  }
}

TEST(LoadDistribution, ByScheme) {
  Pair p = spurPair();
  CalcLoadDistribution(p.g, p.scheme, p.f);
  const double psi = 20.0 / 40;
  EXPECT_DOUBLE_EQ(p.f.Akhb, 1 + 0.043 * psi + 0.03 * psi * psi);
  EXPECT_DOUBLE_EQ(p.f.Akfb, 1 + 0.04 * psi + 0.12 * psi * psi);
  p.factors(1).HB = p.factors(2).HB = 351;  // both above 350: hardened
  CalcLoadDistribution(p.g, p.scheme, p.f);
  EXPECT_DOUBLE_EQ(p.f.Akhb, 1 + 0.13 * psi + 0.077 * psi * psi);
  p.factors(2).HB = 350;  // one at 350: soft
  CalcLoadDistribution(p.g, p.scheme, p.f);
  EXPECT_DOUBLE_EQ(p.f.Akfb, 1 + 0.04 * psi + 0.12 * psi * psi);
  p.f.Akhb = 7;  // no such scheme: the factors stay
  CalcLoadDistribution(p.g, 8, p.f);
  EXPECT_EQ(p.f.Akhb, 7);
  EXPECT_FALSE(LoadDistributionFor(0, false));
  EXPECT_EQ(LoadDistributionFor(1, true)->b2, 1.333);
}

TEST(DynamicLimits, ByDegreeAndModule) {
  struct Case { double mn; uint16_t degree; double wvmax, g0; };
  const Case cases[] = {{3.55, 7, 240, 47}, {3.56, 7, 310, 53}, {2, 4, 32, 17}, {2, 9, 700, 73}, {5, 3, 880, 82}, {5, 8, 410, 61}};
  for (const auto& c : cases) {
    Pair p = spurPair();
    p.g.Mn = c.mn;
    p.gear(1).DegreeSmoothness = c.degree;
    p.gear(2).DegreeSmoothness = 3;
    CalcDynamicLimits(p.g, p.f);
    EXPECT_EQ(p.f.Wvmax, c.wvmax) << c.mn << " " << c.degree;
    EXPECT_EQ(p.f.G0, c.g0) << c.mn << " " << c.degree;
  }
}

TEST(ToothForm, EquivalentToothNumbers) {
  Pair p = spurPair();
  CalcToothFormFactors(p.g, p.f);
  EXPECT_DOUBLE_EQ(p.factors(1).Yfs, 4.13);
  p.g.Betn = 15;
  p.gear(2).X = 0.3;
  CalcToothFormFactors(p.g, p.f);
  const double zv2 = 40 / std::pow(std::cos(DegToRad(15)), 3);
  EXPECT_NEAR(p.factors(2).Yfs, 3.47 + 13.2 / zv2 - 29.7 * 0.3 / zv2 + 0.092 * 0.09, 1e-12);
  EXPECT_EQ(ToothFormFactor(40, 0.3, 15), p.factors(2).Yfs);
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
