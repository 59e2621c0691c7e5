// Shift coefficient selection.
#include "geometry/shifts.h"

#include <cmath>
#include <limits>

#include "model/minimize.h"
#include "model/numeric.h"

namespace ortwal {

double MinShift(const GeometryInput& p, double z) {
  const double floorValue = z >= 30 ? 0 : z >= 20 ? 0.3 : 0.5;
  const double alphaT = std::atan(TanD(p.Alfn) / CosD(p.Betn));
  const double xmin = p.Ha - z * std::sin(alphaT) * std::sin(alphaT) / 2 / CosD(p.Betn);
  return MaxReal(floorValue, xmin);
}

double ReferenceCentreDistance(const GeometryInput& p) {
  return (p.gears[0].Z + p.gears[1].Z) * p.Mn / 2 / CosD(p.Betn);
}

ShiftSplit SplitShiftSum(const GeometryInput& p, double xSum) {
  const double c3 = IntPower(CosD(p.Betn), 3);
  const double z1 = p.gears[0].Z, z2 = p.gears[1].Z;
  ShiftSplit s;
  s.x1 = (c3 * (29.7 * xSum / z2 + 13.2 * (1 / z1 - 1 / z2)) - 0.092 * xSum * xSum) /
         (29.7 * c3 * (1 / z1 + 1 / z2) - 0.184 * xSum);
  s.x2 = xSum - s.x1;
  return s;
}

DegreesMinutesSeconds SplitDegrees(double angle) {
  const auto cut = [](double v) {
    constexpr double kLimit = std::numeric_limits<int32_t>::max();
    return std::isfinite(v) ? static_cast<int32_t>(std::trunc(std::fmax(-kLimit, std::fmin(kLimit, v)))) : 0;
  };
  DegreesMinutesSeconds out;
  out.degrees = cut(angle);
  out.minutes = cut((angle - out.degrees) * 60);
  out.seconds = cut((angle - out.degrees) * 3600 - out.minutes * 60.0);
  return out;
}

HelixAngleResult HelixAngleForShiftSum(const GeometryInput& p, double wantedSum) {
  const double zSum = p.gears[0].Z + p.gears[1].Z;
  const auto residual = [&](double b) {
    if (b < 0) return 1000.0;
    const double alphaT = std::atan(TanD(p.Alfn) / CosD(b));
    const double a = zSum * p.Mn / 2 / CosD(b);
    const double alphaTw = ArcCos(std::cos(alphaT) * a / p.Aw);
    return std::fabs(wantedSum - (Inv(alphaTw) - Inv(alphaT)) * zSum / 2 / TanD(p.Alfn));
  };
  HelixAngleResult r;
  r.helixResult = Minimize(residual, 0, 1000, 5, 30, 1e-8) + 0.0001;
  r.shown = SplitDegrees(r.helixResult);
  r.taken = SplitDegrees(r.helixResult + 0.0001);
  return r;
}

}  // namespace ortwal
