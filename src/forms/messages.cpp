// Message texts of refusals and findings: one table of refusal texts looked up
// by calculation, code and field, and the findings' sentences.
#include "forms/messages.h"

#include <algorithm>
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
  const char* former = "";   ///< the text's earlier wording, which older dictionaries hold
};

constexpr std::optional<Calculation> any = std::nullopt;
using enum RefusalCode;
constexpr Calculation geometry = Calculation::geometry, strength = Calculation::strength,
                      endurance = Calculation::endurance, design = Calculation::design,
                      inspection = Calculation::inspection;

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
    {geometry, notGiven, "Dao1", "Не задан диаметр вершин долбяка для ведущего колеса (Dao1)"},
    {geometry, notGiven, "Dao2", "Не задан диаметр вершин долбяка для ведомого колеса (Dao2)"},
    {geometry, helixHand, "",
     "Для косозубой передачи направление спирали зуба должно быть \"правое\" или \"левое\", для прямозубой - "
     "\"прямое\""},
    {geometry, tipShiftOutOfRange, "Da1",
     "При введенном значении диаметра вершин = %s ||расчетное смещение для ведущего колеса = %s "
     "||Дальнейший расчет не выполняется!||Измените значение диаметра!",
     false,
     "При введенном значении диаметра вершин = %s ||расчетное смещение для ведущего колеса = %s "
     "||Дальнейший расчет не выполняется!||Изменените значение диаметра!"},
    {geometry, tipShiftOutOfRange, "Da2",
     "При введенном значении диаметра вершин = %s ||расчетное смещение для ведомого колеса = %s "
     "||Дальнейший расчет не выполняется!||Измените значение диаметра!",
     false,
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
    {geometry, negative, "EWms1_User",
     "Наименьшее отклонение средней длины общей нормали ведущего колеса задается положительным числом, без знака "
     "(EWms1_User = %s)"},
    {geometry, negative, "EWms2_User",
     "Наименьшее отклонение средней длины общей нормали ведомого колеса задается положительным числом, без знака "
     "(EWms2_User = %s)"},
    {geometry, negative, "TWm1_User",
     "Допуск на среднюю длину общей нормали ведущего колеса задается положительным числом (TWm1_User = %s)"},
    {geometry, negative, "TWm2_User",
     "Допуск на среднюю длину общей нормали ведомого колеса задается положительным числом (TWm2_User = %s)"},
    {geometry, negative, "EaLow_User",
     "Нижнее отклонение межосевого расстояния задается положительным числом, без знака (EaLow_User = %s)"},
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
    {any, notComputed, "D1",
     "Делительный диаметр ведущего колеса не определен (D1): выполните геометрический расчет"},
    {any, notComputed, "D2",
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
    {endurance, regimesIncorrect, "",
     "Режим нагружения № %s задан некорректно: значение «%s» должно быть задано и больше нуля (%s)", false,
     "Режимы нагружения заданы не корректно!"},
    {endurance, materialNotFound, "Mater_Gears_1",
     "Материал «%s» ведущего колеса не найден в таблице материалов: задайте пределы выносливости (Mater_Gears_1)"},
    {endurance, materialNotFound, "Mater_Gears_2",
     "Материал «%s» ведомого колеса не найден в таблице материалов: задайте пределы выносливости (Mater_Gears_2)"},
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

    // Inspection of the cut gears.
    {inspection, notGiven, "W1", "Измеренная длина общей нормали ведущего колеса должна быть больше нуля (W1)"},
    {inspection, notGiven, "W2", "Измеренная длина общей нормали ведомого колеса должна быть больше нуля (W2)"},
    {inspection, outOfRange, "Zn1",
     "Число зубьев в длине общей нормали ведущего колеса %s вне допустимых пределов: целое от 2 до z - 1 (Zn1)"},
    {inspection, outOfRange, "Zn2",
     "Число зубьев в длине общей нормали ведомого колеса %s вне допустимых пределов: целое от 2 до z - 1 (Zn2)"},
    {inspection, outOfRange, "W1",
     "Длина общей нормали %s мм по %s зубьям не соответствует ведущему колесу: проверьте измерение и число "
     "зубьев в длине общей нормали (W1)"},
    {inspection, outOfRange, "W2",
     "Длина общей нормали %s мм по %s зубьям не соответствует ведомому колесу: проверьте измерение и число "
     "зубьев в длине общей нормали (W2)"},
    {inspection, notGiven, "Mr1",
     "Измеренный размер по роликам (шарикам) ведущего колеса должен быть больше нуля (Mr1)"},
    {inspection, notGiven, "Mr2",
     "Измеренный размер по роликам (шарикам) ведомого колеса должен быть больше нуля (Mr2)"},
    {inspection, outOfRange, "Mr1",
     "Размер %s мм по роликам (шарикам) диаметром %s мм не соответствует ведущему колесу: проверьте измерение и "
     "диаметр ролика (Mr1)"},
    {inspection, outOfRange, "Mr2",
     "Размер %s мм по роликам (шарикам) диаметром %s мм не соответствует ведомому колесу: проверьте измерение и "
     "диаметр ролика (Mr2)"},
    {inspection, outOfRange, "Aw", "При межосевом расстоянии %s мм колеса не входят в зацепление (Aw)"},

    {any, windowFilling, "", "Расчет невозможен, пока окно заполняется данными"},
    {geometry, noToothForm, "KindOfProcess_1", "Инструмент не образует профиля зуба шестерни"},
    {geometry, noToothForm, "KindOfProcess_2", "Инструмент не образует профиля зуба колеса"},
    {geometry, profilesDoNotMesh, "", "При межосевом расстоянии передачи профили зубьев не зацепляются"},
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
std::string ofGear(int gear) { return gear == 1 ? "шестерни" : "колеса"; }

// The value of a regime a key ("Th_i_3") names, as the regime grid heads it.
std::string regimeValueCaption(const std::string& key) {
  static const std::pair<std::string_view, const char*> kColumns[] = {
      {"Th_k_", "Крутящий момент для расчета по контакту"},
      {"Th_i_", "Крутящий момент для расчета по изгибу"},
      {"Nved_", "Частота вращения ведущего колеса"},
      {"QuanCycle_", "Число циклов нагружения ведущего колеса"},
  };
  for (const auto& [prefix, caption] : kColumns)
    if (key.starts_with(prefix)) return Translate(caption);
  return key;
}

// Short forms of what the first page lacks, by the field's name without the
// gear's digit; "%s" takes the gear ("ведущего колеса", "ведомого колеса" or both).
struct MissingInputEntry {
  RefusalCode code;
  const char* field;
  const char* text;
  const char* ballsText = nullptr;  ///< the wording for a pair measured over balls
};

const MissingInputEntry kMissingInputs[] = {
    {notGiven, "Z", "Не задано число зубьев %s"},
    {notGiven, "Mn", "Не задан модуль"},
    {notGiven, "B", "Не задана ширина зубчатого венца %s"},
    {notGiven, "Dr", "Не задан диаметр ролика %s", "Не задан диаметр шарика %s"},
    {notGiven, "Aw", "Не задано межосевое расстояние"},
    {notGiven, "Da", "Не задан диаметр вершин %s"},
    {cutterNotChosen, "Zo", "Не выбран долбяк для %s"},
    {notGiven, "Dao", "Не задан диаметр вершин долбяка для %s"},
};

const MissingInputEntry* missingInputEntry(const Refusal& r) {
  const std::string base = GearOfField(r.field) ? r.field.substr(0, r.field.size() - 1) : r.field;
  for (const MissingInputEntry& e : kMissingInputs)
    if (e.code == r.code && base == e.field) return &e;
  return nullptr;
}

}  // namespace

std::vector<std::string> MissingInputTexts(const Refusals& refusals, bool balls) {
  std::vector<std::string> texts;
  std::vector<const MissingInputEntry*> said;
  for (const Refusal& r : refusals) {
    const MissingInputEntry* e = missingInputEntry(r);
    if (!e) {
      texts.push_back(RefusalText(r));
      continue;
    }
    if (std::find(said.begin(), said.end(), e) != said.end()) continue;
    said.push_back(e);
    const std::string text = Translate(balls && e->ballsText ? e->ballsText : e->text);
    const int gear = GearOfField(r.field);
    if (!gear) {
      texts.push_back(text);
      continue;
    }
    const auto otherGearToo = std::find_if(refusals.begin(), refusals.end(), [&](const Refusal& other) {
      return missingInputEntry(other) == e && GearOfField(other.field) == 3 - gear;
    });
    const char* whose = otherGearToo != refusals.end() ? "ведущего и ведомого колес"
                        : gear == 1                    ? "ведущего колеса"
                                                       : "ведомого колеса";
    texts.push_back(ReplaceFirstPlaceholder(text, Translate(whose)));
  }
  return texts;
}

std::string RefusalText(const Refusal& r) {
  if (r.calculation == geometry && r.code == outOfRange && (r.field == "Betn" || r.field == "Alfn")) {
    const std::string text = Translate(angleText(r));
    return r.values.empty() ? text : ReplaceFirstPlaceholder(text, GeneralNumberText(r.values[0]));
  }
  const RefusalEntry* e = findEntry(r);
  if (!e) return r.field.empty() ? std::string(RefusalCodeName(r.code)) : std::string(RefusalCodeName(r.code)) + " (" + r.field + ")";
  std::string text = Translate(e->text, e->former);
  if (e->fieldInText) return ReplaceFirstPlaceholder(text, r.field);
  if (r.code == regimesIncorrect) {
    const double number = r.values.empty() ? 0 : r.values[0];
    text = ReplaceFirstPlaceholder(text, valueText(r.code, number));
    text = ReplaceFirstPlaceholder(text, regimeValueCaption(r.field));
    return ReplaceFirstPlaceholder(text, r.field);
  }
  if (!r.detail.empty()) text = ReplaceFirstPlaceholder(text, r.detail);
  for (const double value : r.values) text = ReplaceFirstPlaceholder(text, valueText(r.code, value));
  return text;
}

std::vector<std::string> RefusalTexts(const Refusals& refusals) {
  std::vector<std::string> texts;
  texts.reserve(refusals.size());
  for (const Refusal& r : refusals) texts.push_back(RefusalText(r));
  return texts;
}

Refusals RefusalsOfEveryWording() {
  Refusals all;
  const std::vector<double> values = {1.5, 2.5, 3.5};
  for (const RefusalEntry& e : kRefusals) {
    const Calculation calculation = e.calculation.value_or(Calculation::geometry);
    if (e.code == regimesIncorrect) {  // the message names the regime's value by its column
      for (const char* field : {"Th_k_1", "Th_i_1", "Nved_1", "QuanCycle_1"})
        all.push_back({calculation, e.code, field, 0, {1}, {}});
      continue;
    }
    all.push_back({calculation, e.code, e.field, GearOfField(e.field), values, "45"});
  }
  for (const char* angle : {"Betn", "Alfn"}) {
    all.push_back({Calculation::geometry, outOfRange, angle, 0, {}, {}});
    all.push_back({Calculation::geometry, outOfRange, angle, 0, {95}, {}});
  }
  return all;
}

std::string FindingText(const Finding& f) {
  const std::string on = onGear(f.gear), of = ofGear(f.gear);
  const bool balls = !f.values.empty() && f.values[0] != 0;
  const std::string element = balls ? "шарика" : "ролика";
  const std::string elementNominative = balls ? "Шарик" : "Ролик";
  // The wording, and the one older dictionaries hold it under.
  std::string text, former;
  switch (f.code) {
    case FindingCode::chordBelowActive:
      text = "Точки постоянной хорды " + of + " лежат ниже начала активного профиля (ρs ≤ ρp): " +
             "постоянная хорда для контроля непригодна";
      former = "Условие ROS > ROP на " + on;
      break;
    case FindingCode::rollerBeyondTip:
      text = elementNominative + " касается профиля " + of + " выше окружности вершин (ρM ≥ ρa). " +
             "Необходимо уменьшить диаметр " + element;
      former = "Нарушено условие ROM < ROA на " + on + ". Необходимо уменьшить диаметр " + element;
      break;
    case FindingCode::rollerBelowTip:
      text = elementNominative + " не выступает над окружностью вершин " + of + " (dD + D ≤ da). " +
             "Необходимо увеличить диаметр " + element;
      former = "Нарушено условие Dd + Dr > Da на " + on + ". Необходимо увеличить диаметр " + element;
      break;
    case FindingCode::rollerBelowRoot:
      text = elementNominative + " касается окружности впадин " + of + " (dD − D ≤ df). " +
             "Необходимо увеличить диаметр " + element;
      former = "Нарушено условие Dd - Dr > Df на " + on + ". Необходимо увеличить диаметр " + element;
      break;
    case FindingCode::undercutShift:
      text = "Подрезание зуба на " + on + ". Увеличьте коэффициент смещения";
      former = "Подрезание зуба на " + on + ". Увеличьте коээфициент смещения";
      break;
    case FindingCode::interference:
      text = "Интерференция зубьев на " + on;
      break;
    case FindingCode::undercut:
      text = "Подрезание зубьев на " + on;
      break;
    case FindingCode::tipCutByShaper:
      text = "Срезание зубьев " + of + " зуборезным долбяком";
      former = "C\u0440езание зубьев " + of + " зуборезным долбяком";  // with the Latin C it had
      break;
    case FindingCode::normalAboveTip:
      text = "Общая нормаль касается профиля " + of + " выше окружности вершин (ρW ≥ ρa). " +
             "Необходимо увеличить ширину венца " + of;
      former = "Нарушено условие Row < Roa на " + on + ". Необходимо увеличить ширину венца " + of;
      break;
    case FindingCode::normalNotMeasurable:
      text = "Невозможно измерить длину общей нормали. Необходимо увеличить ширину венца " + of;
      break;
    case FindingCode::contactRatioLow:
      text = f.values.size() > 1 && f.values[1] == 1.0 ? "Коэффициент торцового перекрытия < 1.0"
                                                       : "Коэффициент торцового перекрытия < 1.2";
      break;
    case FindingCode::pointedTip:
      text = "Заострение зубьев на " + on;
      break;
  }
  return Translate(text, former);
}

std::string VerdictText(VerdictKind kind, bool life, const Verdict& v) {
  const bool contact = kind == VerdictKind::contact;
  if (life)
    return Translate(contact ? (v.holds ? "ресурс по контакту обеспечен" : "ресурс по контакту не обеспечен")
                             : (v.holds ? "ресурс по изгибу обеспечен" : "ресурс по изгибу не обеспечен"));
  return Translate(contact ? (v.holds ? "контактная прочность обеспечена" : "контактная прочность не обеспечена")
                           : (v.holds ? "прочность при изгибе обеспечена" : "прочность при изгибе не обеспечена"));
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
    case noToothForm: return "noToothForm";
    case profilesDoNotMesh: return "profilesDoNotMesh";
    case materialNotFound: return "materialNotFound";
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
    case inspection: return "inspection";
  }
  return "unknown";
}

}  // namespace ortwal
