// Tolerances of the gears from the reference tables gear_b06 to gear_b09 and
// gear_b18 (micrometres in the tables, millimetres in the record).
#pragma once

#include <optional>
#include <string_view>

#include "model/gear_pair_data.h"

namespace ortwal {

// Each lookup opens its table in `moduleDir` (ending with '/'), takes the first
// row whose keys match and closes the table again. It gives nothing when the
// table is missing, no row matches, the argument lies outside the table's
// column ranges (lower bound included, upper excluded) or the chosen cell is
// blank; the caller then takes 0.

/// Tolerance of code `code` (1 Fr, 2 Fvw, 3 F'i, 4 fpt, 5 ff, 6 f''i) for
/// accuracy degree `degree`, module `mn` (mm) and reference diameter `diameter`
/// (mm), in µm, from gear_b06.DBF. Columns D1..D4: d < 125, < 400, < 800, < 1600.
std::optional<double> ToleranceByDiameter(std::string_view moduleDir, int code, int degree, double mn,
                                          double diameter);

/// Tolerance of code `code` (1 Fβ) for contact degree `degree`, module `mn` (mm)
/// and face width `width` (mm), in µm, from gear_b07.DBF. Columns D1..D6:
/// b < 40, < 100, < 160, < 250, < 400, and 400 or more.
std::optional<double> ToleranceByWidth(std::string_view moduleDir, int code, int degree, double mn, double width);

/// Smallest deviation of the mean common normal length EWms (a positive number)
/// for side fit `fit` (H E D C B A), smoothness degree `smoothness` and
/// reference diameter `diameter` (mm), in µm, from gear_b08.DBF. Columns
/// D1..D12: d < 80, 125, 180, 250, 315, 400, 500, 630, 800, 1000, 1250, 1600.
std::optional<double> CommonNormalDeviation(std::string_view moduleDir, char fit, int smoothness, double diameter);

/// Tolerance of the mean common normal length TWm for backlash type `backlash`
/// (h d c b a x y z) and radial runout tolerance `runout_um` (µm), in µm, from
/// gear_b09.DBF. Columns D1..D17: Fr < 8, 10, 12, 16, 20, 25, 32, 40, 50, 60,
/// 80, 100, 125, 160, 200, 250, 320.
std::optional<double> CommonNormalTolerance(std::string_view moduleDir, char backlash, double runout_um);

/// The gear's term of the lower centre-distance deviation for backlash type
/// `backlash` and radial runout tolerance `runout_um` (µm), in µm, from
/// gear_b18.DBF; columns as CommonNormalTolerance.
std::optional<double> CentreDistanceDeviation(std::string_view moduleDir, char backlash, double runout_um);

/// The tolerance step of the geometric calculation: for gear 1, then gear 2,
/// from its reference diameter, face width, degrees and letters, sets Fr, Fvw,
/// F'i, fpt, ff, f''i, Fβ, EaLow, EWms and TWm (mm) from the tables in
/// `ModuleDir`. EaLow and TWm are chosen by the gear's Fr in µm. A value
/// without table data is 0 and its field name ("Fr1", "EWms2") is listed in
/// `MissingTolerances`, in that order; the list is rebuilt on every call.
void ToleranceStep(GearPairData& data);

}  // namespace ortwal
