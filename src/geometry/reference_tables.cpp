// Tolerance lookups: a row scan in file order with the key rule of each table,
// then a column chosen by the range of the argument.
#include "geometry/reference_tables.h"

#include <array>
#include <cstddef>
#include <span>

namespace ortwal {
namespace {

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

// gear_b06 and gear_b07: code, exact degree, and the first module band whose
// upper bound lies strictly above the module.
std::optional<double> byCodeDegreeModule(const ToleranceTable& table, int code, int degree, double mn,
                                         std::optional<std::size_t> column) {
  return lookup(table, column, [&](const ToleranceRow& r) {
    return r.TIP == code && r.STEP == static_cast<double>(degree) && r.MODULN > mn;
  });
}

std::optional<double> byBacklash(const ToleranceTable& table, char backlash, double runout_um) {
  return lookup(table, columnOf(runout_um, kRunoutBounds), [&](const ToleranceRow& r) { return letterIs(r, backlash); });
}

}  // namespace

std::optional<double> ToleranceByDiameter(const ReferenceTables& t, int code, int degree, double mn,
                                          double diameter) {
  return byCodeDegreeModule(t.byDiameter, code, degree, mn, columnOf(diameter, kDiameterBounds));
}

std::optional<double> ToleranceByWidth(const ReferenceTables& t, int code, int degree, double mn, double width) {
  return byCodeDegreeModule(t.byWidth, code, degree, mn, columnOf(width, kWidthBounds, Top::open));
}

std::optional<double> CommonNormalDeviation(const ReferenceTables& t, char fit, int smoothness, double diameter) {
  // The rows of one fit list their degree groups in ascending order, each
  // row's STEP being the largest degree of its group.
  return lookup(t.normalDeviation, columnOf(diameter, kNormalDiameterBounds), [&](const ToleranceRow& r) {
    return letterIs(r, fit) && r.STEP >= static_cast<double>(smoothness);
  });
}

std::optional<double> CommonNormalTolerance(const ReferenceTables& t, char backlash, double runout_um) {
  return byBacklash(t.normalTolerance, backlash, runout_um);
}

std::optional<double> CentreDistanceDeviation(const ReferenceTables& t, char backlash, double runout_um) {
  return byBacklash(t.centreDeviation, backlash, runout_um);
}

}  // namespace ortwal
