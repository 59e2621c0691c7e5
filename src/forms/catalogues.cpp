// Shaper-cutter catalogues and roller/ball lists: the rows, filters, derived quantities and acceptance of the pickers.
#include "forms/catalogues.h"

#include <cmath>
#include <cstdint>

#include "forms/gear_view.h"
#include "model/numeric.h"
#include "support/dbf.h"
#include "support/dictionary.h"
#include "support/text.h"

namespace ortwal {
namespace {

// Puts `value` in place of the first %s of a translated template.
std::string fill(std::string_view templ, std::string_view value) {
  return ReplaceFirstPlaceholder(Translate(templ), value);
}

// Three decimals with trailing zeros dropped, as the module and recommendation captions write.
std::string threeDecimals(double x) { return CaptionNumber(FixedText(x, 0, 3)); }

// A count stored in a numeric column, rounded to the nearest whole number.
int roundedCount(double x) {
  if (!std::isfinite(x)) return 0;
  constexpr double limit = 1e9;
  return static_cast<int>(std::lround(std::fmax(-limit, std::fmin(limit, x))));
}

// a = k·b for some integer k; 0 is a multiple of every number.
bool isMultiple(int a, int b) { return b == 0 ? a == 0 : a % b == 0; }

uint16_t toTeeth(int zo) { return static_cast<uint16_t>(zo < 0 ? 0 : (zo > UINT16_MAX ? UINT16_MAX : zo)); }

// BET as the six characters DDMMSS: blanks trimmed, a digit string that lost
// its leading zeros padded on the left, anything past six characters dropped.
std::string normalisedBet(std::string_view bet) {
  std::string t = TrimBlanks(bet);
  const bool digits = !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
  if (digits && t.size() < 6) t.insert(0, 6 - t.size(), '0');
  if (t.size() > 6) t.resize(6);
  return t;
}

}  // namespace

// --- Cutter catalogues -------------------------------------------------------

CutterCatalogue ChooseCutterCatalogue(double betn) {
  if (betn == 0) return {"gear_b03.DBF", false, Translate("Тип - прямозубый")};
  // A negative angle never comes from the boxes; it would count as a small one.
  return {betn < 20 ? "gear_b04.DBF" : "gear_b05.DBF", true, Translate("Тип - косозубый")};
}

std::string ModuleCaption(double mn) { return fill("Модуль - %s мм", threeDecimals(mn)); }

std::vector<CutterRow> LoadCutterRows(const std::string& moduleDir, const std::string& file) {
  std::vector<CutterRow> rows;
  DbfTable table;
  if (DbfOpen(table, moduleDir + file)) {
    rows.reserve(static_cast<std::size_t>(table.RecordCount()));
    for (int32_t r = 1; r <= table.RecordCount(); ++r) {
      DbfGoTo(table, r);
      rows.push_back({.zo = roundedCount(DbfFieldReal(table, "ZO")),
                      .modul = DbfFieldReal(table, "MODUL"),
                      .dao = DbfFieldReal(table, "DAO"),
                      .daops = DbfFieldReal(table, "DAOPS"),
                      .xo = DbfFieldReal(table, "XO"),
                      .fo = DbfFieldReal(table, "FO"),
                      .sno = DbfFieldReal(table, "SNO"),
                      .deltas = DbfFieldReal(table, "DELTAS"),
                      .bon = DbfFieldReal(table, "BON"),
                      .bet = TrimBlanks(DbfFieldText(table, "BET"))});
    }
  }
  DbfClose(table);
  return rows;
}

bool CutterOffered(const CutterRow& row, double mn, int z) {
  return row.modul == mn && row.zo != z && !isMultiple(z, row.zo) && !isMultiple(row.zo, z);
}

std::vector<std::size_t> OfferedRows(const std::vector<CutterRow>& rows, double mn, int z) {
  std::vector<std::size_t> offered;
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (CutterOffered(rows[i], mn, z)) offered.push_back(i);
  return offered;
}

std::size_t InitialRow(const std::vector<CutterRow>& offered, int currentZo) {
  if (offered.empty() || currentZo == 0) return 0;
  for (std::size_t i = 0; i < offered.size(); ++i)
    if (offered[i].zo == currentZo) return i;
  return offered.size() - 1;
}

std::string NoCutterMessage() {
  return Translate("В базе данных нет долбяка с данным модулем!") + "\r" +
         Translate("Дополните базу данных или измените исходные данные");
}

CutterPickerList OpenCutterPicker(const GearPairData& data, int gear) {
  const auto g = Gear(data, gear);
  CutterPickerList list;
  list.catalogue = ChooseCutterCatalogue(data.Betn);
  list.moduleCaption = ModuleCaption(data.Mn);
  const std::vector<CutterRow> all = LoadCutterRows(data.ModuleDir, list.catalogue.file);
  for (std::size_t i : OfferedRows(all, data.Mn, g.Z)) list.rows.push_back(all[i]);
  if (list.rows.empty()) list.noCutterMessage = NoCutterMessage();
  list.initialRow = InitialRow(list.rows, g.Zo);
  return list;
}

// --- Helical picker ----------------------------------------------------------

std::string HelixAngleDisplay(std::string_view bet) {
  const std::string t = normalisedBet(bet);
  const auto part = [&t](std::size_t at) { return at < t.size() ? t.substr(at, 2) : std::string(); };
  return part(0) + "°" + part(2) + "'" + part(4) + "\"";
}

HelixAngleDms HelixAngleOf(std::string_view bet) {
  // Characters 1–2, 4–5 and 7–8 of the display form are the digit pairs of the
  // normalised text; the separators (° counted as one character) fall between.
  const std::string t = normalisedBet(bet);
  const auto pair = [&t](std::size_t at) { return at < t.size() ? TextToInteger(t.substr(at, 2)) : 0; };
  return {pair(0), pair(2), pair(4)};
}

std::string HelixAngleText(const HelixAngleDms& a) {
  const auto twoDigits = [](int n) { return (n >= 0 && n < 10 ? "0" : "") + std::to_string(n); };
  return twoDigits(a.degrees) + "°" + twoDigits(a.minutes) + "'" + twoDigits(a.seconds) + "\"";
}

std::optional<std::string> CutterHelixAngleQuestion(const HelixAngleDms& cutter, const HelixAngleDms& pair) {
  if (cutter == pair) return std::nullopt;
  std::string text = Translate(
      "Угол наклона зубьев долбяка %s не равен углу наклона зубьев передачи %s.||"
      "Долбяк нарезает колесо только со своим углом наклона. Принять долбяк и угол наклона зубьев %s?");
  for (const HelixAngleDms& angle : {cutter, pair, cutter}) text = ReplaceFirstPlaceholder(text, HelixAngleText(angle));
  return text;
}

HelixAngleDms AcceptHelicalCutter(GearPairData& data, int gear, const CutterRow& row) {
  auto g = Gear(data, gear);
  g.Zo = toTeeth(row.zo);
  g.Dao = row.dao;
  g.Fo = row.fo;
  g.Sno = row.sno;
  return HelixAngleOf(row.bet);
}

// --- Spur picker -------------------------------------------------------------

double CutterWidthBoxValue(double bo, const CutterRow& row) { return bo != 0 ? bo : row.bon; }

SpurCutterInput StartSpurCutter(const GearPairData& data, int gear, const CutterRow& row) {
  const auto g = Gear(data, gear);
  return {.row = row,
          .mn = data.Mn,
          .alfn = data.Alfn,
          .reground = g.FactShaper == 1,
          .width = CutterWidthBoxValue(g.Bo, row),
          .edgeRadius = g.Roa0,
          .backAngle = kCutterBackAngle};
}

double MinimumCutterWidth(const CutterRow& row, double backAngle) {
  return RoundTo(2, row.bon - ((row.dao - row.daops) / 2) / TanD(backAngle));
}

double ActualCutterTipDiameter(const CutterRow& row, double width, double backAngle) {
  return RoundTo(4, row.dao - 2 * (row.bon - width) * TanD(backAngle));
}

double CutterTipThickness(const CutterRow& row, double mn, double alfn, double da, double edgeRadius) {
  const double alpha = DegToRad(alfn);
  const double zo = row.zo;
  const double db = zo * mn * std::cos(alpha);
  // Angular half-thickness of the tooth on the base circle: the half-angle on
  // the reference circle plus inv α; towards the tip it shrinks by inv αa.
  const double s = (kPi / 2 + 2 * row.xo * Tan(alpha)) / zo + Inv(alpha);
  if (edgeRadius > 0) {
    // With rounded corners the involute ends on the circle da − 2r, and each
    // rounding takes about r/rb more off the half-angle.
    const double alpha1 = ArcCos(db / (da - 2 * edgeRadius));
    return da * (s - Inv(alpha1) - 2 * edgeRadius / db);
  }
  const double alphaA = ArcCos(db / da);
  return da * (s - Inv(alphaA));
}

SpurCutterState EvaluateSpurCutter(const SpurCutterInput& in) {
  SpurCutterState st;
  st.b0Min = MinimumCutterWidth(in.row, in.backAngle);
  st.b0Max = in.row.bon;
  st.da0Fact = ActualCutterTipDiameter(in.row, in.width, in.backAngle);
  st.defect = in.width < st.b0Min;
  st.widthInRange = !st.defect && in.width <= st.b0Max;

  const double da = in.reground ? st.da0Fact : in.row.dao;
  st.tipThickness = CutterTipThickness(in.row, in.mn, in.alfn, da, in.edgeRadius);
  // A NaN thickness (no valid tip circle) fails this test as well.
  st.acceptEnabled = st.tipThickness > 0;
  st.tipThicknessColour = st.acceptEnabled ? CaptionColour::Black : CaptionColour::Red;

  st.b0MinCaption = Translate("Минимально допустимая ширина зубчатого венца, мм") + " - " + GeneralNumberText(st.b0Min);
  st.da0FactCaption = Translate("Фактический диаметр окружности вершин, мм") + " - " + GeneralNumberText(st.da0Fact);
  st.tipThicknessCaption = Translate("Толщина зуба на окружности вершин: ") +
                           GeneralNumberText(RoundTo(3, st.tipThickness)) + " " + Translate("мм");
  st.defectCaption = Translate("Забраковать долбяк!");
  return st;
}

bool AcceptSpurCutter(GearPairData& data, int gear, const SpurCutterInput& in) {
  const SpurCutterState st = EvaluateSpurCutter(in);
  if (!st.acceptEnabled) return false;
  auto g = Gear(data, gear);
  g.Zo = toTeeth(in.row.zo);
  g.Dao = in.reground ? st.da0Fact : in.row.dao;
  g.Bo = in.reground ? in.width : in.row.bon;
  g.Fo = in.row.fo;
  g.Sno = in.row.sno;
  g.DeltaSno = in.row.deltas;
  g.Roa0 = in.edgeRadius;
  g.FactShaper = in.reground ? 1 : 0;
  return true;
}

// --- Rollers and balls -------------------------------------------------------

RollerList LoadRollerList(const std::string& moduleDir, double betn) {
  RollerList list{betn == 0 ? "gear_b02.DBF" : "gear_b01.DBF", {}};
  DbfTable table;
  if (DbfOpen(table, moduleDir + list.file)) {
    for (int32_t r = 1; r <= table.RecordCount(); ++r) {
      DbfGoTo(table, r);
      list.diameters.push_back(DbfFieldReal(table, "DIAM"));
    }
  }
  DbfClose(table);
  return list;
}

namespace {

// One pass over the list: the recommendation (nearest above 1.7·m, strictly)
// and the opening row, both keeping the first of equal distances.
RollerChoice chooseRoller(const std::vector<double>& diameters, double mn, double currentDr) {
  RollerChoice choice;
  const double threshold = 1.7 * mn;
  double bestRecommended = 1000, bestSelected = 1000;
  for (std::size_t i = 0; i < diameters.size(); ++i) {
    const double d = diameters[i];
    if (d > threshold && std::fabs(d - threshold) < bestRecommended) {
      bestRecommended = std::fabs(d - threshold);
      choice.recommended = d;
      if (currentDr == 0) choice.selected = i;
    }
    if (currentDr > 0 && d >= currentDr && std::fabs(d - currentDr) < bestSelected) {
      bestSelected = std::fabs(d - currentDr);
      choice.selected = i;
    }
  }
  if (!choice.selected && !diameters.empty()) choice.selected = 0;
  return choice;
}

}  // namespace

double RecommendedDiameter(const std::vector<double>& diameters, double mn) {
  return chooseRoller(diameters, mn, 0).recommended;
}

RollerChoice ChooseRoller(const std::vector<double>& diameters, double mn, double currentDr) {
  RollerChoice choice = chooseRoller(diameters, mn, currentDr);
  choice.caption = fill("Рекомендуемое значение - %s", threeDecimals(choice.recommended));
  return choice;
}

double RecommendedRollerDiameter(const GearPairData& data) {
  return RecommendedDiameter(LoadRollerList(data.ModuleDir, data.Betn).diameters, data.Mn);
}

}  // namespace ortwal
