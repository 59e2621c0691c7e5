// Tolerance lookups: a row scan in file order with the key rule of each table,
// then a column chosen by the band of the argument.
#include "geometry/reference_tables.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

namespace ortwal {
namespace {

// Upper bounds (included) of the columns D1, D2, ...; D1 starts above 0.
constexpr std::array<double, 4> kDiameterBounds = {125, 400, 800, 1600};
constexpr std::array<double, 6> kWidthBounds = {40, 100, 160, 250, 400, 630};
constexpr std::array<double, 12> kNormalDiameterBounds = {80, 125, 180, 250, 315, 400,
                                                          500, 630, 800, 1000, 1250, 1600};
constexpr std::array<double, 17> kRunoutBounds = {8,  10, 12,  16,  20,  25,  32,  40, 50,
                                                  60, 80, 100, 125, 160, 200, 250, 320};

// The column of x: the first band whose upper bound x does not exceed, for x
// above 0. Nothing outside the bands (a NaN included).
std::optional<std::size_t> columnOf(double x, std::span<const double> bounds) {
  if (!(x > 0)) return std::nullopt;
  for (std::size_t i = 0; i < bounds.size(); ++i)
    if (x <= bounds[i]) return i;
  return std::nullopt;
}

bool letterIs(const ToleranceRow& row, char c) { return !row.letter.empty() && row.letter.front() == c; }

// The cell of `column` in the first row that `matches`, blank or not.
template <class Match>
std::optional<double> lookup(const ToleranceTable& table, std::optional<std::size_t> column, const Match& matches) {
  for (const ToleranceRow& row : table.rows) {
    if (!matches(row)) continue;
    if (!column || *column >= row.cells.size()) return std::nullopt;
    return row.cells[*column];
  }
  return std::nullopt;
}

// gear_b06 and gear_b07: code, exact degree, and the first module band that
// reaches the module (a module equal to MODULN belongs to that row's band).
std::optional<double> byCodeDegreeModule(const ToleranceTable& table, int code, int degree, double mn,
                                         std::optional<std::size_t> column) {
  return lookup(table, column, [&](const ToleranceRow& r) {
    return r.TIP == code && r.STEP == static_cast<double>(degree) && mn > 0 && r.MODULN >= mn;
  });
}

std::optional<double> byBacklash(const ToleranceTable& table, char backlash, double runout_um) {
  return lookup(table, columnOf(runout_um, kRunoutBounds), [&](const ToleranceRow& r) { return letterIs(r, backlash); });
}

}  // namespace

bool ToleranceTable::approximate() const {
  return std::any_of(rows.begin(), rows.end(), [](const ToleranceRow& r) { return r.approximate; });
}

bool ReferenceTables::approximate() const {
  for (const ToleranceTable* t :
       {&byDiameter, &byWidth, &normalDeviation, &normalDeviationII, &normalTolerance, &centreDeviation})
    if (t->approximate()) return true;
  return false;
}

std::optional<double> ToleranceByDiameter(const ReferenceTables& t, int code, int degree, double mn,
                                          double diameter) {
  return byCodeDegreeModule(t.byDiameter, code, degree, mn, columnOf(diameter, kDiameterBounds));
}

std::optional<double> ToleranceByWidth(const ReferenceTables& t, int code, int degree, double mn, double width) {
  return byCodeDegreeModule(t.byWidth, code, degree, mn, columnOf(width, kWidthBounds));
}

std::optional<double> CommonNormalDeviation(const ReferenceTables& t, char fit, int smoothness, double diameter) {
  // The rows of one fit list their degree groups in ascending order, each
  // row's STEP being the largest degree of its group.
  return lookup(t.normalDeviation, columnOf(diameter, kNormalDiameterBounds), [&](const ToleranceRow& r) {
    return letterIs(r, fit) && r.STEP >= static_cast<double>(smoothness);
  });
}

std::optional<double> CommonNormalDeviationII(const ReferenceTables& t, double runout_um) {
  return lookup(t.normalDeviationII, columnOf(runout_um, kRunoutBounds), [](const ToleranceRow&) { return true; });
}

std::optional<double> CommonNormalTolerance(const ReferenceTables& t, char backlash, double runout_um) {
  return byBacklash(t.normalTolerance, backlash, runout_um);
}

std::optional<double> CentreDistanceDeviation(const ReferenceTables& t, char backlash, double runout_um) {
  return byBacklash(t.centreDeviation, backlash, runout_um);
}

}  // namespace ortwal
