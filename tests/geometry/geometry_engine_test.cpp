// The geometric calculation as the engine gives it, over plain input: pairs
// checked against textbook relations, the variants meeting in one mesh, and
// every refusal the engine makes.
#include "geometry/geometry_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "geometry/tools.h"
#include "model/numeric.h"

namespace ortwal {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A spur pair z1/z2, m = 2, the standard basic rack, face 20 mm, rollers 3.5 mm.
GeometryInput spur(uint16_t z1, uint16_t z2, double x1 = 0, double x2 = 0) {
  GeometryInput in;
  in.VariantCalc = vcX;
  in.Mn = 2;
  in.gears[0].Z = z1;
  in.gears[1].Z = z2;
  for (int i = 0; i < 2; ++i) {
    in.gears[i].B = 20;
    in.gears[i].Dr = 3.5;
    in.gears[i].X = i == 0 ? x1 : x2;
    in.gears[i].accuracy = *ParseAccuracy("7-C");
  }
  return in;
}

// The same pair helical, β = 15°, right hand, gear 2 cut by a 34-tooth shaper cutter.
GeometryInput helicalShaper() {
  GeometryInput in = spur(21, 64, 0.3, -0.1);
  in.Betn = 15;
  in.Direction_Spiral = dsRight;
  in.gears[1].KindOfProcess = kpGearShaperCutter;
  in.gears[1].cutter = {34, 2 * 34 / std::cos(DegToRad(15)) + 5, 1.25, kPi, 0, 0, 20, 0.2};
  return in;
}

const ReferenceTables kNoTables;

TEST(GeometryEngine, StandardSpurPairAgainstTheTextbook) {
  const GeometryOutcome out = CalculateGeometry(spur(20, 40), kNoTables);
  ASSERT_TRUE(out.calculated());
  const GeometryResults& r = out.results;
  const double alpha = DegToRad(20);
  // Reference, tip and root diameters, centre distance of a zero-shift pair.
  EXPECT_DOUBLE_EQ(r.gears[0].D, 40);
  EXPECT_NEAR(r.gears[0].Da, 44, 1e-8);  // αtw solved to about 1e-9 rad
  EXPECT_NEAR(r.gears[1].Df, 80 - 2 * 2 * 1.25, 1e-8);
  EXPECT_NEAR(r.pair.mesh.Aw, 60, 1e-8);
  EXPECT_NEAR(r.gears[1].Db, 80 * std::cos(alpha), 1e-12);
  // εα from the lengths of the path of contact: (√(ra1² − rb1²) + √(ra2² − rb2²) − a·sin α) / (π m cos α).
  const double path = std::sqrt(22.0 * 22 - std::pow(20 * std::cos(alpha), 2)) +
                      std::sqrt(42.0 * 42 - std::pow(40 * std::cos(alpha), 2)) - 60 * std::sin(alpha);
  EXPECT_NEAR(r.pair.Epsa, path / (kPi * 2 * std::cos(alpha)), 1e-8);
  EXPECT_NEAR(r.pair.Epsa, 1.635, 5e-4);
  // Common normal over 3 teeth: m cos α (π (zn − 0.5) + z inv α).
  EXPECT_EQ(r.gears[0].Zn, 3);
  EXPECT_NEAR(r.gears[0].W, 2 * std::cos(alpha) * (kPi * 2.5 + 20 * (std::tan(alpha) - alpha)), 1e-12);
  EXPECT_NEAR(r.gears[0].Sn, kPi, 1e-15);
  EXPECT_TRUE(r.findings.empty());
  // No tables: every tolerance is missing, in lookup order, the first gear first.
  ASSERT_EQ(r.missingTolerances.size(), 22u);
  EXPECT_EQ(r.missingTolerances.front(), (MissingTolerance{"Fr", 1}));
  EXPECT_EQ(r.missingTolerances.back(), (MissingTolerance{"TWm", 2}));
}

TEST(GeometryEngine, HelicalPairWithAShaperCutter) {
  const GeometryInput in = helicalShaper();
  const GeometryOutcome out = CalculateGeometry(in, kNoTables);
  ASSERT_TRUE(out.calculated());
  const GeometryResults& r = out.results;
  const double beta = DegToRad(15), alpha = DegToRad(20);
  EXPECT_NEAR(r.pair.mesh.Alft, std::atan(std::tan(alpha) / std::cos(beta)), 1e-15);
  EXPECT_NEAR(r.gears[1].D, 64 * 2 / std::cos(beta), 1e-12);
  EXPECT_NEAR(r.pair.Betb, std::asin(std::sin(beta) * std::cos(alpha)), 1e-15);
  EXPECT_NEAR(r.pair.Px, kPi * 2 / std::sin(beta), 1e-12);
  EXPECT_NEAR(r.pair.Epsb, 20 / r.pair.Px, 1e-15);
  // The cutter sets the driven gear's root: df = 2·aw0 − da0, aw0 from the machining mesh.
  ASSERT_TRUE(r.gears[1].shaper);
  EXPECT_NEAR(r.gears[1].Df, 2 * r.gears[1].shaper->Awo - in.gears[1].cutter.Dao, 1e-12);
  EXPECT_TRUE(r.gears[1].checks.noTipCut.has_value());
  EXPECT_FALSE(r.gears[0].shaper);
  EXPECT_FALSE(r.gears[0].checks.noTipCut.has_value());
  // Working pressure angle from the sum of shifts: inv αtw = inv αt + 2 xΣ tan α / zΣ.
  EXPECT_NEAR(Inv(r.pair.mesh.Alftw), Inv(r.pair.mesh.Alft) + 2 * 0.2 * std::tan(alpha) / 85, 1e-10);
}

TEST(GeometryEngine, TheThreeVariantsMeetInOneMesh) {
  const GeometryResults byShifts = CalculateGeometry(spur(20, 40, 0.3, 0.2), kNoTables).results;
  GeometryInput byDistance = spur(20, 40, 0.3, 0.2);
  byDistance.VariantCalc = vcAw;
  byDistance.Aw = byShifts.pair.mesh.Aw;
  byDistance.shiftsGiven = true;
  const GeometryOutcome distance = CalculateGeometry(byDistance, kNoTables);
  ASSERT_TRUE(distance.calculated());
  EXPECT_NEAR(distance.results.pair.mesh.XE, 0.5, 1e-7);
  EXPECT_NEAR(distance.results.gears[0].Da, byShifts.gears[0].Da, 1e-6);

  // Without given shifts the sum is split strength-equally.
  byDistance.shiftsGiven = false;
  const MeshOutcome split = PrepareMesh(byDistance);
  ASSERT_TRUE(split.refusals.empty());
  EXPECT_NEAR(split.mesh.gears[0].X + split.mesh.gears[1].X, 0.5, 1e-7);
  EXPECT_EQ(split.mesh.gears[0].X, split.mesh.splitX[0]);

  GeometryInput byTips = spur(20, 40);
  byTips.VariantCalc = vcDa;
  byTips.gears[0].Da = byShifts.gears[0].Da;
  byTips.gears[1].Da = byShifts.gears[1].Da;
  const GeometryOutcome tips = CalculateGeometry(byTips, kNoTables);
  ASSERT_TRUE(tips.calculated());
  // The fixed-point iteration settles Δy to 0.001: the shifts within a few thousandths.
  EXPECT_NEAR(tips.results.gears[0].X, 0.3, 0.002);
  EXPECT_NEAR(tips.results.gears[1].X, 0.2, 0.002);
}

TEST(GeometryEngine, TruncatedTipsAreTakenWithinTheirRange) {
  GeometryInput in = spur(20, 40);
  in.gears[0].Da = 43.5;
  const GeometryOutcome out = CalculateGeometry(in, kNoTables);
  ASSERT_TRUE(out.calculated());
  EXPECT_EQ(out.results.gears[0].Da, 43.5);
  EXPECT_GT(out.results.gears[0].Sna, CalculateGeometry(spur(20, 40), kNoTables).results.gears[0].Sna);
}

TEST(GeometryEngine, FindingsOfAnUndercutPinion) {
  const GeometryOutcome out = CalculateGeometry(spur(10, 40), kNoTables);
  ASSERT_TRUE(out.calculated());
  const std::vector<Finding>& f = out.results.findings;
  ASSERT_GE(f.size(), 2u);
  EXPECT_EQ(f[0], (Finding{FindingCode::undercutShift, 1, {}}));
  EXPECT_EQ(f[1], (Finding{FindingCode::undercut, 1, {}}));
  EXPECT_NEAR(out.results.gears[0].Xmin, 1 - 10 * std::pow(std::sin(DegToRad(20)), 2) / 2, 1e-12);
}

// Each refusal the geometry engine makes, from a pair that is otherwise sound.
// The checks alone, with or without the inverse involutes solved beforehand,
// give every quantity they compute exactly as the whole calculation does.
TEST(GeometryEngine, ChecksAloneAgreeWithTheWholeCalculation) {
  const GeometryInput undercut = spur(10, 40, -0.2, 0.1);
  GeometryInput narrow = helicalShaper();
  narrow.gears[0].B = 1.5;  // too narrow for the common normal
  for (const GeometryInput& in : {undercut, narrow}) {
    SCOPED_TRACE(in.gears[0].Z);
    const MeshGeometry mesh = PrepareMesh(in).mesh;
    const GeometryOutcome whole = CalculateGeometryOnMesh(in, mesh, kNoTables);
    SolvedAngles solved;
    solved.Alftw = WorkingPressureAngle(in, mesh.Alft, in.gears[0].X + in.gears[1].X);
    for (int i = 0; i < 2; ++i)
      if (in.gears[i].KindOfProcess == kpGearShaperCutter)
        solved.machining[i] = ShaperMachiningMesh(in, i, mesh.Alft, mesh.gears[i].D, mesh.gears[i].X);
    const MeshGeometry again = PrepareMesh(in, solved).mesh;
    EXPECT_EQ(again.Alftw, mesh.Alftw);
    EXPECT_EQ(again.gears[1].Da, mesh.gears[1].Da);
    for (const GeometryOutcome& checks : {GeometryChecksOnMesh(in, mesh), GeometryChecksOnMesh(in, again, solved)}) {
      ASSERT_TRUE(checks.calculated());
      const GeometryResults &a = whole.results, &b = checks.results;
      EXPECT_EQ(b.pair.Epsa, a.pair.Epsa);
      EXPECT_EQ(b.pair.Epsb, a.pair.Epsb);
      for (int i = 0; i < 2; ++i) {
        const GearGeometry &g = a.gears[i], &h = b.gears[i];
        for (const auto& [mine, theirs] : {std::pair{h.Df, g.Df}, {h.Rop, g.Rop}, {h.Rol, g.Rol}, {h.Sna, g.Sna},
                                           {h.W, g.W}, {h.Zn, g.Zn}, {h.Xmin, g.Xmin}})
          EXPECT_EQ(mine, theirs);
        EXPECT_EQ(h.checks.noUndercutShift, g.checks.noUndercutShift);
        EXPECT_EQ(h.checks.noUndercut, g.checks.noUndercut);
        EXPECT_EQ(h.checks.noInterference, g.checks.noInterference);
        EXPECT_EQ(h.checks.normalMeasurable, g.checks.normalMeasurable);
        EXPECT_EQ(h.checks.noTipCut, g.checks.noTipCut);
        EXPECT_EQ(h.Mr, 0);  // no measurement over rollers
      }
      std::vector<Finding> expected;
      for (const Finding& f : a.findings)
        if (f.code != FindingCode::chordBelowActive && f.code != FindingCode::rollerBeyondTip &&
            f.code != FindingCode::rollerBelowTip && f.code != FindingCode::rollerBelowRoot)
          expected.push_back(f);
      EXPECT_EQ(b.findings, expected);
      EXPECT_TRUE(b.missingTolerances.empty());
    }
  }
  // The cases show what they are chosen for.
  EXPECT_FALSE(CalculateGeometry(undercut, kNoTables).results.gears[0].checks.noUndercut);
  EXPECT_FALSE(CalculateGeometry(narrow, kNoTables).results.gears[0].checks.normalMeasurable);
}

TEST(GeometryEngine, Refusals) {
  struct Case {
    const char* name;
    std::function<void(GeometryInput&)> edit;
    Refusal first;
  };
  const auto geometry = [](RefusalCode code, const char* field = "", int gear = 0) {
    return Refusal{Calculation::geometry, code, field, gear, {}};
  };
  const Case cases[] = {
      {"no teeth", [](GeometryInput& in) { in.gears[1].Z = 0; }, geometry(RefusalCode::notGiven, "Z2", 2)},
      {"no roller", [](GeometryInput& in) { in.gears[0].Dr = 0; }, geometry(RefusalCode::notGiven, "Dr1", 1)},
      {"no centre distance", [](GeometryInput& in) { in.VariantCalc = vcAw; }, geometry(RefusalCode::notGiven, "Aw")},
      {"no cutter", [](GeometryInput& in) { in.gears[0].KindOfProcess = kpGearShaperCutter; },
       geometry(RefusalCode::cutterNotChosen, "Zo1", 1)},
      {"a cutter without its tip diameter",
       [](GeometryInput& in) {
         in.gears[1].KindOfProcess = kpGearShaperCutter;
         in.gears[1].cutter.Zo = 34;
       },
       geometry(RefusalCode::notGiven, "Dao2", 2)},
      {"helix without hand", [](GeometryInput& in) { in.Betn = 10; },
       geometry(RefusalCode::helixHand, "Direction_Spiral")},
      {"tip diameter for a shift of 3.9",
       [](GeometryInput& in) {
         in.VariantCalc = vcDa;
         in.gears[0].Da = 58.8;
         in.gears[1].Da = 84;
       },
       Refusal{Calculation::geometry, RefusalCode::tipShiftOutOfRange, "Da1", 1, {58.8, 3.7}}},
      {"tip diameters that never settle",
       [](GeometryInput& in) {
         in.VariantCalc = vcDa;
         in.gears[0].Da = 58.4;
         in.gears[1].Da = 84;
       },
       geometry(RefusalCode::tipIterationDiverges)},
      {"tip diameters with an undefined addendum",
       [](GeometryInput& in) {
         in.VariantCalc = vcDa;
         in.gears[0].Da = 44;
         in.gears[1].Da = 84;
         in.Ha = kNaN;
       },
       geometry(RefusalCode::tipIterationUndefined)},
      {"an undefined shift", [](GeometryInput& in) { in.gears[0].X = kNaN; }, geometry(RefusalCode::inputUndefined)},
      {"truncated above the tip", [](GeometryInput& in) { in.gears[1].Da = 85; },
       Refusal{Calculation::geometry, RefusalCode::outOfRange, "Da2", 2, {85}}},
      // The designer's tolerances are positive numbers; a sign copied from the drawing is refused.
      {"EWms with the drawing's sign", [](GeometryInput& in) { in.gears[0].EWmsUser = -0.05; },
       Refusal{Calculation::geometry, RefusalCode::negative, "EWms1_User", 1, {-0.05}}},
      {"negative TWm", [](GeometryInput& in) { in.gears[1].TWmUser = -0.03; },
       Refusal{Calculation::geometry, RefusalCode::negative, "TWm2_User", 2, {-0.03}}},
      {"negative centre-distance deviation", [](GeometryInput& in) { in.EaLowUser = -0.06; },
       Refusal{Calculation::geometry, RefusalCode::negative, "EaLow_User", 0, {-0.06}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GeometryInput in = spur(20, 40);
    c.edit(in);
    const GeometryOutcome out = CalculateGeometry(in, kNoTables);
    ASSERT_FALSE(out.refusals.empty());
    const Refusal& r = out.refusals.front();
    EXPECT_EQ(r.code, c.first.code);
    EXPECT_EQ(r.field, c.first.field);
    EXPECT_EQ(r.gear, c.first.gear);
    if (r.code == RefusalCode::tipShiftOutOfRange) {
      ASSERT_EQ(r.values.size(), 2u);
      EXPECT_EQ(r.values[0], 58.8);
      EXPECT_NEAR(r.values[1], (58.8 - 40 - 4) / 4, 1e-12);
    } else {
      EXPECT_EQ(r.values, c.first.values);
    }
  }

  // The window's range refusals of the angles stop the later groups like the engine's own.
  GeometryInput in = spur(20, 40);
  in.VariantCalc = vcAw;
  const Refusals boxes = {{Calculation::geometry, RefusalCode::outOfRange, "Betn", 0, {}}};
  EXPECT_EQ(GeometryInputRefusals(in, boxes), boxes);
  in.Betn = 95;
  EXPECT_EQ(GeometryInputRefusals(in, boxes), boxes);  // not refused twice
  EXPECT_EQ(GeometryInputRefusals(in).front(), (Refusal{Calculation::geometry, RefusalCode::outOfRange, "Betn", 0, {95}}));

  // A mesh edited into an undefined one: the main calculation names the first undefined result.
  MeshGeometry mesh = PrepareMesh(spur(20, 40)).mesh;
  mesh.gears[0].D = kNaN;
  const GeometryOutcome undefined = CalculateGeometryOnMesh(spur(20, 40), mesh, kNoTables);
  ASSERT_EQ(undefined.refusals.size(), 1u);
  EXPECT_EQ(undefined.refusals[0].code, RefusalCode::resultUndefined);
  EXPECT_EQ(undefined.refusals[0].field, "D1");
}

}  // namespace
}  // namespace ortwal
