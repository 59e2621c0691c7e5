// Strength check at maximum load: the contact and bending stresses of the pair.
#include "strength/strength_check.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "model/numeric.h"
#include "strength/coefficients.h"
#include "strength/hardness.h"

namespace ortwal {
namespace {

Refusal strengthRefusal(RefusalCode code, std::string field, std::vector<double> values = {}) {
  const int gear = GearOfField(field);
  return {Calculation::strength, code, std::move(field), gear, std::move(values)};
}

// Inputs the stress formulas divide by or take a root of; written as !(x > 0)
// so that an undefined value is refused too.
Refusals undefinedInputs(const StrengthInput& in) {
  const StrengthGeometry& g = in.geometry;
  Refusals r;
  const auto need = [&](bool holds, RefusalCode code, const char* field) {
    if (!holds) r.push_back(strengthRefusal(code, field));
  };
  if (in.Typ_Gear < 1 || in.Typ_Gear > 7)
    r.push_back(strengthRefusal(RefusalCode::outOfRange, "Typ_Gear", {static_cast<double>(in.Typ_Gear)}));
  need(g.gears[0].D > 0, RefusalCode::notComputed, "D1");
  need(g.gears[1].D > 0, RefusalCode::notComputed, "D2");
  need(g.U > 0, RefusalCode::notComputed, "U");
  need(g.Aw > 0, RefusalCode::notGiven, "Aw");
  need(g.Mn > 0, RefusalCode::notGiven, "Mn");
  need(g.gears[0].B > 0, RefusalCode::notGiven, "B1");
  need(g.gears[1].B > 0, RefusalCode::notGiven, "B2");
  need(in.Th > 0, RefusalCode::notGiven, "Th");
  // A negative speed would take the dynamic factors below 1 and the contact root negative.
  need(in.NVed >= 0, RefusalCode::negative, "NVed");
  return r;
}

// Every coefficient and result the check produces, in the order they arise.
const char* firstUndefined(const StrengthResults& r) {
  const StrengthFactors& f = r.factors;
  const std::pair<const char*, double> produced[] = {
      {"Zh", f.Zh},       {"Zeps", f.Zeps},   {"Ymod", f.Ymod},   {"Akfa", f.Akfa},
      {"Zx1", f.gears[0].Zx}, {"Zx2", f.gears[1].Zx}, {"Yxd1", f.gears[0].Yxd}, {"Yxd2", f.gears[1].Yxd},
      {"Akhb", f.Akhb},   {"Akfb", f.Akfb},   {"Yfs1", f.gears[0].Yfs}, {"Yfs2", f.gears[1].Yfs},
      {"V", r.V},         {"Fht", r.Fht},     {"Whv", r.Whv},     {"Akhv", r.Akhv},
      {"Akha", f.Akha},   {"Wht", r.Wht},     {"Sighr", r.Sighr}, {"Akhp1", r.gears[0].Akhp},
      {"Akhp2", r.gears[1].Akhp}, {"Wfv", r.Wfv}, {"Akfv", r.Akfv}, {"Fft", r.Fft},
      {"Wfpt", r.Wfpt},   {"Sigfp1", r.gears[0].Sigfp}, {"Akfp1", r.gears[0].Akfp},
      {"Sigfp2", r.gears[1].Sigfp}, {"Akfp2", r.gears[1].Akfp},
  };
  for (const auto& [name, value] : produced)
    if (!std::isfinite(value)) return name;
  return nullptr;
}

StrengthResults checkStresses(const StrengthInput& in) {
  const StrengthGeometry& d = in.geometry;
  StrengthResults r;
  StrengthFactors& f = r.factors;
  for (int i = 0; i < 2; ++i) {
    f.gears[i].HB = in.gears[i].HRCHB;
    ConvertHardness(f.gears[i].HB, f.gears[i].HRC);
  }
  // Both factor routines read the converted HB, so they follow the conversion.
  CalcStrengthFactors(d, f);
  CalcLoadDistribution(d, in.Typ_Gear, f);
  CalcDynamicLimits(d, f);
  CalcToothFormFactors(d, f);

  const double b = std::min(d.gears[0].B, d.gears[1].B);
  const double d1 = d.gears[0].D;
  const double rootAwU = std::sqrt(d.Aw / d.U);  // the centre-distance term of both dynamic forces

  // Contact.
  r.V = kPi * d1 * in.NVed / 60000;
  r.Fht = 2000 * in.Th / d1;
  r.Whv = std::min(rootAwU * f.DeltaH * f.G0 * r.V, f.Wvmax);
  r.Akhv = 1 + r.Whv * b * d1 / (2000 * in.Th);
  if (d.Betn > 0)
    f.Akha = HelicalKHalpha(std::max(d.gears[0].DegreeSmoothness, d.gears[1].DegreeSmoothness), r.V);
  r.Wht = 2000 * in.Th * f.Akha * f.Akhb * r.Akhv / b / d1;
  r.Sighr = std::sqrt((d.U + 1) * r.Wht / (d.U * d1)) * f.Zh * f.Ze * f.Zeps;
  for (int i = 0; i < 2; ++i) r.gears[i].Akhp = in.gears[i].Sigma_Hd / (r.Sighr * f.gears[i].Zx);

  // Bending.
  r.Wfv = std::min(rootAwU * f.DeltaF * f.G0 * r.V, f.Wvmax);
  r.Akfv = 1 + r.Wfv * b * d1 / (2000 * in.Th);
  r.Fft = 2000 * in.Th / d1;
  r.Wfpt = 2000 * in.Th * f.Akfa * f.Akfb * r.Akfv / b / d1;
  for (int i = 0; i < 2; ++i) {
    StrengthResults::Gear& g = r.gears[i];
    g.Sigfp = f.gears[i].Yfs * f.Yeps * f.Ybet * r.Wfpt / d.Mn;
    g.Akfp = in.gears[i].Sigma_Fd * f.Ymod / g.Sigfp / f.gears[i].Yxd;
  }
  return r;
}

}  // namespace

Refusals StrengthInputRefusals(const StrengthInput& in) {
  Refusals r;
  const auto need = [&](bool holds, RefusalCode code, std::string field) {
    if (!holds) r.push_back(strengthRefusal(code, std::move(field)));
  };
  for (int i = 0; i < 2; ++i) need(in.gears[i].Sigma_Hd > 0, RefusalCode::notGiven, "Sigma_Hd_" + std::to_string(i + 1));
  for (int i = 0; i < 2; ++i) need(in.gears[i].Sigma_Fd > 0, RefusalCode::notGiven, "Sigma_Fd_" + std::to_string(i + 1));
  for (int i = 0; i < 2; ++i) need(in.gears[i].HRCHB > 0, RefusalCode::notGiven, "HRCHB_" + std::to_string(i + 1));
  need(in.Th > 0, RefusalCode::notGiven, "Th");
  need(in.NVed >= 0, RefusalCode::negative, "NVed");
  return r;
}

StrengthOutcome CheckStrength(const StrengthInput& in) {
  StrengthOutcome out;
  out.refusals = StrengthInputRefusals(in);
  if (!out.refusals.empty()) return out;
  out.refusals = undefinedInputs(in);
  if (!out.refusals.empty()) return out;
  out.results = checkStresses(in);
  if (const char* undefined = firstUndefined(out.results))
    out.refusals.push_back(strengthRefusal(RefusalCode::resultUndefined, undefined));
  return out;
}

Verdicts JudgeStrength(const StrengthResults& r) {
  Verdicts v;
  for (int i = 0; i < 2; ++i) {
    v.contact[i] = Judge(r.gears[i].Akhp);
    v.bending[i] = Judge(r.gears[i].Akfp);
  }
  return v;
}

}  // namespace ortwal
