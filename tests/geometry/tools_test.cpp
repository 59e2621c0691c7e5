// Root diameters and lower limit radii by generating tool.
#include "geometry/tools.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/numeric.h"

namespace ortwal {
namespace {

// A spur gear 1 of z teeth, m = 2, α = 20°, ha* = 1, c* = 0.25, with its reference diameter.
GearPairData spurGear(double x, uint16_t z = 20) {
  GearPairData d;
  d.Mn = 2;
  d.Alfn = 20;
  d.Betn = 0;
  d.Ha = 1;
  d.C = 0.25;
  d.Z1 = z;
  d.X1 = x;
  d.D1 = z * d.Mn;
  d.Alft = std::atan(TanD(d.Alfn) / CosD(d.Betn));
  return d;
}

TEST(Tools, RackAndHobGiveTheBasicRackRoot) {
  for (TKindOfProcess kind : {kpRack, kpFrez}) {
    SCOPED_TRACE(DataFileName(kind));
    GearPairData d = spurGear(0);
    d.KindOfProcess_1 = kind;
    RootDiameterStep(d, 1);
    LowerLimitStep(d, 1);
    EXPECT_DOUBLE_EQ(d.Df1, 35);
    EXPECT_NEAR(d.Rol1, 20 * std::sin(DegToRad(20)) - 2 / std::sin(DegToRad(20)), 1e-12);
    EXPECT_NEAR(d.Rol1, 0.9928, 1e-4);
    d = spurGear(-0.5);
    d.KindOfProcess_1 = kind;
    LowerLimitStep(d, 1);
    EXPECT_NEAR(d.Rol1, -1.931, 1e-3);
  }
}

TEST(Tools, ShaperCutterWithoutShiftMeshesAtTheRackAngle) {
  GearPairData d = spurGear(0);
  d.KindOfProcess_1 = kpGearShaperCutter;
  d.Zo1 = 25;
  d.Dao1 = 55;
  d.Sno1 = kPi * d.Mn / 2;  // x0 = 0
  d.Fo1 = 1.25;
  RootDiameterStep(d, 1);
  EXPECT_NEAR(d.Alftwo1, d.Alft, 1e-9);
  EXPECT_NEAR(d.Awo1, (25 * 2.0 + 40) / 2, 1e-7);
  EXPECT_NEAR(d.Df1, 25 * 2.0 + 40 - 55, 2e-7);
  LowerLimitStep(d, 1);
  EXPECT_NEAR(d.Xo1, 0, 1e-15);
  EXPECT_NEAR(d.Rolo1, 0.5 * 2 * 25 * std::sin(d.Alft) - 1.25 * 2 / std::sin(d.Alft), 1e-12);
  EXPECT_NEAR(d.Rol1, d.Awo1 * std::sin(d.Alftwo1) - 0.5 * d.Dao1 * std::sin(d.Alfao1), 1e-12);

  // A positive gear shift opens the machining mesh and deepens nothing: df grows.
  GearPairData shifted = spurGear(0.5);
  shifted.KindOfProcess_1 = kpGearShaperCutter;
  shifted.Zo1 = 25;
  shifted.Dao1 = 55;
  shifted.Sno1 = kPi * shifted.Mn / 2;
  RootDiameterStep(shifted, 1);
  EXPECT_GT(shifted.Alftwo1, shifted.Alft);
  EXPECT_GT(shifted.Df1, d.Df1);
}

TEST(Tools, CutterTipInsideItsBaseCircleClampsTheAngle) {
  GearPairData d = spurGear(0);
  d.KindOfProcess_1 = kpGearShaperCutter;
  d.Zo1 = 25;
  d.Dao1 = 40;  // below the cutter's base diameter 25·2·cos 20° ≈ 47
  d.Sno1 = kPi;
  RootDiameterStep(d, 1);
  EXPECT_EQ(d.Alfao1, 0);
  LowerLimitStep(d, 1);
  EXPECT_DOUBLE_EQ(d.Rol1, d.Awo1 * std::sin(d.Alftwo1));
}

TEST(Tools, ShaperResultsStayForARackCutGear) {
  GearPairData d = spurGear(0);
  d.Alftwo1 = 0.5;
  d.Rocut1 = 7;
  RootDiameterStep(d, 1);
  LowerLimitStep(d, 1);
  EXPECT_EQ(d.Alftwo1, 0.5);
  EXPECT_EQ(d.Rocut1, 7);
}

}  // namespace
}  // namespace ortwal
