// The design calculation and its window: standard series, life and dynamic
// factors, the toothing rules, complete designs recomputed here, refusals that
// leave the record alone, and the window's boxes.
#include "strength/design.h"

#include <gtest/gtest.h>

#include "common/decimal_separator.h"
#include "forms/messages.h"
#include "forms/record_adapters.h"

#include <cmath>
#include <functional>
#include <string>

#include "entry/geometry_json.h"
#include "entry/record_json.h"
#include "model/numeric.h"
#include "strength/hardness.h"
#include "forms/proj_form.h"
#include "support/json_writer.h"

namespace ortwal {
namespace {

constexpr double kRad = 3.14159265358979323846 / 180;

TEST(DesignSeries, CentreDistanceIsTheNextValueStrictlyAbove) {
  struct Case { const char* name; double aw, expected; };
  const Case cases[] = {
      {"a series value goes up", 100, 112}, {"just above a value", 100.0001, 112}, {"just below", 99.999, 100},
      {"below the series", 10, 25},         {"first value", 25, 28},                {"top of the series", 700, 700},
      {"beyond the series", 800, 700},      {"just below the top", 699.99, 700},
  };
  for (const auto& c : cases) EXPECT_EQ(NextStandardCentreDistance(c.aw), c.expected) << c.name;
}

TEST(DesignSeries, ModuleIsTheNextValueStrictlyAbove) {
  struct Case { const char* name; double m, expected; };
  const Case cases[] = {
      {"below the series", 0.05, 0.1}, {"first value", 0.1, 0.12}, {"between", 3, 3.15}, {"series value", 3.15, 4},
      {"top", 25, 25},                 {"beyond", 40, 25},          {"just below the top", 24.9, 25},
  };
  for (const auto& c : cases) EXPECT_EQ(NextStandardModule(c.m), c.expected) << c.name;
}

TEST(DesignFactors, LifeFactors) {
  // Contact: the sixth root below the base, capped at 1.8; the 0.05 power above, down to 0.75.
  EXPECT_DOUBLE_EQ(DesignContactLifeFactor(1.2e8), 1);
  EXPECT_NEAR(DesignContactLifeFactor(1.2e8 / std::pow(1.5, 6)), 1.5, 1e-12);
  EXPECT_EQ(DesignContactLifeFactor(1.2e8 / 1e4), 1.8);
  EXPECT_NEAR(DesignContactLifeFactor(1.2e9), std::pow(0.1, 0.05), 1e-12);
  EXPECT_EQ(DesignContactLifeFactor(1.2e15), 0.75);

  // Bending: at least 1; the cap is 4 only for an exponent of exactly 6.
  struct Case { const char* name; double cycles, mf, expected; };
  const Case cases[] = {
      {"above the base", 4e7, 6, 1},
      {"Mf 6, uncapped", 4e6 / 729, 6, 3},
      {"Mf 6, capped at 4", 1, 6, 4},
      {"Mf 9, capped at 2.5", 1, 9, 2.5},
      {"Mf 9 where Mf 6 gives 3", 4e6 / 729, 9, std::cbrt(9)},
      {"Mf 9, uncapped", 4e6 / 512, 9, 2},
      {"Mf near 6 takes 2.5", 1, 6.001, 2.5},
  };
  for (const auto& c : cases) EXPECT_NEAR(DesignBendingLifeFactor(c.cycles, c.mf), c.expected, 1e-12) << c.name;
}

TEST(DesignFactors, EstimatedSpeed) {
  // 1000·Th/U² = 8000: a cube root of 20.
  EXPECT_NEAR(DesignEstimatedSpeed(1550, 200, 5, false), 0.1 * 20, 1e-12);
  EXPECT_NEAR(DesignEstimatedSpeed(1750, 200, 5, true), 0.1 * 20, 1e-12);
}

TEST(DesignFactors, SpeedTableRows) {
  // KHv and KFv at V = 10 m/s, as a + 10·c of each row.
  struct Case { int s; bool hard, helical; double khv, kfv; };
  const Case cases[] = {
      {6, true, false, 1.2802, 1.6702},  {6, true, true, 1.0703, 1.2504},
      {7, true, false, 1.3604, 1.8},     {7, true, true, 1.0803, 1.2703},
      {8, true, false, 1.4, 1.9604},       {8, true, true, 1.0802, 1.2901},
      {9, true, false, 1.5, 2.2496},     {9, true, true, 1.1198, 1.3496},
      {6, false, false, 1.1802, 1.1703}, {6, false, true, 1.0396, 1.0703},
      {7, false, false, 1.2397, 1.2199}, {7, false, true, 1.0396, 1.0802},
      {8, false, false, 1.2604, 1.2596}, {8, false, true, 1.0496, 1.0803},
      {9, false, false, 1.3199, 1.3397}, {9, false, true, 1.0496, 1.0901},
      // Every degree but 6, 7 and 8 takes the last row.
      {5, true, false, 1.5, 2.2496},     {0, false, true, 1.0496, 1.0901},
  };
  for (const auto& c : cases) {
    const DesignDynamicFactors f = DesignDynamicFactorsFor(c.s, c.hard, c.helical, 10);
    EXPECT_NEAR(f.khv, c.khv, 1e-12) << c.s << (c.hard ? " hard" : " soft") << (c.helical ? " helical" : " spur");
    EXPECT_NEAR(f.kfv, c.kfv, 1e-12) << c.s << (c.hard ? " hard" : " soft") << (c.helical ? " helical" : " spur");
  }
}

TEST(DesignFactors, LoadSharingBetweenTeeth) {
  EXPECT_EQ(DesignKHalpha(7, false, 10), 1);
  EXPECT_EQ(DesignKFalpha(7, false), 1);
  EXPECT_DOUBLE_EQ(DesignKHalpha(7, true, 10), 1.07);
  EXPECT_DOUBLE_EQ(DesignKHalpha(9, true, 10), 1.112);
  struct Case { int s; double kfa; };
  for (const Case c : {Case{5, 1}, Case{6, 0.72}, Case{7, 0.81}, Case{8, 0.91}, Case{9, 1}})
    EXPECT_EQ(DesignKFalpha(c.s, true), c.kfa) << c.s;
}

TEST(DesignFactors, RecommendedFaceWidthRatio) {
  struct Case { const char* name; double u; int32_t scheme, hb2; double expected; };
  const Case cases[] = {
      {"scheme 6, low ratio", 3.99, 6, 600, 0.5},  {"scheme 6, ratio 4", 4, 6, 200, 0.4},
      {"soft wheel, low ratio", 3, 5, 350, 0.4},   {"soft wheel, ratio 4", 4, 5, 350, 0.315},
      {"hard wheel, low ratio", 3, 1, 351, 0.315}, {"hard wheel, ratio 4", 4, 7, 351, 0.25},
  };
  for (const auto& c : cases) EXPECT_EQ(RecommendedFaceWidthRatio(c.u, c.scheme, c.hb2), c.expected) << c.name;
}

TEST(DesignToothing, TeethAndShifts) {
  struct Case {
    const char* name;
    double aw, mn, u;
    double z1, z2, x1, awOut;
  };
  const Case cases[] = {
      // zs = 32, Z1 = 8: raised to 13, the pair grows to (13 + 39)·2.5/2.
      {"pinion below 13 is raised", 40, 2.5, 3, 13, 39, 4.0 / 13, 65},
      // z/(U + 1) = 12.5 rounds to the even 12, which is then raised.
      {"pinion count half to even", 50, 2, 3, 13, 39, 4.0 / 13, 52},
      // 13·U = 32.5 rounds to 32.
      {"wheel count half to even", 40, 2.5, 2.5, 13, 32, 4.0 / 13, 56.25},
      // zs = 89.6 rounds to 90; a pinion of 20 keeps (zs − z)/Mn.
      {"pinion of 20 keeps the rounding shift", 112, 2.5, 3.5, 20, 70, -0.4 / 2.5, 112},
      // zs = 64, Z1 = 15: shifted as for 17 teeth.
      {"pinion of 15", 80, 2.5, 3.25, 15, 49, 2.0 / 15, 80},
      // zs = 84.8: at 17 teeth the rounding shift stays.
      {"pinion of 17 keeps the rounding shift", 106, 2.5, 4, 17, 68, -0.2 / 2.5, 106},
      // zs = 46, Z1 = 13 is not raised: the wheel takes the rest of the sum, not 13·U.
      {"pinion of exactly 13", 46, 2, 2.5, 13, 33, 4.0 / 13, 46},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ToothingProposal t = ProposeToothing(c.aw, c.mn, c.u, false, 0);
    EXPECT_EQ(t.z1, c.z1);
    EXPECT_EQ(t.z2, c.z2);
    EXPECT_NEAR(t.x1, c.x1, 1e-12);
    EXPECT_EQ(t.x2, -t.x1);
    EXPECT_NEAR(t.aw, c.awOut, 1e-12);
    EXPECT_EQ(t.betn, 0);
  }
}

TEST(DesignToothing, HelicalAngleFitsTheRoundedToothSum) {
  // β0 from sin β0 = 1.2·π·2/39.375; the sum 122.69 rounds to 123.
  const ToothingProposal t = ProposeToothing(125, 2, 4, true, 39.375);
  const double zs = std::cos(std::asin(1.2 * kPi * 2 / 39.375)) * 125;
  ASSERT_EQ(std::nearbyint(zs), 123);
  EXPECT_NEAR(t.betn, std::acos(123.0 / 125) / kRad, 1e-10);
  EXPECT_EQ(t.z1, 25);
  EXPECT_EQ(t.z2, 98);
  EXPECT_NEAR(t.x1, (zs - 123) / 2, 1e-12);
  EXPECT_EQ(t.aw, 125);

  // A raised pinion keeps the helix angle of the first rounding (21 teeth on
  // 40 mm) and the centre distance follows the tooth sum: 40·52/21.
  const ToothingProposal raised = ProposeToothing(40, 2.5, 3, true, 12.6);
  EXPECT_NEAR(raised.betn, std::acos(21 * 2.5 / 80) / kRad, 1e-10);
  EXPECT_EQ(raised.z1, 13);
  EXPECT_EQ(raised.z2, 39);
  EXPECT_NEAR(raised.aw, 40.0 * 52 / 21, 1e-10);
  EXPECT_NEAR(raised.x1, 4.0 / 13, 1e-12);
}

// --- Complete designs, recomputed here from the written steps.

// The load of a design; limits and safety factors differ per gear so that the
// governing one shows.
GearPairData designRecord(double u, bool helical, double th, double nved, double hours, int32_t scheme,
                          int32_t hrchb1, int32_t hrchb2, uint16_t smoothness) {
  GearPairData d;
  ResetToDefaults(d);
  d.U = u;
  d.BentGear = helical ? bgBent : bgNone;
  d.Ksia = 0.315;
  d.Th = th;
  d.NVed = nved;
  d.TimWork = hours;
  d.Typ_Gear = scheme;
  d.Sigma_Hlim_1 = 610;
  d.Sigma_Hlim_2 = 550;
  d.Sigma_Flim_1 = 500;
  d.Sigma_Flim_2 = 430;
  d.Sh_1 = 1.1;
  d.Sh_2 = 1.2;
  d.Sf_1 = 1.55;
  d.Sf_2 = 1.7;
  d.HB_1 = d.HRCHB_1 = hrchb1;
  d.HB_2 = d.HRCHB_2 = hrchb2;
  ConvertHardness(d.HB_1, d.HRC_1);
  ConvertHardness(d.HB_2, d.HRC_2);
  d.DegreeSmoothness_1 = smoothness;
  d.DeltaF = 0.006;  // a helical proposal leaves it
  return d;
}

// The rows of the tables a case uses, read off by hand.
struct Rows {
  double a1, a2, b1, b2;        // load distribution
  double khvA, khvC, kfvA, kfvC;  // speed table
  double khaA, khaC, kfa;       // load sharing (1, 0, 1 for spur)
};

struct Expected {
  double aw, b1, b2, mn, betn, x1, v, sigmaHP, sigmaFP, sighr, sigfp1, sigfp2, ybet, yfs1, yfs2;
  double z1, z2;
};

Expected recompute(const GearPairData& d, const Rows& r, double sigmaHP, double sigmaFP, double awStandard,
                   double mnStandard) {
  const bool helical = d.BentGear == bgBent;
  const double u = d.U, psi = d.Ksia;
  const double n = 60 * d.NVed * d.TimWork;
  const double zn = n <= 1.2e8 ? std::fmin(std::pow(1.2e8 / n, 1.0 / 6), 1.8) : std::fmax(std::pow(1.2e8 / n, 0.05), 0.75);
  const double yn = std::fmin(std::fmax(std::pow(4e6 / n, 1 / d.Mf_1), 1), 2.5);
  const double psiBd = (u + 1) * psi / 2;
  const double khb = 1 + r.a1 * psiBd + r.a2 * psiBd * psiBd, kfb = 1 + r.b1 * psiBd + r.b2 * psiBd * psiBd;
  const auto torque = [&](double v) { return 1000 * d.Th * zn * (r.khaA + r.khaC * v) * khb * (r.khvA + r.khvC * v); };
  const double ka = helical ? 270 : 315;
  Expected e{};
  e.sigmaHP = sigmaHP;
  e.sigmaFP = sigmaFP;
  double v = d.NVed / (1000 * (helical ? 17.5 : 15.5)) * std::cbrt(1000 * d.Th / (u * u));
  const double aw = (u + 1) * std::cbrt(std::pow(ka / sigmaHP, 2) * torque(v) / (u * psi));
  EXPECT_LT(aw, awStandard);  // the case's hand-picked series value is the next one up
  e.aw = awStandard;
  e.b2 = psi * e.aw;
  e.b1 = 1.12 * e.b2;
  e.v = v = 2 * e.aw * kPi * d.NVed / 1000 / (u + 1) / 60;
  e.sighr = ka * (u + 1) / e.aw * std::sqrt(torque(v) * (u + 1) / (e.b2 * u));
  const double kf = r.kfa * kfb * (r.kfvA + r.kfvC * v);
  const double ft = 1000 * d.Th * (u + 1) / e.aw;
  const double m = (helical ? 3.5 : 5) * ft * yn * kf / (e.b1 * sigmaFP);
  EXPECT_LT(m, mnStandard);
  e.mn = mnStandard;
  const double zs = (helical ? std::cos(std::asin(1.2 * kPi * e.mn / e.b2)) : 1) * 2 * e.aw / e.mn;
  const double z = std::nearbyint(zs);
  e.betn = helical ? std::acos(z * e.mn / (2 * e.aw)) / kRad : 0;
  e.z1 = std::nearbyint(z / (u + 1));
  e.z2 = z - e.z1;
  e.x1 = (zs - z) / e.mn;
  e.ybet = helical ? 1 - e.betn / 140 : 1;
  const double cube = std::pow(std::cos(e.betn * kRad), 3);
  e.yfs1 = 3.47 + 13.2 * cube / e.z1 - 29.7 * e.x1 * cube / e.z1 + 0.092 * e.x1 * e.x1;
  e.yfs2 = 3.47 + 13.2 * cube / e.z2 + 29.7 * e.x1 * cube / e.z2 + 0.092 * e.x1 * e.x1;
  e.sigfp1 = e.yfs1 * e.ybet * ft * yn * kf / (e.b1 * e.mn);
  e.sigfp2 = e.yfs2 * e.ybet * ft * yn * kf / (e.b2 * e.mn);
  return e;
}

void expectDesign(const GearPairData& d, const Expected& e) {
  const auto near = [](double actual, double expected, const char* name) {
    EXPECT_NEAR(actual, expected, 1e-11 * std::fmax(1, std::fabs(expected))) << name;
  };
  near(d.Aw, e.aw, "Aw");
  near(d.B1, e.b1, "B1");
  near(d.B2, e.b2, "B2");
  EXPECT_EQ(d.Mn, e.mn);
  near(d.Betn, e.betn, "Betn");
  EXPECT_EQ(d.Z1, e.z1);
  EXPECT_EQ(d.Z2, e.z2);
  near(d.X1, e.x1, "X1");
  EXPECT_EQ(d.X2, -d.X1);
  near(d.V, e.v, "V");
  near(d.SigmaHP, e.sigmaHP, "SigmaHP");
  near(d.SigmaFP, e.sigmaFP, "SigmaFP");
  near(d.Sighr, e.sighr, "Sighr");
  near(d.Akhp1, e.sigmaHP / e.sighr, "Akhp1");
  EXPECT_EQ(d.Akhp2, d.Akhp1);
  near(d.Ybet, e.ybet, "Ybet");
  near(d.Yfs1, e.yfs1, "Yfs1");
  near(d.Yfs2, e.yfs2, "Yfs2");
  near(d.Sigfp1, e.sigfp1, "Sigfp1");
  near(d.Sigfp2, e.sigfp2, "Sigfp2");
  near(d.Akfp1, e.sigmaFP / e.sigfp1, "Akfp1");
  near(d.Akfp2, e.sigmaFP / e.sigfp2, "Akfp2");
}

TEST(Design, SpurPair) {
  // 50 h at 960 rev/min: 2.88e6 cycles, so ZN is capped at 1.8, YN = 1.037 and
  // the wheel governs. Soft pinion, scheme 5, degree 8.
  GearPairData d = designRecord(4, false, 800, 960, 50, 5, 280, 250, 8);
  ASSERT_TRUE(DesignOnRecord(d).empty());
  const Rows rows{0.043, 0.03, 0.04, 0.12, 1.0044, 0.0256, 1.0156, 0.0244, 1, 0, 1};
  expectDesign(d, recompute(d, rows, 550 / 1.2, 430 / 1.7, 450, 1.6));
  // 2·450/1.6 = 562.5 rounds to the even 562, leaving half a tooth as shift.
  EXPECT_EQ(d.Z1, 112);
  EXPECT_EQ(d.Z2, 450);
  EXPECT_DOUBLE_EQ(d.X1, 0.5 / 1.6);
  EXPECT_EQ(d.Betn, 0);
  EXPECT_EQ(d.DeltaF, 0.016);
}

TEST(Design, HelicalPairWithHardenedPinion) {
  // 1.74e9 cycles: ZN < 1, and a pinion of HRC 48 (460 HB) on a 260 HB wheel
  // lets the wheel govern, its contact limit raised by 15 %. Hardened columns,
  // scheme 3, degree 7.
  GearPairData d = designRecord(3.15, true, 250, 1450, 20000, 3, 48, 260, 7);
  ASSERT_TRUE(DesignOnRecord(d).empty());
  const Rows rows{0.27, 0.11, 0.428, 0.148, 1.0133, 0.0067, 1.0033, 0.0267, 1.02, 0.005, 0.81};
  expectDesign(d, recompute(d, rows, 1.15 * 550 / 1.2, 430 / 1.7, 180, 2));
  EXPECT_EQ(d.Z1, 43);
  EXPECT_EQ(d.Z2, 135);
  EXPECT_NEAR(d.Betn, 8.5491, 1e-4);
  EXPECT_EQ(d.DeltaF, 0.006);
}

TEST(Design, SteepHelixTakesTheBendingFloor) {
  // ψba = 0.04 leaves a face of 10 mm for module 2.5: β0 = 70.5°, Yβ stays 0.7.
  GearPairData d = designRecord(3.15, true, 100, 1450, 20000, 3, 48, 260, 7);
  d.Ksia = 0.04;
  ASSERT_TRUE(DesignOnRecord(d).empty());
  EXPECT_GT(d.Betn, 42);
  EXPECT_EQ(d.Ybet, 0.7);
}

TEST(Design, GoverningMaterial) {
  struct Case {
    const char* name;
    double nved, hours;
    int32_t hb1, hb2;
    bool helical;
    double sigmaHP, sigmaFP;
  };
  // 50 h give ZN > 1, 2000 h at 1000 rev/min the base 1.2e8 (ZN = 1), 10000 h
  // at 960 rev/min ZN < 1. At U = 4, 4^(1/9)·260 = 303.3.
  const Case cases[] = {
      {"short life: the wheel", 960, 50, 250, 250, false, 550 / 1.2, 430 / 1.7},
      {"base life: the wheel", 1000, 2000, 250, 250, false, 550 / 1.2, 430 / 1.7},
      {"long life, equal flanks: the pinion", 960, 10000, 250, 250, true, 610 / 1.1, 500 / 1.55},
      {"long life, harder pinion: the wheel", 960, 10000, 460, 260, false, 550 / 1.2, 430 / 1.7},
      {"helical, 100 HB harder: raised", 960, 10000, 360, 260, true, 1.15 * 550 / 1.2, 430 / 1.7},
      {"helical, 99 HB harder: not raised", 960, 10000, 359, 260, true, 550 / 1.2, 430 / 1.7},
      {"long life, pinion not hard enough: the pinion", 960, 10000, 303, 260, false, 610 / 1.1, 500 / 1.55},
  };
  for (const auto& c : cases) {
    GearPairData d = designRecord(4, c.helical, 800, c.nved, c.hours, 5, c.hb1, c.hb2, 8);
    ASSERT_TRUE(DesignOnRecord(d).empty()) << c.name;
    EXPECT_NEAR(d.SigmaHP, c.sigmaHP, 1e-12) << c.name;
    EXPECT_NEAR(d.SigmaFP, c.sigmaFP, 1e-12) << c.name;
  }
}

TEST(Design, PinionAt350HBCountsAsSoft) {
  // The hardened columns and rows need more than 350 HB on the pinion; the
  // wheel's hardness does not count.
  GearPairData soft = designRecord(4, false, 800, 960, 50, 5, 350, 400, 8);
  GearPairData hard = designRecord(4, false, 800, 960, 50, 5, 351, 400, 8);
  ASSERT_TRUE(DesignOnRecord(soft).empty());
  ASSERT_TRUE(DesignOnRecord(hard).empty());
  expectDesign(soft, recompute(soft, {0.043, 0.03, 0.04, 0.12, 1.0044, 0.0256, 1.0156, 0.0244, 1, 0, 1},
                               550 / 1.2, 430 / 1.7, 450, 1.6));
  expectDesign(hard, recompute(hard, {0.13, 0.077, 0.067, 0.22, 1, 0.04, 1.0044, 0.0956, 1, 0, 1}, 550 / 1.2,
                               430 / 1.7, 450, 3.15));
}

// --- Refusals.

// Everything a design could touch, as text.
std::string snapshot(const GearPairData& d) {
  JsonWriter json;
  json.beginObject();
  WriteInputsJson(json, d);
  WriteGeometryResultsJson(json, d);
  for (const double x : {d.V, d.SigmaHP, d.SigmaFP, d.Sighr, d.Akhp1, d.Akhp2, d.Sigfp1, d.Sigfp2, d.Akfp1,
                         d.Akfp2, d.Ybet, d.Yfs1, d.Yfs2, d.DeltaF, d.Akhb, d.Akfb, d.Akha, d.Akfa})
    json.key("r").value(x);
  for (const int32_t x : {d.HB_1, d.HB_2, d.HRC_1, d.HRC_2}) json.key("h").value(x);
  json.endObject();
  return json.str();
}

TEST(Design, RefusalsNameTheInputAndChangeNothing) {
  struct Case { const char* name; std::function<void(GearPairData&)> spoil; const char* field; };
  const Case cases[] = {
      {"no speed", [](GearPairData& d) { d.NVed = 0; }, "(NVed)"},
      {"negative speed", [](GearPairData& d) { d.NVed = -960; }, "(NVed)"},
      {"no service time", [](GearPairData& d) { d.TimWork = 0; }, "(TimWork)"},
      {"no torque", [](GearPairData& d) { d.Th = 0; }, "(Th)"},
      {"no ratio", [](GearPairData& d) { d.U = 0; }, "(U)"},
      {"no face-width ratio", [](GearPairData& d) { d.Ksia = 0; }, "(Ksia)"},
      {"scheme 0", [](GearPairData& d) { d.Typ_Gear = 0; }, "(Typ_Gear)"},
      {"scheme 8", [](GearPairData& d) { d.Typ_Gear = 8; }, "(Typ_Gear)"},
      {"pinion contact limit", [](GearPairData& d) { d.Sigma_Hlim_1 = 0; }, "(Sigma_Hlim_1)"},
      {"wheel contact limit", [](GearPairData& d) { d.Sigma_Hlim_2 = 0; }, "(Sigma_Hlim_2)"},
      {"wheel bending limit", [](GearPairData& d) { d.Sigma_Flim_2 = 0; }, "(Sigma_Flim_2)"},
      {"pinion contact safety", [](GearPairData& d) { d.Sh_1 = 0; }, "(Sh_1)"},
      {"wheel bending safety", [](GearPairData& d) { d.Sf_2 = 0; }, "(Sf_2)"},
      {"fatigue exponent", [](GearPairData& d) { d.Mf_1 = 0; }, "(Mf_1)"},
      // Module 25 against a face of 35 mm: sin β0 would exceed 1.
      {"face too narrow for a helix", [](GearPairData& d) { d.BentGear = bgBent; d.Ksia = 0.05; d.Th = 5000; },
       "(Ksia)"},
      // A 13-tooth pinion would need a wheel of 78000 teeth.
      {"ratio beyond any wheel", [](GearPairData& d) { d.U = 6000; }, "(U)"},
      // Dynamic factors overflow: no result, rather than an infinite stress.
      {"speed beyond reason", [](GearPairData& d) { d.NVed = 1e308; }, "проверьте их значения"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GearPairData d = designRecord(4, false, 800, 960, 50, 5, 280, 250, 8);
    c.spoil(d);
    const std::string before = snapshot(d);
    const Refusals r = DesignOnRecord(d);
    ASSERT_TRUE(!r.empty());
    ASSERT_EQ(RefusalTexts(r).size(), 1u);
    EXPECT_NE(RefusalTexts(r)[0].find(c.field), std::string::npos) << RefusalTexts(r)[0];
    EXPECT_EQ(snapshot(d), before);
  }
}

TEST(Design, NewCalculationListsEveryMissingInput) {
  GearPairData d;
  ResetToDefaults(d);
  const Refusals r = DesignOnRecord(d);
  std::string all;
  for (const std::string& reason : RefusalTexts(r)) all += reason + "\n";
  for (const char* field : {"(NVed)", "(TimWork)", "(Th)", "(U)", "(Sigma_Hlim_1)", "(Sigma_Flim_2)"})
    EXPECT_NE(all.find(field), std::string::npos) << field;
  EXPECT_EQ(all.find("(Ksia)"), std::string::npos);  // 0.315 by default
  EXPECT_EQ(all.find("(Sh_1)"), std::string::npos);
}

// --- The window.

// A record holding the spur load of the tests above, and a window shown from it.
struct Window {
  GearPairData d = designRecord(4, false, 800, 960, 50, 5, 280, 250, 8);
  ProjForm form{d};
  Window() { form.show(); }
};

TEST(ProjForm, CreatedWithItsOwnAccuracyTextsAndShownFromTheRecord) {
  GearPairData d = designRecord(3.14159, true, 1234.56789, 960, 50, 5, 45, 250, 8);
  d.DegreeOfAccuracy_1 = "9-B";
  d.Th_pic = 2000;
  d.CalcTpic = ctpYes;
  d.Mater_Gears_1 = "40Х";
  d.S = "Редуктор\n";
  ProjForm form(d);
  EXPECT_EQ(form.cbBentGear, 0);
  form.show();
  EXPECT_EQ(form.EditGearStep_1, "7-C");  // the window's own text, not the record's
  EXPECT_EQ(form.EditGearStep_2, "7-C");
  EXPECT_EQ(form.memoSubjectCalc, "Редуктор\n");  // writing must not erase the subject
  EXPECT_EQ(form.edtU.text(), "3.142");
  EXPECT_EQ(form.edtTmax.text(), "1234.568");
  EXPECT_EQ(form.edtHRCHB_1.text(), "45");
  EXPECT_EQ(form.edtTypGear.text(), "5");
  EXPECT_EQ(form.edtSigmaHd_2.text(), "550");
  EXPECT_EQ(form.edtMaterial_1, "40Х");
  EXPECT_EQ(form.cbBentGear, 1);
  EXPECT_TRUE(form.chbTpic);
  EXPECT_TRUE(form.edtTpicVisible);

  // Read back as the window shows them.
  form.ApplyInput();
  EXPECT_EQ(d.U, 3.142);
  EXPECT_EQ(d.Th, 1234.568);
  EXPECT_EQ(d.DegreeOfAccuracy_1, "7-C");
  EXPECT_EQ(d.DegreeSmoothness_1, 7);
  EXPECT_EQ(d.HB_1, 423);
  EXPECT_EQ(d.HRC_1, 45);
  EXPECT_EQ(d.CalcTpic, ctpYes);
  EXPECT_EQ(d.S, "Редуктор\n");  // only the write command takes the memo

  d.CalcTpic = ctpNo;
  form.show();
  EXPECT_FALSE(form.chbTpic);
  EXPECT_FALSE(form.edtTpicVisible);
}

TEST(ProjForm, RecommendedFaceWidthRatioBesideTheBox) {
  const testing::ScopedDecimalSeparator comma(',');  // the comma of a Russian locale
  struct Case { const char* name; const char* u; const char* scheme; const char* hard1; const char* hard2;
                bool visible; const char* text; };
  const Case cases[] = {
      {"scheme 6", "3", "6", "250", "250", true, "0,5"},
      {"soft wheel", "3", "5", "250", "250", true, "0,4"},
      {"soft wheel, ratio 4", "4", "5", "250", "350", true, "0,315"},
      {"HRC 45 wheel is 423 HB", "4", "5", "250", "45", true, "0,25"},
      {"no ratio", "0", "5", "250", "250", false, "0,4"},
      {"no pinion hardness", "3", "5", "0", "45", false, "0,315"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window w;
    // Typed into the boxes: every change updates the labels.
    w.form.edtU.setText(c.u);
    w.form.edtTypGear.setText(c.scheme);
    w.form.edtHRCHB_1.setText(c.hard1);
    w.form.edtHRCHB_2.setText(c.hard2);
    EXPECT_EQ(w.form.recommendationVisible, c.visible);
    EXPECT_EQ(w.form.lblKsiaRecom, c.text);
  }
  Window w;
  w.form.edtHRCHB_2.setText("45");
  EXPECT_EQ(w.d.HB_2, 423);
  EXPECT_EQ(w.d.HRC_2, 45);
}

TEST(ProjForm, ApplyInputTakesListsChecksAndAccuracyTexts) {
  Window w;
  ProjForm& f = w.form;
  f.cbBentGear = 1;
  f.chbTpic = false;
  f.edtTypGear.setText("2.5");  // a box holding 2.5 rounds half to even
  f.EditGearStep_1 = " 8-B ";
  f.EditGearStep_2 = "8-Q";
  w.d.DegreeSmoothness_2 = 6;
  w.d.HB_1 = w.d.HRC_1 = 0;  // as another window may leave them
  f.ApplyInput();
  EXPECT_EQ(w.d.HB_1, 280);
  EXPECT_EQ(w.d.HRC_1, 29);
  EXPECT_EQ(w.d.BentGear, bgBent);
  EXPECT_EQ(w.d.CalcTpic, ctpNo);
  EXPECT_EQ(w.d.Typ_Gear, 2);
  EXPECT_EQ(w.d.DegreeOfAccuracy_1, "8-B");
  EXPECT_EQ(w.d.DegreeSmoothness_1, 8);
  EXPECT_FALSE(f.accuracyRed_1);
  // An invalid text is stored as typed, in red, and its degrees stay.
  EXPECT_EQ(w.d.DegreeOfAccuracy_2, "8-Q");
  EXPECT_EQ(w.d.DegreeSmoothness_2, 6);
  EXPECT_TRUE(f.accuracyRed_2);
}

TEST(ProjForm, CalculateDesignsFromTheBoxes) {
  Window w;
  w.form.EditGearStep_1 = "8-B";
  GearPairData direct = w.d;
  direct.DegreeSmoothness_1 = 8;
  ASSERT_TRUE(DesignOnRecord(direct).empty());
  ASSERT_TRUE(w.form.calculate().empty());
  EXPECT_EQ(w.d.Aw, direct.Aw);
  EXPECT_EQ(w.d.Mn, direct.Mn);
  EXPECT_EQ(w.d.Z1, direct.Z1);
  EXPECT_EQ(w.d.Akfp2, direct.Akfp2);
}

TEST(ProjForm, CalculateRefusesAnInvalidPinionAccuracyAndBadInputsTogether) {
  Window w;
  w.form.EditGearStep_1 = "15-B";
  w.form.edtNved.setText("0");
  w.form.ApplyInput();
  const std::string before = snapshot(w.d);
  const Refusals r = w.form.calculate();
  ASSERT_EQ(RefusalTexts(r).size(), 2u);
  EXPECT_NE(RefusalTexts(r)[0].find("(DegreeOfAccuracy_1)"), std::string::npos);
  EXPECT_NE(RefusalTexts(r)[1].find("(NVed)"), std::string::npos);
  EXPECT_EQ(snapshot(w.d), before);
}

TEST(ProjForm, WriteCommandAndSchemeDialog) {
  const testing::ScopedDecimalSeparator comma(',');  // the comma of a Russian locale
  Window w;
  w.form.memoSubjectCalc = "Редуктор\nвторая ступень\n";
  w.form.edtU.setText("5");
  w.form.siWriteDataClick();
  EXPECT_EQ(w.d.S, "Редуктор\nвторая ступень\n");
  EXPECT_EQ(w.d.U, 5);

  int offered = 0;
  w.form.sbTypGear_AnswerClick([&](int current) -> std::optional<int> {
    offered = current;
    return 6;
  });
  EXPECT_EQ(offered, 5);
  EXPECT_EQ(w.form.edtTypGear.text(), "6");
  EXPECT_EQ(w.form.lblKsiaRecom, "0,4");  // scheme 6 at ratio 5
  w.form.sbTypGear_AnswerClick([](int) -> std::optional<int> { return std::nullopt; });
  EXPECT_EQ(w.form.edtTypGear.text(), "6");
}

}  // namespace
}  // namespace ortwal
