// Derived limit deviations.
#include "geometry/deviations.h"

#include <cmath>

#include "model/gear_view.h"
#include "model/numeric.h"

namespace ortwal {

Deviations DerivedDeviations(const GearPairData& d) {
  Deviations out;
  out.Aw_DopuskUp = MaxReal(d.fi__1, d.fi__2);
  out.Aw_DopuskDown = -MaxReal(d.EaLow1, d.EaLow2);
  for (int i = 1; i <= 2; ++i) {
    const auto g = Gear(d, i);
    GearDeviations& dev = out.gear[i - 1];
    dev.W_DopuskUp = -g.EWms;
    dev.W_DopuskDown = -(g.EWms + g.TWm);
    const double divisor = std::sin(g.AlfD) * std::cos(d.Betb);
    if (divisor != 0) {
      dev.Mr_DopuskUp = -g.EWms / std::sin(g.AlfD) / std::cos(d.Betb);
      dev.Mr_DopuskDown = -(g.EWms + g.TWm) / std::sin(g.AlfD) / std::cos(d.Betb);
    }
  }
  return out;
}

}  // namespace ortwal
