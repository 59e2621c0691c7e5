// The texts of coded refusals and findings: the calculation picks its own
// wording of a field, values fill the message, and every code has a text and a name.
#include "forms/messages.h"

#include <gtest/gtest.h>

#include <set>

#include "common/decimal_separator.h"

namespace ortwal {
namespace {

using enum RefusalCode;
constexpr Calculation kGeometry = Calculation::geometry, kStrength = Calculation::strength,
                      kEndurance = Calculation::endurance, kDesign = Calculation::design;

TEST(Messages, RefusalTexts) {
  const testing::ScopedDecimalSeparator comma(',');  // the comma of a Russian locale
  struct Case { Refusal refusal; const char* text; };
  const Case cases[] = {
      {{kGeometry, notGiven, "Z2", 2, {}}, "Не задано число зубьев ведомого колеса (Z2)"},
      {{kStrength, notGiven, "Aw", 0, {}}, "Межосевое расстояние должно быть больше нуля (Aw)"},
      // The same field, worded by the calculation that needs it.
      {{kStrength, notGiven, "Th", 0, {}}, "Расчетная нагрузка должна быть больше нуля (Th)"},
      {{kDesign, notGiven, "Th", 0, {}}, "Максимальный крутящий момент должен быть больше нуля (Th)"},
      {{kStrength, notComputed, "U", 0, {}}, "Передаточное число не определено (U): выполните геометрический расчет"},
      {{kEndurance, notGiven, "U", 0, {}}, "Передаточное число должно быть больше нуля (U)"},
      {{kDesign, notGiven, "U", 0, {}}, "Передаточное отношение передачи должно быть больше нуля (U)"},
      {{kEndurance, notGiven, "Sh_2", 2, {}},
       "Коэффициент безопасности по контакту ведомого колеса должен быть больше нуля (Sh_2)"},
      {{kDesign, notGiven, "Sh_2", 2, {}}, "Коэффициент запаса по контакту ведомого колеса должен быть больше нуля (Sh_2)"},
      // Values and fields in the message.
      {{kStrength, outOfRange, "Typ_Gear", 0, {9}},
       "Вариант схемы расположения передачи должен быть от 1 до 7 (Typ_Gear = 9)"},
      {{kDesign, outOfRange, "Typ_Gear", 0, {}}, "Вариант схемы расположения передачи должен быть от 1 до 7 (Typ_Gear)"},
      {{kGeometry, resultUndefined, "Mr2", 2, {}}, "Результат расчета не определен (Mr2): проверьте исходные данные"},
      {{kEndurance, coefficientsMissing, "Zh, Ze", 0, {}},
       "Коэффициенты расчета на прочность не определены (Zh, Ze): выполните расчет на прочность"},
      {{kDesign, faceTooNarrow, "Ksia", 0, {10.5, 2.5}},
       "Ширина венца B2 = 10,5 мм мала для косозубой передачи с модулем Mn = 2,5 мм: увеличьте коэффициент ширины "
       "(Ksia) или выберите прямозубую передачу"},
      // The angle boxes' own limits, and the engine's for an angle no pair has.
      {{kGeometry, outOfRange, "Betn", 0, {}},
       "Угол наклона зубьев вне допустимых пределов (градусы 0..70, минуты и секунды 0..60)"},
      {{kGeometry, outOfRange, "Betn", 0, {95}}, "Угол наклона зубьев 95° вне допустимых пределов: от 0 до 90° (Betn)"},
      {{kEndurance, regimesIncorrect, "Nved_4", 0, {4}},
       "Режим нагружения № 4 задан некорректно: значение «Частота вращения ведущего колеса» должно быть задано и "
       "больше нуля (Nved_4)"},
  };
  for (const Case& c : cases) EXPECT_EQ(RefusalText(c.refusal), c.text) << RefusalCodeName(c.refusal.code);
  EXPECT_NE(RefusalText({kGeometry, tipShiftOutOfRange, "Da1", 1, {58.8, 3.9}}).find("диаметра вершин = 58,8"),
            std::string::npos);
}

TEST(Messages, FindingTexts) {
  struct Case { Finding finding; const char* text; };
  const Case cases[] = {
      {{FindingCode::chordBelowActive, 1, {}},
       "Точки постоянной хорды шестерни лежат ниже начала активного профиля (ρs ≤ ρp): постоянная хорда для контроля "
       "непригодна"},
      {{FindingCode::rollerBeyondTip, 2, {0}},
       "Ролик касается профиля колеса выше окружности вершин (ρM ≥ ρa). Необходимо уменьшить диаметр ролика"},
      {{FindingCode::rollerBelowTip, 1, {12}},
       "Шарик не выступает над окружностью вершин шестерни (dD + D ≤ da). Необходимо увеличить диаметр шарика"},
      {{FindingCode::rollerBelowRoot, 2, {0}},
       "Ролик касается окружности впадин колеса (dD − D ≤ df). Необходимо увеличить диаметр ролика"},
      {{FindingCode::undercutShift, 2, {}}, "Подрезание зуба на колесе. Увеличьте коэффициент смещения"},
      {{FindingCode::tipCutByShaper, 2, {}}, "Срезание зубьев колеса зуборезным долбяком"},
      {{FindingCode::normalAboveTip, 2, {}},
       "Общая нормаль касается профиля колеса выше окружности вершин (ρW ≥ ρa). Необходимо увеличить ширину венца "
       "колеса"},
      {{FindingCode::contactRatioLow, 0, {0.98, 1.0}}, "Коэффициент торцового перекрытия < 1.0"},
      {{FindingCode::contactRatioLow, 0, {1.15, 1.2}}, "Коэффициент торцового перекрытия < 1.2"},
      {{FindingCode::pointedTip, 2, {}}, "Заострение зубьев на колесе"},
  };
  for (const Case& c : cases) EXPECT_EQ(FindingText(c.finding), c.text) << FindingCodeName(c.finding.code);
}

TEST(Messages, EveryCodeHasItsOwnName) {
  std::set<std::string_view> names;
  for (int c = 0; c <= static_cast<int>(kLastRefusalCode); ++c) {
    const std::string_view name = RefusalCodeName(static_cast<RefusalCode>(c));
    EXPECT_NE(name, "unknown") << c;
    names.insert(name);
  }
  EXPECT_EQ(names.size(), static_cast<std::size_t>(kLastRefusalCode) + 1);
  for (int c = 0; c <= static_cast<int>(FindingCode::pointedTip); ++c)
    EXPECT_NE(FindingCodeName(static_cast<FindingCode>(c)), "unknown") << c;
}

}  // namespace
}  // namespace ortwal

