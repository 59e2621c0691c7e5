// Strength check at maximum load: the contact and bending stresses of the pair.
#include "strength/strength_check.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "model/gear_view.h"
#include "model/numeric.h"
#include "strength/coefficients.h"
#include "strength/hardness.h"
#include "support/dictionary.h"
#include "support/text.h"

namespace ortwal {
namespace {

// Inputs the stress formulas divide by or take a root of; written as !(x > 0)
// so that a NaN left in the record is refused too.
Refusal undefinedInputs(const GearPairData& d) {
  Refusal r;
  const auto need = [&](bool holds, const char* reason) {
    if (!holds) r.reasons.push_back(Translate(reason));
  };
  if (d.Typ_Gear < 1 || d.Typ_Gear > 7)
    r.reasons.push_back(
        ReplaceFirstPlaceholder(Translate("Вариант схемы расположения передачи должен быть от 1 до 7 (Typ_Gear = %s)"),
                                std::to_string(d.Typ_Gear)));
  need(d.D1 > 0, "Делительный диаметр ведущего колеса не определен (D1): выполните геометрический расчет");
  need(d.D2 > 0, "Делительный диаметр ведомого колеса не определен (D2): выполните геометрический расчет");
  need(d.U > 0, "Передаточное число не определено (U): выполните геометрический расчет");
  need(d.Aw > 0, "Межосевое расстояние должно быть больше нуля (Aw)");
  need(d.Mn > 0, "Модуль должен быть больше нуля (Mn)");
  need(d.B1 > 0, "Ширина зубчатого венца ведущего колеса должна быть больше нуля (B1)");
  need(d.B2 > 0, "Ширина зубчатого венца ведомого колеса должна быть больше нуля (B2)");
  need(d.Th > 0, "Расчетная нагрузка должна быть больше нуля (Th)");
  // A negative speed would take the dynamic factors below 1 and the contact root negative.
  need(d.NVed >= 0, "Число оборотов на ведущем колесе не может быть отрицательным (NVed)");
  return r;
}

struct NamedField {
  const char* name;
  double GearPairData::*field;
};

// Every coefficient and result the check produces, in the order they arise.
constexpr NamedField kProduced[] = {
    {"Zh", &GearPairData::Zh},         {"Zeps", &GearPairData::Zeps},     {"Ymod", &GearPairData::Ymod},
    {"Akfa", &GearPairData::Akfa},     {"Zx1", &GearPairData::Zx1},       {"Zx2", &GearPairData::Zx2},
    {"Yxd1", &GearPairData::Yxd1},     {"Yxd2", &GearPairData::Yxd2},     {"Akhb", &GearPairData::Akhb},
    {"Akfb", &GearPairData::Akfb},     {"Yfs1", &GearPairData::Yfs1},     {"Yfs2", &GearPairData::Yfs2},
    {"V", &GearPairData::V},           {"Fht", &GearPairData::Fht},       {"Whv", &GearPairData::Whv},
    {"Akhv", &GearPairData::Akhv},     {"Akha", &GearPairData::Akha},     {"Wht", &GearPairData::Wht},
    {"Sighr", &GearPairData::Sighr},   {"Akhp1", &GearPairData::Akhp1},   {"Akhp2", &GearPairData::Akhp2},
    {"Wfv", &GearPairData::Wfv},       {"Akfv", &GearPairData::Akfv},     {"Fft", &GearPairData::Fft},
    {"Wfpt", &GearPairData::Wfpt},     {"Sigfp1", &GearPairData::Sigfp1}, {"Akfp1", &GearPairData::Akfp1},
    {"Sigfp2", &GearPairData::Sigfp2}, {"Akfp2", &GearPairData::Akfp2},
};

const char* firstUndefined(const GearPairData& d) {
  for (const NamedField& f : kProduced)
    if (!std::isfinite(d.*f.field)) return f.name;
  return nullptr;
}

void checkStresses(GearPairData& d) {
  for (int i = 1; i <= 2; ++i) {
    auto g = Gear(d, i);
    g.HB = g.HRCHB;
    ConvertHardness(g.HB, g.HRC);
  }
  // Both factor routines read the converted HB, so they follow the conversion.
  CalcStrengthFactors(d);
  CalcLoadDistribution(d);
  CalcDynamicLimits(d);
  CalcToothFormFactors(d);

  const double b = std::min(d.B1, d.B2);
  const double d1 = d.D1;
  const double rootAwU = std::sqrt(d.Aw / d.U);  // the centre-distance term of both dynamic forces

  // Contact.
  d.V = kPi * d1 * d.NVed / 60000;
  d.Fht = 2000 * d.Th / d1;
  d.Whv = std::min(rootAwU * d.DeltaH * d.G0 * d.V, d.Wvmax);
  d.Akhv = 1 + d.Whv * b * d1 / (2000 * d.Th);
  if (d.Betn > 0) d.Akha = HelicalKHalpha(std::max(d.DegreeSmoothness_1, d.DegreeSmoothness_2), d.V);
  d.Wht = 2000 * d.Th * d.Akha * d.Akhb * d.Akhv / b / d1;
  d.Sighr = std::sqrt((d.U + 1) * d.Wht / (d.U * d1)) * d.Zh * d.Ze * d.Zeps;
  for (int i = 1; i <= 2; ++i) {
    auto g = Gear(d, i);
    g.Akhp = g.Sigma_Hd / (d.Sighr * g.Zx);
  }

  // Bending.
  d.Wfv = std::min(rootAwU * d.DeltaF * d.G0 * d.V, d.Wvmax);
  d.Akfv = 1 + d.Wfv * b * d1 / (2000 * d.Th);
  d.Fft = 2000 * d.Th / d1;
  d.Wfpt = 2000 * d.Th * d.Akfa * d.Akfb * d.Akfv / b / d1;
  for (int i = 1; i <= 2; ++i) {
    auto g = Gear(d, i);
    g.Sigfp = g.Yfs * d.Yeps * d.Ybet * d.Wfpt / d.Mn;
    g.Akfp = g.Sigma_Fd * d.Ymod / g.Sigfp / g.Yxd;
  }

  d.CalcStage = 2;
}

}  // namespace

Refusal StrengthCheck(GearPairData& data) {
  Refusal refusal = undefinedInputs(data);
  if (refusal.refused()) return refusal;

  // The check runs on a copy so that a result that comes out undefined (from
  // geometry results no geometric calculation could give) leaves the record,
  // and the coefficients the endurance calculation relies on, as they were.
  GearPairData work = data;
  checkStresses(work);
  if (const char* undefined = firstUndefined(work))
    return {{ReplaceFirstPlaceholder(
        Translate("Результат расчета на прочность не определен (%s): проверьте исходные данные и "
                  "результаты геометрического расчета"),
        undefined)}};
  data = std::move(work);
  return {};
}

}  // namespace ortwal
