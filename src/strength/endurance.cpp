// Endurance calculation: capacities, per-regime stresses, damage sums and lives of both gears.
#include "strength/endurance.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

#include "model/gear_view.h"
#include "strength/coefficients.h"
#include "support/dictionary.h"
#include "support/text.h"

namespace ortwal {
namespace {

constexpr const char* kRegimesIncorrect = "Режимы нагружения заданы не корректно!";

bool positive(const std::optional<double>& cell) { return cell.has_value() && *cell > 0; }

const char* byGear(int gear, const char* first, const char* second) { return gear == 1 ? first : second; }

// Inputs the formulas divide by or take a non-integer power of: a zero or a
// negative value would give an infinite or undefined life, never a real one.
std::vector<std::string> undefinedInputReasons(const GearPairData& d) {
  std::vector<std::string> reasons = EnduranceDataReasons(d);
  const auto need = [&](bool holds, const char* reason) {
    if (!holds) reasons.push_back(Translate(reason));
  };
  need(d.U > 0, "Передаточное число должно быть больше нуля (U)");
  need(d.D1 > 0, "Делительный диаметр ведущего колеса должен быть больше нуля (D1)");
  need(d.Aw > 0, "Межосевое расстояние должно быть больше нуля (Aw)");
  need(d.Mn > 0, "Модуль должен быть больше нуля (Mn)");
  need(d.B1 > 0, "Ширина зубчатого венца ведущего колеса должна быть больше нуля (B1)");
  need(d.B2 > 0, "Ширина зубчатого венца ведомого колеса должна быть больше нуля (B2)");
  for (int i = 1; i <= 2; ++i) {
    const auto g = Gear(d, i);
    need(g.Sh > 0, byGear(i, "Коэффициент безопасности по контакту ведущего колеса должен быть больше нуля (Sh_1)",
                          "Коэффициент безопасности по контакту ведомого колеса должен быть больше нуля (Sh_2)"));
    need(g.Sf > 0, byGear(i, "Коэффициент безопасности по изгибу ведущего колеса должен быть больше нуля (Sf_1)",
                          "Коэффициент безопасности по изгибу ведомого колеса должен быть больше нуля (Sf_2)"));
    need(g.Zr > 0, byGear(i, "Коэффициент, учитывающий шероховатость, ведущего колеса должен быть больше нуля (Zr_1)",
                          "Коэффициент, учитывающий шероховатость, ведомого колеса должен быть больше нуля (Zr_2)"));
  }
  // Coefficients of the strength check: zero means the check has not run (or
  // found no value), and the stresses would silently come out zero.
  const bool spur = !(d.Betn > 0);
  const struct {
    const char* name;
    double value;
    bool used;
  } coefficients[] = {{"Zh", d.Zh, true},     {"Ze", d.Ze, true},       {"Zeps", d.Zeps, true},
                      {"Akha", d.Akha, spur}, {"Akhb", d.Akhb, true},   {"Akfa", d.Akfa, true},
                      {"Akfb", d.Akfb, true}, {"Yeps", d.Yeps, true},   {"Ybet", d.Ybet, true},
                      {"Yfs1", d.Yfs1, true}, {"Yfs2", d.Yfs2, true},   {"Ymod", d.Ymod, true},
                      {"Zx1", d.Zx1, true},   {"Zx2", d.Zx2, true},     {"Yxd1", d.Yxd1, true},
                      {"Yxd2", d.Yxd2, true}};
  std::string missing;
  for (const auto& c : coefficients)
    if (c.used && !(c.value > 0)) missing += (missing.empty() ? "" : ", ") + std::string(c.name);
  if (!missing.empty())
    reasons.push_back(ReplaceFirstPlaceholder(
        Translate("Коэффициенты расчета на прочность не определены (%s): выполните расчет на прочность"), missing));
  return reasons;
}

// Load cycles of one regime for each gear, millions: the driving gear of a
// planetary stage meshes with every satellite (as sun) or its cycles are
// multiplied on the driven gear (as satellite).
struct Cycles {
  double gear1, gear2;
};

Cycles regimeCycles(const GearPairData& d, double qc) {
  if (d.Irn != irPlanetar) return {qc, qc / d.U};
  if (d.FunVedGear == fvgSatellite) return {qc, d.N_Sat * qc / d.U};
  return {d.N_Sat * qc, qc / d.U};
}

struct RegimeStress {
  double sigH, sigF1, sigF2;
};

std::string undefinedResult(const char* name) {
  return ReplaceFirstPlaceholder(
      Translate("Результат расчета на выносливость не определен (%s): проверьте исходные данные"), name);
}

}  // namespace

std::vector<std::string> EnduranceDataReasons(const GearPairData& d) {
  std::vector<std::string> reasons;
  const auto need = [&](bool holds, const char* reason) {
    if (!holds) reasons.push_back(Translate(reason));
  };
  for (int i = 1; i <= 2; ++i) {
    const auto g = Gear(d, i);
    need(g.Sigma_Hlim > 0,
         byGear(i, "Предел выносливости по контакту ведущего колеса должен быть больше нуля (Sigma_Hlim_1)",
                "Предел выносливости по контакту ведомого колеса должен быть больше нуля (Sigma_Hlim_2)"));
  }
  for (int i = 1; i <= 2; ++i) {
    const auto g = Gear(d, i);
    need(g.Sigma_Flim > 0,
         byGear(i, "Предел выносливости по изгибу ведущего колеса должен быть больше нуля (Sigma_Flim_1)",
                "Предел выносливости по изгибу ведомого колеса должен быть больше нуля (Sigma_Flim_2)"));
  }
  need(d.Base_Res > 0, "Базовый ресурс должен быть больше нуля (Base_Res)");
  need(d.N_Sat > 0, "Количество сателлитов должно быть больше нуля (N_Sat)");
  return reasons;
}

double ContactBaseCycles(int32_t hrc, int32_t hb) { return hrc > 56 ? 120 : 30 * std::pow(hb, 2.4) / 1e6; }

double ContactSpeedFactor(double v, int32_t hb) {
  if (v <= 5) return 1;
  return (hb > 350 ? 0.925 : 0.85) * std::pow(v, 0.1);
}

Refusal CalcEndurance(GearPairData& d) {
  for (const LoadRegime& r : d.Regimes)
    if (!positive(r.TH_K) || !positive(r.TH_I) || !positive(r.NVED) || !positive(r.QUANCYCLE))
      return {{Translate(kRegimesIncorrect)}};
  if (std::vector<std::string> reasons = undefinedInputReasons(d); !reasons.empty()) return {std::move(reasons)};

  const double b = std::min(d.B1, d.B2), d1 = d.D1;
  const int n = std::max(d.DegreeSmoothness_1, d.DegreeSmoothness_2);
  const bool helical = d.Betn > 0;
  const double rootAwU = std::sqrt(d.Aw / d.U);

  // Per gear: the inputs of its formulas, its base cycles, its capacities
  // (allowable stress^exponent · base cycles · base life) and its damage sums.
  struct GearTerms {
    int32_t hb;
    double sigmaHlim, zx, zr, sh, mh, mf, yfs;
    double anho, ch, cf, tf;
    double damageH = 0, damageF = 0;
  };
  GearTerms terms[2];
  for (int i = 1; i <= 2; ++i) {
    const auto g = Gear(std::as_const(d), i);
    GearTerms& t = terms[i - 1];
    t.hb = g.HB;
    t.sigmaHlim = g.Sigma_Hlim;
    t.zx = g.Zx;
    t.zr = g.Zr;
    t.sh = g.Sh;
    t.mh = g.Mh;
    t.mf = g.Mf;
    t.yfs = g.Yfs;
    t.anho = ContactBaseCycles(g.HRC, g.HB);
    t.ch = std::pow(g.Sigma_Hlim * g.Zx * g.Zr / g.Sh, g.Mh) * t.anho * d.Base_Res;
    t.cf = std::pow(g.Sigma_Flim * g.Yxd * d.Ymod / g.Sf, g.Mf) * g.Nfo * d.Base_Res;
    t.tf = d.Kkf * g.Sigma_Flim * d.Ymod / g.Sf;
  }

  std::vector<RegimeStress> stresses(d.Regimes.size());
  double akha = d.Akha;
  for (std::size_t j = 0; j < d.Regimes.size(); ++j) {
    const LoadRegime& r = d.Regimes[j];
    const double thk = *r.TH_K, thi = *r.TH_I;
    const double v = std::numbers::pi * d1 * *r.NVED / 60000;
    const Cycles cycles = regimeCycles(d, *r.QUANCYCLE);
    const double N[2] = {cycles.gear1, cycles.gear2};

    // Contact.
    const double wHv = std::min(d.Wvmax, rootAwU * d.DeltaH * d.G0 * v);
    const double kHv = 1 + wHv * b * d1 / (2000 * thk);
    if (helical) akha = HelicalKHalpha(n, v, true);
    const double wHt = 2000 * thk * akha * d.Akhb * kHv / (b * d1);
    const double sigH = std::sqrt((d.U + 1) * wHt / (d.U * d1)) * d.Zh * d.Ze * d.Zeps;
    for (int k = 0; k < 2; ++k) {
      GearTerms& t = terms[k];
      const double zv = ContactSpeedFactor(v, t.hb);
      const double sigHP = t.sigmaHlim * t.zx * t.zr * zv / t.sh;
      if (sigH > d.Kkh * sigHP / t.zx) t.damageH += std::pow(sigH / zv, t.mh) * N[k];
    }

    // Bending.
    const double wFv = std::min(d.Wvmax, rootAwU * d.DeltaF * d.G0 * v);
    const double kFv = 1 + wFv * b * d1 / (2000 * thi);
    const double wFt = 2000 * thi * d.Akfa * d.Akfb * kFv / (b * d1);
    double sigF[2];
    for (int k = 0; k < 2; ++k) {
      GearTerms& t = terms[k];
      sigF[k] = t.yfs * d.Yeps * d.Ybet * wFt / d.Mn;
      if (sigF[k] > t.tf) t.damageF += std::pow(sigF[k], t.mf) * N[k];
    }
    stresses[j] = {sigH, sigF[0], sigF[1]};
  }

  double lh[2], lf[2];
  for (int k = 0; k < 2; ++k) {
    lh[k] = terms[k].damageH == 0 ? kUnlimitedLife : terms[k].ch / terms[k].damageH;
    lf[k] = terms[k].damageF == 0 ? kUnlimitedLife : terms[k].cf / terms[k].damageF;
  }

  // Nothing is written unless every result is a number: an overflowing power
  // (a large exponent) must not reach the report as a life.
  const struct {
    const char* name;
    double value;
  } results[] = {{"ANho_1", terms[0].anho}, {"ANho_2", terms[1].anho}, {"Lh_1", lh[0]}, {"Lh_2", lh[1]},
                 {"Lf_1", lf[0]},           {"Lf_2", lf[1]},           {"Akha", akha}};
  for (const auto& result : results)
    if (!std::isfinite(result.value)) return {{undefinedResult(result.name)}};
  for (const RegimeStress& s : stresses) {
    if (!std::isfinite(s.sigH)) return {{undefinedResult("SIGHR")}};
    if (!std::isfinite(s.sigF1)) return {{undefinedResult("SIGFR_1")}};
    if (!std::isfinite(s.sigF2)) return {{undefinedResult("SIGFR_2")}};
  }

  for (std::size_t j = 0; j < d.Regimes.size(); ++j) {
    d.Regimes[j].SIGHR = stresses[j].sigH;
    d.Regimes[j].SIGFR_1 = stresses[j].sigF1;
    d.Regimes[j].SIGFR_2 = stresses[j].sigF2;
  }
  d.Akha = akha;
  for (int i = 1; i <= 2; ++i) {
    auto g = Gear(d, i);
    g.ANho = terms[i - 1].anho;
    g.Lh = lh[i - 1];
    g.Lf = lf[i - 1];
  }
  d.CalcStage = 3;
  return {};
}

}  // namespace ortwal
