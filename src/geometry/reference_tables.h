// The tolerance tables of the accuracy standard in memory (gear_b06 to gear_b09,
// gear_b17 and gear_b18, micrometres), and the lookups the geometric calculation
// makes in them. Loading them from the module directory is the files' business;
// a calculation only scans these rows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ortwal {

/// One row of a tolerance table with its key columns as the lookups read them.
struct ToleranceRow {
  int32_t TIP = 0;      ///< quantity code (gear_b06, gear_b07)
  double STEP = 0;      ///< accuracy degree, or the largest degree of a group (gear_b08)
  double MODULN = 0;    ///< upper bound of the module band, mm (gear_b06, gear_b07)
  std::string letter;   ///< SOPR (gear_b08) or DOP (gear_b09, gear_b18) as stored
  /// D1, D2, ... in column order, up to the table's last such column; empty
  /// where the cell is blank or the table lacks the column.
  std::vector<std::optional<double>> cells;
  /// The row's values are computed approximations of the standard's, not a transcription.
  bool approximate = false;

  bool operator==(const ToleranceRow&) const = default;
};

/// A table's rows in file order; no rows when the table is missing or unreadable.
struct ToleranceTable {
  std::vector<ToleranceRow> rows;
  /// Some row of the table is marked as a computed approximation.
  bool approximate() const;
  bool operator==(const ToleranceTable&) const = default;
};

struct ReferenceTables {
  ToleranceTable byDiameter;         ///< gear_b06: Fr, Fvw, F'i, fpt, ff, f''i
  ToleranceTable byWidth;            ///< gear_b07: Fβ
  ToleranceTable normalDeviation;    ///< gear_b08: EWms, term I
  ToleranceTable normalDeviationII;  ///< gear_b17: EWms, term II
  ToleranceTable normalTolerance;    ///< gear_b09: TWm
  ToleranceTable centreDeviation;    ///< gear_b18: terms of the lower centre-distance deviation

  /// Some table holds rows marked as computed approximations.
  bool approximate() const;
  bool operator==(const ReferenceTables&) const = default;
};

// Each lookup takes the first row whose keys match. Its columns are the
// standard's bands "до x1", "св. x1 до x2", ...: a band holds its upper bound
// and not its lower one, the first starts above 0. A lookup gives nothing when
// no row matches, the argument lies outside every band or the chosen cell is
// blank; the caller then takes 0 and lists the value as missing.

/// Tolerance of code `code` (1 Fr, 2 Fvw, 3 F'i, 4 fpt, 5 ff, 6 f''i) for
/// accuracy degree `degree`, module `mn` (mm) and reference diameter `diameter`
/// (mm), in µm. The row: the first of the code and degree whose module band
/// reaches `mn` (MODULN ≥ mn). Columns D1..D4: d up to 125, 400, 800, 1600.
std::optional<double> ToleranceByDiameter(const ReferenceTables& tables, int code, int degree, double mn,
                                          double diameter);

/// Tolerance of code `code` (1 Fβ) for contact degree `degree`, module `mn` (mm)
/// and face width `width` (mm), in µm; rows as ToleranceByDiameter. Columns
/// D1..D6: b up to 40, 100, 160, 250, 400, 630.
std::optional<double> ToleranceByWidth(const ReferenceTables& tables, int code, int degree, double mn,
                                       double width);

/// Term I of the smallest deviation of the mean common normal length EWms (a
/// positive number) for side fit `fit` (H E D C B A), smoothness degree
/// `smoothness` and reference diameter `diameter` (mm), in µm. Columns
/// D1..D12: d up to 80, 125, 180, 250, 315, 400, 500, 630, 800, 1000, 1250, 1600.
std::optional<double> CommonNormalDeviation(const ReferenceTables& tables, char fit, int smoothness,
                                            double diameter);

/// Term II of EWms for the radial runout tolerance `runout_um` (µm), in µm: the
/// first row of gear_b17, columns as CommonNormalTolerance.
std::optional<double> CommonNormalDeviationII(const ReferenceTables& tables, double runout_um);

/// Tolerance of the mean common normal length TWm for backlash type `backlash`
/// (h d c b a x y z) and radial runout tolerance `runout_um` (µm), in µm.
/// Columns D1..D17: Fr up to 8, 10, 12, 16, 20, 25, 32, 40, 50, 60, 80, 100,
/// 125, 160, 200, 250, 320.
std::optional<double> CommonNormalTolerance(const ReferenceTables& tables, char backlash, double runout_um);

/// The gear's term of the lower centre-distance deviation for backlash type
/// `backlash` and radial runout tolerance `runout_um` (µm), in µm; columns as
/// CommonNormalTolerance.
std::optional<double> CentreDistanceDeviation(const ReferenceTables& tables, char backlash, double runout_um);

}  // namespace ortwal
