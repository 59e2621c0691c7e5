// Root diameters and lower limit radii of the involute by generating tool.
#include "geometry/tools.h"

#include <cmath>

#include "model/gear_view.h"
#include "model/numeric.h"

namespace ortwal {

void RootDiameterStep(GearPairData& d, int gear) {
  auto g = Gear(d, gear);
  const double m = d.Mn;
  if (g.KindOfProcess != kpGearShaperCutter) {
    g.Df = g.D - 2 * m * (d.Ha - g.X + d.C);
    return;
  }
  const double z = g.Z, z0 = g.Zo;
  // 2·(x + x0)·tan α / (z + z0), the cutter's shift implied by its tooth thickness.
  const double q = ((2 * g.X * TanD(d.Alfn) + kPi / 2) * m + g.Sno - kPi * m) / (z + z0) / m;
  g.Alftwo = InvInverse(Inv(d.Alft) + q, 0.5);
  g.Alfao = ArcCos(std::cos(d.Alft) * z0 * m / g.Dao / CosD(d.Betn));
  g.Awo = std::cos(d.Alft) * (z0 * m / CosD(d.Betn) + g.D) / 2 / std::cos(g.Alftwo);
  g.Df = 2 * g.Awo - g.Dao;
}

void LowerLimitStep(GearPairData& d, int gear) {
  auto g = Gear(d, gear);
  const double m = d.Mn;
  const double sinAlft = std::sin(d.Alft);
  if (g.KindOfProcess != kpGearShaperCutter) {
    g.Rol = 0.5 * g.D * sinAlft - (d.Ha - g.X) * m / sinAlft;
    return;
  }
  const double z0 = g.Zo;
  g.Rol = g.Awo * std::sin(g.Alftwo) - 0.5 * g.Dao * std::sin(g.Alfao);
  g.Xo = (2 * g.Sno - kPi * m) / 4 / m / Tan(d.Alft);
  g.Rolo = 0.5 * m * z0 * sinAlft - (g.Fo - g.Xo) * m / sinAlft;
  const double tl0 = g.Rolo / (0.5 * m * z0 * std::cos(d.Alft));
  g.Rocut = g.Awo * std::sin(g.Alftwo) - std::cos(d.Alft) * (0.5 * tl0 * m * z0 / CosD(d.Betn));
}

}  // namespace ortwal
