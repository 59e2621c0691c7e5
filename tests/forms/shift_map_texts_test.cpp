// The shift map's words: each line named by what it limits, with the gear's
// tool and the line's level; the status line's values; stable JSON names.
#include "forms/shift_map_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "common/decimal_separator.h"
#include "forms/messages.h"

namespace ortwal {
namespace {

// A 20/40 spur pair, m = 2, the wheel cut by a 34-tooth shaper cutter; a coarse grid.
ShiftMap shaperWheelMap() {
  GeometryInput in;
  in.VariantCalc = vcX;
  in.Mn = 2;
  in.gears[0].Z = 20;
  in.gears[1].Z = 40;
  for (GearInput& g : in.gears) {
    g.B = 20;
    g.Dr = 3.5;
  }
  in.gears[0].KindOfProcess = kpFrez;
  in.gears[1].KindOfProcess = kpGearShaperCutter;
  in.gears[1].cutter = {34, 73, 1.25, 3.1416, 0, 0, 20, 0.2};
  ShiftMapOptions options;
  options.step = 0.1;
  const ShiftMapOutcome out = CalculateShiftMap(in, options);
  EXPECT_TRUE(out.refusals.empty());
  return out.map;
}

TEST(ShiftMapTexts, EachLineIsNamedByWhatItLimits) {
  const testing::ScopedDecimalSeparator comma(',');  // the comma of a Russian locale
  const ShiftMap map = shaperWheelMap();
  struct Case {
    ShiftLimit limit;
    int gear;
    double level;
    const char *text, *label;
  };
  const Case cases[] = {
      {ShiftLimit::undercutShift, 1, 0, "Подрезание зубьев шестерни (x1 < x1min)", "подрезание 1"},
      {ShiftLimit::undercutShift, 2, 0, "Подрезание зубьев колеса по исходному контуру (x2 < x2min)", "x2min"},
      {ShiftLimit::undercut, 2, 0, "Подрезание зубьев колеса долбяком", "подрезание долбяком 2"},
      {ShiftLimit::interference, 2, 0, "Интерференция зубьев колеса", "интерференция 2"},
      {ShiftLimit::pointedTip, 1, 0.25, "Заострение зубьев шестерни (sa1 < 0,25·m)", "sa1 = 0,25·m"},
      {ShiftLimit::tipCutByShaper, 2, 0, "Срезание вершин зубьев колеса долбяком", "срезание 2"},
      {ShiftLimit::normalNotMeasurable, 1, 0, "Общая нормаль шестерни не измерима при ширине венца",
       "W1 не измерима"},
      {ShiftLimit::contactRatio, 0, 1.0, "Коэффициент торцового перекрытия εα < 1,0", "εα = 1,0"},
      {ShiftLimit::undefined, 0, 0, "Расчет невозможен", "расчет невозможен"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto line = std::find_if(map.lines.begin(), map.lines.end(), [&](const ShiftMapLine& l) {
      return l.limit == c.limit && l.gear == c.gear && l.level == c.level;
    });
    ASSERT_NE(line, map.lines.end());
    EXPECT_EQ(ShiftLineText(map, *line), c.text);
    EXPECT_EQ(ShiftLineLabel(map, *line), c.label);
  }
  EXPECT_EQ(ContactRatioLabel(1.3), "εα = 1,3");
  EXPECT_EQ(CentreDistanceLabel(62.5), "aw = 62,5");
  EXPECT_EQ(ShiftMapHeading(map),
            "z1 = 20, z2 = 40, m = 2 мм, α = 20°, β = 0°, ha* = 1, c* = 0,25; шестерня: червячная фреза; колесо: долбяк z0 = 34");
}

TEST(ShiftMapTexts, ValuesAtAPointAndWhatTheyViolate) {
  const testing::ScopedDecimalSeparator comma(',');  // the comma of a Russian locale
  const ShiftMap map = shaperWheelMap();
  ShiftMapValues values;
  values.calculated = true;
  values.Epsa = 1.1234;
  values.Sna = {0.8766, 1.2};
  values.Aw = 61.0005;
  for (std::size_t k = 0; k < map.lines.size(); ++k)
    if (map.lines[k].limit == ShiftLimit::contactRatio && map.lines[k].level == 1.2) values.violated.push_back(k);
  EXPECT_EQ(ShiftMapValuesText(map, {0.3, -0.1}, values),
            "x1 = 0,300   x2 = −0,100   εα = 1,123   sa1 = 0,877 мм   sa2 = 1,200 мм   aw = 61,001 мм   — εα = 1,2");
  EXPECT_EQ(ShiftMapValuesText(map, {0, 0}, {}), "x1 = 0,000   x2 = 0,000");
}

TEST(ShiftMapTexts, EveryLimitHasItsOwnName) {
  const testing::ScopedDecimalSeparator comma(',');  // the comma of a Russian locale
  std::set<std::string_view> names;
  for (int k = 0; k <= static_cast<int>(ShiftLimit::undefined); ++k) {
    const std::string_view name = ShiftLimitName(static_cast<ShiftLimit>(k));
    EXPECT_NE(name, "unknown");
    names.insert(name);
  }
  EXPECT_EQ(names.size(), static_cast<std::size_t>(ShiftLimit::undefined) + 1);
  // The map's refusals have their own texts.
  EXPECT_EQ(RefusalText({Calculation::geometry, RefusalCode::outOfRange, "ShiftMapX1", 0, {2, 1}}),
            "Пределы коэффициента смещения x1 на карте заданы неверно: от 2 до 1");
  EXPECT_EQ(RefusalText({Calculation::geometry, RefusalCode::outOfRange, "ShiftMapStep", 0, {0.0005, 2001}}),
            "Шаг сетки карты смещений 0,0005 должен быть больше нуля, не длиннее пределов смещений и давать не более "
            "2001 точек по каждой оси");
}

}  // namespace
}  // namespace ortwal
