// Constant chord, common normal with its search, dimension over rollers or balls.
#include "geometry/measurement.h"

#include <cmath>
#include <limits>

#include "model/numeric.h"

namespace ortwal {

double ConstantChord(const GeometryInput& in, double x) {
  const double a = in.Alfn;
  return (kPi / 2 * CosD(a) * CosD(a) + SinD(2 * a) * x) * in.Mn;
}

double ConstantChordHeight(const GeometryInput& in, double da, double d, double sc) {
  return 0.5 * (da - d - TanD(in.Alfn) * sc);
}

double NormalToothThickness(const GeometryInput& in, double x) { return (2 * x * TanD(in.Alfn) + kPi / 2) * in.Mn; }

void ConstantChordStep(const GeometryInput& in, GeometryResults& r, int i) {
  GearGeometry& g = r.gears[i];
  g.S_c = ConstantChord(in, g.X);
  g.H_c = ConstantChordHeight(in, g.Da, g.D, g.S_c);
  g.Ros = 0.5 * (g.S_c * std::cos(r.pair.Betb) / CosD(in.Alfn) + Tan(r.pair.mesh.Alft) * g.Db);
}

int32_t CommonNormalStart(const GeometryInput& in, const GeometryResults& r, int i) {
  const GearGeometry& g = r.gears[i];
  const double z = in.gears[i].Z;
  const double alft = r.pair.mesh.Alft;
  const double ratio = std::cos(alft) * z / (z + 2 * g.X * CosD(in.Betn));
  if (ratio >= 1) return 3;
  const double alphaX = ArcCos(ratio);
  const double cosBetb = std::cos(r.pair.Betb);
  const double zn = (z / kPi) * (Tan(alphaX) / (cosBetb * cosBetb) - 2 * g.X * TanD(in.Alfn) / z - Inv(alft)) + 0.5;
  return Floor(zn + 0.5);
}

double CommonNormalLength(const GeometryInput& in, double alft, int z, double zn, double x) {
  return CosD(in.Alfn) * in.Mn * (z * Inv(alft) + (zn - 0.5) * kPi + 2 * x * TanD(in.Alfn));
}

void CommonNormalStep(const GeometryInput& in, GeometryResults& r, int i) {
  GearGeometry& g = r.gears[i];
  const int gear = i + 1;
  const int z = in.gears[i].Z;
  const double alft = r.pair.mesh.Alft, betb = r.pair.Betb;
  const auto recompute = [&] {
    g.W = CommonNormalLength(in, alft, z, g.Zn, g.X);
    g.Row = 0.5 * g.W * std::cos(betb);
  };
  const auto clearBelowTip = [&] {
    r.findings.push_back({FindingCode::normalAboveTip, gear, {}});
    g.checks.normalBelowTip = false;
  };
  const auto clearMeasurable = [&] {
    r.findings.push_back({FindingCode::normalNotMeasurable, gear, {}});
    g.checks.normalMeasurable = false;
  };

  double previous = 0;
  uint16_t count = 0;
  g.checks.normalBelowTip = true;
  g.checks.normalMeasurable = true;
  g.Wb = 0;
  bool done = false;
  g.Zn = CommonNormalStart(in, r, i);
  for (int pass = 0; !done; ++pass) {
    if (pass == kMaxCommonNormalPasses) {
      clearMeasurable();
      break;
    }
    recompute();
    g.Roa = 0.5 * g.Da * std::sin(g.Alfa);
    if (g.Rop >= g.Row) {
      done = false;
      g.Zn += 1;
    } else {
      done = true;
    }
    recompute();
    if (g.Row >= g.Roa) {
      done = false;
      g.Zn -= 1;
      recompute();
      if (g.Zn < 2) {
        clearBelowTip();
        done = true;
      }
    } else {
      done = true;
    }
    if (g.Rop > g.Row && g.Row > g.Roa) {
      clearBelowTip();
      done = true;
    }
    if (in.Betn > 0) {
      g.Wb = in.gears[i].B / std::sin(betb);
      if (g.W >= g.Wb) {
        done = false;
        g.Zn -= 1;
        recompute();
        if (g.Zn < 2) {
          clearMeasurable();
          done = true;
        }
      } else {
        done = true;
      }
      if ((g.Rop > g.Row || g.W > g.Wb) && !(g.Zn > 2)) {
        clearMeasurable();
        done = true;
      }
    }
    if (previous == g.Zn && count > 10) {
      clearMeasurable();
      done = true;
    }
    previous = g.Zn;
    ++count;
  }
  recompute();
}

namespace {

bool oddTeeth(int z) { return z - 2 * Floor(z / 2.0) > 0; }

}  // namespace

double RollerCentreInvolute(const GeometryInput& in, double alft, int z, double dr, double x) {
  const double m = in.Mn, a = in.Alfn;
  const double zz = z;
  return Inv(alft) + dr / (zz * m * CosD(a)) - (kPi / 2 - 2 * x * TanD(a)) / zz;
}

double DimensionAtRollerAngle(const GeometryInput& in, double alft, int z, double dr, double alfD) {
  const double zz = z;
  const double d = zz * in.Mn / CosD(in.Betn);
  const double dd = std::cos(alft) * d / std::cos(alfD);
  return oddTeeth(z) ? dd * std::cos(kPi / (2 * zz)) + dr : dd + dr;
}

double RollerAngleAtDimension(const GeometryInput& in, double alft, int z, double dr, double m) {
  const double zz = z;
  const double d = zz * in.Mn / CosD(in.Betn);
  const double dd = oddTeeth(z) ? (m - dr) / std::cos(kPi / (2 * zz)) : m - dr;
  const double ratio = std::cos(alft) * d / dd;
  return ratio > 0 && ratio < 1 ? std::acos(ratio) : std::numeric_limits<double>::quiet_NaN();
}

double DimensionOverRollers(const GeometryInput& in, double alft, int z, double dr, double x, double* alphaD) {
  const double alfD = InvInverse(RollerCentreInvolute(in, alft, z, dr, x), 0.5);
  if (alphaD) *alphaD = alfD;
  return DimensionAtRollerAngle(in, alft, z, dr, alfD);
}

void RollerStep(const GeometryInput& in, GeometryResults& r, int i) {
  GearGeometry& g = r.gears[i];
  const int z = in.gears[i].Z;
  const double dr = in.gears[i].Dr, alft = r.pair.mesh.Alft;
  g.Mr = DimensionOverRollers(in, alft, z, dr, g.X, &g.AlfD);
  g.Dd = std::cos(alft) * g.D / std::cos(g.AlfD);
  g.Rom = 0.5 * (Tan(g.AlfD) * g.Db - CosD(in.Betn) * dr);
}

}  // namespace ortwal
