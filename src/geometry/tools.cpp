// Root diameters and lower limit radii of the involute by generating tool.
#include "geometry/tools.h"

#include <cmath>

#include "model/numeric.h"

namespace ortwal {

ShaperMesh ShaperMachiningMesh(const GeometryInput& in, int i, double alft, double d, double x) {
  const ShaperCutter& cutter = in.gears[i].cutter;
  const double m = in.Mn;
  const double z = in.gears[i].Z, z0 = cutter.Zo;
  ShaperMesh s;
  // 2·(x + x0)·tan α / (z + z0), the cutter's shift implied by its tooth thickness.
  const double q = ((2 * x * TanD(in.Alfn) + kPi / 2) * m + cutter.Sno - kPi * m) / (z + z0) / m;
  s.Alftwo = InvInverse(Inv(alft) + q, 0.5);
  s.Alfao = ArcCos(std::cos(alft) * z0 * m / cutter.Dao / CosD(in.Betn));
  s.Awo = std::cos(alft) * (z0 * m / CosD(in.Betn) + d) / 2 / std::cos(s.Alftwo);
  return s;
}

void RootDiameterStep(const GeometryInput& in, GeometryResults& r, int i, const ShaperMesh* machining) {
  const GearInput& gear = in.gears[i];
  GearGeometry& g = r.gears[i];
  const double m = in.Mn;
  if (gear.KindOfProcess != kpGearShaperCutter) {
    g.Df = g.D - 2 * m * (in.Ha - g.X + in.C);
    g.shaper.reset();
    return;
  }
  const ShaperMesh& s =
      g.shaper.emplace(machining ? *machining : ShaperMachiningMesh(in, i, r.pair.mesh.Alft, g.D, g.X));
  g.Df = 2 * s.Awo - gear.cutter.Dao;
}

void LowerLimitStep(const GeometryInput& in, GeometryResults& r, int i) {
  const GearInput& gear = in.gears[i];
  GearGeometry& g = r.gears[i];
  const double m = in.Mn;
  const double alft = r.pair.mesh.Alft;
  const double sinAlft = std::sin(alft);
  if (!g.shaper) {
    g.Rol = 0.5 * g.D * sinAlft - (in.Ha - g.X) * m / sinAlft;
    return;
  }
  const ShaperCutter& cutter = gear.cutter;
  ShaperMesh& s = *g.shaper;
  const double z0 = cutter.Zo;
  g.Rol = s.Awo * std::sin(s.Alftwo) - 0.5 * cutter.Dao * std::sin(s.Alfao);
  s.Xo = (2 * cutter.Sno - kPi * m) / 4 / m / Tan(alft);
  s.Rolo = 0.5 * m * z0 * sinAlft - (cutter.Fo - s.Xo) * m / sinAlft;
  const double tl0 = s.Rolo / (0.5 * m * z0 * std::cos(alft));
  s.Rocut = s.Awo * std::sin(s.Alftwo) - std::cos(alft) * (0.5 * tl0 * m * z0 / CosD(in.Betn));
}

}  // namespace ortwal
