// The strength check at maximum load: stresses against the formulas, dynamic limits, KHα, size factors, refusals.
#include "common/sample_record.h"
#include "strength/strength_check.h"

#include <gtest/gtest.h>

#include "forms/messages.h"
#include "forms/record_adapters.h"

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "model/numeric.h"

namespace ortwal {
namespace {

// A 23/57 pair, m = 3, shifts ±0.3, face widths 55/50, as a geometric
// calculation leaves it; helical (β = 15°, εβ = 1.37) unless `betn` is 0.
// Gear 1 at 45 HRC, gear 2 at 250 HB: δH takes the hardened row, the load
// distribution the soft one. Smoothness 7 and 8, contact 8 and 7, scheme 3.
GearPairData pair(double betn = 15) {
  GearPairData d;
  ResetToDefaults(d);
  d.Z1 = 23;
  d.Z2 = 57;
  d.Mn = 3;
  d.Betn = betn;
  d.B1 = 55;
  d.B2 = 50;
  d.X1 = 0.3;
  d.X2 = -0.3;
  d.U = 57.0 / 23;
  d.Alft = d.Alftw = std::atan(std::tan(DegToRad(20)) / CosD(betn));
  d.Betb = std::asin(SinD(betn) * CosD(20));
  d.D1 = 23 * 3 / CosD(betn);
  d.D2 = 57 * 3 / CosD(betn);
  d.Aw = (d.D1 + d.D2) / 2;
  d.Da1 = d.D1 + 2 * 3 * 1.3;
  d.Da2 = d.D2 + 2 * 3 * 0.7;
  d.Epsa = 1.55;
  d.Epsb = 50 * SinD(betn) / (kPi * 3);
  d.DegreeSmoothness_1 = 7;
  d.DegreeSmoothness_2 = 8;
  d.DegreeContact_1 = 8;
  d.DegreeContact_2 = 7;
  d.CalcStage = 1;

  testing::StrengthInputs(d);
  return d;
}

// Everything the check writes.
std::vector<double> written(const GearPairData& d) {
  return {double(d.HB_1), double(d.HB_2), double(d.HRC_1), double(d.HRC_2), d.Zh,   d.Zeps, d.Ze,
          d.DeltaH,       d.DeltaF,       d.Yeps,          d.Ybet,          d.Akha, d.Akfa, d.Ymod,
          d.Zx1,          d.Zx2,          d.Yxd1,          d.Yxd2,          d.Yfs1, d.Yfs2, d.Akhb,
          d.Akfb,         d.Wvmax,        d.G0,            d.V,             d.Fht,  d.Whv,  d.Akhv,
          d.Wht,          d.Sighr,        d.Akhp1,         d.Akhp2,         d.Fft,  d.Wfv,  d.Akfv,
          d.Wfpt,         d.Sigfp1,       d.Sigfp2,        d.Akfp1,         d.Akfp2, double(d.CalcStage)};
}

TEST(StrengthCheck, HelicalPairAgainstTheFormulas) {
  GearPairData d = pair();
  ASSERT_TRUE(StrengthCheckOnRecord(d).empty());

  // The coefficients by hand from the method's tables.
  const double beta = DegToRad(15), alft = std::atan(std::tan(DegToRad(20)) / std::cos(beta));
  const double d1 = 69 / std::cos(beta), aw = (d1 + 171 / std::cos(beta)) / 2, u = 57.0 / 23;
  const double b = 50, th = 500, epsa = 1.55;
  const double zh = std::sqrt(2 * std::cos(std::asin(std::sin(beta) * std::cos(DegToRad(20)))) / std::tan(alft)) /
                    std::cos(alft);
  const double zeps = std::sqrt(1 / epsa);                        // εβ ≥ 1
  const double deltaH = 0.004, deltaF = 0.006;                    // helical, harder gear 423 HB
  const double ybet = 1 - 15.0 / 140;
  const double psi = b / d1;
  const double akhb = 1 + 0.09 * psi + 0.05 * psi * psi;         // scheme 3, soft
  const double akfb = 1 + 0.24 * psi + 0.08 * psi * psi;
  const double g0 = 56;                                           // degree 8, m ≤ 3.55 (Wvmax 380)
  const double akfa = (4 + (epsa - 1) * (8 - 5)) / (4 * epsa);   // contact degree 8
  const double ymod = 1.08 - 0.16 * std::log10(3.0);
  const double cube = std::pow(std::cos(beta), 3);
  const double zv1 = 23 / cube, zv2 = 57 / cube;
  const double yfs1 = 3.47 + 13.2 / zv1 - 29.7 * 0.3 / zv1 + 0.092 * 0.09;
  const double yfs2 = 3.47 + 13.2 / zv2 + 29.7 * 0.3 / zv2 + 0.092 * 0.09;

  const double v = kPi * d1 * 1450 / 60000;
  const double ft = 2000 * th / d1;
  const double whv = std::sqrt(aw / u) * deltaH * g0 * v;         // below Wvmax
  const double akhv = 1 + whv * b * d1 / (2000 * th);
  const double akha = 1.05 + 0.008 * v;                           // the coarser degree, 8
  const double wht = 2000 * th * akha * akhb * akhv / b / d1;
  const double sighr = std::sqrt((u + 1) * wht / (u * d1)) * zh * 190 * zeps;
  const double wfv = std::sqrt(aw / u) * deltaF * g0 * v;
  const double akfv = 1 + wfv * b * d1 / (2000 * th);
  const double wfpt = 2000 * th * akfa * akfb * akfv / b / d1;
  const double sigfp1 = yfs1 * ybet * wfpt / 3, sigfp2 = yfs2 * ybet * wfpt / 3;

  struct Row { const char* name; double actual, expected; };
  const Row rows[] = {
      {"V", d.V, v},                        {"Fht", d.Fht, ft},
      {"Whv", d.Whv, whv},                  {"Akhv", d.Akhv, akhv},
      {"Akha", d.Akha, akha},               {"Wht", d.Wht, wht},
      {"Sighr", d.Sighr, sighr},            {"Akhp1", d.Akhp1, 1100 / sighr},
      {"Akhp2", d.Akhp2, 600 / sighr},      {"Fft", d.Fft, ft},
      {"Wfv", d.Wfv, wfv},                  {"Akfv", d.Akfv, akfv},
      {"Wfpt", d.Wfpt, wfpt},               {"Sigfp1", d.Sigfp1, sigfp1},
      {"Sigfp2", d.Sigfp2, sigfp2},         {"Akfp1", d.Akfp1, 400 * ymod / sigfp1},
      {"Akfp2", d.Akfp2, 300 * ymod / sigfp2},
  };
  for (const Row& r : rows) EXPECT_NEAR(r.actual, r.expected, 1e-12 * std::fabs(r.expected)) << r.name;
  EXPECT_NEAR(d.Sighr, 960.815, 0.001);  // MPa, the same figure worked out apart from this test
  EXPECT_EQ(d.CalcStage, 2);
}

TEST(StrengthCheck, StandingPairHasNoDynamicLoad) {
  GearPairData d = pair();
  d.NVed = 0;
  ASSERT_TRUE(StrengthCheckOnRecord(d).empty());
  EXPECT_EQ(d.V, 0);
  EXPECT_EQ(d.Whv, 0);
  EXPECT_EQ(d.Wfv, 0);
  EXPECT_EQ(d.Akhv, 1);
  EXPECT_EQ(d.Akfv, 1);
  EXPECT_EQ(d.Akha, 1.05);
}

TEST(StrengthCheck, DynamicForcesAreLimitedByWvmax) {
  GearPairData d = pair();
  d.NVed = 100000;  // about 374 m/s: both unlimited forces would exceed 380 N/mm
  ASSERT_TRUE(StrengthCheckOnRecord(d).empty());
  EXPECT_EQ(d.Wvmax, 380);
  EXPECT_EQ(d.Whv, 380);
  EXPECT_EQ(d.Wfv, 380);
  const double limited = 1 + 380 * 50 * d.D1 / (2000 * 500);
  EXPECT_DOUBLE_EQ(d.Akhv, limited);
  EXPECT_DOUBLE_EQ(d.Akfv, limited);
}

TEST(StrengthCheck, KHalphaOfAHelicalPairByTheCoarserSmoothnessDegree) {
  struct Case { const char* name; double betn; uint16_t s1, s2; std::function<double(double)> akha; };
  const Case cases[] = {
      {"helical 7 and 8 take 8", 15, 7, 8, [](double v) { return 1.05 + 0.008 * v; }},
      {"helical 5", 15, 5, 5, [](double v) { return 1 + 0.0008 * v; }},
      {"helical 6 and 5 take 6", 15, 5, 6, [](double v) { return 1 + 0.0027 * v; }},
      {"helical 7", 15, 7, 7, [](double v) { return 1.02 + 0.005 * v; }},
      {"helical 4 is not read as 5 here", 15, 4, 4, [](double v) { return 1.1 + 0.0012 * v; }},
      {"helical 9", 15, 9, 9, [](double v) { return 1.1 + 0.0012 * v; }},
      {"spur ignores the degree", 0, 8, 8, [](double) { return 1.0; }},
  };
  for (const Case& c : cases) {
    GearPairData d = pair(c.betn);
    d.DegreeSmoothness_1 = c.s1;
    d.DegreeSmoothness_2 = c.s2;
    ASSERT_TRUE(StrengthCheckOnRecord(d).empty()) << c.name;
    ASSERT_GT(d.V, 5) << c.name;
    EXPECT_DOUBLE_EQ(d.Akha, c.akha(d.V)) << c.name;
  }
}

TEST(StrengthCheck, HardnessEnteredAsRockwellAndAsBrinell) {
  GearPairData d = pair();
  ASSERT_TRUE(StrengthCheckOnRecord(d).empty());
  EXPECT_EQ(d.HRC_1, 45);
  EXPECT_EQ(d.HB_1, 423);
  EXPECT_EQ(d.HB_2, 250);
  EXPECT_EQ(d.HRC_2, 25);
  EXPECT_EQ(d.HRCHB_1, 45);  // the entry itself stays as typed
  EXPECT_EQ(d.HRCHB_2, 250);
}

TEST(StrengthCheck, SizeFactorsOnlyBeyond700And300Millimetres) {
  struct Case { const char* name; double d2, da2, zx2, yxd2; };
  const Case cases[] = {
      {"wheel within 700 mm, tips within 300 mm", 177.03, 181.23, 1, 1},
      {"wheel at 700 mm, tips at 300 mm", 700, 300, 1, 1},
      {"large wheel", 800, 806, std::sqrt(0.99), 1 - 0.2 * 506 / 1700},
  };
  for (const Case& c : cases) {
    GearPairData d = pair();
    d.D2 = c.d2;
    d.Da2 = c.da2;
    ASSERT_TRUE(StrengthCheckOnRecord(d).empty()) << c.name;
    // The pinion is small in every case: its ratios are the plain quotients.
    EXPECT_DOUBLE_EQ(d.Akhp1, 1100 / d.Sighr) << c.name;
    EXPECT_DOUBLE_EQ(d.Akfp1, 400 * d.Ymod / d.Sigfp1) << c.name;
    EXPECT_DOUBLE_EQ(d.Akhp2, 600 / (d.Sighr * c.zx2)) << c.name;
    EXPECT_DOUBLE_EQ(d.Akfp2, 300 * d.Ymod / d.Sigfp2 / c.yxd2) << c.name;
  }
}

TEST(StrengthCheck, SchemeOutsideOneToSevenIsRefusedAndChangesNothing) {
  for (int32_t scheme : {9, 0}) {
    GearPairData d = pair();
    ASSERT_TRUE(StrengthCheckOnRecord(d).empty());
    d.CalcStage = 1;
    const std::vector<double> before = written(d);
    d.Typ_Gear = scheme;
    d.Th = 800;  // a check that ran would change every force
    const Refusals r = StrengthCheckOnRecord(d);
    ASSERT_EQ(RefusalTexts(r).size(), 1u) << scheme;
    EXPECT_EQ(RefusalTexts(r)[0], "Вариант схемы расположения передачи должен быть от 1 до 7 (Typ_Gear = " +
                                std::to_string(scheme) + ")");
    EXPECT_EQ(written(d), before) << scheme;
  }
}

TEST(StrengthCheck, InputsThatLeaveAStressUndefinedAreRefusedAndChangeNothing) {
  struct Case { const char* name; std::function<void(GearPairData&)> spoil; const char* named; };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"no reference diameter", [](GearPairData& d) { d.D1 = 0; }, "(D1)"},
      {"reference diameter not a number", [&](GearPairData& d) { d.D2 = nan; }, "(D2)"},
      {"no gear ratio", [](GearPairData& d) { d.U = 0; }, "(U)"},
      {"negative centre distance", [](GearPairData& d) { d.Aw = -124; }, "(Aw)"},
      {"no module", [](GearPairData& d) { d.Mn = 0; }, "(Mn)"},
      {"no face width of the wheel", [](GearPairData& d) { d.B2 = 0; }, "(B2)"},
      {"no torque", [](GearPairData& d) { d.Th = 0; }, "(Th)"},
      {"negative speed", [](GearPairData& d) { d.NVed = -1; }, "(NVed)"},
      // Past the input checks: a contact ratio no geometry gives makes Zε imaginary.
      {"contact ratio above 4", [](GearPairData& d) { d.Epsa = 5; d.Epsb = 0; }, "(Zeps)"},
  };
  for (const Case& c : cases) {
    GearPairData d = pair();
    ASSERT_TRUE(StrengthCheckOnRecord(d).empty());
    d.CalcStage = 1;
    const std::vector<double> before = written(d);
    c.spoil(d);
    const Refusals r = StrengthCheckOnRecord(d);
    ASSERT_EQ(RefusalTexts(r).size(), 1u) << c.name;
    EXPECT_NE(RefusalTexts(r)[0].find(c.named), std::string::npos) << c.name << ": " << RefusalTexts(r)[0];
    EXPECT_EQ(written(d), before) << c.name;
  }
}

TEST(StrengthCheck, RecordWithoutGeometryNamesTheMissingResults) {
  GearPairData d = pair();
  d.D1 = d.D2 = d.U = d.Aw = 0;
  const Refusals r = StrengthCheckOnRecord(d);
  std::string all;
  for (const std::string& reason : RefusalTexts(r)) all += reason + "\n";
  for (const char* name : {"(D1)", "(D2)", "(U)", "(Aw)"}) EXPECT_NE(all.find(name), std::string::npos) << name;
  EXPECT_EQ(d.Sighr, 0);
  EXPECT_EQ(d.CalcStage, 1);
}

}  // namespace
}  // namespace ortwal
