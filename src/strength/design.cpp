// Design calculation: standard series, life and dynamic factors, the sizing
// steps, and the commit of a proposal that is complete and finite.
#include "strength/design.h"

#include <array>
#include <cmath>
#include <string>

#include "model/numeric.h"
#include "strength/coefficients.h"
#include "support/dictionary.h"
#include "support/text.h"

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

// The proposal as computed, committed to the record only when complete.
struct Proposal {
  double aw, b1, b2, mn, betn, x1, x2;
  uint16_t z1, z2;
  double v, sigmaHP, sigmaFP, sighr, akhp, sigfp1, sigfp2, akfp1, akfp2;
  double ybet, yfs1, yfs2;
};

bool finite(const Proposal& p) {
  for (const double x : {p.aw, p.b1, p.b2, p.mn, p.betn, p.x1, p.x2, p.v, p.sigmaHP, p.sigmaFP, p.sighr, p.akhp,
                         p.sigfp1, p.sigfp2, p.akfp1, p.akfp2, p.ybet, p.yfs1, p.yfs2})
    if (!std::isfinite(x)) return false;
  return true;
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

Refusal CheckDesignInputs(const GearPairData& d) {
  Refusal r;
  const auto need = [&](bool holds, const char* reason) {
    if (!holds) r.reasons.push_back(Translate(reason));
  };
  need(d.NVed > 0, "Число оборотов на ведущем колесе должно быть больше нуля (NVed)");
  need(d.TimWork > 0, "Суммарное время работы передачи должно быть больше нуля (TimWork)");
  need(d.Th > 0, "Максимальный крутящий момент должен быть больше нуля (Th)");
  need(d.U > 0, "Передаточное отношение передачи должно быть больше нуля (U)");
  need(d.Ksia > 0, "Коэффициент ширины должен быть больше нуля (Ksia)");
  need(d.Typ_Gear >= 1 && d.Typ_Gear <= 7, "Вариант схемы расположения передачи должен быть от 1 до 7 (Typ_Gear)");
  // Which gear's material governs follows from the service life and the
  // hardness; both gears' data are required so that a change of life never
  // turns a missing value into a refusal.
  need(d.Sigma_Hlim_1 > 0, "Предел выносливости по контакту ведущего колеса должен быть больше нуля (Sigma_Hlim_1)");
  need(d.Sigma_Hlim_2 > 0, "Предел выносливости по контакту ведомого колеса должен быть больше нуля (Sigma_Hlim_2)");
  need(d.Sigma_Flim_1 > 0, "Предел выносливости по изгибу ведущего колеса должен быть больше нуля (Sigma_Flim_1)");
  need(d.Sigma_Flim_2 > 0, "Предел выносливости по изгибу ведомого колеса должен быть больше нуля (Sigma_Flim_2)");
  need(d.Sh_1 > 0, "Коэффициент запаса по контакту ведущего колеса должен быть больше нуля (Sh_1)");
  need(d.Sh_2 > 0, "Коэффициент запаса по контакту ведомого колеса должен быть больше нуля (Sh_2)");
  need(d.Sf_1 > 0, "Коэффициент запаса по изгибу ведущего колеса должен быть больше нуля (Sf_1)");
  need(d.Sf_2 > 0, "Коэффициент запаса по изгибу ведомого колеса должен быть больше нуля (Sf_2)");
  need(d.Mf_1 > 0, "Показатель степени кривой усталости по изгибу ведущего колеса должен быть больше нуля (Mf_1)");
  return r;
}

Refusal CalcDesign(GearPairData& d) {
  if (Refusal r = CheckDesignInputs(d); r.refused()) return r;

  const bool helical = d.BentGear == bgBent;
  const int s = d.DegreeSmoothness_1;
  const double u = d.U, ksia = d.Ksia;
  Proposal p{};

  // Life factors.
  const double cycles = 60 * d.NVed * d.TimWork;
  const double zn = DesignContactLifeFactor(cycles);

  // Allowable stresses of the governing material.
  if (zn >= 1 || d.HB_1 > Power(u, 1.0 / 9) * d.HB_2) {
    p.sigmaHP = d.Sigma_Hlim_2 / d.Sh_2;
    // A much harder pinion works the wheel's flanks of a helical pair harder.
    if (d.HB_1 - d.HB_2 >= 100 && helical) p.sigmaHP *= 1.15;
    p.sigmaFP = d.Sigma_Flim_2 / d.Sf_2;
  } else {
    p.sigmaHP = d.Sigma_Hlim_1 / d.Sh_1;
    p.sigmaFP = d.Sigma_Flim_1 / d.Sf_1;
  }

  p.v = DesignEstimatedSpeed(d.NVed, d.Th, u, helical);

  // Load distribution across the face by the pinion's hardness alone.
  const bool hardDriving = d.HB_1 > 350;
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
  const double ratio = ka / p.sigmaHP;
  const double aw = (u + 1) * Power(ratio * ratio * contactTorque(p.v) / (u * ksia), 1.0 / 3);
  const double awStandard = NextStandardCentreDistance(aw);
  p.b2 = ksia * awStandard;
  p.b1 = 1.12 * p.b2;

  // Contact stress of the proposal at its own pitch-line speed.
  p.v = 2 * awStandard * kPi * d.NVed * 0.001 / (u + 1) / 60;
  const double torque = contactTorque(p.v);
  p.sighr = (ka * (u + 1) / awStandard) * std::sqrt(torque * (u + 1) / (p.b2 * u));
  p.akhp = p.sigmaHP / p.sighr;

  // Module from bending strength.
  const double yn = DesignBendingLifeFactor(cycles, d.Mf_1);
  const double kf = DesignKFalpha(s, helical) * kfBeta * DesignDynamicFactorsFor(s, hardDriving, helical, p.v).kfv;
  const double ft = 1000 * d.Th * (u + 1) / awStandard;
  const double km = helical ? 3.5 : 5;
  p.mn = NextStandardModule(km * ft * yn * kf / (p.b1 * p.sigmaFP));

  // Toothing. A helical pair needs a face of more than 1.2·π modules: at the
  // limit the starting helix angle reaches 90° and no tooth fits.
  const ToothingProposal t = ProposeToothing(awStandard, p.mn, u, helical, p.b2);
  if (helical && (1.2 * kPi * p.mn / p.b2 >= 1 || t.betn >= 90))
    return {{ReplaceFirstPlaceholder(
        ReplaceFirstPlaceholder(Translate("Ширина венца B2 = %s мм мала для косозубой передачи с модулем Mn = %s мм: "
                                          "увеличьте коэффициент ширины (Ksia) или выберите прямозубую передачу"),
                                GeneralNumberText(p.b2)),
        GeneralNumberText(p.mn))}};
  if (!(t.z2 >= 1 && t.z2 <= kMaxToothNumber && t.z1 <= kMaxToothNumber))
    return {{ReplaceFirstPlaceholder(
        Translate("При передаточном отношении U = %s число зубьев ведомого колеса выходит за допустимые пределы (U)"),
        GeneralNumberText(u))}};
  p.aw = t.aw;
  p.z1 = static_cast<uint16_t>(t.z1);
  p.z2 = static_cast<uint16_t>(t.z2);
  p.x1 = t.x1;
  p.x2 = t.x2;
  p.betn = t.betn;

  // Bending stresses of the proposal.
  p.ybet = p.betn == 0 ? 1 : p.betn > 42 ? 0.7 : 1 - p.betn / 140;
  GearPairData forms;
  forms.Z1 = p.z1;
  forms.Z2 = p.z2;
  forms.X1 = p.x1;
  forms.X2 = p.x2;
  forms.Betn = p.betn;
  CalcToothFormFactors(forms);
  p.yfs1 = forms.Yfs1;
  p.yfs2 = forms.Yfs2;
  const double bendingLoad = p.ybet * ft * yn * kf / p.mn;
  p.sigfp1 = p.yfs1 * bendingLoad / p.b1;
  p.sigfp2 = p.yfs2 * bendingLoad / p.b2;
  p.akfp1 = p.sigmaFP / p.sigfp1;
  p.akfp2 = p.sigmaFP / p.sigfp2;

  if (!finite(p))
    return {{Translate("Проектный расчет невозможен при введенных исходных данных: проверьте их значения")}};

  d.Aw = p.aw;
  d.B1 = p.b1;
  d.B2 = p.b2;
  d.Mn = p.mn;
  d.Betn = p.betn;
  d.Z1 = p.z1;
  d.Z2 = p.z2;
  d.X1 = p.x1;
  d.X2 = p.x2;
  d.V = p.v;
  d.SigmaHP = p.sigmaHP;
  d.SigmaFP = p.sigmaFP;
  d.Sighr = p.sighr;
  d.Akhp1 = d.Akhp2 = p.akhp;
  d.Ybet = p.ybet;
  if (p.betn == 0) d.DeltaF = 0.016;
  d.Yfs1 = p.yfs1;
  d.Yfs2 = p.yfs2;
  d.Sigfp1 = p.sigfp1;
  d.Sigfp2 = p.sigfp2;
  d.Akfp1 = p.akfp1;
  d.Akfp2 = p.akfp2;
  return {};
}

}  // namespace ortwal
