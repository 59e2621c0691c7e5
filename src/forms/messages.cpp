// Message texts of refusals and findings: one table of refusal texts looked up
// by calculation, code and field, and the findings' sentences.
#include "forms/messages.h"

#include <cmath>
#include <optional>
#include <string>

#include "support/dictionary.h"
#include "support/text.h"

namespace ortwal {
namespace {

// A refusal text: for one calculation or every one (`any`), for one field or
// every field of the code (empty). A "%s" takes the refusal's values in turn,
// or the field where the entry says so.
struct RefusalEntry {
  std::optional<Calculation> calculation;
  RefusalCode code;
  const char* field;
  const char* text;
  bool fieldInText = false;  ///< the one "%s" takes the field, not a value
};

constexpr std::optional<Calculation> any = std::nullopt;
using enum RefusalCode;
constexpr Calculation geometry = Calculation::geometry, strength = Calculation::strength,
                      endurance = Calculation::endurance, design = Calculation::design;

const RefusalEntry kRefusals[] = {
    // The pair's data.
    {any, notGiven, "Z1", "Не задано число зубьев ведущего колеса (Z1)"},
    {any, notGiven, "Z2", "Не задано число зубьев ведомого колеса (Z2)"},
    {any, notGiven, "Mn", "Модуль должен быть больше нуля (Mn)"},
    {any, notGiven, "B1", "Ширина зубчатого венца ведущего колеса должна быть больше нуля (B1)"},
    {any, notGiven, "B2", "Ширина зубчатого венца ведомого колеса должна быть больше нуля (B2)"},
    {any, notGiven, "Dr1", "Диаметр ролика (шарика) ведущего колеса должен быть больше нуля (Dr1)"},
    {any, notGiven, "Dr2", "Диаметр ролика (шарика) ведомого колеса должен быть больше нуля (Dr2)"},
    {any, notGiven, "Aw", "Межосевое расстояние должно быть больше нуля (Aw)"},
    {any, notGiven, "Da1", "Диаметр вершин ведущего колеса должен быть больше нуля (Da1)"},
    {any, notGiven, "Da2", "Диаметр вершин ведомого колеса должен быть больше нуля (Da2)"},
    {geometry, cutterNotChosen, "Zo1", "Не выбран долбяк для ведущего колеса (Zo1)"},
    {geometry, cutterNotChosen, "Zo2", "Не выбран долбяк для ведомого колеса (Zo2)"},
    {geometry, helixHand, "",
     "Для косозубой передачи направление спирали зуба должно быть \"правое\" или \"левое\", для прямозубой - "
     "\"прямое\""},
    {geometry, tipShiftOutOfRange, "Da1",
     "При введенном значении диаметра вершин = %s ||расчетное смещение для ведущего колеса = %s "
     "||Дальнейший расчет не выполняется!||Изменените значение диаметра!"},
    {geometry, tipShiftOutOfRange, "Da2",
     "При введенном значении диаметра вершин = %s ||расчетное смещение для ведомого колеса = %s "
     "||Дальнейший расчет не выполняется!||Изменените значение диаметра!"},
    {geometry, tipIterationDiverges, "",
     "Расчет смещений по диаметрам вершин не сходится за 100 итераций. Проверьте диаметры вершин колес."},
    {geometry, tipIterationUndefined, "",
     "Расчет смещений по диаметрам вершин невозможен при введенных диаметрах вершин колес."},
    {geometry, inputUndefined, "", "Расчет невозможен при введенных исходных данных: проверьте их значения"},
    {geometry, resultUndefined, "", "Результат расчета не определен (%s): проверьте исходные данные", true},
    {geometry, outOfRange, "Da1", "Усеченный диаметр вершин ведущего колеса %s мм вне допустимых пределов (Da1)"},
    {geometry, outOfRange, "Da2", "Усеченный диаметр вершин ведомого колеса %s мм вне допустимых пределов (Da2)"},
    // The shift map.
    {geometry, outOfRange, "VariantCalc",
     "Карта смещений строится в вариантах расчета по коэффициентам смещения и по межосевому расстоянию"},
    {geometry, outOfRange, "ShiftMapX1", "Пределы коэффициента смещения x1 на карте заданы неверно: от %s до %s"},
    {geometry, outOfRange, "ShiftMapX2", "Пределы коэффициента смещения x2 на карте заданы неверно: от %s до %s"},
    {geometry, outOfRange, "ShiftMapStep",
     "Шаг сетки карты смещений %s должен быть больше нуля, не длиннее пределов смещений и давать не более %s "
     "точек по каждой оси"},
    {geometry, outOfRange, "ShiftMapTip", "Наименьшая толщина зуба на вершине %s·m вне допустимых пределов"},

    // Strength check at maximum load.
    {strength, outOfRange, "Typ_Gear", "Вариант схемы расположения передачи должен быть от 1 до 7 (Typ_Gear = %s)"},
    {strength, notComputed, "D1",
     "Делительный диаметр ведущего колеса не определен (D1): выполните геометрический расчет"},
    {strength, notComputed, "D2",
     "Делительный диаметр ведомого колеса не определен (D2): выполните геометрический расчет"},
    {strength, notComputed, "U", "Передаточное число не определено (U): выполните геометрический расчет"},
    {strength, notGiven, "Th", "Расчетная нагрузка должна быть больше нуля (Th)"},
    {any, negative, "NVed", "Число оборотов на ведущем колесе не может быть отрицательным (NVed)"},
    {strength, notGiven, "Sigma_Hd_1",
     "Допускаемое напряжение по контакту ведущего колеса должно быть больше нуля (Sigma_Hd_1)"},
    {strength, notGiven, "Sigma_Hd_2",
     "Допускаемое напряжение по контакту ведомого колеса должно быть больше нуля (Sigma_Hd_2)"},
    {strength, notGiven, "Sigma_Fd_1",
     "Допускаемое напряжение по изгибу ведущего колеса должно быть больше нуля (Sigma_Fd_1)"},
    {strength, notGiven, "Sigma_Fd_2",
     "Допускаемое напряжение по изгибу ведомого колеса должно быть больше нуля (Sigma_Fd_2)"},
    {strength, notGiven, "HRCHB_1",
     "Твердость активных поверхностей зубьев ведущего колеса должна быть больше нуля (HRCHB_1)"},
    {strength, notGiven, "HRCHB_2",
     "Твердость активных поверхностей зубьев ведомого колеса должна быть больше нуля (HRCHB_2)"},
    {strength, resultUndefined, "",
     "Результат расчета на прочность не определен (%s): проверьте исходные данные и результаты геометрического "
     "расчета",
     true},

    // Endurance (the limits are the design's too).
    {any, notGiven, "Sigma_Hlim_1",
     "Предел выносливости по контакту ведущего колеса должен быть больше нуля (Sigma_Hlim_1)"},
    {any, notGiven, "Sigma_Hlim_2",
     "Предел выносливости по контакту ведомого колеса должен быть больше нуля (Sigma_Hlim_2)"},
    {any, notGiven, "Sigma_Flim_1",
     "Предел выносливости по изгибу ведущего колеса должен быть больше нуля (Sigma_Flim_1)"},
    {any, notGiven, "Sigma_Flim_2",
     "Предел выносливости по изгибу ведомого колеса должен быть больше нуля (Sigma_Flim_2)"},
    {endurance, notGiven, "Base_Res", "Базовый ресурс должен быть больше нуля (Base_Res)"},
    {endurance, notGiven, "N_Sat", "Количество сателлитов должно быть больше нуля (N_Sat)"},
    {endurance, notGiven, "U", "Передаточное число должно быть больше нуля (U)"},
    {endurance, notGiven, "D1", "Делительный диаметр ведущего колеса должен быть больше нуля (D1)"},
    {endurance, notGiven, "Sh_1", "Коэффициент безопасности по контакту ведущего колеса должен быть больше нуля (Sh_1)"},
    {endurance, notGiven, "Sh_2", "Коэффициент безопасности по контакту ведомого колеса должен быть больше нуля (Sh_2)"},
    {endurance, notGiven, "Sf_1", "Коэффициент безопасности по изгибу ведущего колеса должен быть больше нуля (Sf_1)"},
    {endurance, notGiven, "Sf_2", "Коэффициент безопасности по изгибу ведомого колеса должен быть больше нуля (Sf_2)"},
    {endurance, notGiven, "Zr_1",
     "Коэффициент, учитывающий шероховатость, ведущего колеса должен быть больше нуля (Zr_1)"},
    {endurance, notGiven, "Zr_2",
     "Коэффициент, учитывающий шероховатость, ведомого колеса должен быть больше нуля (Zr_2)"},
    {endurance, coefficientsMissing, "",
     "Коэффициенты расчета на прочность не определены (%s): выполните расчет на прочность", true},
    {endurance, regimesIncorrect, "", "Режимы нагружения заданы не корректно!"},
    {endurance, noRegimes, "", "Не заданы режимы нагружения (QuanRegime)"},
    {endurance, notComputed, "Sighr", "Расчет на прочность не выполнен (Sighr): выполните расчет на прочность"},
    {endurance, resultUndefined, "", "Результат расчета на выносливость не определен (%s): проверьте исходные данные",
     true},

    // Design calculation.
    {design, notGiven, "NVed", "Число оборотов на ведущем колесе должно быть больше нуля (NVed)"},
    {design, notGiven, "TimWork", "Суммарное время работы передачи должно быть больше нуля (TimWork)"},
    {design, notGiven, "Th", "Максимальный крутящий момент должен быть больше нуля (Th)"},
    {design, notGiven, "U", "Передаточное отношение передачи должно быть больше нуля (U)"},
    {design, notGiven, "Ksia", "Коэффициент ширины должен быть больше нуля (Ksia)"},
    {design, outOfRange, "Typ_Gear", "Вариант схемы расположения передачи должен быть от 1 до 7 (Typ_Gear)"},
    {design, notGiven, "Sh_1", "Коэффициент запаса по контакту ведущего колеса должен быть больше нуля (Sh_1)"},
    {design, notGiven, "Sh_2", "Коэффициент запаса по контакту ведомого колеса должен быть больше нуля (Sh_2)"},
    {design, notGiven, "Sf_1", "Коэффициент запаса по изгибу ведущего колеса должен быть больше нуля (Sf_1)"},
    {design, notGiven, "Sf_2", "Коэффициент запаса по изгибу ведомого колеса должен быть больше нуля (Sf_2)"},
    {design, notGiven, "Mf_1",
     "Показатель степени кривой усталости по изгибу ведущего колеса должен быть больше нуля (Mf_1)"},
    {design, accuracyInvalid, "DegreeOfAccuracy_1",
     "Неверное обозначение степени точности ведущего колеса (DegreeOfAccuracy_1)"},
    {design, faceTooNarrow, "",
     "Ширина венца B2 = %s мм мала для косозубой передачи с модулем Mn = %s мм: увеличьте коэффициент ширины "
     "(Ksia) или выберите прямозубую передачу"},
    {design, toothNumberOutOfRange, "",
     "При передаточном отношении U = %s число зубьев ведомого колеса выходит за допустимые пределы (U)"},
    {design, inputUndefined, "", "Проектный расчет невозможен при введенных исходных данных: проверьте их значения"},

    {any, windowFilling, "", "Расчет невозможен, пока окно заполняется данными"},
};

// The angle boxes' own range refusals carry no value; the engine's carry the angle.
const char* angleText(const Refusal& r) {
  const bool helix = r.field == "Betn";
  if (r.values.empty())
    return helix ? "Угол наклона зубьев вне допустимых пределов (градусы 0..70, минуты и секунды 0..60)"
                 : "Угол профиля зубьев вне допустимых пределов (градусы 10..40, минуты и секунды 0..60)";
  return helix ? "Угол наклона зубьев %s° вне допустимых пределов: от 0 до 90° (Betn)"
               : "Угол профиля зубьев %s° вне допустимых пределов: больше 0 и меньше 90° (Alfn)";
}

const RefusalEntry* findEntry(const Refusal& r) {
  const RefusalEntry* best = nullptr;
  int bestScore = -1;
  for (const RefusalEntry& e : kRefusals) {
    if (e.code != r.code) continue;
    if (e.calculation && *e.calculation != r.calculation) continue;
    if (*e.field && r.field != e.field) continue;
    const int score = (e.calculation ? 2 : 0) + (*e.field ? 1 : 0);
    if (score > bestScore) {
      best = &e;
      bestScore = score;
    }
  }
  return best;
}

// A value in a message: whole numbers as integers, others in the general form.
std::string valueText(RefusalCode code, double x) {
  if (code == outOfRange && x == static_cast<double>(static_cast<long long>(x)) && std::fabs(x) < 1e15)
    return std::to_string(static_cast<long long>(x));
  return GeneralNumberText(x);
}

std::string onGear(int gear) { return gear == 1 ? "шестерне" : "колесе"; }

}  // namespace

std::string RefusalText(const Refusal& r) {
  if (r.calculation == geometry && r.code == outOfRange && (r.field == "Betn" || r.field == "Alfn")) {
    const std::string text = Translate(angleText(r));
    return r.values.empty() ? text : ReplaceFirstPlaceholder(text, GeneralNumberText(r.values[0]));
  }
  const RefusalEntry* e = findEntry(r);
  if (!e) return r.field.empty() ? std::string(RefusalCodeName(r.code)) : std::string(RefusalCodeName(r.code)) + " (" + r.field + ")";
  std::string text = Translate(e->text);
  if (e->fieldInText) return ReplaceFirstPlaceholder(text, r.field);
  for (const double value : r.values) text = ReplaceFirstPlaceholder(text, valueText(r.code, value));
  return text;
}

std::vector<std::string> RefusalTexts(const Refusals& refusals) {
  std::vector<std::string> texts;
  texts.reserve(refusals.size());
  for (const Refusal& r : refusals) texts.push_back(RefusalText(r));
  return texts;
}

std::string FindingText(const Finding& f) {
  const std::string gear = onGear(f.gear);
  const std::string element = !f.values.empty() && f.values[0] != 0 ? "шарика" : "ролика";
  std::string text;
  switch (f.code) {
    case FindingCode::chordBelowActive:
      text = "Условие ROS > ROP на " + gear;
      break;
    case FindingCode::rollerBeyondTip:
      text = "Нарушено условие ROM < ROA на " + gear + ". Необходимо уменьшить диаметр " + element;
      break;
    case FindingCode::rollerBelowTip:
      text = "Нарушено условие Dd + Dr > Da на " + gear + ". Необходимо увеличить диаметр " + element;
      break;
    case FindingCode::rollerBelowRoot:
      text = "Нарушено условие Dd - Dr > Df на " + gear + ". Необходимо увеличить диаметр " + element;
      break;
    case FindingCode::undercutShift:
      text = "Подрезание зуба на " + gear + ". Увеличьте коээфициент смещения";
      break;
    case FindingCode::interference:
      text = "Интерференция зубьев на " + gear;
      break;
    case FindingCode::undercut:
      text = "Подрезание зубьев на " + gear;
      break;
    case FindingCode::tipCutByShaper:
      // The first letter of the resource text is the Latin C.
      text = std::string("Cрезание зубьев ") + (f.gear == 1 ? "шестерни" : "колеса") + " зуборезным долбяком";
      break;
    case FindingCode::normalAboveTip:
      text = f.gear == 1 ? "Нарушено условие Row < Roa на шестерне. Необходимо увеличить ширину венца шестерни"
                         : "Нарушено условие Row < Roa на колесе. Необходимо увеличить ширину венца колеса";
      break;
    case FindingCode::normalNotMeasurable:
      text = f.gear == 1 ? "Невозможно измерить длину общей нормали. Необходимо увеличить ширину венца шестерни"
                         : "Невозможно измерить длину общей нормали. Необходимо увеличить ширину венца колеса";
      break;
    case FindingCode::contactRatioLow:
      text = f.values.size() > 1 && f.values[1] == 1.0 ? "Коэффициент торцового перекрытия < 1.0"
                                                       : "Коэффициент торцового перекрытия < 1.2";
      break;
    case FindingCode::pointedTip:
      text = "Заострение зубьев на " + gear;
      break;
  }
  return Translate(text);
}

std::string_view RefusalCodeName(RefusalCode code) {
  switch (code) {
    case notGiven: return "notGiven";
    case notComputed: return "notComputed";
    case negative: return "negative";
    case outOfRange: return "outOfRange";
    case helixHand: return "helixHand";
    case tipShiftOutOfRange: return "tipShiftOutOfRange";
    case tipIterationDiverges: return "tipIterationDiverges";
    case tipIterationUndefined: return "tipIterationUndefined";
    case inputUndefined: return "inputUndefined";
    case resultUndefined: return "resultUndefined";
    case regimesIncorrect: return "regimesIncorrect";
    case noRegimes: return "noRegimes";
    case coefficientsMissing: return "coefficientsMissing";
    case faceTooNarrow: return "faceTooNarrow";
    case toothNumberOutOfRange: return "toothNumberOutOfRange";
    case accuracyInvalid: return "accuracyInvalid";
    case cutterNotChosen: return "cutterNotChosen";
    case windowFilling: return "windowFilling";
  }
  return "unknown";
}

std::string_view FindingCodeName(FindingCode code) {
  switch (code) {
    case FindingCode::chordBelowActive: return "chordBelowActive";
    case FindingCode::rollerBeyondTip: return "rollerBeyondTip";
    case FindingCode::rollerBelowTip: return "rollerBelowTip";
    case FindingCode::rollerBelowRoot: return "rollerBelowRoot";
    case FindingCode::undercutShift: return "undercutShift";
    case FindingCode::interference: return "interference";
    case FindingCode::undercut: return "undercut";
    case FindingCode::tipCutByShaper: return "tipCutByShaper";
    case FindingCode::normalAboveTip: return "normalAboveTip";
    case FindingCode::normalNotMeasurable: return "normalNotMeasurable";
    case FindingCode::contactRatioLow: return "contactRatioLow";
    case FindingCode::pointedTip: return "pointedTip";
  }
  return "unknown";
}

std::string_view CalculationName(Calculation calculation) {
  switch (calculation) {
    case geometry: return "geometry";
    case strength: return "strength";
    case endurance: return "endurance";
    case design: return "design";
  }
  return "unknown";
}

}  // namespace ortwal
