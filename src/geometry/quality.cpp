// Quality checks and their findings.
#include "geometry/quality.h"

#include <cmath>
#include <utility>
#include <vector>

#include "model/numeric.h"

namespace ortwal {
namespace {

// Sets `check` to `holds`; a failed condition adds its finding.
void check(bool& flag, bool holds, GeometryResults& r, FindingCode code, int gear, std::vector<double> values = {}) {
  flag = holds;
  if (!holds) r.findings.push_back({code, gear, std::move(values)});
}

}  // namespace

double UndercutShift(double ha, double z, double alft, double betn) {
  const double sinAlft = std::sin(alft);
  return ha - z * sinAlft * sinAlft / 2 / CosD(betn);
}

void CheckConstantChord(GeometryResults& r) {
  for (int i = 0; i < 2; ++i) {
    GearGeometry& g = r.gears[i];
    check(g.checks.chord, g.Ros > g.Rop, r, FindingCode::chordBelowActive, i + 1);
  }
}

void CheckRollers(const GeometryInput& in, GeometryResults& r) {
  for (GearGeometry& g : r.gears) g.checks.rollerTip = g.checks.rollerAboveTip = g.checks.rollerAboveRoot = false;
  if (!(in.gears[0].Dr > 0)) return;
  // The findings carry the helix angle: rollers measure a spur gear, balls a helical one.
  const std::vector<double> element = {in.Betn};
  for (int i = 0; i < 2; ++i) {
    GearGeometry& g = r.gears[i];
    check(g.checks.rollerTip, g.Rom < g.Roa, r, FindingCode::rollerBeyondTip, i + 1, element);
  }
  for (int i = 0; i < 2; ++i) {
    GearGeometry& g = r.gears[i];
    check(g.checks.rollerAboveTip, g.Dd + in.gears[i].Dr > g.Da, r, FindingCode::rollerBelowTip, i + 1, element);
  }
  for (int i = 0; i < 2; ++i) {
    GearGeometry& g = r.gears[i];
    check(g.checks.rollerAboveRoot, g.Dd - in.gears[i].Dr > g.Df, r, FindingCode::rollerBelowRoot, i + 1, element);
  }
}

void CheckUndercutShift(const GeometryInput& in, GeometryResults& r) {
  for (int i = 0; i < 2; ++i) {
    GearGeometry& g = r.gears[i];
    g.Xmin = UndercutShift(in.Ha, in.gears[i].Z, r.pair.mesh.Alft, in.Betn);
    check(g.checks.noUndercutShift, g.X >= g.Xmin, r, FindingCode::undercutShift, i + 1);
  }
}

void CheckLowerLimit(GeometryResults& r) {
  for (int i = 0; i < 2; ++i) {
    GearGeometry& g = r.gears[i];
    check(g.checks.noInterference, g.Rol <= g.Rop, r, FindingCode::interference, i + 1);
  }
  for (int i = 0; i < 2; ++i) {
    GearGeometry& g = r.gears[i];
    check(g.checks.noUndercut, g.Rol >= 0, r, FindingCode::undercut, i + 1);
  }
  for (int i = 0; i < 2; ++i) {
    GearGeometry& g = r.gears[i];
    g.checks.noTipCut.reset();
    if (!g.shaper) continue;  // a rack- or hob-cut gear has no such check
    bool holds = false;
    check(holds, g.shaper->Rocut >= g.Roa, r, FindingCode::tipCutByShaper, i + 1);
    g.checks.noTipCut = holds;
  }
}

void CheckContactRatio(const GeometryInput& in, GeometryResults& r) {
  const double limit = ContactRatioLimit(in);
  if (r.pair.Epsa < limit) r.findings.push_back({FindingCode::contactRatioLow, 0, {r.pair.Epsa, limit}});
}

void CheckSharpening(const GeometryInput& in, GeometryResults& r) {
  for (int i = 0; i < 2; ++i)
    if (kPointedTipLimit * in.Mn > r.gears[i].Sna) r.findings.push_back({FindingCode::pointedTip, i + 1, {}});
}

}  // namespace ortwal
