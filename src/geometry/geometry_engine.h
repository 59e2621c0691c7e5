// The geometric calculation of the pair as pure functions: the input's
// refusals, the preliminary stage that sets up the working mesh for the
// variant, and the main calculation (tools, base and tip quantities,
// measurement sizes, quality checks, contact ratios, tip thickness,
// tolerances). No state, no files, no texts: any thread may call them.
#pragma once

#include <array>
#include <optional>

#include "geometry/geometry_types.h"
#include "geometry/reference_tables.h"

namespace ortwal {

/// How far the input's refusals go: up to the first group with a reason, or
/// through every group (what the first page lacks, all at once).
enum class InputGroups { untilFirstRefused, all };

/// The reasons the pair cannot be calculated from `in`, in three groups that
/// stop at the first group with a reason (unless `groups` asks for all):
/// tooth numbers, module, face widths, roller diameters and the angles (with
/// the caller's own range checks of the angles in `angleRangeRefusals`, which
/// count as this group); then the centre distance or the tip diameters of the
/// variant; then the shaper cutters. Both forms are empty for the same input.
Refusals GeometryInputRefusals(const GeometryInput& in, const Refusals& angleRangeRefusals = {},
                               InputGroups groups = InputGroups::untilFirstRefused);

/// Inverse involutes that a caller evaluating one pair at many shifts has
/// solved already, taken instead of solving them again: αtw of the variant by
/// shifts for the input's x1 + x2 (WorkingPressureAngle), and the machining mesh
/// of each shaper-cut gear at its shift (ShaperMachiningMesh). Each depends on
/// fewer inputs than the whole pair, so such a caller solves it far less often.
struct SolvedAngles {
  std::optional<double> Alftw;
  std::array<std::optional<ShaperMesh>, 2> machining;
};

/// The working transverse pressure angle αtw (rad) of the variant by shifts for
/// the sum of shifts `xSum`: inv αtw = inv αt + 2·xΣ·tan α / (z1 + z2).
double WorkingPressureAngle(const GeometryInput& in, double alft, double xSum);

struct MeshOutcome {
  Refusals refusals;
  /// The mesh; on a refusal by the tip diameters the shifts they imply.
  MeshGeometry mesh;
};

/// The preliminary stage: αt, a, then by variant the working pressure angle,
/// centre distance and shifts (by centre distance the sum of shifts from aw and
/// the shifts as given or split; by shifts aw from their sum; by tip diameters
/// the shifts by a fixed-point iteration on Δy), then u, d, dw, y, Δy, da, df.
/// Refuses a helix angle without a hand, tip diameters that imply a shift above
/// 3.6 or below −1, an iteration that does not settle within 100 passes or
/// comes out undefined, and any undefined result.
MeshOutcome PrepareMesh(const GeometryInput& in, const SolvedAngles& solved = {});

/// The main calculation on a prepared mesh, whose shifts and tip diameters are
/// final (a caller may have truncated the tips or edited the split of the
/// shifts since). Refuses, keeping the results and findings, a tolerance the
/// designer gives that is negative or no number (`negative`, field
/// "EWms1_User", "TWm2_User", "EaLow_User"), and a result that comes out
/// infinite or undefined.
GeometryOutcome CalculateGeometryOnMesh(const GeometryInput& in, const MeshGeometry& mesh,
                                        const ReferenceTables& tables);

/// What the checks of the pair need of the main calculation on a prepared mesh:
/// the same steps, less the constant chord, the dimension over rollers or balls
/// and the tolerances, so the same findings less those of the chord and the
/// rollers (the common normal stays: its measurability is a check). Refuses
/// like CalculateGeometryOnMesh when a result comes out infinite or undefined.
GeometryOutcome GeometryChecksOnMesh(const GeometryInput& in, const MeshGeometry& mesh,
                                     const SolvedAngles& solved = {});

/// The tolerance step: for gear 1, then gear 2, from its reference diameter,
/// face width, degrees and letters, Fr, Fvw, F'i, fpt, ff, f''i, Fβ, EaLow,
/// EWms = term I + term II and TWm (mm); EaLow, term II of EWms and TWm are
/// chosen by the gear's Fr in µm. EWms and TWm of a gear, and EaLow of both,
/// that the input gives (`EWmsUser`, `TWmUser`, `EaLowUser`) are used in place
/// of the tables' and marked as the user's. A value used without table data is
/// 0 and listed in `missingTolerances`, in the order Fr, Fvw, Fi_, fpt, ff,
/// fi__, Fb, EaLow, EWms (its term I), EWmsII, TWm.
void ToleranceStep(const GeometryInput& in, const ReferenceTables& tables, GeometryResults& results);

/// The whole calculation for exact inputs: the input's refusals, the
/// preliminary stage, the truncated tip diameters of `in` (by shifts or centre
/// distance, where given above 0; each must lie between (da + df)/2 and the tip
/// diameter the shifts give, to kTipDiameterResolution), and the main calculation.
GeometryOutcome CalculateGeometry(const GeometryInput& in, const ReferenceTables& tables);

/// How far a truncated tip diameter may lie above the one the shifts give, mm:
/// the resolution to which the windows show and take it.
inline constexpr double kTipDiameterResolution = 0.001;

/// Shifts by tip diameters outside this range are refused.
inline constexpr double kMaxTipShift = 3.6;
inline constexpr double kMinTipShift = -1;

}  // namespace ortwal
