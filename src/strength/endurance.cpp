// Endurance calculation: capacities, per-regime stresses, damage sums and lives of both gears.
#include "strength/endurance.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <utility>

#include "strength/coefficients.h"

namespace ortwal {
namespace {

bool positive(const std::optional<double>& cell) { return cell.has_value() && *cell > 0; }

Refusal enduranceRefusal(RefusalCode code, std::string field = {}) {
  const int gear = GearOfField(field);
  return {Calculation::endurance, code, std::move(field), gear, {}};
}

std::string gearField(const char* base, int i) { return base + std::to_string(i + 1); }

// Inputs the formulas divide by or take a non-integer power of: a zero or a
// negative value would give an infinite or undefined life, never a real one.
Refusals undefinedInputRefusals(const EnduranceInput& in) {
  const StrengthGeometry& d = in.geometry;
  const StrengthFactors& f = in.factors;
  Refusals refusals = EnduranceDataRefusals(in);
  const auto need = [&](bool holds, const std::string& field) {
    if (!holds) refusals.push_back(enduranceRefusal(RefusalCode::notGiven, field));
  };
  need(d.U > 0, "U");
  need(d.gears[0].D > 0, "D1");
  need(d.Aw > 0, "Aw");
  need(d.Mn > 0, "Mn");
  need(d.gears[0].B > 0, "B1");
  need(d.gears[1].B > 0, "B2");
  for (int i = 0; i < 2; ++i) {
    const EnduranceInput::Gear& g = in.gears[i];
    need(g.Sh > 0, gearField("Sh_", i));
    need(g.Sf > 0, gearField("Sf_", i));
    need(g.Zr > 0, gearField("Zr_", i));
  }
  // Coefficients of the strength check: zero means the check has not run (or
  // found no value), and the stresses would silently come out zero.
  const bool spur = !(d.Betn > 0);
  const struct {
    const char* name;
    double value;
    bool used;
  } coefficients[] = {{"Zh", f.Zh, true},     {"Ze", f.Ze, true},     {"Zeps", f.Zeps, true},
                      {"Akha", f.Akha, spur}, {"Akhb", f.Akhb, true}, {"Akfa", f.Akfa, true},
                      {"Akfb", f.Akfb, true}, {"Yeps", f.Yeps, true}, {"Ybet", f.Ybet, true},
                      {"Yfs1", f.gears[0].Yfs, true}, {"Yfs2", f.gears[1].Yfs, true}, {"Ymod", f.Ymod, true},
                      {"Zx1", f.gears[0].Zx, true},   {"Zx2", f.gears[1].Zx, true},
                      {"Yxd1", f.gears[0].Yxd, true}, {"Yxd2", f.gears[1].Yxd, true}};
  std::string missing;
  for (const auto& c : coefficients)
    if (c.used && !(c.value > 0)) missing += (missing.empty() ? "" : ", ") + std::string(c.name);
  if (!missing.empty()) refusals.push_back(enduranceRefusal(RefusalCode::coefficientsMissing, missing));
  return refusals;
}

// Load cycles of one regime for each gear, millions: the driving gear of a
// planetary stage meshes with every satellite (as sun) or its cycles are
// multiplied on the driven gear (as satellite).
struct Cycles {
  double gear1, gear2;
};

Cycles regimeCycles(const EnduranceInput& in, double qc) {
  const double u = in.geometry.U;
  if (in.Irn != irPlanetar) return {qc, qc / u};
  if (in.FunVedGear == fvgSatellite) return {qc, in.N_Sat * qc / u};
  return {in.N_Sat * qc, qc / u};
}

}  // namespace

Refusals EnduranceDataRefusals(const EnduranceInput& in) {
  Refusals refusals;
  const auto need = [&](bool holds, const std::string& field) {
    if (!holds) refusals.push_back(enduranceRefusal(RefusalCode::notGiven, field));
  };
  for (int i = 0; i < 2; ++i) need(in.gears[i].Sigma_Hlim > 0, gearField("Sigma_Hlim_", i));
  for (int i = 0; i < 2; ++i) need(in.gears[i].Sigma_Flim > 0, gearField("Sigma_Flim_", i));
  need(in.Base_Res > 0, "Base_Res");
  need(in.N_Sat > 0, "N_Sat");
  return refusals;
}

double ContactBaseCycles(int32_t hrc, int32_t hb) { return hrc > 56 ? 120 : 30 * std::pow(hb, 2.4) / 1e6; }

double ContactSpeedFactor(double v, int32_t hb) {
  if (v <= 5) return 1;
  return (hb > 350 ? 0.925 : 0.85) * std::pow(v, 0.1);
}

EnduranceOutcome CalculateEndurance(const EnduranceInput& in) {
  EnduranceOutcome out;
  // The first regime with a value missing or not above zero, named by the value's key.
  for (std::size_t j = 0; j < in.regimes.size(); ++j) {
    const RegimeLoad& r = in.regimes[j];
    const std::pair<const char*, const std::optional<double>*> cells[] = {
        {"Th_k_", &r.TH_K}, {"Th_i_", &r.TH_I}, {"Nved_", &r.NVED}, {"QuanCycle_", &r.QUANCYCLE}};
    for (const auto& [key, cell] : cells)
      if (!positive(*cell)) {
        out.refusals.push_back({Calculation::endurance, RefusalCode::regimesIncorrect,
                                key + std::to_string(j + 1), 0, {static_cast<double>(j + 1)}, {}});
        return out;
      }
  }
  out.refusals = undefinedInputRefusals(in);
  if (!out.refusals.empty()) return out;

  const StrengthGeometry& d = in.geometry;
  const StrengthFactors& f = in.factors;
  const double b = std::min(d.gears[0].B, d.gears[1].B), d1 = d.gears[0].D;
  const int n = std::max(d.gears[0].DegreeSmoothness, d.gears[1].DegreeSmoothness);
  const bool helical = d.Betn > 0;
  const double rootAwU = std::sqrt(d.Aw / d.U);

  // Per gear: its base cycles, its capacities (allowable stress^exponent · base
  // cycles · base life), its damage threshold for bending and its damage sums.
  struct GearTerms {
    double anho, ch, cf, tf;
    double damageH = 0, damageF = 0;
  };
  GearTerms terms[2];
  for (int i = 0; i < 2; ++i) {
    const EnduranceInput::Gear& g = in.gears[i];
    const StrengthFactors::Gear& gf = f.gears[i];
    GearTerms& t = terms[i];
    t.anho = ContactBaseCycles(gf.HRC, gf.HB);
    t.ch = std::pow(g.Sigma_Hlim * gf.Zx * g.Zr / g.Sh, g.Mh) * t.anho * in.Base_Res;
    t.cf = std::pow(g.Sigma_Flim * gf.Yxd * f.Ymod / g.Sf, g.Mf) * g.Nfo * in.Base_Res;
    t.tf = in.Kkf * g.Sigma_Flim * f.Ymod / g.Sf;
  }

  std::vector<RegimeStress>& stresses = out.results.regimes;
  stresses.resize(in.regimes.size());
  double akha = f.Akha;
  for (std::size_t j = 0; j < in.regimes.size(); ++j) {
    const RegimeLoad& r = in.regimes[j];
    const double thk = *r.TH_K, thi = *r.TH_I;
    const double v = std::numbers::pi * d1 * *r.NVED / 60000;
    const Cycles cycles = regimeCycles(in, *r.QUANCYCLE);
    const double N[2] = {cycles.gear1, cycles.gear2};

    // Contact.
    const double wHv = std::min(f.Wvmax, rootAwU * f.DeltaH * f.G0 * v);
    const double kHv = 1 + wHv * b * d1 / (2000 * thk);
    if (helical) akha = HelicalKHalpha(n, v, true);
    const double wHt = 2000 * thk * akha * f.Akhb * kHv / (b * d1);
    const double sigH = std::sqrt((d.U + 1) * wHt / (d.U * d1)) * f.Zh * f.Ze * f.Zeps;
    for (int k = 0; k < 2; ++k) {
      const EnduranceInput::Gear& g = in.gears[k];
      const double zx = f.gears[k].Zx;
      const double zv = ContactSpeedFactor(v, f.gears[k].HB);
      const double sigHP = g.Sigma_Hlim * zx * g.Zr * zv / g.Sh;
      if (sigH > in.Kkh * sigHP / zx) terms[k].damageH += std::pow(sigH / zv, g.Mh) * N[k];
    }

    // Bending.
    const double wFv = std::min(f.Wvmax, rootAwU * f.DeltaF * f.G0 * v);
    const double kFv = 1 + wFv * b * d1 / (2000 * thi);
    const double wFt = 2000 * thi * f.Akfa * f.Akfb * kFv / (b * d1);
    double sigF[2];
    for (int k = 0; k < 2; ++k) {
      sigF[k] = f.gears[k].Yfs * f.Yeps * f.Ybet * wFt / d.Mn;
      if (sigF[k] > terms[k].tf) terms[k].damageF += std::pow(sigF[k], in.gears[k].Mf) * N[k];
    }
    stresses[j] = {sigH, sigF[0], sigF[1]};
  }

  for (int k = 0; k < 2; ++k) {
    EnduranceResults::Gear& g = out.results.gears[k];
    g.ANho = terms[k].anho;
    g.Lh = terms[k].damageH == 0 ? kUnlimitedLife : terms[k].ch / terms[k].damageH;
    g.Lf = terms[k].damageF == 0 ? kUnlimitedLife : terms[k].cf / terms[k].damageF;
  }
  out.results.Akha = akha;

  // No result unless every result is a number: an overflowing power (a large
  // exponent) must not reach the report as a life.
  const EnduranceResults& res = out.results;
  const struct {
    const char* name;
    double value;
  } results[] = {{"ANho_1", res.gears[0].ANho}, {"ANho_2", res.gears[1].ANho}, {"Lh_1", res.gears[0].Lh},
                 {"Lh_2", res.gears[1].Lh},     {"Lf_1", res.gears[0].Lf},     {"Lf_2", res.gears[1].Lf},
                 {"Akha", akha}};
  const auto undefined = [&](const char* name) {
    out.refusals.push_back(enduranceRefusal(RefusalCode::resultUndefined, name));
    return out;
  };
  for (const auto& result : results)
    if (!std::isfinite(result.value)) return undefined(result.name);
  for (const RegimeStress& s : stresses) {
    if (!std::isfinite(s.sigH)) return undefined("SIGHR");
    if (!std::isfinite(s.sigF1)) return undefined("SIGFR_1");
    if (!std::isfinite(s.sigF2)) return undefined("SIGFR_2");
  }
  return out;
}

Verdicts JudgeEndurance(const EnduranceResults& r, double baseLife) {
  Verdicts v;
  for (int i = 0; i < 2; ++i) {
    v.contact[i] = Judge(r.gears[i].Lh / baseLife);
    v.bending[i] = Judge(r.gears[i].Lf / baseLife);
  }
  return v;
}

}  // namespace ortwal
