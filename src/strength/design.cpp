// Design calculation: standard series, life and dynamic factors, the sizing
// steps, and the commit of a proposal that is complete and finite.
#include "strength/design.h"

#include <array>
#include <cmath>
#include <string>

#include "model/numeric.h"
#include "strength/coefficients.h"

namespace ortwal {
namespace {

constexpr std::array<double, 30> kCentreDistances = {
    25,  28,  32,  36,  40,  45,  50,  56,  63,  71,  80,  90,  100, 112, 125,
    140, 160, 180, 200, 224, 250, 280, 315, 355, 400, 450, 500, 560, 630, 700};
constexpr std::array<double, 25> kModules = {0.1, 0.12, 0.15, 0.2, 0.25, 0.3, 0.4,  0.5, 0.6,
                                             0.8, 1,    1.25, 1.6, 2,    2.5, 3.15, 4,   5,
                                             6.3, 8,    10,   12.5, 16,  20,  25};

// The next series value strictly above x; the last value from there on.
template <std::size_t N>
double nextInSeries(const std::array<double, N>& series, double x) {
  if (x >= series.back()) return series.back();
  for (const double value : series)
    if (value > x) return value;
  return series.back();
}

// a + c·V.
struct Line {
  double a, c;
  double at(double v) const { return a + c * v; }
};
struct SpeedRow {
  Line spurKHv, spurKFv, helicalKHv, helicalKFv;
};
// Rows by smoothness degree 6, 7, 8 and any other; hardened or soft driving gear.
constexpr SpeedRow kSpeedHard[4] = {
    {{1.0022, 0.0278}, {0.9922, 0.0678}, {1.0033, 0.0067}, {0.9944, 0.0256}},
    {{1.0044, 0.0356}, {1, 0.08}, {1.0133, 0.0067}, {1.0033, 0.0267}},
    {{1, 0.04}, {1.0044, 0.0956}, {1.0022, 0.0078}, {1.0011, 0.0289}},
    {{1, 0.05}, {1.0056, 0.1244}, {0.9978, 0.0122}, {1.0056, 0.0344}},
};
constexpr SpeedRow kSpeedSoft[4] = {
    {{1.0022, 0.0178}, {1.0033, 0.0167}, {0.9956, 0.0044}, {1.0033, 0.0067}},
    {{1.0067, 0.0233}, {1.0089, 0.0211}, {0.9956, 0.0044}, {1.0022, 0.0078}},
    {{1.0044, 0.0256}, {1.0156, 0.0244}, {1.0056, 0.0044}, {1.0133, 0.0067}},
    {{1.0089, 0.0311}, {1.0067, 0.0333}, {1.0056, 0.0044}, {1.0011, 0.0089}},
};

// Base numbers of load cycles of the contact and the bending fatigue curves.
constexpr double kContactBaseCycles = 1.2e8;
constexpr double kBendingBaseCycles = 4e6;
constexpr double kMaxToothNumber = 65535;

bool finite(const DesignProposal& p) {
  for (const double x : {p.Aw, p.B1, p.B2, p.Mn, p.Betn, p.X1, p.X2, p.V, p.SigmaHP, p.SigmaFP, p.Sighr, p.Akhp,
                         p.Sigfp1, p.Sigfp2, p.Akfp1, p.Akfp2, p.Ybet, p.Yfs1, p.Yfs2})
    if (!std::isfinite(x)) return false;
  return true;
}

Refusal designRefusal(RefusalCode code, std::string field, std::vector<double> values = {}) {
  const int gear = GearOfField(field);
  return {Calculation::design, code, std::move(field), gear, std::move(values)};
}

}  // namespace

double NextStandardCentreDistance(double aw) { return nextInSeries(kCentreDistances, aw); }
double NextStandardModule(double m) { return nextInSeries(kModules, m); }

double DesignContactLifeFactor(double cycles) {
  if (cycles <= kContactBaseCycles) return MinReal(Power(kContactBaseCycles / cycles, 1.0 / 6), 1.8);
  return MaxReal(Power(kContactBaseCycles / cycles, 0.05), 0.75);
}

double DesignBendingLifeFactor(double cycles, double mf) {
  const double yn = MaxReal(Power(kBendingBaseCycles / cycles, 1 / mf), 1);
  return MinReal(yn, mf == 6 ? 4 : 2.5);
}

double DesignEstimatedSpeed(double nved, double th, double u, bool helical) {
  const double cv = helical ? 17.5 : 15.5;
  return nved / (1000 * cv) * Power(1000 * th / (u * u), 1.0 / 3);
}

DesignDynamicFactors DesignDynamicFactorsFor(int s, bool hardDriving, bool helical, double v) {
  const int row = s == 6 ? 0 : s == 7 ? 1 : s == 8 ? 2 : 3;
  const SpeedRow& r = (hardDriving ? kSpeedHard : kSpeedSoft)[row];
  return helical ? DesignDynamicFactors{r.helicalKHv.at(v), r.helicalKFv.at(v)}
                 : DesignDynamicFactors{r.spurKHv.at(v), r.spurKFv.at(v)};
}

double DesignKHalpha(int s, bool helical, double v) { return helical ? HelicalKHalpha(s, v) : 1; }

double DesignKFalpha(int s, bool helical) {
  if (!helical) return 1;
  return s == 6 ? 0.72 : s == 7 ? 0.81 : s == 8 ? 0.91 : 1;
}

double RecommendedFaceWidthRatio(double u, int32_t scheme, int32_t hb2) {
  const bool lowRatio = u < 4;
  if (scheme == 6) return lowRatio ? 0.5 : 0.4;
  if (hb2 <= 350) return lowRatio ? 0.4 : 0.315;
  return lowRatio ? 0.315 : 0.25;
}

ToothingProposal ProposeToothing(double aw, double mn, double u, bool helical, double b2) {
  ToothingProposal t;
  double zs = helical ? CosD(ArcSinD(1.2 * kPi * mn / b2)) * 2 * aw / mn : 2 * aw / mn;
  double z = std::nearbyint(zs);
  // The helix angle that makes the rounded tooth sum fit the centre distance.
  t.betn = helical ? ArcCosD(z * mn / (2 * aw)) : 0;
  t.aw = aw;
  t.z1 = std::nearbyint(z / (u + 1));
  if (t.z1 < 13) {
    // Below 13 teeth the pinion undercuts; the pair grows around a 13-tooth pinion.
    t.z1 = 13;
    t.z2 = std::nearbyint(13 * u);
    zs = z = t.z1 + t.z2;
    t.aw = (t.z1 + t.z2) * mn / (2 * CosD(t.betn));
  } else {
    t.z2 = z - t.z1;
  }
  t.x1 = (zs - z) / mn;
  if (t.z1 < 17) t.x1 = MinReal((17 - t.z1) / t.z1, 0.6);
  t.x2 = -t.x1;
  return t;
}

Refusals DesignInputRefusals(const DesignInput& d) {
  Refusals r;
  const auto need = [&](bool holds, RefusalCode code, const char* field) {
    if (!holds) r.push_back(designRefusal(code, field));
  };
  need(d.NVed > 0, RefusalCode::notGiven, "NVed");
  need(d.TimWork > 0, RefusalCode::notGiven, "TimWork");
  need(d.Th > 0, RefusalCode::notGiven, "Th");
  need(d.U > 0, RefusalCode::notGiven, "U");
  need(d.Ksia > 0, RefusalCode::notGiven, "Ksia");
  need(d.Typ_Gear >= 1 && d.Typ_Gear <= 7, RefusalCode::outOfRange, "Typ_Gear");
  // Which gear's material governs follows from the service life and the
  // hardness; both gears' data are required so that a change of life never
  // turns a missing value into a refusal.
  const DesignInput::Gear &g1 = d.gears[0], &g2 = d.gears[1];
  need(g1.Sigma_Hlim > 0, RefusalCode::notGiven, "Sigma_Hlim_1");
  need(g2.Sigma_Hlim > 0, RefusalCode::notGiven, "Sigma_Hlim_2");
  need(g1.Sigma_Flim > 0, RefusalCode::notGiven, "Sigma_Flim_1");
  need(g2.Sigma_Flim > 0, RefusalCode::notGiven, "Sigma_Flim_2");
  need(g1.Sh > 0, RefusalCode::notGiven, "Sh_1");
  need(g2.Sh > 0, RefusalCode::notGiven, "Sh_2");
  need(g1.Sf > 0, RefusalCode::notGiven, "Sf_1");
  need(g2.Sf > 0, RefusalCode::notGiven, "Sf_2");
  need(d.Mf_1 > 0, RefusalCode::notGiven, "Mf_1");
  return r;
}

DesignOutcome ProposeDesign(const DesignInput& d) {
  DesignOutcome out;
  out.refusals = DesignInputRefusals(d);
  if (!out.refusals.empty()) return out;

  const bool helical = d.BentGear == bgBent;
  const int s = d.DegreeSmoothness_1;
  const double u = d.U, ksia = d.Ksia;
  const DesignInput::Gear &g1 = d.gears[0], &g2 = d.gears[1];
  DesignProposal& p = out.proposal;

  // Life factors.
  const double cycles = 60 * d.NVed * d.TimWork;
  const double zn = DesignContactLifeFactor(cycles);

  // Allowable stresses of the governing material.
  if (zn >= 1 || g1.HB > Power(u, 1.0 / 9) * g2.HB) {
    p.SigmaHP = g2.Sigma_Hlim / g2.Sh;
    // A much harder pinion works the wheel's flanks of a helical pair harder.
    if (g1.HB - g2.HB >= 100 && helical) p.SigmaHP *= 1.15;
    p.SigmaFP = g2.Sigma_Flim / g2.Sf;
  } else {
    p.SigmaHP = g1.Sigma_Hlim / g1.Sh;
    p.SigmaFP = g1.Sigma_Flim / g1.Sf;
  }

  p.V = DesignEstimatedSpeed(d.NVed, d.Th, u, helical);

  // Load distribution across the face by the pinion's hardness alone.
  const bool hardDriving = g1.HB > 350;
  const LoadDistributionCoefficients c = *LoadDistributionFor(d.Typ_Gear, hardDriving);
  const double psiBd = (u + 1) * ksia / 2;
  const double khBeta = 1 + c.a1 * psiBd + c.a2 * psiBd * psiBd;
  const double kfBeta = 1 + c.b1 * psiBd + c.b2 * psiBd * psiBd;

  // Design torque for contact, N·mm, at peripheral speed v.
  const auto contactTorque = [&](double v) {
    return 1000 * d.Th * zn * DesignKHalpha(s, helical, v) * khBeta *
           DesignDynamicFactorsFor(s, hardDriving, helical, v).khv;
  };

  // Centre distance from contact strength.
  const double ka = helical ? 270 : 315;
  const double ratio = ka / p.SigmaHP;
  const double aw = (u + 1) * Power(ratio * ratio * contactTorque(p.V) / (u * ksia), 1.0 / 3);
  const double awStandard = NextStandardCentreDistance(aw);
  p.B2 = ksia * awStandard;
  p.B1 = 1.12 * p.B2;

  // Contact stress of the proposal at its own pitch-line speed.
  p.V = 2 * awStandard * kPi * d.NVed * 0.001 / (u + 1) / 60;
  const double torque = contactTorque(p.V);
  p.Sighr = (ka * (u + 1) / awStandard) * std::sqrt(torque * (u + 1) / (p.B2 * u));
  p.Akhp = p.SigmaHP / p.Sighr;

  // Module from bending strength.
  const double yn = DesignBendingLifeFactor(cycles, d.Mf_1);
  const double kf = DesignKFalpha(s, helical) * kfBeta * DesignDynamicFactorsFor(s, hardDriving, helical, p.V).kfv;
  const double ft = 1000 * d.Th * (u + 1) / awStandard;
  const double km = helical ? 3.5 : 5;
  p.Mn = NextStandardModule(km * ft * yn * kf / (p.B1 * p.SigmaFP));

  // Toothing. A helical pair needs a face of more than 1.2·π modules: at the
  // limit the starting helix angle reaches 90° and no tooth fits.
  const ToothingProposal t = ProposeToothing(awStandard, p.Mn, u, helical, p.B2);
  if (helical && (1.2 * kPi * p.Mn / p.B2 >= 1 || t.betn >= 90)) {
    out.refusals.push_back(designRefusal(RefusalCode::faceTooNarrow, "Ksia", {p.B2, p.Mn}));
    return out;
  }
  if (!(t.z2 >= 1 && t.z2 <= kMaxToothNumber && t.z1 <= kMaxToothNumber)) {
    out.refusals.push_back(designRefusal(RefusalCode::toothNumberOutOfRange, "U", {u}));
    return out;
  }
  p.Aw = t.aw;
  p.Z1 = static_cast<uint16_t>(t.z1);
  p.Z2 = static_cast<uint16_t>(t.z2);
  p.X1 = t.x1;
  p.X2 = t.x2;
  p.Betn = t.betn;

  // Bending stresses of the proposal.
  p.Ybet = p.Betn == 0 ? 1 : p.Betn > 42 ? 0.7 : 1 - p.Betn / 140;
  p.Yfs1 = ToothFormFactor(p.Z1, p.X1, p.Betn);
  p.Yfs2 = ToothFormFactor(p.Z2, p.X2, p.Betn);
  const double bendingLoad = p.Ybet * ft * yn * kf / p.Mn;
  p.Sigfp1 = p.Yfs1 * bendingLoad / p.B1;
  p.Sigfp2 = p.Yfs2 * bendingLoad / p.B2;
  p.Akfp1 = p.SigmaFP / p.Sigfp1;
  p.Akfp2 = p.SigmaFP / p.Sigfp2;

  if (!finite(p)) out.refusals.push_back(designRefusal(RefusalCode::inputUndefined, ""));
  return out;
}

Verdicts JudgeDesign(const DesignProposal& p) {
  Verdicts v;
  v.contact = {Judge(p.Akhp), Judge(p.Akhp)};
  v.bending = {Judge(p.Akfp1), Judge(p.Akfp2)};
  return v;
}

}  // namespace ortwal
