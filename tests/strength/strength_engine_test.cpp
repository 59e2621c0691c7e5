// The strength check, endurance and design engines over plain input: figures
// worked out apart from the code, and every refusal they make.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "model/numeric.h"
#include "strength/design.h"
#include "strength/endurance.h"
#include "strength/strength_check.h"

namespace ortwal {
namespace {

// A helical 23/57 pair, m = 3, β = 15°, shifts ±0.3, faces 55/50, as the
// geometry leaves it; 45 HRC on 250 HB, 500 N·m at 1450 rev/min, scheme 3.
StrengthInput helical2357() {
  StrengthInput in;
  StrengthGeometry& g = in.geometry;
  const double beta = 15;
  g.Mn = 3;
  g.Betn = beta;
  g.Alft = g.Alftw = std::atan(std::tan(DegToRad(20)) / CosD(beta));
  g.Betb = std::asin(SinD(beta) * CosD(20));
  g.U = 57.0 / 23;
  g.Epsa = 1.55;
  g.Epsb = 50 * SinD(beta) / (kPi * 3);
  g.gears[0] = {23, 0.3, 55, 23 * 3 / CosD(beta), 23 * 3 / CosD(beta) + 7.8, 7, 8};
  g.gears[1] = {57, -0.3, 50, 57 * 3 / CosD(beta), 57 * 3 / CosD(beta) + 4.2, 8, 7};
  g.Aw = (g.gears[0].D + g.gears[1].D) / 2;
  in.Typ_Gear = 3;
  in.Th = 500;
  in.NVed = 1450;
  in.gears[0] = {1100, 400, 45};
  in.gears[1] = {600, 300, 250};
  return in;
}

TEST(StrengthEngine, ContactStressOfAHelicalPair) {
  const StrengthOutcome out = CheckStrength(helical2357());
  ASSERT_TRUE(out.calculated());
  EXPECT_NEAR(out.results.Sighr, 960.815, 0.001);  // MPa, worked out apart from the code
  EXPECT_EQ(out.results.factors.gears[0].HB, 423);  // 45 HRC
  EXPECT_NEAR(out.results.gears[0].Akhp, 1100 / out.results.Sighr, 1e-12);
}

// The endurance fixture of the suite: spur 20/40, m = 3, one damaging regime.
EnduranceInput spurEndurance() {
  EnduranceInput in;
  StrengthGeometry& g = in.geometry;
  g.Mn = 3;
  g.U = 2;
  g.Aw = 90;
  g.gears[0].B = 45;
  g.gears[1].B = 40;
  g.gears[0].D = 60;
  g.gears[0].DegreeSmoothness = 8;
  g.gears[1].DegreeSmoothness = 7;
  StrengthFactors& f = in.factors;
  f.Zh = 2.49;
  f.Ze = 190;
  f.Zeps = 0.88;
  f.DeltaH = 0.006;
  f.DeltaF = 0.016;
  f.G0 = 5.6;
  f.Wvmax = 410;
  f.Akha = 1;
  f.Akhb = 1.05;
  f.Akfa = 1;
  f.Akfb = 1.1;
  f.Yeps = f.Ybet = f.Ymod = 1;
  f.gears[0] = {560, 57, 1, 1, 3.9};
  f.gears[1] = {270, 28, 1, 1, 3.6};
  in.Base_Res = 10000;
  in.Kkh = in.Kkf = 0.6;
  in.gears[0] = {1050, 580, 1.2, 1.55, 6, 9, 1, 4};
  in.gears[1] = {610, 472.5, 1.2, 1.55, 6, 9, 1, 4};
  in.regimes = {{400, 450, 1000, 50}};
  return in;
}

TEST(EnduranceEngine, ContactLifeOfTheHardenedPinion) {
  const EnduranceOutcome out = CalculateEndurance(spurEndurance());
  ASSERT_TRUE(out.calculated());
  // σH of the regime, then the life: (σHlim/SH)^6 · NHlim · base / (σH^6 · N).
  const double v = kPi * 60 * 1000 / 60000;
  const double kHv = 1 + std::min(410.0, std::sqrt(45.0) * 0.006 * 5.6 * v) * 2400 / (2000 * 400);
  const double sigH = std::sqrt(3 * (2000 * 400 * 1.05 * kHv / 2400) / 120) * 2.49 * 190 * 0.88;
  EXPECT_NEAR(out.results.regimes[0].sigH, sigH, 1e-9 * sigH);
  const double life = std::pow(1050 / 1.2, 6) * 120 * 10000 / (std::pow(sigH, 6) * 50);
  EXPECT_NEAR(out.results.gears[0].Lh, life, 1e-9 * life);
  EXPECT_EQ(out.results.gears[0].ANho, 120);
}

DesignInput spurDesign() {
  DesignInput in;
  in.U = 4;
  in.BentGear = bgNone;
  in.Ksia = 0.315;
  in.Th = 800;
  in.NVed = 960;
  in.TimWork = 50;
  in.Typ_Gear = 5;
  in.gears[0] = {610, 500, 1.1, 1.55, 280};
  in.gears[1] = {550, 430, 1.2, 1.7, 250};
  in.Mf_1 = 9;
  in.DegreeSmoothness_1 = 8;
  return in;
}

TEST(DesignEngine, SpurProposal) {
  const DesignOutcome out = ProposeDesign(spurDesign());
  ASSERT_TRUE(out.calculated());
  const DesignProposal& p = out.proposal;
  // The suite's worked design: aw 450 from the series, m 1.6, 2·450/1.6 = 562.5
  // rounded to the even 562, the half tooth left as shift.
  EXPECT_EQ(p.Aw, 450);
  EXPECT_EQ(p.Mn, 1.6);
  EXPECT_EQ(p.Z1, 112);
  EXPECT_EQ(p.Z2, 450);
  EXPECT_DOUBLE_EQ(p.X1, 0.5 / 1.6);
  EXPECT_EQ(p.X2, -p.X1);
  EXPECT_NEAR(p.B2, 0.315 * 450, 1e-12);
  EXPECT_EQ(p.SigmaHP, 550 / 1.2);
}

// Every refusal of the three engines, each from an input that is otherwise sound.
TEST(StrengthEngines, Refusals) {
  struct Case {
    const char* name;
    std::function<Refusals()> run;
    Calculation calculation;
    RefusalCode code;
    const char* field;
  };
  const auto strength = [](const std::function<void(StrengthInput&)>& edit) {
    return [edit] {
      StrengthInput in = helical2357();
      edit(in);
      return CheckStrength(in).refusals;
    };
  };
  const auto endurance = [](const std::function<void(EnduranceInput&)>& edit) {
    return [edit] {
      EnduranceInput in = spurEndurance();
      edit(in);
      return CalculateEndurance(in).refusals;
    };
  };
  const auto design = [](const std::function<void(DesignInput&)>& edit) {
    return [edit] {
      DesignInput in = spurDesign();
      edit(in);
      return ProposeDesign(in).refusals;
    };
  };
  using enum RefusalCode;
  const Calculation S = Calculation::strength, E = Calculation::endurance, D = Calculation::design;
  const Case cases[] = {
      {"no allowable stress", strength([](auto& in) { in.gears[1].Sigma_Fd = 0; }), S, notGiven, "Sigma_Fd_2"},
      {"negative speed", strength([](auto& in) { in.NVed = -1; }), S, negative, "NVed"},
      {"scheme 9", strength([](auto& in) { in.Typ_Gear = 9; }), S, outOfRange, "Typ_Gear"},
      {"no geometry", strength([](auto& in) { in.geometry.gears[0].D = 0; }), S, notComputed, "D1"},
      {"no centre distance", strength([](auto& in) { in.geometry.Aw = 0; }), S, notGiven, "Aw"},
      {"no transverse contact", strength([](auto& in) { in.geometry.Epsa = 0; }), S, resultUndefined, "Zeps"},
      {"an empty regime", endurance([](auto& in) { in.regimes[0].TH_I.reset(); }), E, regimesIncorrect, "Th_i_1"},
      {"no base life", endurance([](auto& in) { in.Base_Res = 0; }), E, notGiven, "Base_Res"},
      {"no strength check", endurance([](auto& in) { in.factors.Zh = 0; }), E, coefficientsMissing, "Zh"},
      {"an exponent beyond any number", endurance([](auto& in) { in.gears[0].Mh = 1e6; }), E, resultUndefined,
       "Lh_1"},
      {"no speed", design([](auto& in) { in.NVed = 0; }), D, notGiven, "NVed"},
      {"scheme 0", design([](auto& in) { in.Typ_Gear = 0; }), D, outOfRange, "Typ_Gear"},
      {"a helical face too narrow", design([](auto& in) {
         in.BentGear = bgBent;
         in.Ksia = 0.01;
       }), D, faceTooNarrow, "Ksia"},
      {"a ratio beyond any tooth number", design([](auto& in) { in.U = 1e6; }), D, toothNumberOutOfRange, "U"},
      {"an undefined limit", design([](auto& in) { in.gears[1].Sigma_Flim = std::numeric_limits<double>::infinity(); }),
       D, inputUndefined, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Refusals r = c.run();
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r.front().calculation, c.calculation);
    EXPECT_EQ(r.front().code, c.code);
    EXPECT_EQ(r.front().field, c.field);
  }
}

// A check holds from a ratio of 1 on; each verdict rests on its own ratio.
TEST(Verdicts, AtTheirBound) {
  for (const auto& [ratio, holds] : {std::pair{0.99, false}, {1.00, true}, {1.01, true}}) {
    SCOPED_TRACE(ratio);
    EXPECT_EQ(Judge(ratio), (Verdict{ratio, holds}));
    StrengthResults strength;
    strength.gears[1].Akfp = ratio;
    strength.gears[0].Akhp = strength.gears[1].Akhp = strength.gears[0].Akfp = 2;
    const Verdicts s = JudgeStrength(strength);
    EXPECT_EQ(s.bending[1].holds, holds);
    EXPECT_TRUE(s.contact[0].holds && s.contact[1].holds && s.bending[0].holds);
    EXPECT_EQ(s.allHold(), holds);
    EnduranceResults endurance;
    endurance.gears[0] = {120, 5000 * ratio, kUnlimitedLife};
    endurance.gears[1] = {100, kUnlimitedLife, kUnlimitedLife};
    const Verdicts e = JudgeEndurance(endurance, 5000);
    EXPECT_EQ(e.contact[0].holds, holds);
    EXPECT_TRUE(e.bending[0].holds);  // no regime damages it: unlimited
    DesignProposal design;
    design.Akhp = ratio;
    design.Akfp1 = design.Akfp2 = 3;
    EXPECT_EQ(JudgeDesign(design).contact[1].holds, holds);
  }
  EXPECT_FALSE(Judge(std::numeric_limits<double>::quiet_NaN()).holds);
}

}  // namespace
}  // namespace ortwal
