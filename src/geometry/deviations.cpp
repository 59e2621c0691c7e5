// Derived limit deviations.
#include "geometry/deviations.h"

#include <cmath>

#include "model/numeric.h"

namespace ortwal {

Deviations DerivedDeviations(const DeviationSources& s) {
  const GearTolerances &t1 = s.tolerances[0], &t2 = s.tolerances[1];
  Deviations out;
  out.Aw_DopuskUp = MaxReal(t1.fi__, t2.fi__);
  out.Aw_DopuskDown = -MaxReal(t1.EaLow, t2.EaLow);
  for (int i = 0; i < 2; ++i) {
    const GearTolerances& t = s.tolerances[i];
    GearDeviations& dev = out.gear[i];
    dev.W_DopuskUp = -t.EWms;
    dev.W_DopuskDown = -(t.EWms + t.TWm);
    const double divisor = std::sin(s.AlfD[i]) * std::cos(s.Betb);
    if (divisor != 0) {
      dev.Mr_DopuskUp = -t.EWms / std::sin(s.AlfD[i]) / std::cos(s.Betb);
      dev.Mr_DopuskDown = -(t.EWms + t.TWm) / std::sin(s.AlfD[i]) / std::cos(s.Betb);
    }
  }
  return out;
}

Deviations DerivedDeviations(const GeometryResults& r) {
  DeviationSources s;
  for (int i = 0; i < 2; ++i) {
    s.tolerances[i] = r.gears[i].tolerances;
    s.AlfD[i] = r.gears[i].AlfD;
  }
  s.Betb = r.pair.Betb;
  return DerivedDeviations(s);
}

}  // namespace ortwal
