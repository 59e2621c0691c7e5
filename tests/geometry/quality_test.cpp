// Quality flags: conditions at their bounds, the messages and their order.
#include "geometry/quality.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/numeric.h"

namespace ortwal {
namespace {

GearPairData pair(uint16_t z1, uint16_t z2, double betn = 0) {
  GearPairData d;
  d.Mn = 2;
  d.Alfn = 20;
  d.Betn = betn;
  d.Ha = 1;
  d.Z1 = z1;
  d.Z2 = z2;
  d.Alft = std::atan(TanD(20) / CosD(betn));
  return d;
}

TEST(UndercutShift, SmallestShiftAndItsBound) {
  GearPairData d = pair(20, 10);
  d.X1 = 0;
  d.X2 = 0;
  CalcLog log;
  CheckUndercutShift(d, log);
  EXPECT_NEAR(d.Xmin1, 1 - 10 * std::pow(std::sin(DegToRad(20)), 2), 1e-12);
  EXPECT_NEAR(d.Xmin1, -0.1698, 1e-4);
  EXPECT_NEAR(d.Xmin2, 0.4151, 1e-4);
  EXPECT_TRUE(d.Flag_9);
  EXPECT_FALSE(d.Flag_10);
  EXPECT_EQ(log, CalcLog{"Подрезание зуба на колесе. Увеличьте коээфициент смещения"});
  d.X2 = d.Xmin2;  // equality passes
  log.clear();
  CheckUndercutShift(d, log);
  EXPECT_TRUE(d.Flag_10);
  EXPECT_TRUE(log.empty());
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
    GearPairData d = pair(20, 40);
    d.Rol1 = c.rol;
    d.Rop1 = c.rop;
    d.Rol2 = 0.1;
    d.Rop2 = 1;
    d.Flag_20 = true;  // gear 1 is rack-cut: its tip-cut flag is left alone
    CalcLog log;
    CheckLowerLimit(d, log);
    EXPECT_EQ(d.Flag_11, c.interference);
    EXPECT_EQ(d.Flag_13, c.undercut);
    EXPECT_TRUE(d.Flag_20);
    EXPECT_EQ(log.size(), (c.interference ? 0u : 1u) + (c.undercut ? 0u : 1u));
  }
  GearPairData d = pair(20, 40);
  d.KindOfProcess_2 = kpGearShaperCutter;
  d.Rocut2 = 3;
  d.Roa2 = 3.5;
  d.Flag_21 = true;
  CalcLog log;
  CheckLowerLimit(d, log);
  EXPECT_FALSE(d.Flag_21);
  EXPECT_EQ(log.back(), "C\u0440езание зубьев колеса зуборезным долбяком");
  EXPECT_EQ(log.back().front(), 'C');  // the Latin letter of the resource text
}

TEST(Rollers, ChecksRunOnlyWithARollerAndNameTheElement) {
  GearPairData d = pair(20, 40);
  d.Rom1 = 5;
  d.Roa1 = 4;  // ρM ≥ ρa on gear 1
  d.Rom2 = 1;
  d.Roa2 = 4;
  d.Dd1 = d.Dd2 = 40;
  d.Dr1 = d.Dr2 = 3.5;
  d.Da1 = 44;
  d.Da2 = 84;  // dD + D < da on gear 2
  d.Df1 = 35;
  d.Df2 = 75;
  CalcLog log;
  CheckRollers(d, log);
  EXPECT_FALSE(d.Flag_3);
  EXPECT_TRUE(d.Flag_4);
  EXPECT_FALSE(d.Flag_5 && d.Flag_6);
  EXPECT_EQ(log.front(), "Нарушено условие ROM < ROA на шестерне. Необходимо уменьшить диаметр ролика");
  EXPECT_EQ(log.back(), "Нарушено условие Dd - Dr > Df на колесе. Необходимо увеличить диаметр ролика");

  d.Betn = 12;
  log.clear();
  CheckRollers(d, log);
  EXPECT_EQ(log.front(), "Нарушено условие ROM < ROA на шестерне. Необходимо уменьшить диаметр шарика");

  d.Dr1 = 0;  // no roller: all six flags false, no message
  log.clear();
  CheckRollers(d, log);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(d.Flag_4);
}

TEST(ContactRatioAndSharpening, BoundsPass) {
  struct Case { double betn, epsa; bool message; };
  const Case cases[] = {{12, 0.98, true}, {12, 1.0, false}, {0, 1.15, true}, {0, 1.2, false}};
  for (const auto& c : cases) {
    GearPairData d = pair(20, 40, c.betn);
    d.Epsa = c.epsa;
    CalcLog log;
    CheckContactRatio(d, log);
    EXPECT_EQ(!log.empty(), c.message) << c.betn << " " << c.epsa;
    if (c.message) {
      EXPECT_EQ(log[0], c.betn > 0 ? "Коэффициент торцового перекрытия < 1.0" : "Коэффициент торцового перекрытия < 1.2");
    }
  }
  GearPairData d = pair(20, 40);
  d.Sna1 = 0.8;  // exactly 0.4·m
  d.Sna2 = 0.79;
  CalcLog log;
  CheckSharpening(d, log);
  EXPECT_EQ(log, CalcLog{"Заострение зубьев на колесе"});
}

}  // namespace
}  // namespace ortwal
