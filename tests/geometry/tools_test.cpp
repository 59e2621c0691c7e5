// Root diameters and lower limit radii by generating tool.
#include "geometry/tools.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/numeric.h"

namespace ortwal {
namespace {

// A spur gear 1 of z teeth, m = 2, α = 20°, ha* = 1, c* = 0.25, with its reference diameter.
struct Gear1 {
  GeometryInput in;
  GeometryResults r;
  GearInput& input() { return in.gears[0]; }
  GearGeometry& g() { return r.gears[0]; }
  const ShaperMesh& shaper() { return *r.gears[0].shaper; }
};

Gear1 spurGear(double x, uint16_t z = 20) {
  Gear1 f;
  f.in.Mn = 2;
  f.in.Alfn = 20;
  f.in.Betn = 0;
  f.in.Ha = 1;
  f.in.C = 0.25;
  f.input().Z = z;
  f.g().X = x;
  f.g().D = z * f.in.Mn;
  f.r.pair.mesh.Alft = std::atan(TanD(f.in.Alfn) / CosD(f.in.Betn));
  return f;
}

Gear1 shaperCut(double x, double dao, double sno) {
  Gear1 f = spurGear(x);
  f.input().KindOfProcess = kpGearShaperCutter;
  f.input().cutter.Zo = 25;
  f.input().cutter.Dao = dao;
  f.input().cutter.Sno = sno;
  f.input().cutter.Fo = 1.25;
  return f;
}

TEST(Tools, RackAndHobGiveTheBasicRackRoot) {
  for (TKindOfProcess kind : {kpRack, kpFrez}) {
    SCOPED_TRACE(DataFileName(kind));
    Gear1 f = spurGear(0);
    f.input().KindOfProcess = kind;
    RootDiameterStep(f.in, f.r, 0);
    LowerLimitStep(f.in, f.r, 0);
    EXPECT_DOUBLE_EQ(f.g().Df, 35);
    EXPECT_NEAR(f.g().Rol, 20 * std::sin(DegToRad(20)) - 2 / std::sin(DegToRad(20)), 1e-12);
    EXPECT_NEAR(f.g().Rol, 0.9928, 1e-4);
    EXPECT_FALSE(f.g().shaper);
    f = spurGear(-0.5);
    f.input().KindOfProcess = kind;
    LowerLimitStep(f.in, f.r, 0);
    EXPECT_NEAR(f.g().Rol, -1.931, 1e-3);
  }
}

TEST(Tools, ShaperCutterWithoutShiftMeshesAtTheRackAngle) {
  Gear1 f = shaperCut(0, 55, kPi * 2 / 2);  // x0 = 0
  const double alft = f.r.pair.mesh.Alft;
  RootDiameterStep(f.in, f.r, 0);
  EXPECT_NEAR(f.shaper().Alftwo, alft, 1e-9);
  EXPECT_NEAR(f.shaper().Awo, (25 * 2.0 + 40) / 2, 1e-7);
  EXPECT_NEAR(f.g().Df, 25 * 2.0 + 40 - 55, 2e-7);
  LowerLimitStep(f.in, f.r, 0);
  EXPECT_NEAR(f.shaper().Xo, 0, 1e-15);
  EXPECT_NEAR(f.shaper().Rolo, 0.5 * 2 * 25 * std::sin(alft) - 1.25 * 2 / std::sin(alft), 1e-12);
  EXPECT_NEAR(f.g().Rol, f.shaper().Awo * std::sin(f.shaper().Alftwo) - 0.5 * 55 * std::sin(f.shaper().Alfao), 1e-12);

  // A positive gear shift opens the machining mesh and deepens nothing: df grows.
  Gear1 shifted = shaperCut(0.5, 55, kPi);
  RootDiameterStep(shifted.in, shifted.r, 0);
  EXPECT_GT(shifted.shaper().Alftwo, alft);
  EXPECT_GT(shifted.g().Df, f.g().Df);
}

TEST(Tools, CutterTipInsideItsBaseCircleClampsTheAngle) {
  Gear1 f = shaperCut(0, 40, kPi);  // tip below the cutter's base diameter 25·2·cos 20° ≈ 47
  RootDiameterStep(f.in, f.r, 0);
  EXPECT_EQ(f.shaper().Alfao, 0);
  LowerLimitStep(f.in, f.r, 0);
  EXPECT_DOUBLE_EQ(f.g().Rol, f.shaper().Awo * std::sin(f.shaper().Alftwo));
}

}  // namespace
}  // namespace ortwal
