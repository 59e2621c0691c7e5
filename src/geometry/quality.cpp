// Quality flags and their messages.
#include "geometry/quality.h"

#include <cmath>
#include <string>

#include "model/gear_view.h"
#include "model/numeric.h"

namespace ortwal {
namespace {

// "шестерне" for the driving gear, "колесе" for the driven one.
std::string onGear(int gear) { return gear == 1 ? "шестерне" : "колесе"; }

// Sets `flag` to `holds`; a failed condition appends its message.
void check(bool& flag, bool holds, CalcLog& log, const std::string& message) {
  flag = holds;
  if (!holds) LogMessage(log, message);
}

}  // namespace

void CheckConstantChord(GearPairData& d, CalcLog& log) {
  for (int i = 1; i <= 2; ++i) {
    auto g = Gear(d, i);
    check(g.FlagChord, g.Ros > g.Rop, log, "Условие ROS > ROP на " + onGear(i));
  }
}

void CheckRollers(GearPairData& d, CalcLog& log) {
  for (int i = 1; i <= 2; ++i) {
    auto g = Gear(d, i);
    g.FlagRollerTip = g.FlagRollerAboveTip = g.FlagRollerAboveRoot = false;
  }
  if (!(d.Dr1 > 0)) return;
  const std::string element = d.Betn == 0 ? "ролика" : "шарика";
  for (int i = 1; i <= 2; ++i) {
    auto g = Gear(d, i);
    check(g.FlagRollerTip, g.Rom < g.Roa, log,
          "Нарушено условие ROM < ROA на " + onGear(i) + ". Необходимо уменьшить диаметр " + element);
  }
  for (int i = 1; i <= 2; ++i) {
    auto g = Gear(d, i);
    check(g.FlagRollerAboveTip, g.Dd + g.Dr > g.Da, log,
          "Нарушено условие Dd + Dr > Da на " + onGear(i) + ". Необходимо увеличить диаметр " + element);
  }
  for (int i = 1; i <= 2; ++i) {
    auto g = Gear(d, i);
    check(g.FlagRollerAboveRoot, g.Dd - g.Dr > g.Df, log,
          "Нарушено условие Dd - Dr > Df на " + onGear(i) + ". Необходимо увеличить диаметр " + element);
  }
}

void CheckUndercutShift(GearPairData& d, CalcLog& log) {
  const double sinAlft = std::sin(d.Alft);
  for (int i = 1; i <= 2; ++i) {
    auto g = Gear(d, i);
    g.Xmin = d.Ha - g.Z * sinAlft * sinAlft / 2 / CosD(d.Betn);
    check(g.FlagNoUndercutShift, g.X >= g.Xmin, log,
          "Подрезание зуба на " + onGear(i) + ". Увеличьте коээфициент смещения");
  }
}

void CheckLowerLimit(GearPairData& d, CalcLog& log) {
  for (int i = 1; i <= 2; ++i) {
    auto g = Gear(d, i);
    check(g.FlagNoInterference, g.Rol <= g.Rop, log, "Интерференция зубьев на " + onGear(i));
  }
  for (int i = 1; i <= 2; ++i) {
    auto g = Gear(d, i);
    check(g.FlagNoUndercut, g.Rol >= 0, log, "Подрезание зубьев на " + onGear(i));
  }
  for (int i = 1; i <= 2; ++i) {
    auto g = Gear(d, i);
    if (g.KindOfProcess != kpGearShaperCutter) continue;  // a rack- or hob-cut gear keeps its flag
    // The first letter of the resource text is the Latin C.
    check(g.FlagNoTipCut, g.Rocut >= g.Roa, log,
          std::string("Cрезание зубьев ") + (i == 1 ? "шестерни" : "колеса") + " зуборезным долбяком");
  }
}

void CheckContactRatio(const GearPairData& d, CalcLog& log) {
  if (d.Betn > 0) {
    if (d.Epsa < 1.0) LogMessage(log, "Коэффициент торцового перекрытия < 1.0");
  } else if (d.Epsa < 1.2) {
    LogMessage(log, "Коэффициент торцового перекрытия < 1.2");
  }
}

void CheckSharpening(const GearPairData& d, CalcLog& log) {
  for (int i = 1; i <= 2; ++i) {
    const auto g = Gear(d, i);
    if (0.4 * d.Mn > g.Sna) LogMessage(log, "Заострение зубьев на " + onGear(i));
  }
}

}  // namespace ortwal
