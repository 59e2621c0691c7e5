// Tolerance lookups: a row search in file order with the key rule of each
// table, then a column chosen by the range of the argument.
#include "geometry/tolerances.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>

#include "model/gear_view.h"
#include "support/dbf.h"

namespace ortwal {
namespace {

constexpr std::array<std::string_view, 17> kColumns = {"D1",  "D2",  "D3",  "D4",  "D5",  "D6",
                                                       "D7",  "D8",  "D9",  "D10", "D11", "D12",
                                                       "D13", "D14", "D15", "D16", "D17"};

// Upper bounds (excluded) of the columns D1, D2, ...; D1 has no lower bound.
constexpr std::array<double, 4> kDiameterBounds = {125, 400, 800, 1600};
// The last column, D6, takes every width from 400 up.
constexpr std::array<double, 5> kWidthBounds = {40, 100, 160, 250, 400};
constexpr std::array<double, 12> kNormalDiameterBounds = {80, 125, 180, 250, 315, 400,
                                                          500, 630, 800, 1000, 1250, 1600};
constexpr std::array<double, 17> kRunoutBounds = {8,  10, 12,  16,  20,  25,  32,  40, 50,
                                                  60, 80, 100, 125, 160, 200, 250, 320};

enum class Top { closed, open };

// The column of x: the first whose upper bound x lies below, or with an open
// top the one past the last bound. Nothing outside (a NaN included).
std::optional<std::size_t> columnOf(double x, std::span<const double> bounds, Top top = Top::closed) {
  for (std::size_t i = 0; i < bounds.size(); ++i)
    if (x < bounds[i]) return i;
  if (top == Top::open && x >= bounds.back()) return bounds.size();
  return std::nullopt;
}

// A cell of blanks (or a column the table lacks) holds no value.
std::optional<double> cellValue(const DbfTable& table, std::string_view column) {
  const std::string text = DbfFieldText(table, column);
  if (text.find_first_not_of(' ') == std::string::npos) return std::nullopt;
  return DbfFieldReal(table, column);
}

bool firstCharIs(const DbfTable& table, std::string_view name, char c) {
  const std::string text = DbfFieldText(table, name);
  return !text.empty() && text.front() == c;
}

// Scans `file` from its first row; the first row that `matches` gives the cell
// of `column`, blank or not. The table is closed whatever the outcome.
template <class Match>
std::optional<double> lookup(std::string_view moduleDir, std::string_view file, std::optional<std::size_t> column,
                             const Match& matches) {
  std::string path(moduleDir);
  path += file;
  DbfTable table;
  DbfOpen(table, path);  // a table that cannot be opened has no records
  std::optional<double> value;
  for (int32_t r = 1; r <= table.RecordCount(); ++r) {
    // DbfOpen has made record 1 current already.
    if (table.RecNo() != r) DbfGoTo(table, r);
    if (!matches(table)) continue;
    if (column) value = cellValue(table, kColumns[*column]);
    break;
  }
  DbfClose(table);
  return value;
}

// gear_b06 and gear_b07: code, exact degree, and the first module band whose
// upper bound lies strictly above the module. Each key is read once, and only
// while the keys before it match.
std::optional<double> byCodeDegreeModule(std::string_view moduleDir, std::string_view file, int code, int degree,
                                         double mn, std::optional<std::size_t> column) {
  return lookup(moduleDir, file, column, [&](const DbfTable& t) {
    return DbfFieldInteger(t, "TIP") == code && DbfFieldReal(t, "STEP") == static_cast<double>(degree) &&
           DbfFieldReal(t, "MODULN") > mn;
  });
}

std::optional<double> byBacklash(std::string_view moduleDir, std::string_view file, char backlash,
                                 double runout_um) {
  return lookup(moduleDir, file, columnOf(runout_um, kRunoutBounds),
                [&](const DbfTable& t) { return firstCharIs(t, "DOP", backlash); });
}

}  // namespace

std::optional<double> ToleranceByDiameter(std::string_view moduleDir, int code, int degree, double mn,
                                          double diameter) {
  return byCodeDegreeModule(moduleDir, "gear_b06.DBF", code, degree, mn, columnOf(diameter, kDiameterBounds));
}

std::optional<double> ToleranceByWidth(std::string_view moduleDir, int code, int degree, double mn, double width) {
  return byCodeDegreeModule(moduleDir, "gear_b07.DBF", code, degree, mn, columnOf(width, kWidthBounds, Top::open));
}

std::optional<double> CommonNormalDeviation(std::string_view moduleDir, char fit, int smoothness, double diameter) {
  // The rows of one fit list their degree groups in ascending order, each
  // row's STEP being the largest degree of its group.
  return lookup(moduleDir, "gear_b08.DBF", columnOf(diameter, kNormalDiameterBounds), [&](const DbfTable& t) {
    return firstCharIs(t, "SOPR", fit) && DbfFieldReal(t, "STEP") >= static_cast<double>(smoothness);
  });
}

std::optional<double> CommonNormalTolerance(std::string_view moduleDir, char backlash, double runout_um) {
  return byBacklash(moduleDir, "gear_b09.DBF", backlash, runout_um);
}

std::optional<double> CentreDistanceDeviation(std::string_view moduleDir, char backlash, double runout_um) {
  return byBacklash(moduleDir, "gear_b18.DBF", backlash, runout_um);
}

void ToleranceStep(GearPairData& d) {
  d.MissingTolerances.clear();
  const std::string_view dir = d.ModuleDir;
  for (int i = 1; i <= 2; ++i) {
    const auto g = Gear(d, i);
    // A value without table data counts as 0 and is listed under its field name.
    auto micrometres = [&](const char* field, std::optional<double> value) {
      if (value) return *value;
      d.MissingTolerances.push_back(field + std::to_string(g.number));
      return 0.0;
    };
    // Fr stays in µm until the runout-dependent columns have been chosen by it.
    const double fr = micrometres("Fr", ToleranceByDiameter(dir, 1, g.DegreeKinematic, d.Mn, g.D));
    g.Fvw = micrometres("Fvw", ToleranceByDiameter(dir, 2, g.DegreeKinematic, d.Mn, g.D)) / 1000;
    g.Fi_ = micrometres("Fi_", ToleranceByDiameter(dir, 3, g.DegreeKinematic, d.Mn, g.D)) / 1000;
    g.fpt = micrometres("fpt", ToleranceByDiameter(dir, 4, g.DegreeSmoothness, d.Mn, g.D)) / 1000;
    g.ff = micrometres("ff", ToleranceByDiameter(dir, 5, g.DegreeSmoothness, d.Mn, g.D)) / 1000;
    g.fi__ = micrometres("fi__", ToleranceByDiameter(dir, 6, g.DegreeSmoothness, d.Mn, g.D)) / 1000;
    g.Fb = micrometres("Fb", ToleranceByWidth(dir, 1, g.DegreeContact, d.Mn, g.B)) / 1000;
    g.EaLow = micrometres("EaLow", CentreDistanceDeviation(dir, g.BacklashType, fr)) / 1000;
    g.EWms = micrometres("EWms", CommonNormalDeviation(dir, g.FitType, g.DegreeSmoothness, g.D)) / 1000;
    g.TWm = micrometres("TWm", CommonNormalTolerance(dir, g.BacklashType, fr)) / 1000;
    g.Fr = fr / 1000;
  }
}

}  // namespace ortwal
