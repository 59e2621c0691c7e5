// The shift map's texts: one table of what each limit is called per gear,
// numbers with a decimal comma, all through the UI dictionary.
#include "forms/shift_map_texts.h"

#include <cmath>

#include "model/enums.h"
#include "support/dictionary.h"
#include "support/text.h"

namespace ortwal {
namespace {

// A limit's legend text and label for gear 1, gear 2 (or the pair in the
// first column); "%s" takes the line's level.
struct LimitWords {
  ShiftLimit limit;
  bool shaper;  ///< the words of a shaper-cut gear's line
  const char* text[2];
  const char* label[2];
};

const LimitWords kWords[] = {
    {ShiftLimit::undercutShift, false,
     {"Подрезание зубьев шестерни (x1 < x1min)", "Подрезание зубьев колеса (x2 < x2min)"},
     {"подрезание 1", "подрезание 2"}},
    {ShiftLimit::undercutShift, true,
     {"Подрезание зубьев шестерни по исходному контуру (x1 < x1min)",
      "Подрезание зубьев колеса по исходному контуру (x2 < x2min)"},
     {"x1min", "x2min"}},
    {ShiftLimit::undercut, true,
     {"Подрезание зубьев шестерни долбяком", "Подрезание зубьев колеса долбяком"},
     {"подрезание долбяком 1", "подрезание долбяком 2"}},
    {ShiftLimit::interference, false,
     {"Интерференция зубьев шестерни", "Интерференция зубьев колеса"},
     {"интерференция 1", "интерференция 2"}},
    {ShiftLimit::pointedTip, false,
     {"Заострение зубьев шестерни (sa1 < %s·m)", "Заострение зубьев колеса (sa2 < %s·m)"},
     {"sa1 = %s·m", "sa2 = %s·m"}},
    {ShiftLimit::tipCutByShaper, true,
     {"Срезание вершин зубьев шестерни долбяком", "Срезание вершин зубьев колеса долбяком"},
     {"срезание 1", "срезание 2"}},
    {ShiftLimit::normalNotMeasurable, false,
     {"Общая нормаль шестерни не измерима при ширине венца", "Общая нормаль колеса не измерима при ширине венца"},
     {"W1 не измерима", "W2 не измерима"}},
    {ShiftLimit::contactRatio, false, {"Коэффициент торцового перекрытия εα < %s", ""}, {"εα = %s", ""}},
    {ShiftLimit::undefined, false, {"Расчет невозможен", ""}, {"расчет невозможен", ""}},
};

const LimitWords& wordsOf(const ShiftMapLine& line, bool shaper) {
  const LimitWords* any = &kWords[0];
  for (const LimitWords& w : kWords) {
    if (w.limit != line.limit) continue;
    any = &w;
    if (w.shaper == shaper) return w;
  }
  return *any;
}

std::string lineWords(const ShiftMap& map, const ShiftMapLine& line, bool label) {
  const bool shaper = line.gear && map.pair.gears[line.gear - 1].KindOfProcess == kpGearShaperCutter;
  const LimitWords& w = wordsOf(line, shaper);
  const int column = line.gear == 2 ? 1 : 0;
  const std::string text = Translate(label ? w.label[column] : w.text[column]);
  return ReplaceFirstPlaceholder(text, ShiftMapNumber(line.level, line.limit == ShiftLimit::pointedTip ? 2 : 1));
}

// Trailing zeros of a decimal text removed, with its comma when nothing follows.
std::string trimmed(std::string s) {
  if (s.find(',') == std::string::npos) return s;
  while (s.back() == '0') s.pop_back();
  if (s.back() == ',') s.pop_back();
  return s;
}

}  // namespace

std::string_view ShiftLimitName(ShiftLimit limit) {
  switch (limit) {
    case ShiftLimit::undercutShift: return "undercutShift";
    case ShiftLimit::undercut: return "undercut";
    case ShiftLimit::interference: return "interference";
    case ShiftLimit::pointedTip: return "pointedTip";
    case ShiftLimit::contactRatio: return "contactRatio";
    case ShiftLimit::tipCutByShaper: return "tipCutByShaper";
    case ShiftLimit::normalNotMeasurable: return "normalNotMeasurable";
    case ShiftLimit::undefined: return "undefined";
  }
  return "unknown";
}

std::string ShiftMapNumber(double x, int decimals) {
  std::string s = DisplayNumber(FixedText(x, 0, decimals));
  if (!s.empty() && s[0] == '-') s = "−" + s.substr(1);
  return s;
}

std::string ShiftLineText(const ShiftMap& map, const ShiftMapLine& line) { return lineWords(map, line, false); }
std::string ShiftLineLabel(const ShiftMap& map, const ShiftMapLine& line) { return lineWords(map, line, true); }

std::string ContactRatioLabel(double level) {
  return ReplaceFirstPlaceholder(Translate("εα = %s"), ShiftMapNumber(level, 1));
}

std::string CentreDistanceLabel(double aw) {
  return ReplaceFirstPlaceholder(Translate("aw = %s"), trimmed(ShiftMapNumber(aw, 3)));
}

std::string ShiftMapHeading(const ShiftMap& map) {
  const GeometryInput& p = map.pair;
  std::string heading = "z1 = " + std::to_string(p.gears[0].Z) + ", z2 = " + std::to_string(p.gears[1].Z) +
                        ", m = " + trimmed(ShiftMapNumber(p.Mn, 3)) + Translate(" мм") +
                        ", α = " + trimmed(ShiftMapNumber(p.Alfn, 4)) + "°, β = " +
                        trimmed(ShiftMapNumber(p.Betn, 4)) + "°, ha* = " + trimmed(ShiftMapNumber(p.Ha, 3)) +
                        ", c* = " + trimmed(ShiftMapNumber(p.C, 3));
  for (int i = 0; i < 2; ++i) {
    const GearInput& g = p.gears[i];
    heading += "; " + Translate(i == 0 ? "шестерня" : "колесо") + ": " + Translate(std::string(ListText(g.KindOfProcess)));
    if (g.KindOfProcess == kpGearShaperCutter) heading += " z0 = " + std::to_string(g.cutter.Zo);
  }
  return heading;
}

std::string ShiftMapMarkText(ShiftMapMark mark) {
  switch (mark) {
    case ShiftMapMark::current: return Translate("Текущие смещения");
    case ShiftMapMark::strengthEqual: return Translate("Равнопрочное распределение суммы x1 + x2");
    case ShiftMapMark::noUndercut: return Translate("Наименьшие смещения без подрезания (x1min, x2min)");
    case ShiftMapMark::chosen: return Translate("Выбранная точка");
  }
  return {};
}

std::string ShiftMapLegendText(ShiftMapLegend entry, const ShiftMap& map) {
  switch (entry) {
    case ShiftMapLegend::title: return Translate("Выбор смещений: блокирующий контур пары");
    case ShiftMapLegend::permitted: return Translate("Допустимая область");
    case ShiftMapLegend::contactRatio: return Translate("Линии εα = const");
    case ShiftMapLegend::centreDistance: return Translate("Линии aw = const, мм (x1 + x2 = const)");
    case ShiftMapLegend::fixedCentreDistance:
      return ReplaceFirstPlaceholder(Translate("Заданное межосевое расстояние aw = %s мм"),
                                     trimmed(ShiftMapNumber(map.fixedAw.value_or(0), 3)));
    case ShiftMapLegend::gears:
      return ReplaceFirstPlaceholder(
          ReplaceFirstPlaceholder(Translate("1 — шестерня (z1 = %s), 2 — колесо (z2 = %s)"),
                                  std::to_string(map.pair.gears[0].Z)),
          std::to_string(map.pair.gears[1].Z));
    case ShiftMapLegend::axisX1: return Translate("x1 — коэффициент смещения шестерни");
    case ShiftMapLegend::axisX2: return Translate("x2 — коэффициент смещения колеса");
  }
  return {};
}

std::string ShiftMapValuesText(const ShiftMap& map, ShiftPoint at, const ShiftMapValues& values) {
  std::string text = "x1 = " + ShiftMapNumber(at.x1, 3) + "   x2 = " + ShiftMapNumber(at.x2, 3);
  if (values.calculated) {
    const std::string mm = Translate(" мм");
    text += "   εα = " + ShiftMapNumber(values.Epsa, 3) + "   sa1 = " + ShiftMapNumber(values.Sna[0], 3) + mm +
            "   sa2 = " + ShiftMapNumber(values.Sna[1], 3) + mm + "   aw = " + ShiftMapNumber(values.Aw, 3) + mm;
  }
  std::string violated;
  for (const std::size_t k : values.violated)
    violated += (violated.empty() ? "" : ", ") + lineWords(map, map.lines[k], true);
  if (!violated.empty()) text += "   — " + violated;
  return text;
}

}  // namespace ortwal
