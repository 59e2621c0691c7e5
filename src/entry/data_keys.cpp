// The key tables of the data file's sections.
#include "entry/data_keys.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "forms/record_adapters.h"
#include "model/numeric.h"
#include "support/codepage.h"
#include "support/dictionary.h"

namespace ortwal {
namespace {

using D = GearPairData;

constexpr double kDegPerRad = 180 / kPi;

// Builders: a real of width and decimals, a whole number, a text, an enumeration.
DataKey real(const char* section, std::string key, KeyField field, int width, int decimals,
             std::optional<std::string> fallback, std::string caption, const char* unit = "") {
  DataKey k;
  k.section = section;
  k.key = std::move(key);
  k.field = field;
  k.form = KeyForm::real;
  k.width = width;
  k.decimals = decimals;
  k.readDefault = std::move(fallback);
  k.caption = std::move(caption);
  k.unit = unit;
  return k;
}

DataKey whole(const char* section, std::string key, KeyField field, KeyForm form, std::optional<std::string> fallback,
              std::string caption, const char* unit = "") {
  DataKey k = real(section, std::move(key), field, 0, 0, std::move(fallback), std::move(caption), unit);
  k.form = form;
  return k;
}

DataKey text(const char* section, std::string key, KeyField field, WrittenTrim trim, std::optional<std::string> fallback,
             std::string caption) {
  DataKey k = whole(section, std::move(key), field, KeyForm::text, std::move(fallback), std::move(caption));
  k.trim = trim;
  return k;
}

DataKey enumeration(const char* section, std::string key, KeyField field, std::optional<std::string> fallback,
                    std::optional<int> unknownValue, std::string caption) {
  DataKey k = whole(section, std::move(key), field, KeyForm::enumeration, std::move(fallback), std::move(caption));
  k.unknownValue = unknownValue;
  return k;
}

DataKey when(DataKey k, RecordCondition written, RecordCondition read) {
  k.written = written;
  k.read = read;
  return k;
}

bool shaper1(const D& d) { return d.KindOfProcess_1 == kpGearShaperCutter; }
bool shaper2(const D& d) { return d.KindOfProcess_2 == kpGearShaperCutter; }
bool byCentreDistance(const D& d) { return d.VariantCalc == vcAw; }
bool shiftsGiven(const D& d) { return d.VariantCalc == vcAw || d.VariantCalc == vcX; }
bool validIrn(const D& d) { return !DataFileName(d.Irn).empty(); }
bool validFunVedGear(const D& d) { return !DataFileName(d.FunVedGear).empty(); }

// What each condition asks, for the key reference.
struct ConditionName {
  RecordCondition condition;
  const char* english;
};
const ConditionName kConditions[] = {
    {shaper1, "KindOfProcess_1 is kpGearShaperCutter"},
    {shaper2, "KindOfProcess_2 is kpGearShaperCutter"},
    {byCentreDistance, "VariantCalc is vcAw"},
    {shiftsGiven, "VariantCalc is vcX or vcAw"},
    {validIrn, "Irn holds one of its values"},
    {validFunVedGear, "FunVedGear holds one of its values"},
};

// The words that name a gear in a caption: "... ведущего колеса", "... для ведущего колеса".
constexpr const char* kOfGear[2] = {" ведущего колеса", " ведомого колеса"};
constexpr const char* kForGear[2] = {" для ведущего колеса", " для ведомого колеса"};

// Member pointers of both gears: index 0 the driving gear, 1 the driven gear.
template <class T>
using Both = std::array<T D::*, 2>;

// The pair's own data, written alike in [IniData] and [CalcData]; X1 and X2 are
// read only in the variants that give the shifts.
void pairKeys(std::vector<DataKey>& keys, const char* section) {
  keys.push_back(whole(section, "Z1", &D::Z1, KeyForm::word, "0", "Число зубьев ведущего колеса"));
  keys.push_back(whole(section, "Z2", &D::Z2, KeyForm::word, "0", "Число зубьев ведомого колеса"));
  keys.push_back(real(section, "Mn", &D::Mn, 8, 3, "2.000", "Модуль нормальный", "мм"));
  keys.push_back(real(section, "Betn", &D::Betn, 10, 6, "0.0", "Угол наклона зубьев", "°"));
  keys.push_back(real(section, "Alfn", &D::Alfn, 10, 6, "20.0", "Угол профиля исходного контура", "°"));
  keys.push_back(real(section, "Ha", &D::Ha, 8, 3, "1.0", "Коэффициент высоты головки зуба"));
  keys.push_back(real(section, "C", &D::C, 8, 3, "0.25", "Коэффициент радиального зазора"));
  keys.push_back(real(section, "Rof", &D::Rof, 8, 3, "0.38", "Коэффициент радиуса кривизны переходной кривой"));
  keys.push_back(real(section, "B1", &D::B1, 8, 3, "0.0", "Ширина зубчатого венца ведущего колеса", "мм"));
  keys.push_back(real(section, "B2", &D::B2, 8, 3, "0.0", "Ширина зубчатого венца ведомого колеса", "мм"));
  keys.push_back(when(real(section, "X1", &D::X1, 10, 5, "0.0", "Коэффициент смещения ведущего колеса"), nullptr,
                      shiftsGiven));
  keys.push_back(when(real(section, "X2", &D::X2, 10, 5, "0.0", "Коэффициент смещения ведомого колеса"), nullptr,
                      shiftsGiven));
  keys.push_back(text(section, "DegreeOfAccuracy_1", &D::DegreeOfAccuracy_1, WrittenTrim::blanks, "7-C",
                      "Степень точности ведущего колеса"));
  keys.push_back(text(section, "DegreeOfAccuracy_2", &D::DegreeOfAccuracy_2, WrittenTrim::blanks, "7-C",
                      "Степень точности ведомого колеса"));
}

// The tool of a gear and, for a shaper cutter, the cutter's data; [CalcData]
// also gets the cutter's shift.
void toolKeys(std::vector<DataKey>& keys, const char* section, bool withShift) {
  const Both<TKindOfProcess> kind = {&D::KindOfProcess_1, &D::KindOfProcess_2};
  const Both<uint16_t> zo = {&D::Zo1, &D::Zo2}, factShaper = {&D::FactShaper1, &D::FactShaper2};
  const Both<double> xo = {&D::Xo1, &D::Xo2}, dao = {&D::Dao1, &D::Dao2}, fo = {&D::Fo1, &D::Fo2},
                     sno = {&D::Sno1, &D::Sno2}, deltaSno = {&D::DeltaSno1, &D::DeltaSno2}, bo = {&D::Bo1, &D::Bo2},
                     roa0 = {&D::Roa01, &D::Roa02};
  const RecordCondition shaper[2] = {shaper1, shaper2};
  for (int i = 0; i < 2; ++i) {
    const std::string n = std::to_string(i + 1);
    const RecordCondition s = shaper[i];
    const auto cutter = [&](const char* caption, const char* tail = "") {
      return std::string(caption) + kForGear[i] + tail;
    };
    keys.push_back(enumeration(section, "KindOfProcess_" + n, kind[i], "kpRack", std::nullopt,
                               std::string("Метод обработки") + kOfGear[i]));
    keys.push_back(when(whole(section, "Zo" + n, zo[i], KeyForm::word, "0", cutter("Число зубьев долбяка")), s, s));
    if (withShift)
      keys.push_back(when(real(section, "Xo" + n, xo[i], 10, 6, std::nullopt, cutter("Смещение долбяка")), s, s));
    keys.push_back(when(real(section, "Dao" + n, dao[i], 8, 3, "0.0", cutter("Диаметр вершин долбяка"), "мм"), s, s));
    keys.push_back(
        when(real(section, "Fo" + n, fo[i], 8, 3, "0.0", cutter("Коэффициент высоты головки зуба долбяка")), s, s));
    keys.push_back(
        when(real(section, "Sno" + n, sno[i], 8, 3, "0.0", cutter("Нормальная толщина зуба долбяка"), "мм"), s, s));
    keys.push_back(
        when(real(section, "DeltaSno" + n, deltaSno[i], 8, 3, "0.0", cutter("Утолщение зуба долбяка"), "мм"), s, s));
    keys.push_back(when(whole(section, "FactShaper" + n, factShaper[i], KeyForm::word, "0",
                              cutter("Долбяк", " сточен (1 - да)")),
                        s, s));
    keys.push_back(when(real(section, "Bo" + n, bo[i], 8, 3, "0.0", cutter("Ширина венца долбяка"), "мм"), s, s));
    keys.push_back(when(
        real(section, "Roa0" + n, roa0[i], 8, 3, "0.0", cutter("Радиус скругления вершины зуба долбяка"), "мм"), s, s));
  }
}

std::vector<DataKey> makeInputKeys() {
  std::vector<DataKey> keys;
  const char* s = kIniDataSection;
  keys.push_back(enumeration(s, "VariantCalc", &D::VariantCalc, "vcX", std::nullopt, "Вариант расчета"));
  pairKeys(keys, s);
  keys.push_back(real(s, "Dr1", &D::Dr1, 8, 3, "0.0", "Диаметр ролика (шарика) для контроля ведущего колеса", "мм"));
  keys.push_back(real(s, "Dr2", &D::Dr2, 8, 3, "0.0", "Диаметр ролика (шарика) для контроля ведомого колеса", "мм"));
  keys.push_back(real(s, "Dw1", &D::Dw1, 8, 3, std::nullopt, "Начальный диаметр ведущего колеса", "мм"));
  keys.push_back(real(s, "Dw2", &D::Dw2, 8, 3, std::nullopt, "Начальный диаметр ведомого колеса", "мм"));
  toolKeys(keys, s, false);
  keys.push_back(real(s, "Da1", &D::Da1, 8, 3, "0.0", "Диаметр вершин ведущего колеса", "мм"));
  keys.push_back(real(s, "Da2", &D::Da2, 8, 3, "0.0", "Диаметр вершин ведомого колеса", "мм"));
  keys.push_back(when(real(s, "Aw", &D::Aw, 8, 3, "0.0", "Межосевое расстояние", "мм"), byCentreDistance,
                      byCentreDistance));
  keys.push_back(enumeration(s, "Direction_Spiral", &D::Direction_Spiral, "dsCentr", dsCentr,
                             "Направление линии зуба ведущего колеса"));
  // The designer's own tolerances of the tooth thickness, present only when given.
  const struct {
    const char* key;
    std::optional<double> D::*field;
    const char* caption;
  } userTolerances[] = {
      {"EWms1_User", &D::EWms1_User, "Наименьшее отклонение средней длины общей нормали ведущего колеса"},
      {"TWm1_User", &D::TWm1_User, "Допуск на среднюю длину общей нормали ведущего колеса"},
      {"EWms2_User", &D::EWms2_User, "Наименьшее отклонение средней длины общей нормали ведомого колеса"},
      {"TWm2_User", &D::TWm2_User, "Допуск на среднюю длину общей нормали ведомого колеса"},
      {"EaLow_User", &D::EaLow_User, "Нижнее отклонение межосевого расстояния (без знака)"},
  };
  for (const auto& k : userTolerances) keys.push_back(real(s, k.key, k.field, 10, 6, "", k.caption, "мм"));

  s = kStrengthSection;
  keys.push_back(whole(s, "Typ_Gear", &D::Typ_Gear, KeyForm::integer, "5", "Вариант схемы расположения передачи"));
  keys.push_back(text(s, "Mater_Gears_1", &D::Mater_Gears_1, WrittenTrim::none, "", "Материал ведущего колеса"));
  keys.push_back(text(s, "Mater_Gears_2", &D::Mater_Gears_2, WrittenTrim::none, "", "Материал ведомого колеса"));
  keys.push_back(real(s, "Sigma_Hd_1", &D::Sigma_Hd_1, 9, 3, "0.0", "Допускаемое контактное напряжение ведущего колеса", "МПа"));
  keys.push_back(real(s, "Sigma_Hd_2", &D::Sigma_Hd_2, 9, 3, "0.0", "Допускаемое контактное напряжение ведомого колеса", "МПа"));
  keys.push_back(real(s, "Sigma_Fd_1", &D::Sigma_Fd_1, 9, 3, "0.0", "Допускаемое напряжение изгиба ведущего колеса", "МПа"));
  keys.push_back(real(s, "Sigma_Fd_2", &D::Sigma_Fd_2, 9, 3, "0.0", "Допускаемое напряжение изгиба ведомого колеса", "МПа"));
  keys.push_back(whole(s, "HRCHB_1", &D::HRCHB_1, KeyForm::integer, "0",
                       "Твердость поверхностей зубьев ведущего колеса (HRC до 100, выше HB)"));
  keys.push_back(whole(s, "HRCHB_2", &D::HRCHB_2, KeyForm::integer, "0",
                       "Твердость поверхностей зубьев ведомого колеса (HRC до 100, выше HB)"));
  keys.push_back(real(s, "Th", &D::Th, 10, 3, "0.0", "Расчетная нагрузка на ведущем колесе", "Н·м"));
  keys.push_back(real(s, "NVed", &D::NVed, 10, 3, "0.0", "Частота вращения ведущего колеса", "об/мин"));

  s = kResourceSection;
  keys.push_back(real(s, "Sigma_Hlim_1", &D::Sigma_Hlim_1, 9, 3, "0.0", "Предел выносливости по контакту ведущего колеса", "МПа"));
  keys.push_back(real(s, "Sigma_Hlim_2", &D::Sigma_Hlim_2, 9, 3, "0.0", "Предел выносливости по контакту ведомого колеса", "МПа"));
  keys.push_back(real(s, "Sigma_Flim_1", &D::Sigma_Flim_1, 9, 3, "0.0", "Предел выносливости по изгибу ведущего колеса", "МПа"));
  keys.push_back(real(s, "Sigma_Flim_2", &D::Sigma_Flim_2, 9, 3, "0.0", "Предел выносливости по изгибу ведомого колеса", "МПа"));
  keys.push_back(real(s, "Base_Res", &D::Base_Res, 10, 2, "0.0", "Базовый ресурс (в единицах ресурса)"));
  DataKey measure = text(s, "Measur_Res", &D::Measur_Res, WrittenTrim::text, "час", "Единица базового ресурса");
  measure.translatedDefault = true;
  keys.push_back(measure);
  keys.push_back(whole(s, "N_Sat", &D::N_Sat, KeyForm::integer, "1", "Число сателлитов"));
  keys.push_back(when(enumeration(s, "Irn", &D::Irn, "irSun", std::nullopt, "Вид передачи"), validIrn, nullptr));
  keys.push_back(when(enumeration(s, "FunVedGear", &D::FunVedGear, "fvgSun", std::nullopt,
                                  "Ведущее колесо планетарной передачи"),
                      validFunVedGear, nullptr));
  keys.push_back(real(s, "Kkh", &D::Kkh, 9, 3, "0.6", "Коэффициент ограничения усталостных повреждений по контакту"));
  keys.push_back(real(s, "Kkf", &D::Kkf, 9, 3, "0.6", "Коэффициент ограничения усталостных повреждений по изгибу"));
  const struct {
    const char* base;
    Both<double> field;
    const char* fallback;
    const char* caption;
    const char* unit;
  } perGear[] = {
      {"Sh_", {&D::Sh_1, &D::Sh_2}, "1.2", "Коэффициент безопасности по контакту", ""},
      {"Sf_", {&D::Sf_1, &D::Sf_2}, "1.55", "Коэффициент безопасности по изгибу", ""},
      {"Mh_", {&D::Mh_1, &D::Mh_2}, "6", "Показатель кривой выносливости по контакту", ""},
      {"Mf_", {&D::Mf_1, &D::Mf_2}, "9", "Показатель кривой выносливости по изгибу", ""},
      {"Zr_", {&D::Zr_1, &D::Zr_2}, "1", "Коэффициент, учитывающий шероховатость", ""},
      {"Nfo_", {&D::Nfo_1, &D::Nfo_2}, "4", "Базовое число циклов при изгибе", "млн циклов"},
  };
  for (const auto& key : perGear)
    for (int i = 0; i < 2; ++i)
      keys.push_back(real(s, key.base + std::to_string(i + 1), key.field[i], 9, 3, key.fallback,
                          std::string(key.caption) + kOfGear[i], key.unit));
  keys.push_back(whole(s, "QuanRegime", &D::QuanRegime, KeyForm::integer, "0", "Число режимов нагружения"));

  s = kProjectSection;
  keys.push_back(real(s, "U", &D::U, 10, 3, "0.0", "Передаточное число"));
  keys.push_back(real(s, "Th_pic", &D::Th_pic, 10, 3, "0.0", "Пиковый момент", "Н·м"));
  keys.push_back(real(s, "Ksia", &D::Ksia, 10, 3, "0.3", "Коэффициент ширины венца по межосевому расстоянию"));
  keys.push_back(real(s, "TimWork", &D::TimWork, 12, 3, "0.0", "Суммарное время работы передачи", "ч"));
  keys.push_back(enumeration(s, "BentGear", &D::BentGear, "bgNone", bgBent, "Вид передачи проектного расчета"));
  keys.push_back(enumeration(s, "CalcTpic", &D::CalcTpic, "ctpNo", ctpYes, "Учитывать пиковый момент"));
  return keys;
}

// [CalcData]: the pair, the tools, the measurement sizes with their limit
// deviations and the tolerances of the last geometric calculation.
std::vector<DataKey> makeCalcDataKeys() {
  std::vector<DataKey> keys;
  const char* s = kCalcDataSection;
  pairKeys(keys, s);
  toolKeys(keys, s, true);
  for (DataKey& k : keys) k.readDefault.reset();  // the module writes this section; it never reads it
  const auto derived = [&](std::string key, double (*value)(const D&), const char* caption, const char* unit = "мм") {
    keys.push_back(real(s, std::move(key), value, 10, 6, std::nullopt, caption, unit));
  };
  const auto result = [&](std::string key, double D::*field, const char* caption) {
    keys.push_back(real(s, std::move(key), field, 8, 3, std::nullopt, caption, "мм"));
  };
  result("Aw", &D::Aw, "Межосевое расстояние");
  derived("Aw_DopuskUp", [](const D& d) { return RecordDeviations(d).Aw_DopuskUp; }, "Верхнее отклонение межосевого расстояния");
  derived("Aw_DopuskDown", [](const D& d) { return RecordDeviations(d).Aw_DopuskDown; }, "Нижнее отклонение межосевого расстояния");
  result("D1", &D::D1, "Делительный диаметр ведущего колеса");
  result("D2", &D::D2, "Делительный диаметр ведомого колеса");
  result("Da1", &D::Da1, "Диаметр вершин ведущего колеса");
  result("Da2", &D::Da2, "Диаметр вершин ведомого колеса");
  result("Df1", &D::Df1, "Диаметр впадин ведущего колеса");
  result("Df2", &D::Df2, "Диаметр впадин ведомого колеса");
  result("Dr1", &D::Dr1, "Диаметр ролика (шарика) ведущего колеса");
  result("Dr2", &D::Dr2, "Диаметр ролика (шарика) ведомого колеса");
  result("Mr1", &D::Mr1, "Размер по роликам (шарикам) ведущего колеса");
  derived("Mr1_DopuskUp", [](const D& d) { return RecordDeviations(d).gear[0].Mr_DopuskUp; }, "Верхнее отклонение размера по роликам ведущего колеса");
  derived("Mr1_DopuskDown", [](const D& d) { return RecordDeviations(d).gear[0].Mr_DopuskDown; }, "Нижнее отклонение размера по роликам ведущего колеса");
  result("Mr2", &D::Mr2, "Размер по роликам (шарикам) ведомого колеса");
  derived("Mr2_DopuskUp", [](const D& d) { return RecordDeviations(d).gear[1].Mr_DopuskUp; }, "Верхнее отклонение размера по роликам ведомого колеса");
  derived("Mr2_DopuskDown", [](const D& d) { return RecordDeviations(d).gear[1].Mr_DopuskDown; }, "Нижнее отклонение размера по роликам ведомого колеса");
  derived("AlfD1", [](const D& d) { return d.AlfD1 * kDegPerRad; }, "Угол давления в центре ролика ведущего колеса", "°");
  derived("AlfD2", [](const D& d) { return d.AlfD2 * kDegPerRad; }, "Угол давления в центре ролика ведомого колеса", "°");
  result("Rop1", &D::Rop1, "Радиус кривизны в нижней точке активного профиля ведущего колеса");
  result("Rop2", &D::Rop2, "Радиус кривизны в нижней точке активного профиля ведомого колеса");
  result("W1", &D::W1, "Длина общей нормали ведущего колеса");
  derived("W1_DopuskUp", [](const D& d) { return RecordDeviations(d).gear[0].W_DopuskUp; }, "Верхнее отклонение длины общей нормали ведущего колеса");
  derived("W1_DopuskDown", [](const D& d) { return RecordDeviations(d).gear[0].W_DopuskDown; }, "Нижнее отклонение длины общей нормали ведущего колеса");
  result("W2", &D::W2, "Длина общей нормали ведомого колеса");
  derived("W2_DopuskUp", [](const D& d) { return RecordDeviations(d).gear[1].W_DopuskUp; }, "Верхнее отклонение длины общей нормали ведомого колеса");
  derived("W2_DopuskDown", [](const D& d) { return RecordDeviations(d).gear[1].W_DopuskDown; }, "Нижнее отклонение длины общей нормали ведомого колеса");
  derived("Betb", [](const D& d) { return d.Betb * kDegPerRad; }, "Основной угол наклона зубьев", "°");
  const struct {
    const char* base;
    Both<double> field;
    const char* caption;
  } tolerances[] = {
      {"Fr", {&D::Fr1, &D::Fr2}, "Допуск на радиальное биение зубчатого венца"},
      {"Fvw", {&D::Fvw1, &D::Fvw2}, "Допуск на колебание длины общей нормали"},
      {"Fi_", {&D::Fi_1, &D::Fi_2}, "Допуск на кинематическую погрешность"},
      {"fpt", {&D::fpt1, &D::fpt2}, "Предельные отклонения шага"},
      {"ff", {&D::ff1, &D::ff2}, "Допуск на погрешность профиля"},
      {"fi__", {&D::fi__1, &D::fi__2}, "Допуск на колебание измерительного межосевого расстояния на одном зубе"},
      {"Fb", {&D::Fb1, &D::Fb2}, "Допуск на погрешность направления зуба"},
  };
  for (int i = 0; i < 2; ++i)
    for (const auto& t : tolerances)
      keys.push_back(real(s, t.base + std::to_string(i + 1), t.field[i], 10, 6, std::nullopt,
                          std::string(t.caption) + kOfGear[i], "мм"));
  result("Sn1", &D::Sn1, "Нормальная толщина зуба ведущего колеса");
  result("Sn2", &D::Sn2, "Нормальная толщина зуба ведомого колеса");
  return keys;
}

// What each key holds, in English, by the key's name without its gear number.
struct EnglishName {
  const char* base;
  const char* english;
};
constexpr EnglishName kEnglish[] = {
    {"VariantCalc", "variant of the calculation (given centre distance, shifts or tip diameters)"},
    {"Z", "number of teeth"}, {"Mn", "normal module"}, {"Betn", "helix angle"},
    {"Alfn", "normal pressure angle of the basic rack"}, {"Ha", "addendum coefficient of the basic rack"},
    {"C", "bottom clearance coefficient"}, {"Rof", "root fillet radius coefficient"}, {"B", "face width"},
    {"X", "profile shift coefficient"}, {"DegreeOfAccuracy_", "accuracy designation"},
    {"Dr", "diameter of the measuring roller or ball"}, {"Dw", "working pitch diameter"},
    {"KindOfProcess_", "generating tool"}, {"Zo", "number of teeth of the shaper cutter"},
    {"Xo", "profile shift coefficient of the shaper cutter"}, {"Dao", "tip diameter of the shaper cutter"},
    {"Fo", "addendum coefficient of the shaper cutter"}, {"Sno", "normal tooth thickness of the shaper cutter"},
    {"DeltaSno", "tooth thickening of the shaper cutter"}, {"FactShaper", "shaper cutter reground (1 yes)"},
    {"Bo", "face width of the shaper cutter"}, {"Roa0", "tip edge radius of the shaper cutter"},
    {"Da", "tip diameter"}, {"Aw", "centre distance"}, {"Direction_Spiral", "hand of the driving gear's teeth"},
    {"EWms_User", "smallest deviation EWms of the mean common normal, given by the designer"},
    {"TWm_User", "tolerance TWm of the mean common normal, given by the designer"},
    {"EaLow_User", "lower centre-distance deviation (without its sign), given by the designer"},
    {"Typ_Gear", "arrangement scheme 1 to 7"}, {"Mater_Gears_", "material"},
    {"Sigma_Hd_", "allowable contact stress at maximum load"}, {"Sigma_Fd_", "allowable bending stress at maximum load"},
    {"HRCHB_", "flank hardness (HRC up to 100, HB above)"}, {"Th", "design torque on the driving gear"},
    {"NVed", "speed of the driving gear"}, {"Sigma_Hlim_", "contact endurance limit"},
    {"Sigma_Flim_", "bending endurance limit"}, {"Base_Res", "required life"},
    {"Measur_Res", "unit of the required life"}, {"N_Sat", "number of satellites"},
    {"Irn", "kind of stage (simple or planetary)"}, {"FunVedGear", "role of the driving gear of a planetary stage"},
    {"Kkh", "contact damage limit factor"}, {"Kkf", "bending damage limit factor"},
    {"Sh_", "contact safety factor"}, {"Sf_", "bending safety factor"}, {"Mh_", "contact fatigue curve exponent"},
    {"Mf_", "bending fatigue curve exponent"}, {"Zr_", "roughness factor"},
    {"Nfo_", "base number of bending cycles"}, {"QuanRegime", "number of load regimes (the writer counts the regime rows)"},
    {"U", "gear ratio"}, {"Th_pic", "peak torque"}, {"Ksia", "face width ratio to the centre distance"},
    {"TimWork", "service time"}, {"BentGear", "spur or helical design"}, {"CalcTpic", "whether the peak torque counts"},
    // [CalcData]
    {"Aw_DopuskUp", "upper limit deviation of the centre distance"},
    {"Aw_DopuskDown", "lower limit deviation of the centre distance"},
    {"D", "reference diameter"}, {"Df", "root diameter"}, {"Mr", "dimension over rollers or balls"},
    {"Mr_DopuskUp", "upper limit deviation of the dimension over rollers or balls"},
    {"Mr_DopuskDown", "lower limit deviation of the dimension over rollers or balls"},
    {"AlfD", "pressure angle at the centre of the roller or ball"},
    {"Rop", "radius of curvature at the lower point of the active profile"}, {"W", "common normal length"},
    {"W_DopuskUp", "upper limit deviation of the common normal"},
    {"W_DopuskDown", "lower limit deviation of the common normal"}, {"Betb", "base helix angle"},
    {"Fr", "radial runout tolerance of the toothing"}, {"Fvw", "tolerance of the common normal's variation"},
    {"Fi_", "tangential composite tolerance"}, {"fpt", "single pitch limit deviation"},
    {"ff", "profile form tolerance"}, {"fi__", "radial composite tolerance on one tooth"},
    {"Fb", "helix form tolerance"}, {"Sn", "normal tooth thickness at the reference cylinder"},
};

// The gear a key names by its last digit (1 or 2, when it is its last digit): "Mr1_DopuskUp", "Roa02", "Sh_1".
int gearOfKey(const std::string& key) {
  const std::size_t digit = key.find_last_of("0123456789");
  if (digit == std::string::npos || (key[digit] != '1' && key[digit] != '2')) return 0;
  return key[digit] - '0';
}

// The key's name without its gear number.
std::string baseName(const std::string& key) {
  if (!gearOfKey(key)) return key;
  std::string base = key;
  base.erase(key.find_last_of("12"), 1);
  return base;
}

std::string englishOf(const std::string& key) {
  for (const std::string& name : {key, baseName(key)})
    for (const EnglishName& e : kEnglish)
      if (name == e.base) {
        const int gear = name == key ? 0 : gearOfKey(key);
        return std::string(e.english) + (gear == 1 ? ", driving gear" : gear == 2 ? ", driven gear" : "");
      }
  return "";
}

std::vector<DataKey> withEnglish(std::vector<DataKey> keys) {
  for (DataKey& k : keys) k.english = englishOf(k.key);
  return keys;
}

std::string lower(std::string_view s) { return FoldCase1251(s); }

std::size_t editDistance(const std::string& a, const std::string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j < row.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// Whether `word` is one of the words of `text` (letter case aside).
bool hasWord(std::string_view text, const std::string& word) {
  const std::string t = lower(text);
  std::size_t start = 0;
  while (start < t.size()) {
    std::size_t end = t.find_first_of(" ,()-", start);
    if (end == std::string::npos) end = t.size();
    if (t.compare(start, end - start, word) == 0) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

std::string KeyCaption(const DataKey& key) { return Translate(key.caption); }

const char* ConditionText(RecordCondition condition) {
  for (const ConditionName& c : kConditions)
    if (c.condition == condition) return c.english;
  return nullptr;
}

const std::vector<DataKey>& InputKeys() {
  static const std::vector<DataKey> keys = withEnglish(makeInputKeys());
  return keys;
}

// The input keys by folded name, and by folded section and name: a file of
// millions of keys asks for each.
struct InputKeyIndex {
  std::unordered_map<std::string, const DataKey*> byName, bySectionAndName;
};

const InputKeyIndex& inputKeyIndex() {
  static const InputKeyIndex index = [] {
    InputKeyIndex built;
    for (const DataKey& k : InputKeys()) {
      built.byName.emplace(lower(k.key), &k);
      built.bySectionAndName.emplace(lower(k.section) + '\0' + lower(k.key), &k);
    }
    return built;
  }();
  return index;
}

const DataKey* FindInputKey(std::string_view section, std::string_view key) {
  const InputKeyIndex& index = inputKeyIndex();
  const auto& names = section.empty() ? index.byName : index.bySectionAndName;
  const auto hit = names.find(section.empty() ? lower(key) : lower(section) + '\0' + lower(key));
  return hit == names.end() ? nullptr : hit->second;
}

std::string NearestInputKey(std::string_view section, std::string_view key) {
  const std::string word = lower(key);
  std::string best;
  std::size_t bestScore = 3;  // at most two edits away, or a word of the description
  for (const DataKey& k : InputKeys()) {
    if (lower(k.section) != lower(section)) continue;
    const bool described = word.size() >= 3 && (hasWord(k.english, word) || hasWord(k.caption, word));
    const std::size_t score = described ? 0 : editDistance(word, lower(k.key));
    if (score < bestScore) {
      best = k.key;
      bestScore = score;
    }
  }
  return best;
}

const std::vector<DataKey>& CalcDataKeys() {
  static const std::vector<DataKey> keys = withEnglish(makeCalcDataKeys());
  return keys;
}

const std::vector<RegimeKey>& RegimeKeys() {
  static const std::vector<RegimeKey> keys = {
      {"Th_k_", &LoadRegime::TH_K, "Крутящий момент для расчета по контакту", "Н·м",
       "torque on the driving gear for the contact check"},
      {"Th_i_", &LoadRegime::TH_I, "Крутящий момент для расчета по изгибу", "Н·м",
       "torque on the driving gear for the bending check"},
      {"Nved_", &LoadRegime::NVED, "Частота вращения ведущего колеса", "об/мин", "speed of the driving gear"},
      {"QuanCycle_", &LoadRegime::QUANCYCLE, "Число циклов нагружения ведущего колеса", "млн циклов",
       "load cycles of the driving gear"},
  };
  return keys;
}

}  // namespace ortwal
