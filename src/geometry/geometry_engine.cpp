// The geometric calculation: input refusals, the preliminary stage by variant,
// the main calculation and the tolerance step.
#include "geometry/geometry_engine.h"

#include <cmath>
#include <utility>

#include "geometry/measurement.h"
#include "geometry/quality.h"
#include "geometry/shifts.h"
#include "geometry/tools.h"
#include "model/numeric.h"

namespace ortwal {
namespace {

// Passes of the fixed-point iteration on Δy for given tip diameters; practical
// gears settle within a few.
constexpr int kMaxTipDiameterPasses = 100;

Refusal geometryRefusal(RefusalCode code, std::string field = {}, std::vector<double> values = {}) {
  const int gear = GearOfField(field);
  return {Calculation::geometry, code, std::move(field), gear, std::move(values)};
}

std::string gearField(const char* base, int i) { return base + std::to_string(i + 1); }

// The shifts the tip diameters imply with the basic rack's full addendum.
Refusals tipDiameterShifts(const GeometryInput& in, MeshGeometry& mesh) {
  if (!(in.gears[0].Da > 0 && in.gears[1].Da > 0 && in.Mn > 0 && in.gears[0].Z > 0 && in.gears[1].Z > 0)) return {};
  Refusals refusals;
  for (int i = 0; i < 2; ++i) {
    const GearInput& gear = in.gears[i];
    double& x = mesh.gears[i].X;
    x = (gear.Da - gear.Z * in.Mn / CosD(in.Betn) - 2 * in.Mn * in.Ha) / (2 * in.Mn);
    if (x > kMaxTipShift || x < kMinTipShift)
      refusals.push_back(geometryRefusal(RefusalCode::tipShiftOutOfRange, gearField("Da", i), {gear.Da, x}));
  }
  return refusals;
}

// By tip diameters: Δy by fixed-point iteration, the shifts following from it.
Refusals tipDiameterIteration(const GeometryInput& in, MeshGeometry& mesh) {
  const double m = in.Mn, zSum = in.gears[0].Z + in.gears[1].Z;
  double previous = 1.0;
  mesh.DeltaY = 0;
  for (int pass = 0; std::fabs(previous - mesh.DeltaY) > 0.001; ++pass) {
    if (pass == kMaxTipDiameterPasses) return {geometryRefusal(RefusalCode::tipIterationDiverges)};
    previous = mesh.DeltaY;
    for (int i = 0; i < 2; ++i) {
      const GearInput& gear = in.gears[i];
      mesh.gears[i].X = (gear.Da - gear.Z * m / CosD(in.Betn) - 2 * m * (in.Ha - previous)) / (2 * m);
    }
    mesh.XE = mesh.gears[0].X + mesh.gears[1].X;
    mesh.Alftw = InvInverse(Inv(mesh.Alft) + 2 * mesh.XE * TanD(in.Alfn) / zSum, 0.5);
    mesh.Aw = mesh.Aref * std::cos(mesh.Alft) / std::cos(mesh.Alftw);
    mesh.Y = (mesh.Aw - mesh.Aref) / m;
    mesh.DeltaY = mesh.XE - mesh.Y;
  }
  if (!std::isfinite(mesh.DeltaY)) return {geometryRefusal(RefusalCode::tipIterationUndefined)};
  return {};
}

// The results that must be numbers, by their record names.
template <class Visit>
void forEachCheckedResult(const GeometryResults& r, const Visit& visit) {
  const MeshGeometry& m = r.pair.mesh;
  const GearGeometry &g1 = r.gears[0], &g2 = r.gears[1];
  const std::pair<const char*, double> results[] = {
      {"Alft", m.Alft},   {"Alftw", m.Alftw}, {"Aw", m.Aw},       {"U", m.U},           {"D1", g1.D},
      {"D2", g2.D},       {"Dw1", g1.Dw},     {"Dw2", g2.Dw},     {"Da1", g1.Da},       {"Da2", g2.Da},
      {"Df1", g1.Df},     {"Df2", g2.Df},     {"Db1", g1.Db},     {"Db2", g2.Db},       {"Alfa1", g1.Alfa},
      {"Alfa2", g2.Alfa}, {"Rop1", g1.Rop},   {"Rop2", g2.Rop},   {"Betb", r.pair.Betb}, {"Epsa", r.pair.Epsa},
      {"Epsb", r.pair.Epsb}, {"X1", g1.X},    {"X2", g2.X},       {"Sn1", g1.Sn},       {"Sn2", g2.Sn},
      {"Sna1", g1.Sna},   {"Sna2", g2.Sna},   {"Rol1", g1.Rol},   {"Rol2", g2.Rol},     {"S_c1", g1.S_c},
      {"S_c2", g2.S_c},   {"H_c1", g1.H_c},   {"H_c2", g2.H_c},   {"Ros1", g1.Ros},     {"Ros2", g2.Ros},
      {"W1", g1.W},       {"W2", g2.W},       {"Zn1", g1.Zn},     {"Zn2", g2.Zn},       {"Row1", g1.Row},
      {"Row2", g2.Row},   {"Roa1", g1.Roa},   {"Roa2", g2.Roa},   {"AlfD1", g1.AlfD},   {"AlfD2", g2.AlfD},
      {"Dd1", g1.Dd},     {"Dd2", g2.Dd},     {"Rom1", g1.Rom},   {"Rom2", g2.Rom},     {"Mr1", g1.Mr},
      {"Mr2", g2.Mr},
  };
  for (const auto& [name, value] : results)
    if (!visit(name, value)) return;
}

// A tolerance the designer gives is a positive number like the tables' (the
// deviations are their negatives): a negative one is a sign taken from the
// drawing, refused rather than turned into a thickened tooth.
Refusals userToleranceRefusals(const GeometryInput& in) {
  Refusals refusals;
  const auto check = [&](const std::optional<double>& value, std::string field, int gear) {
    if (value && !(*value >= 0 && std::isfinite(*value)))
      refusals.push_back({Calculation::geometry, RefusalCode::negative, std::move(field), gear, {*value}});
  };
  for (int i = 0; i < 2; ++i) {
    check(in.gears[i].EWmsUser, gearField("EWms", i) + "_User", i + 1);
    check(in.gears[i].TWmUser, gearField("TWm", i) + "_User", i + 1);
  }
  check(in.EaLowUser, "EaLow_User", 0);
  return refusals;
}

const char* firstUndefinedResult(const GeometryResults& r) {
  const char* undefined = nullptr;
  forEachCheckedResult(r, [&](const char* name, double value) {
    if (std::isfinite(value)) return true;
    undefined = name;
    return false;
  });
  return undefined;
}

}  // namespace

void ToleranceStep(const GeometryInput& in, const ReferenceTables& t, GeometryResults& r) {
  r.missingTolerances.clear();
  r.approximateTolerances = t.approximate();
  for (int i = 0; i < 2; ++i) {
    const GearInput& gear = in.gears[i];
    const AccuracyDesignation& a = gear.accuracy;
    const GearGeometry& g = r.gears[i];
    GearTolerances& tol = r.gears[i].tolerances;
    // A value the designer gives is used in place of the tables', which are
    // then looked up for the record only and not listed as missing.
    const auto micrometres = [&](const char* quantity, std::optional<double> value, bool used = true) {
      if (value) return *value;
      if (used) r.missingTolerances.push_back({quantity, i + 1});
      return 0.0;
    };
    const auto source = [](const std::optional<double>& user) {
      return user ? ToleranceSource::user : ToleranceSource::tables;
    };
    // Fr stays in µm until the runout-dependent columns have been chosen by it.
    const double fr = micrometres("Fr", ToleranceByDiameter(t, 1, a.kinematic, in.Mn, g.D));
    tol.Fvw = micrometres("Fvw", ToleranceByDiameter(t, 2, a.kinematic, in.Mn, g.D)) / 1000;
    tol.Fi_ = micrometres("Fi_", ToleranceByDiameter(t, 3, a.kinematic, in.Mn, g.D)) / 1000;
    tol.fpt = micrometres("fpt", ToleranceByDiameter(t, 4, a.smoothness, in.Mn, g.D)) / 1000;
    tol.ff = micrometres("ff", ToleranceByDiameter(t, 5, a.smoothness, in.Mn, g.D)) / 1000;
    tol.fi__ = micrometres("fi__", ToleranceByDiameter(t, 6, a.smoothness, in.Mn, g.D)) / 1000;
    tol.Fb = micrometres("Fb", ToleranceByWidth(t, 1, a.contact, in.Mn, gear.B)) / 1000;
    const double eaLow = micrometres("EaLow", CentreDistanceDeviation(t, a.backlash, fr), !in.EaLowUser);
    tol.EaLow = in.EaLowUser.value_or(eaLow / 1000);
    tol.EaLowSource = source(in.EaLowUser);
    // EWms = term I (by fit, smoothness and diameter) + term II (by Fr).
    const double ewmsI = micrometres("EWms", CommonNormalDeviation(t, a.fit, a.smoothness, g.D), !gear.EWmsUser);
    const double ewmsII = micrometres("EWmsII", CommonNormalDeviationII(t, fr), !gear.EWmsUser);
    tol.EWmsI = ewmsI / 1000;
    tol.EWmsII = ewmsII / 1000;
    tol.EWms = gear.EWmsUser.value_or((ewmsI + ewmsII) / 1000);
    tol.EWmsSource = source(gear.EWmsUser);
    const double twm = micrometres("TWm", CommonNormalTolerance(t, a.backlash, fr), !gear.TWmUser);
    tol.TWm = gear.TWmUser.value_or(twm / 1000);
    tol.TWmSource = source(gear.TWmUser);
    tol.Fr = fr / 1000;
  }
}

Refusals GeometryInputRefusals(const GeometryInput& in, const Refusals& angleRangeRefusals, InputGroups groups) {
  Refusals refusals;
  const bool stopAtGroup = groups == InputGroups::untilFirstRefused;
  const auto need = [&](bool holds, RefusalCode code, const std::string& field) {
    if (!holds) refusals.push_back(geometryRefusal(code, field));
  };
  for (int i = 0; i < 2; ++i) need(in.gears[i].Z != 0, RefusalCode::notGiven, gearField("Z", i));
  need(in.Mn > 0, RefusalCode::notGiven, "Mn");
  for (int i = 0; i < 2; ++i) need(in.gears[i].B > 0, RefusalCode::notGiven, gearField("B", i));
  for (int i = 0; i < 2; ++i) need(in.gears[i].Dr > 0, RefusalCode::notGiven, gearField("Dr", i));
  refusals.insert(refusals.end(), angleRangeRefusals.begin(), angleRangeRefusals.end());
  // The angles a pair can have at all (the windows' boxes keep well inside),
  // unless the caller's own range check has refused the angle already.
  const auto angle = [&](bool holds, const char* field, double value) {
    for (const Refusal& r : angleRangeRefusals)
      if (r.field == field) return;
    if (!holds) refusals.push_back(geometryRefusal(RefusalCode::outOfRange, field, {value}));
  };
  angle(in.Betn >= 0 && in.Betn < 90, "Betn", in.Betn);
  angle(in.Alfn > 0 && in.Alfn < 90, "Alfn", in.Alfn);
  if (stopAtGroup && !refusals.empty()) return refusals;

  if (in.VariantCalc == vcAw) need(in.Aw > 0, RefusalCode::notGiven, "Aw");
  if (in.VariantCalc == vcDa)
    for (int i = 0; i < 2; ++i) need(in.gears[i].Da > 0, RefusalCode::notGiven, gearField("Da", i));
  if (stopAtGroup && !refusals.empty()) return refusals;

  for (int i = 0; i < 2; ++i) {
    if (in.gears[i].KindOfProcess != kpGearShaperCutter) continue;
    if (in.gears[i].cutter.Zo == 0)
      refusals.push_back(geometryRefusal(RefusalCode::cutterNotChosen, gearField("Zo", i)));
    else if (!(in.gears[i].cutter.Dao > 0))
      // Without its tip the cutter cuts no root: df would come out above da.
      refusals.push_back(geometryRefusal(RefusalCode::notGiven, gearField("Dao", i)));
  }
  return refusals;
}

double WorkingPressureAngle(const GeometryInput& in, double alft, double xSum) {
  const double zSum = in.gears[0].Z + in.gears[1].Z;
  return InvInverse(Inv(alft) + 2 * xSum * TanD(in.Alfn) / zSum, 2.0);
}

MeshOutcome PrepareMesh(const GeometryInput& in, const SolvedAngles& solved) {
  MeshOutcome out;
  MeshGeometry& mesh = out.mesh;
  if (in.Betn != 0 && in.Direction_Spiral == dsCentr) {
    out.refusals.push_back(geometryRefusal(RefusalCode::helixHand, "Direction_Spiral"));
    return out;
  }
  if (in.VariantCalc == vcDa) {
    out.refusals = tipDiameterShifts(in, mesh);
    if (!out.refusals.empty()) return out;
  }

  const double m = in.Mn, zSum = in.gears[0].Z + in.gears[1].Z;
  mesh.Aref = zSum * m / 2 / CosD(in.Betn);
  mesh.Alft = std::atan(TanD(in.Alfn) / CosD(in.Betn));

  switch (in.VariantCalc) {
    case vcAw: {
      mesh.Aw = in.Aw;
      mesh.Alftw = ArcCos(std::cos(mesh.Alft) * mesh.Aref / in.Aw);
      mesh.XE = (Inv(mesh.Alftw) - Inv(mesh.Alft)) * zSum / 2 / TanD(in.Alfn);
      const ShiftSplit split = SplitShiftSum(in, mesh.XE);
      mesh.splitX = {split.x1, split.x2};
      for (int i = 0; i < 2; ++i) mesh.gears[i].X = in.shiftsGiven ? in.gears[i].X : mesh.splitX[i];
      break;
    }
    case vcX:
      for (int i = 0; i < 2; ++i) mesh.gears[i].X = in.gears[i].X;
      mesh.XE = mesh.gears[0].X + mesh.gears[1].X;
      mesh.Alftw = solved.Alftw ? *solved.Alftw : WorkingPressureAngle(in, mesh.Alft, mesh.XE);
      mesh.Aw = mesh.Aref * std::cos(mesh.Alft) / std::cos(mesh.Alftw);
      break;
    case vcDa:
      out.refusals = tipDiameterIteration(in, mesh);
      if (!out.refusals.empty()) return out;
      break;
  }

  mesh.U = static_cast<double>(in.gears[1].Z) / in.gears[0].Z;
  for (int i = 0; i < 2; ++i) mesh.gears[i].D = in.gears[i].Z * m / CosD(in.Betn);
  mesh.gears[0].Dw = 2 * mesh.Aw / (mesh.U + 1);
  mesh.gears[1].Dw = 2 * mesh.Aw * mesh.U / (mesh.U + 1);
  mesh.Y = (mesh.Aw - mesh.Aref) / m;
  mesh.XE = mesh.gears[0].X + mesh.gears[1].X;
  mesh.DeltaY = mesh.XE - mesh.Y;
  for (MeshGeometry::Gear& g : mesh.gears) {
    g.Da = 2 * m * (in.Ha + g.X - mesh.DeltaY) + g.D;
    g.Df = g.D - 2 * m * (in.Ha - g.X + in.C);
  }
  const MeshGeometry::Gear &g1 = mesh.gears[0], &g2 = mesh.gears[1];
  for (double value : {mesh.Alftw, mesh.Aw, mesh.XE, g1.X, g2.X, g1.Da, g2.Da, g1.Df, g2.Df, g1.Dw, g2.Dw})
    if (!std::isfinite(value)) {
      out.refusals.push_back(geometryRefusal(RefusalCode::inputUndefined));
      break;
    }
  return out;
}

namespace {

// The main calculation's steps; without `measurement` the constant chord and the
// dimension over rollers with their checks are left out.
void mainSteps(const GeometryInput& in, const MeshGeometry& mesh, const SolvedAngles& solved, bool measurement,
               GeometryResults& r) {
  r.pair.mesh = mesh;
  for (int i = 0; i < 2; ++i) {
    GearGeometry& g = r.gears[i];
    g.X = mesh.gears[i].X;
    g.D = mesh.gears[i].D;
    g.Dw = mesh.gears[i].Dw;
    g.Da = mesh.gears[i].Da;
  }
  const double m = in.Mn, a = in.Alfn, b = in.Betn;
  const MeshGeometry& w = r.pair.mesh;
  GearGeometry &g1 = r.gears[0], &g2 = r.gears[1];

  for (int i = 0; i < 2; ++i) {
    const std::optional<ShaperMesh>& machining = solved.machining[i];
    RootDiameterStep(in, r, i, machining ? &*machining : nullptr);
  }
  for (GearGeometry& g : r.gears) {
    g.Db = std::cos(w.Alft) * g.D;
    g.Alfa = ArcCos(g.Db / g.Da);
  }
  g1.Rop = std::sin(w.Alftw) * w.Aw - 0.5 * g2.Db * Tan(g2.Alfa);
  g2.Rop = std::sin(w.Alftw) * w.Aw - 0.5 * g1.Db * Tan(g1.Alfa);

  r.pair.Betb = ArcSin(CosD(a) * SinD(b));
  r.pair.Px = b > 0 ? kPi * m / SinD(b) : 0;

  if (measurement) {
    for (int i = 0; i < 2; ++i) ConstantChordStep(in, r, i);
    CheckConstantChord(r);
  }
  for (int i = 0; i < 2; ++i) CommonNormalStep(in, r, i);
  if (measurement) {
    for (int i = 0; i < 2; ++i) RollerStep(in, r, i);
    CheckRollers(in, r);
  }

  for (GearGeometry& g : r.gears) g.Sn = NormalToothThickness(in, g.X);
  CheckUndercutShift(in, r);
  for (int i = 0; i < 2; ++i) LowerLimitStep(in, r, i);
  CheckLowerLimit(r);

  const double z1 = in.gears[0].Z, z2 = in.gears[1].Z;
  r.pair.Epsa = (z1 * Tan(g1.Alfa) + z2 * Tan(g2.Alfa) - (z1 + z2) * Tan(w.Alftw)) / 2 / kPi;
  const double b1 = in.gears[0].B, b2 = in.gears[1].B;
  r.pair.Epsb = b > 0 ? (b1 > b2 ? b2 : b1) / r.pair.Px : 0;
  r.pair.Epsv = r.pair.Epsa + r.pair.Epsb;
  CheckContactRatio(in, r);

  for (int i = 0; i < 2; ++i) {
    GearGeometry& g = r.gears[i];
    const double z = in.gears[i].Z;
    g.BetaA = std::atan(TanD(b) * g.Da / g.D);
    g.Sna = std::cos(g.BetaA) * g.Da * ((2 * g.X * TanD(a) + kPi / 2) / z + Inv(w.Alft) - Inv(g.Alfa));
  }
  CheckSharpening(in, r);
}

void refuseUndefined(GeometryOutcome& out) {
  if (const char* undefined = firstUndefinedResult(out.results))
    out.refusals.push_back(geometryRefusal(RefusalCode::resultUndefined, undefined));
}

}  // namespace

GeometryOutcome CalculateGeometryOnMesh(const GeometryInput& in, const MeshGeometry& mesh,
                                        const ReferenceTables& tables) {
  GeometryOutcome out;
  mainSteps(in, mesh, {}, true, out.results);
  ToleranceStep(in, tables, out.results);
  out.refusals = userToleranceRefusals(in);
  refuseUndefined(out);
  return out;
}

GeometryOutcome GeometryChecksOnMesh(const GeometryInput& in, const MeshGeometry& mesh, const SolvedAngles& solved) {
  GeometryOutcome out;
  mainSteps(in, mesh, solved, false, out.results);
  refuseUndefined(out);
  return out;
}

GeometryOutcome CalculateGeometry(const GeometryInput& in, const ReferenceTables& tables) {
  GeometryOutcome out;
  out.refusals = GeometryInputRefusals(in);
  if (!out.refusals.empty()) return out;
  MeshOutcome prepared = PrepareMesh(in);
  if (!prepared.refusals.empty()) {
    out.refusals = std::move(prepared.refusals);
    return out;
  }
  MeshGeometry& mesh = prepared.mesh;
  if (in.VariantCalc != vcDa)
    for (int i = 0; i < 2; ++i) {
      const double truncated = in.gears[i].Da;
      if (!(truncated > 0)) continue;
      MeshGeometry::Gear& g = mesh.gears[i];
      // A tip may be cut down from the shifts' diameter, not below mid-depth; a
      // diameter given to the windows' 0.001 mm may lie that much above it.
      if (truncated > g.Da + kTipDiameterResolution || truncated < (g.Da + g.Df) / 2) {
        out.refusals.push_back(geometryRefusal(RefusalCode::outOfRange, gearField("Da", i), {truncated}));
        continue;
      }
      g.Da = truncated;
    }
  if (!out.refusals.empty()) return out;
  return CalculateGeometryOnMesh(in, mesh, tables);
}

}  // namespace ortwal
