// Inspection from measured sizes: the calculation's own sizes give back its
// shifts, the verdict at the limits, two instruments agreeing on one tooth, a
// published measuring example, the backlash of the pair and the refusals.
#include "geometry/inspection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "geometry/geometry_engine.h"
#include "model/numeric.h"

namespace ortwal {
namespace {

const ReferenceTables kNoTables;

// A pair z1/z2, m = 2, the standard basic rack, face 30 mm, rollers or balls
// 3.5 mm; helical with β = 15°, right hand.
GeometryInput pair(uint16_t z1, uint16_t z2, double x1, double x2, double beta = 0) {
  GeometryInput in;
  in.VariantCalc = vcX;
  in.Mn = 2;
  in.Betn = beta;
  in.Direction_Spiral = beta > 0 ? dsRight : dsCentr;
  for (int i = 0; i < 2; ++i) {
    in.gears[i].Z = i == 0 ? z1 : z2;
    in.gears[i].B = 30;
    in.gears[i].X = i == 0 ? x1 : x2;
    in.gears[i].Dr = 3.5;
  }
  return in;
}

struct Calculated {
  GeometryResults results;
  InspectionInput input;
};

Calculated calculate(const GeometryInput& in) {
  const GeometryOutcome out = CalculateGeometry(in, kNoTables);
  EXPECT_TRUE(out.calculated());
  return {out.results, InspectionInputOf(in, out.results)};
}

// Both gears measured at the calculation's own W and M.
InspectionInput measuredAtNominal(const Calculated& c) {
  InspectionInput in = c.input;
  for (int i = 0; i < 2; ++i) in.measured.gears[i] = {c.results.gears[i].W, {}, c.results.gears[i].Mr, {}};
  return in;
}

TEST(Inspection, NominalSizesGiveBackTheCalculatedShifts) {
  // Gear 1 has an odd tooth number, gear 2 an even one; helical pairs are measured over balls.
  struct Case { double beta, x1, x2; };
  const Case cases[] = {
      {0, -0.5, 0.5}, {0, 0, 0}, {0, 0.3, -0.2}, {0, 1.0, 1.0},
      {15, -0.5, 0.5}, {15, 0, 0}, {15, 0.3, -0.2}, {15, 1.0, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "β " << c.beta << ", x " << c.x1 << " / " << c.x2);
    const Calculated calc = calculate(pair(21, 40, c.x1, c.x2, c.beta));
    const InspectionOutcome out = Inspect(measuredAtNominal(calc));
    ASSERT_TRUE(out.inspected());
    for (int i = 0; i < 2; ++i) {
      const GearGeometry& g = calc.results.gears[i];
      const GearInspection& r = out.results.gears[i];
      ASSERT_TRUE(r.normal && r.rollers);
      EXPECT_NEAR(r.normal->X, g.X, 1e-7);
      EXPECT_NEAR(r.rollers->X, g.X, 1e-7);
      EXPECT_NEAR(r.rollers->deltaSn, 0, 1e-7);
      // Without tolerance tables there are no limits to judge the sizes by.
      EXPECT_EQ(r.normal->broken, BrokenLimit::unknown);
      EXPECT_EQ(r.rollers->broken, BrokenLimit::unknown);
      // The nominal tooth shows every instrument the calculation's size.
      EXPECT_NEAR(r.normal->equivalent.M, g.Mr, 1e-7);
      EXPECT_NEAR(r.rollers->equivalent.W, g.W, 1e-7);
      EXPECT_NEAR(r.normal->equivalent.S_c, g.S_c, 1e-12);
      EXPECT_NEAR(r.normal->equivalent.H_c, g.H_c, 1e-12);
    }
    ASSERT_TRUE(out.results.backlash);
    EXPECT_NEAR(out.results.backlash->jn, 0, 1e-9);
    EXPECT_FALSE(out.results.backlash->positive);
  }
}

TEST(Inspection, TwoInstrumentsAgreeOnAThinnedTooth) {
  for (double beta : {0.0, 15.0}) {
    SCOPED_TRACE(beta);
    const Calculated calc = calculate(pair(21, 40, 0.3, -0.2, beta));
    InspectionInput in = calc.input;
    const double thinned = calc.results.gears[0].W - 0.08;
    in.measured.gears[0].W = thinned;
    const InspectionOutcome byNormal = Inspect(in);
    ASSERT_TRUE(byNormal.inspected());
    const SizeInspection& w = *byNormal.results.gears[0].normal;
    // ΔW = Δsn·cos α = 2·Δx·m·sin α.
    EXPECT_NEAR(w.X - 0.3, -0.08 / (2 * 2 * SinD(20)), 1e-12);
    EXPECT_NEAR(w.deltaSn * CosD(20), -0.08, 1e-12);
    EXPECT_LT(w.equivalent.M, calc.results.gears[0].Mr);

    in.measured.gears[0] = {{}, {}, w.equivalent.M, {}};
    const InspectionOutcome byRollers = Inspect(in);
    ASSERT_TRUE(byRollers.inspected());
    const SizeInspection& m = *byRollers.results.gears[0].rollers;
    EXPECT_NEAR(m.X, w.X, 1e-12);
    EXPECT_NEAR(m.equivalent.W, thinned, 1e-12);
    EXPECT_NEAR(m.equivalent.S_c, w.equivalent.S_c, 1e-12);
  }
}

TEST(Inspection, VerdictAtTheLimitDeviations) {
  // EWms = 0.1, TWm = 0.05: W from W − 0.15 to W − 0.1, M the same / (sin αD·cos βb).
  for (double beta : {0.0, 15.0}) {
    SCOPED_TRACE(beta);
    Calculated calc = calculate(pair(21, 40, 0.3, -0.2, beta));
    calc.results.gears[1].tolerances.EWms = 0.1;
    calc.results.gears[1].tolerances.TWm = 0.05;
    const auto withoutTables = calc.results.missingTolerances;
    std::erase_if(calc.results.missingTolerances, [](const MissingTolerance& m) { return m.gear == 2; });
    const InspectionInput base = InspectionInputOf(pair(21, 40, 0.3, -0.2, beta), calc.results);
    const GearDeviations dev = DerivedDeviations(calc.results).gear[1];
    const double w = calc.results.gears[1].W, m = calc.results.gears[1].Mr;
    EXPECT_NEAR(dev.W_DopuskDown, -0.15, 1e-15);

    struct Case { const char* what; double W, M; BrokenLimit broken; };
    const Case cases[] = {
        {"below the lower limit", w + dev.W_DopuskDown - 0.001, m + dev.Mr_DopuskDown - 0.001, BrokenLimit::lower},
        {"above the lower limit", w + dev.W_DopuskDown + 0.001, m + dev.Mr_DopuskDown + 0.001, BrokenLimit::none},
        {"on the upper limit", w + dev.W_DopuskUp, m + dev.Mr_DopuskUp, BrokenLimit::none},
        {"above the upper limit", w + dev.W_DopuskUp + 0.001, m + dev.Mr_DopuskUp + 0.001, BrokenLimit::upper},
        {"nominal: too thick", w, m, BrokenLimit::upper},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      InspectionInput in = base;
      in.measured.gears[1] = {c.W, {}, c.M, {}};
      const InspectionOutcome out = Inspect(in);
      ASSERT_TRUE(out.inspected());
      const GearInspection& g = out.results.gears[1];
      EXPECT_EQ(g.normal->broken, c.broken);
      EXPECT_EQ(g.rollers->broken, c.broken);
      EXPECT_EQ(g.normal->lower, dev.W_DopuskDown);
      EXPECT_EQ(g.rollers->upper, dev.Mr_DopuskUp);
      EXPECT_EQ(out.results.accepted(), c.broken == BrokenLimit::none);
    }

    // Without table data for EWms or TWm the limits are unknown: no verdict either way.
    calc.results.missingTolerances = withoutTables;
    InspectionInput unknown = InspectionInputOf(pair(21, 40, 0.3, -0.2, beta), calc.results);
    unknown.measured.gears[1] = {w, {}, {}, {}};
    const InspectionOutcome out = Inspect(unknown);
    ASSERT_TRUE(out.inspected());
    EXPECT_EQ(out.results.gears[1].normal->broken, BrokenLimit::unknown);
    EXPECT_EQ(out.results.verdict(), std::nullopt);
    EXPECT_FALSE(out.results.accepted());
  }
}

// KHK Gear Technical Reference, span measurement of spur gear teeth, worked
// example: m = 3, α = 20°, z = 24, x = +0.4, spanning zm = 4 teeth gives
// W = 32.8266 mm. The printed W gives back the printed shift to the rounding
// of W (5e-5 mm is 2.4e-5 in x).
TEST(Inspection, PublishedSpanMeasurementExample) {
  GeometryInput in = pair(24, 48, 0.4, 0);
  in.Mn = 3;
  const Calculated calc = calculate(in);
  InspectionInput measured = calc.input;
  measured.measured.gears[0].W = 32.8266;
  measured.measured.gears[0].Zn = 4;
  const InspectionOutcome out = Inspect(measured);
  ASSERT_TRUE(out.inspected());
  const SizeInspection& w = *out.results.gears[0].normal;
  EXPECT_NEAR(w.nominal, 32.8266, 5e-5);
  EXPECT_NEAR(w.X, 0.4, 2.5e-5);
  EXPECT_EQ(w.equivalent.Zn, 4);
}

TEST(Inspection, BacklashFromToothThicknessAndCentreDistance) {
  for (double beta : {0.0, 15.0}) {
    SCOPED_TRACE(beta);
    const Calculated calc = calculate(pair(21, 40, 0.3, -0.2, beta));
    InspectionInput in = measuredAtNominal(calc);
    // Cut at nominal sizes and mounted at the calculated centre distance: no play at all.
    in.measured.Aw = calc.results.pair.mesh.Aw;
    const BacklashInspection nominal = *Inspect(in).results.backlash;
    EXPECT_EQ(nominal.fromCentreDistance, 0);
    EXPECT_NEAR(nominal.jn, 0, 1e-12);

    // Each thinning opens it by its change of the common normal.
    in.measured.gears[0].W = calc.results.gears[0].W - 0.03;
    in.measured.gears[1].W = calc.results.gears[1].W - 0.05;
    const BacklashInspection thinned = *Inspect(in).results.backlash;
    EXPECT_NEAR(thinned.fromThickness, 0.08, 1e-12);
    EXPECT_TRUE(thinned.positive);

    // A wider centre distance opens it by 2·Δa·sin αtw·cos βb to first order,
    // with cos²αtw·Δa²·cos βb / (aw·sin αtw) to second.
    const double da = 0.02, aw = calc.results.pair.mesh.Aw, alftw = calc.results.pair.mesh.Alftw;
    in.measured.Aw = aw + da;
    const BacklashInspection wider = *Inspect(in).results.backlash;
    const double cosBetb = std::cos(calc.results.pair.Betb);
    const double linear = 2 * da * std::sin(alftw) * cosBetb;
    const double second = std::pow(std::cos(alftw) * da, 2) * cosBetb / (aw * std::sin(alftw));
    EXPECT_NEAR(wider.fromCentreDistance, linear + second, 1e-7);
    EXPECT_NEAR(wider.jn, 0.08 + wider.fromCentreDistance, 1e-12);
    EXPECT_EQ(wider.Aw, calc.results.pair.mesh.Aw + da);

    // The relation is exact: a pinion thickened by Δx = 0.1 meshes without play
    // at the centre distance of the shifts x1 + Δx, x2
    // (inv α′tw = inv αt + 2·xΣ·tan α / zΣ, a′ = a·cos αt / cos α′tw).
    const double dx = 0.1, alft = calc.results.pair.mesh.Alft;
    in.measured.gears[0] = {calc.results.gears[0].W + 2 * dx * 2 * SinD(20), {}, {}, {}};
    in.measured.gears[1] = {calc.results.gears[1].W, {}, {}, {}};
    const double remeshAngle = InvInverseExact(Inv(alft) + 2 * (0.3 + dx - 0.2) * TanD(20) / 61);
    in.measured.Aw = calc.results.pair.mesh.Aref * std::cos(alft) / std::cos(remeshAngle);
    const BacklashInspection remeshed = *Inspect(in).results.backlash;
    // The reference is the calculation's own centre distance, its αtw settled to about 1e-9 rad.
    EXPECT_NEAR(remeshed.jn, 0, 1e-8);
    EXPECT_LT(remeshed.fromThickness, 0);
  }
}

TEST(Inspection, OnlyBothGearsMeasuredGiveTheBacklash) {
  const Calculated calc = calculate(pair(21, 40, 0.3, -0.2));
  InspectionInput in = calc.input;
  in.measured.gears[0].M = calc.results.gears[0].Mr;
  const InspectionOutcome out = Inspect(in);
  ASSERT_TRUE(out.inspected());
  EXPECT_FALSE(out.results.gears[0].normal);
  EXPECT_TRUE(out.results.gears[0].rollers);
  EXPECT_FALSE(out.results.gears[1].X());
  EXPECT_FALSE(out.results.backlash);
}

TEST(Inspection, MeasuredSizesItRefuses) {
  const Calculated calc = calculate(pair(21, 40, 0.3, -0.2));
  const double w = calc.results.gears[0].W, m = calc.results.gears[0].Mr;
  const double pitch = kPi * 2 * CosD(20);  // a common normal over one tooth more
  using enum RefusalCode;
  struct Case { const char* what; GearMeasurement gear; std::optional<double> aw; Refusal expected; };
  const Case cases[] = {
      {"W not above 0", {0.0, {}, {}, {}}, {}, {Calculation::inspection, notGiven, "W1", 1, {}}},
      {"spanned teeth not whole", {w, 3.5, {}, {}}, {}, {Calculation::inspection, outOfRange, "Zn1", 1, {3.5}}},
      {"one spanned tooth", {w, 1.0, {}, {}}, {}, {Calculation::inspection, outOfRange, "Zn1", 1, {1}}},
      {"W over another number of teeth", {w + pitch, {}, {}, {}}, {},
       {Calculation::inspection, outOfRange, "W1", 1, {w + pitch, 3}}},
      {"M not above 0", {{}, {}, -1.0, {}}, {}, {Calculation::inspection, notGiven, "Mr1", 1, {}}},
      {"roller not above 0", {{}, {}, m, 0.0}, {}, {Calculation::inspection, notGiven, "Dr1", 1, {}}},
      // A given roller or spanned-tooth number also sets the other size's equivalent.
      {"roller not above 0 beside W", {w, {}, {}, 0.0}, {}, {Calculation::inspection, notGiven, "Dr1", 1, {}}},
      {"one spanned tooth beside M", {{}, 1.0, m, {}}, {}, {Calculation::inspection, outOfRange, "Zn1", 1, {1}}},
      {"M of another roller", {{}, {}, m + 10, {}}, {}, {Calculation::inspection, outOfRange, "Mr1", 1, {m + 10, 3.5}}},
      {"M below any shift", {{}, {}, 10.0, {}}, {}, {Calculation::inspection, outOfRange, "Mr1", 1, {10, 3.5}}},
      {"centre distance 0", {w, {}, {}, {}}, 0.0, {Calculation::inspection, notGiven, "Aw", 0, {}}},
      {"no mesh", {w, {}, {}, {}}, 50.0, {Calculation::inspection, outOfRange, "Aw", 0, {50}}},
  };
  ASSERT_EQ(calc.results.gears[0].Zn, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InspectionInput in = calc.input;
    in.measured.gears[0] = c.gear;
    in.measured.Aw = c.aw;
    const InspectionOutcome out = Inspect(in);
    EXPECT_EQ(out.refusals, Refusals{c.expected});
    EXPECT_FALSE(out.results.gears[0].X());
  }
  // A pair not calculated.
  InspectionInput none;
  none.measured.gears[1].W = 20;
  EXPECT_EQ(Inspect(none).refusals, (Refusals{{Calculation::inspection, notComputed, "D2", 2, {}}}));
}

}  // namespace
}  // namespace ortwal
