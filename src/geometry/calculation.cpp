// Main geometric calculation.
#include "geometry/calculation.h"

#include <cmath>
#include <utility>

#include "geometry/measurement.h"
#include "geometry/quality.h"
#include "geometry/tolerances.h"
#include "geometry/tools.h"
#include "model/gear_view.h"
#include "model/numeric.h"

namespace ortwal {

void RunMainCalculation(GearPairData& d, CalcLog& log) {
  RunGeometrySteps(d, log);
  ToleranceStep(d);
}

void RunGeometrySteps(GearPairData& d, CalcLog& log) {
  const double m = d.Mn, a = d.Alfn, b = d.Betn;
  for (int i = 1; i <= 2; ++i) RootDiameterStep(d, i);

  for (int i = 1; i <= 2; ++i) {
    auto g = Gear(d, i);
    g.Db = std::cos(d.Alft) * g.D;
    g.Alfa = ArcCos(g.Db / g.Da);
  }
  d.Rop1 = std::sin(d.Alftw) * d.Aw - 0.5 * d.Db2 * Tan(d.Alfa2);
  d.Rop2 = std::sin(d.Alftw) * d.Aw - 0.5 * d.Db1 * Tan(d.Alfa1);

  d.Betb = ArcSin(CosD(a) * SinD(b));
  if (b > 0) d.Px = kPi * m / SinD(b);

  for (int i = 1; i <= 2; ++i) ConstantChordStep(d, i);
  CheckConstantChord(d, log);
  for (int i = 1; i <= 2; ++i) CommonNormalStep(d, i, log);
  for (int i = 1; i <= 2; ++i) RollerStep(d, i);
  CheckRollers(d, log);

  for (int i = 1; i <= 2; ++i) {
    auto g = Gear(d, i);
    g.Sn = (2 * g.X * TanD(a) + kPi / 2) * m;
  }
  CheckUndercutShift(d, log);
  for (int i = 1; i <= 2; ++i) LowerLimitStep(d, i);
  CheckLowerLimit(d, log);

  d.Epsa = (d.Z1 * Tan(d.Alfa1) + d.Z2 * Tan(d.Alfa2) - (d.Z1 + d.Z2) * Tan(d.Alftw)) / 2 / kPi;
  d.Epsb = b > 0 ? (d.B1 > d.B2 ? d.B2 : d.B1) / d.Px : 0;
  d.Epsv = d.Epsa + d.Epsb;
  CheckContactRatio(d, log);

  for (int i = 1; i <= 2; ++i) {
    auto g = Gear(d, i);
    g.BetaA = std::atan(TanD(b) * g.Da / g.D);
    g.Sna = std::cos(g.BetaA) * g.Da * ((2 * g.X * TanD(a) + kPi / 2) / g.Z + Inv(d.Alft) - Inv(g.Alfa));
  }
  CheckSharpening(d, log);
}

const char* FirstUndefinedResult(const GearPairData& d) {
  const std::pair<const char*, double> results[] = {
      {"Alft", d.Alft}, {"Alftw", d.Alftw}, {"Aw", d.Aw},     {"U", d.U},       {"D1", d.D1},
      {"D2", d.D2},     {"Dw1", d.Dw1},     {"Dw2", d.Dw2},   {"Da1", d.Da1},   {"Da2", d.Da2},
      {"Df1", d.Df1},   {"Df2", d.Df2},     {"Db1", d.Db1},   {"Db2", d.Db2},   {"Alfa1", d.Alfa1},
      {"Alfa2", d.Alfa2}, {"Rop1", d.Rop1}, {"Rop2", d.Rop2}, {"Betb", d.Betb}, {"Epsa", d.Epsa},
      {"Epsb", d.Epsb}, {"X1", d.X1},       {"X2", d.X2},     {"Sn1", d.Sn1},   {"Sn2", d.Sn2},
      {"Sna1", d.Sna1}, {"Sna2", d.Sna2},   {"Rol1", d.Rol1}, {"Rol2", d.Rol2}, {"S_c1", d.S_c1},
      {"S_c2", d.S_c2}, {"H_c1", d.H_c1},   {"H_c2", d.H_c2}, {"Ros1", d.Ros1}, {"Ros2", d.Ros2},
      {"W1", d.W1},     {"W2", d.W2},       {"Zn1", d.Zn1},   {"Zn2", d.Zn2},   {"Row1", d.Row1},
      {"Row2", d.Row2}, {"Roa1", d.Roa1},   {"Roa2", d.Roa2}, {"AlfD1", d.AlfD1}, {"AlfD2", d.AlfD2},
      {"Dd1", d.Dd1},   {"Dd2", d.Dd2},     {"Rom1", d.Rom1}, {"Rom2", d.Rom2}, {"Mr1", d.Mr1},
      {"Mr2", d.Mr2},
  };
  for (const auto& [name, value] : results)
    if (!std::isfinite(value)) return name;
  return nullptr;
}

}  // namespace ortwal
