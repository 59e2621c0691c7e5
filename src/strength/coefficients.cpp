// Strength coefficients: tables and formulas.
#include "strength/coefficients.h"

#include <algorithm>
#include <cmath>

#include "model/numeric.h"

namespace ortwal {
namespace {

struct SchemeRow {
  LoadDistributionCoefficients soft, hardened;
};

// Arrangement schemes 1 to 7.
constexpr SchemeRow kLoadDistribution[7] = {
    {{0.33, 0.34, 0.5184, 0.893}, {0.78, 0.83, 1.233, 1.333}},
    {{0.22, 0.17, 0.35, 0.437}, {0.42, 0.58, 0.89, 0.524}},
    {{0.09, 0.05, 0.24, 0.08}, {0.27, 0.11, 0.428, 0.148}},
    {{0.05, 0.05, 0.2, 0.24}, {0.17, 0.11, 0.133, 0.264}},
    {{0.043, 0.03, 0.04, 0.12}, {0.13, 0.077, 0.067, 0.22}},
    {{0.014, 0.05, 0.015, 0.075}, {0.04, 0.08, 0.224, 0.2}},
    {{0.01, 0.22, 0.033, 0.04}, {0.03, 0.04, 0.035, 0.075}},
};

struct DynamicRow {
  double wvmax, g0;
};

// By smoothness degree 4..8, then any other; modules up to 3.55 mm and above.
constexpr DynamicRow kDynamicSmall[6] = {{32, 17}, {85, 28}, {160, 38}, {240, 47}, {380, 56}, {700, 73}};
constexpr DynamicRow kDynamicLarge[6] = {{53, 22}, {105, 31}, {194, 42}, {310, 53}, {410, 61}, {880, 82}};

}  // namespace

std::optional<LoadDistributionCoefficients> LoadDistributionFor(int32_t scheme, bool hardened) {
  if (scheme < 1 || scheme > 7) return std::nullopt;
  const SchemeRow& row = kLoadDistribution[scheme - 1];
  return hardened ? row.hardened : row.soft;
}

double HelicalKHalpha(int n, double v, bool degreeFourLikeFive) {
  if (n == 5 || (degreeFourLikeFive && n == 4)) return 1 + 0.0008 * v;
  if (n == 6) return 1 + 0.0027 * v;
  if (n == 7) return 1.02 + 0.005 * v;
  if (n == 8) return 1.05 + 0.008 * v;
  return 1.1 + 0.0012 * v;
}

void CalcStrengthFactors(const StrengthGeometry& d, StrengthFactors& f) {
  f.Zh = std::sqrt(2 * std::cos(d.Betb) / std::tan(d.Alftw)) / std::cos(d.Alft);

  if (d.Epsb == 0)
    f.Zeps = std::sqrt((4 - d.Epsa) / 3);
  else if (d.Epsb > 0 && d.Epsb < 1)
    f.Zeps = std::sqrt((4 - d.Epsa) * (1 - d.Epsb) / 3 + d.Epsb / d.Epsa);
  else if (d.Epsb >= 1)
    f.Zeps = std::sqrt(1 / d.Epsa);

  const bool hardSurface = std::max(f.gears[0].HB, f.gears[1].HB) >= 350;
  if (d.Betn == 0)
    f.DeltaH = hardSurface ? 0.014 : 0.006;
  else
    f.DeltaH = hardSurface ? 0.004 : 0.002;

  f.Yeps = 1;
  f.DeltaF = 0.006;
  f.Ybet = 1 - d.Betn / 140;
  if (d.Betn == 0) {
    f.DeltaF = 0.016;
    f.Ybet = 1;
  }
  if (d.Betn > 42) f.Ybet = 0.7;

  f.Ze = 190;
  f.Akha = 1;
  if (d.Epsb >= 1) {
    const int n = std::clamp<int>(std::max(d.gears[0].DegreeContact, d.gears[1].DegreeContact), 5, 9);
    f.Akfa = (4 + (d.Epsa - 1) * (n - 5)) / (4 * d.Epsa);
  } else {
    f.Akfa = 1;
  }
  f.Ymod = 1.08 - 0.16 * std::log10(d.Mn);

  for (int i = 0; i < 2; ++i) {
    const StrengthGeometry::Gear& g = d.gears[i];
    StrengthFactors::Gear& out = f.gears[i];
    out.Zx = g.D > 700 ? std::sqrt(1.07 - 0.0001 * g.D) : 1;
    if (g.Da <= 300)
      out.Yxd = 1;
    else if (g.Da <= 2000)
      out.Yxd = 1 - 0.2 * (g.Da - 300) / 1700;
    else
      out.Yxd = 0.8;
  }
}

void CalcLoadDistribution(const StrengthGeometry& d, int32_t scheme, StrengthFactors& f) {
  const auto c = LoadDistributionFor(scheme, f.gears[0].HB > 350 && f.gears[1].HB > 350);
  if (!c) return;
  const double psi = std::min(d.gears[0].B, d.gears[1].B) / std::min(d.gears[0].D, d.gears[1].D);
  f.Akhb = 1 + c->a1 * psi + c->a2 * psi * psi;
  f.Akfb = 1 + c->b1 * psi + c->b2 * psi * psi;
}

void CalcDynamicLimits(const StrengthGeometry& d, StrengthFactors& f) {
  const int n = std::max(d.gears[0].DegreeSmoothness, d.gears[1].DegreeSmoothness);
  const DynamicRow* table = d.Mn <= 3.55 ? kDynamicSmall : kDynamicLarge;
  const DynamicRow& row = n >= 4 && n <= 8 ? table[n - 4] : table[5];
  f.Wvmax = row.wvmax;
  f.G0 = row.g0;
}

double ToothFormFactor(double z, double x, double betn) {
  const double zv = z / IntPower(CosD(betn), 3);
  return 3.47 + 13.2 / zv - 29.7 * x / zv + 0.092 * x * x;
}

void CalcToothFormFactors(const StrengthGeometry& d, StrengthFactors& f) {
  for (int i = 0; i < 2; ++i) f.gears[i].Yfs = ToothFormFactor(d.gears[i].Z, d.gears[i].X, d.Betn);
}

}  // namespace ortwal
