// Quality checks: conditions at their bounds, the findings and their order.
#include "geometry/quality.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/numeric.h"

namespace ortwal {
namespace {

using Findings = std::vector<Finding>;

struct Pair {
  GeometryInput in;
  GeometryResults r;
  GearGeometry& g(int gear) { return r.gears[gear - 1]; }
};

Pair pair(uint16_t z1, uint16_t z2, double betn = 0) {
  Pair p;
  p.in.Mn = 2;
  p.in.Alfn = 20;
  p.in.Betn = betn;
  p.in.Ha = 1;
  p.in.gears[0].Z = z1;
  p.in.gears[1].Z = z2;
  p.r.pair.mesh.Alft = std::atan(TanD(20) / CosD(betn));
  return p;
}

TEST(UndercutShift, SmallestShiftAndItsBound) {
  Pair p = pair(20, 10);
  CheckUndercutShift(p.in, p.r);
  EXPECT_NEAR(p.g(1).Xmin, 1 - 10 * std::pow(std::sin(DegToRad(20)), 2), 1e-12);
  EXPECT_NEAR(p.g(1).Xmin, -0.1698, 1e-4);
  EXPECT_NEAR(p.g(2).Xmin, 0.4151, 1e-4);
  EXPECT_TRUE(p.g(1).checks.noUndercutShift);
  EXPECT_FALSE(p.g(2).checks.noUndercutShift);
  EXPECT_EQ(p.r.findings, (Findings{{FindingCode::undercutShift, 2, {}}}));
  p.g(2).X = p.g(2).Xmin;  // equality passes
  p.r.findings.clear();
  CheckUndercutShift(p.in, p.r);
  EXPECT_TRUE(p.g(2).checks.noUndercutShift);
  EXPECT_TRUE(p.r.findings.empty());
  EXPECT_DOUBLE_EQ(UndercutShift(1, 10, DegToRad(20), 0), 1 - 10 * std::pow(std::sin(DegToRad(20)), 2) / 2);
}

TEST(LowerLimit, InterferenceUndercutAndTipCutting) {
  struct Case { const char* name; double rol, rop; bool interference, undercut; };
  const Case cases[] = {
      {"clear", 0.5, 1.0, true, true},
      {"at the active profile", 1.0, 1.0, true, true},
      {"at zero", 0.0, 1.0, true, true},
      {"interference", 1.5, 1.0, false, true},
      {"undercut", -0.5, 1.0, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Pair p = pair(20, 40);
    p.g(1).Rol = c.rol;
    p.g(1).Rop = c.rop;
    p.g(2).Rol = 0.1;
    p.g(2).Rop = 1;
    CheckLowerLimit(p.r);
    EXPECT_EQ(p.g(1).checks.noInterference, c.interference);
    EXPECT_EQ(p.g(1).checks.noUndercut, c.undercut);
    EXPECT_FALSE(p.g(1).checks.noTipCut);  // a rack-cut gear has no such check
    EXPECT_EQ(p.r.findings.size(), (c.interference ? 0u : 1u) + (c.undercut ? 0u : 1u));
  }
  Pair p = pair(20, 40);
  p.g(2).shaper = ShaperMesh{};
  p.g(2).shaper->Rocut = 3;
  p.g(2).Roa = 3.5;
  CheckLowerLimit(p.r);
  EXPECT_EQ(p.g(2).checks.noTipCut, false);
  EXPECT_EQ(p.r.findings.back(), (Finding{FindingCode::tipCutByShaper, 2, {}}));
}

TEST(Rollers, ChecksRunOnlyWithARollerAndCarryTheElement) {
  Pair p = pair(20, 40);
  p.g(1).Rom = 5;
  p.g(1).Roa = 4;  // ρM ≥ ρa on gear 1
  p.g(2).Rom = 1;
  p.g(2).Roa = 4;
  p.g(1).Dd = p.g(2).Dd = 40;
  p.in.gears[0].Dr = p.in.gears[1].Dr = 3.5;
  p.g(1).Da = 44;
  p.g(2).Da = 84;  // dD + D < da on gear 2
  p.g(1).Df = 35;
  p.g(2).Df = 75;
  CheckRollers(p.in, p.r);
  EXPECT_FALSE(p.g(1).checks.rollerTip);
  EXPECT_TRUE(p.g(2).checks.rollerTip);
  EXPECT_FALSE(p.g(1).checks.rollerAboveTip && p.g(2).checks.rollerAboveTip);
  EXPECT_EQ(p.r.findings.front(), (Finding{FindingCode::rollerBeyondTip, 1, {0}}));
  EXPECT_EQ(p.r.findings.back(), (Finding{FindingCode::rollerBelowRoot, 2, {0}}));

  p.in.Betn = 12;
  p.r.findings.clear();
  CheckRollers(p.in, p.r);
  EXPECT_EQ(p.r.findings.front(), (Finding{FindingCode::rollerBeyondTip, 1, {12}}));

  p.in.gears[0].Dr = 0;  // no roller: all six checks false, no finding
  p.r.findings.clear();
  CheckRollers(p.in, p.r);
  EXPECT_TRUE(p.r.findings.empty());
  EXPECT_FALSE(p.g(2).checks.rollerTip);
}

TEST(ContactRatioAndSharpening, BoundsPass) {
  struct Case { double betn, epsa; bool found; };
  const Case cases[] = {{12, 0.98, true}, {12, 1.0, false}, {0, 1.15, true}, {0, 1.2, false}};
  for (const auto& c : cases) {
    Pair p = pair(20, 40, c.betn);
    p.r.pair.Epsa = c.epsa;
    CheckContactRatio(p.in, p.r);
    EXPECT_EQ(!p.r.findings.empty(), c.found) << c.betn << " " << c.epsa;
    if (c.found) {
      EXPECT_EQ(p.r.findings[0], (Finding{FindingCode::contactRatioLow, 0, {c.epsa, c.betn > 0 ? 1.0 : 1.2}}));
    }
  }
  Pair p = pair(20, 40);
  p.g(1).Sna = 0.8;  // exactly 0.4·m
  p.g(2).Sna = 0.79;
  CheckSharpening(p.in, p.r);
  EXPECT_EQ(p.r.findings, (Findings{{FindingCode::pointedTip, 2, {}}}));
}

}  // namespace
}  // namespace ortwal
