// Inspection from measured sizes, on the calculation's own size relations.
#include "geometry/inspection.h"

#include <cmath>
#include <string>
#include <utility>

#include "geometry/measurement.h"
#include "model/numeric.h"

namespace ortwal {
namespace {

/// A measured size typed back as the limit it equals is within it.
constexpr double kLimitSlack = 1e-9;  // mm

Refusal inspectionRefusal(RefusalCode code, const char* name, int i, std::vector<double> values = {}) {
  return {Calculation::inspection, code, name + std::to_string(i + 1), i + 1, std::move(values)};
}

double spannedTeeth(const InspectionInput& in, int i) { return in.measured.gears[i].Zn.value_or(in.gears[i].Zn); }
double rollerDiameter(const InspectionInput& in, int i) {
  return in.measured.gears[i].Dr.value_or(in.geometry.gears[i].Dr);
}

double normalAt(const InspectionInput& in, int i, double x, double zn) {
  return CommonNormalLength(in.geometry, in.Alft, in.geometry.gears[i].Z, zn, x);
}

/// The dimension over rollers or balls of gear i as the inspection takes it:
/// the roller relation with αD solved to the last bits, moved by the
/// calculation's own rounding at its shift. The calculation settles αD to
/// about 2e-7 rad (some 1e-5 mm of M, 1e-6 in x); kept, that rounding lets
/// the calculation's M give back its shift, and the relation stays exactly
/// monotonic and invertible.
class RollerRelation {
 public:
  RollerRelation(const InspectionInput& in, int i, double dr)
      : g_(in.geometry), alft_(in.Alft), z_(in.geometry.gears[i].Z), dr_(dr) {
    const double x0 = in.gears[i].X;
    nominal_ = DimensionOverRollers(g_, alft_, z_, dr_, x0, &nominalAlphaD_);
    offset_ = nominal_ - exact(x0);
  }

  /// The calculation's dimension and αD at its shift.
  double nominal() const { return nominal_; }
  double nominalAlphaD() const { return nominalAlphaD_; }
  /// The dimension for shift x, mm.
  double at(double x) const { return exact(x) + offset_; }
  /// The shift that gives dimension m; NaN when none does.
  double shiftAt(double m) const {
    const double involute = Inv(RollerAngleAtDimension(g_, alft_, z_, dr_, m - offset_));
    const double at0 = RollerCentreInvolute(g_, alft_, z_, dr_, 0);
    return (involute - at0) / (RollerCentreInvolute(g_, alft_, z_, dr_, 1) - at0);
  }

 private:
  double exact(double x) const {
    return DimensionAtRollerAngle(g_, alft_, z_, dr_, InvInverseExact(RollerCentreInvolute(g_, alft_, z_, dr_, x)));
  }

  const GeometryInput& g_;
  double alft_;
  int z_;
  double dr_;
  double nominal_ = 0, nominalAlphaD_ = 0, offset_ = 0;
};

ToothSizes toothSizes(const InspectionInput& in, int i, double x) {
  ToothSizes s;
  s.Zn = spannedTeeth(in, i);
  s.W = normalAt(in, i, x, s.Zn);
  s.Dr = rollerDiameter(in, i);
  s.M = RollerRelation(in, i, s.Dr).at(x);
  s.S_c = ConstantChord(in.geometry, x);
  s.H_c = ConstantChordHeight(in.geometry, in.gears[i].Da, in.gears[i].D, s.S_c);
  return s;
}

/// The limit deviations of gear i's sizes, the rollers' for αD.
GearDeviations deviations(const InspectionInput& in, int i, double alphaD) {
  DeviationSources sources;
  sources.tolerances[i] = in.gears[i].tolerances;
  sources.AlfD[i] = alphaD;
  sources.Betb = in.Betb;
  return DerivedDeviations(sources).gear[i];
}

SizeInspection sizeInspection(const InspectionInput& in, int i, double measured, double nominal, double upper,
                              double lower, double x) {
  SizeInspection s;
  s.measured = measured;
  s.nominal = nominal;
  s.upper = upper;
  s.lower = lower;
  s.X = x;
  s.deltaSn = NormalToothThickness(in.geometry, x) - NormalToothThickness(in.geometry, in.gears[i].X);
  if (!in.gears[i].limitsKnown)
    s.broken = BrokenLimit::unknown;
  else if (measured > nominal + upper + kLimitSlack)
    s.broken = BrokenLimit::upper;
  else if (measured < nominal + lower - kLimitSlack)
    s.broken = BrokenLimit::lower;
  s.equivalent = toothSizes(in, i, x);
  return s;
}

SizeInspection normalInspection(const InspectionInput& in, int i, double w, double x) {
  const GearDeviations dev = deviations(in, i, 0);
  return sizeInspection(in, i, w, normalAt(in, i, in.gears[i].X, spannedTeeth(in, i)), dev.W_DopuskUp, dev.W_DopuskDown,
                        x);
}

SizeInspection rollersInspection(const InspectionInput& in, int i, double m, double x, const RollerRelation& rollers) {
  const GearDeviations dev = deviations(in, i, rollers.nominalAlphaD());
  return sizeInspection(in, i, m, rollers.nominal(), dev.Mr_DopuskUp, dev.Mr_DopuskDown, x);
}

double workingAngle(const InspectionInput& in, double aw) { return ArcCos(in.Aref * std::cos(in.Alft) / aw); }

BacklashInspection backlash(const InspectionInput& in, const std::array<double, 2>& x) {
  BacklashInspection b;
  b.Aw = in.measured.Aw.value_or(in.Aw);
  for (int i = 0; i < 2; ++i) {
    const double zn = in.gears[i].Zn;
    b.fromThickness -= normalAt(in, i, x[i], zn) - normalAt(in, i, in.gears[i].X, zn);
  }
  const double baseDiameters = (in.gears[0].D + in.gears[1].D) * std::cos(in.Alft);
  b.fromCentreDistance =
      baseDiameters * std::cos(in.Betb) * (Inv(workingAngle(in, b.Aw)) - Inv(workingAngle(in, in.Aw)));
  b.jn = b.fromThickness + b.fromCentreDistance;
  b.positive = b.jn > kBacklashResolution;
  return b;
}

bool wholeNumber(double x) { return std::floor(x) == x; }

Refusals inputRefusals(const InspectionInput& in) {
  Refusals r;
  using enum RefusalCode;
  for (int i = 0; i < 2; ++i) {
    const GearMeasurement& m = in.measured.gears[i];
    if (m.empty()) continue;
    if (!(in.gears[i].D > 0) || in.geometry.gears[i].Z == 0) {
      r.push_back(inspectionRefusal(notComputed, "D", i));
      continue;
    }
    // A given spanned-tooth number or roller counts for the other size's equivalents too.
    const double z = in.geometry.gears[i].Z;
    if (m.W || m.Zn) {
      const double zn = spannedTeeth(in, i);
      if (m.W && !(*m.W > 0)) r.push_back(inspectionRefusal(notGiven, "W", i));
      if (!(zn >= 2 && zn <= z - 1 && wholeNumber(zn))) r.push_back(inspectionRefusal(outOfRange, "Zn", i, {zn}));
    }
    if (m.M || m.Dr) {
      if (m.M && !(*m.M > 0)) r.push_back(inspectionRefusal(notGiven, "Mr", i));
      if (!(rollerDiameter(in, i) > 0)) r.push_back(inspectionRefusal(notGiven, "Dr", i));
    }
  }
  if (in.measured.Aw) {
    const double aw = *in.measured.Aw;
    if (!(aw > 0))
      r.push_back({Calculation::inspection, RefusalCode::notGiven, "Aw", 0, {}});
    else if (!(aw > in.Aref * std::cos(in.Alft)))
      r.push_back({Calculation::inspection, RefusalCode::outOfRange, "Aw", 0, {aw}});
  }
  return r;
}

}  // namespace

InspectionInput InspectionInputOf(const GeometryInput& in, const GeometryResults& results) {
  InspectionInput out;
  out.geometry = in;
  out.Aref = results.pair.mesh.Aref;
  out.Alft = results.pair.mesh.Alft;
  out.Aw = results.pair.mesh.Aw;
  out.Betb = results.pair.Betb;
  for (int i = 0; i < 2; ++i) {
    const GearGeometry& g = results.gears[i];
    out.gears[i] = {g.X, g.Zn, g.D, g.Da, g.tolerances, true};
    for (const MissingTolerance& m : results.missingTolerances)
      if (m.gear == i + 1 && (m.quantity == "EWms" || m.quantity == "EWmsII" || m.quantity == "TWm"))
        out.gears[i].limitsKnown = false;
  }
  return out;
}

std::optional<double> GearInspection::X() const {
  if (normal) return normal->X;
  if (rollers) return rollers->X;
  return std::nullopt;
}

std::optional<bool> InspectionResults::verdict() const {
  bool undetermined = false;
  for (const GearInspection& g : gears)
    for (const auto* size : {&g.normal, &g.rollers}) {
      if (!*size) continue;
      if (!(*size)->judged())
        undetermined = true;
      else if (!(*size)->withinLimits())
        return false;
    }
  if (backlash && !backlash->positive) return false;
  if (undetermined) return std::nullopt;
  return true;
}

InspectionOutcome Inspect(const InspectionInput& in) {
  InspectionOutcome out;
  out.refusals = inputRefusals(in);
  if (!out.refusals.empty()) return out;

  for (int i = 0; i < 2; ++i) {
    const GearMeasurement& m = in.measured.gears[i];
    GearInspection& g = out.results.gears[i];
    const double x0 = in.gears[i].X;
    if (m.W) {
      // W is linear in x.
      const double zn = spannedTeeth(in, i);
      const double w0 = normalAt(in, i, 0, zn);
      const double x = (*m.W - w0) / (normalAt(in, i, 1, zn) - w0);
      if (std::fabs(x - x0) <= kMaxShiftDeviation)
        g.normal = normalInspection(in, i, *m.W, x);
      else
        out.refusals.push_back(inspectionRefusal(RefusalCode::outOfRange, "W", i, {*m.W, zn}));
    }
    if (m.M) {
      const double dr = rollerDiameter(in, i);
      const RollerRelation rollers(in, i, dr);
      const double x = rollers.shiftAt(*m.M);
      if (std::fabs(x - x0) <= kMaxShiftDeviation)
        g.rollers = rollersInspection(in, i, *m.M, x, rollers);
      else
        out.refusals.push_back(inspectionRefusal(RefusalCode::outOfRange, "Mr", i, {*m.M, dr}));
    }
  }
  if (!out.refusals.empty()) {
    out.results = {};
    return out;
  }
  const auto x1 = out.results.gears[0].X(), x2 = out.results.gears[1].X();
  if (x1 && x2) out.results.backlash = backlash(in, {*x1, *x2});
  return out;
}

}  // namespace ortwal
