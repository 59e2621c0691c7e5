// Geometric quality checks of the pair: each failed condition clears its check
// and adds its finding; none stops the calculation.
#pragma once

#include "geometry/geometry_types.h"

namespace ortwal {

/// ρs > ρp on each gear.
void CheckConstantChord(GeometryResults& r);
/// The rollers or balls touch the active flank and stand out of the teeth (all
/// cleared first; checked only with a roller diameter of the driving gear).
void CheckRollers(const GeometryInput& in, GeometryResults& r);
/// The smallest shift without undercut by the basic rack xmin and x ≥ xmin.
void CheckUndercutShift(const GeometryInput& in, GeometryResults& r);
/// Interference ρl ≤ ρp, undercut ρl ≥ 0, and for shaper-cut gears no trimming
/// of the tips by the cutter ρcut ≥ ρa.
void CheckLowerLimit(GeometryResults& r);
/// Transverse contact ratio at least ContactRatioLimit.
void CheckContactRatio(const GeometryInput& in, GeometryResults& r);
/// Tooth thickness at the tip at least kPointedTipLimit·m.
void CheckSharpening(const GeometryInput& in, GeometryResults& r);

/// The smallest transverse contact ratio the check admits: 1.0 for a helical
/// pair, whose overlap adds to it, 1.2 for a spur one.
inline double ContactRatioLimit(const GeometryInput& in) { return in.Betn > 0 ? 1.0 : 1.2; }
/// The smallest tooth thickness at the tip the check admits, in modules.
inline constexpr double kPointedTipLimit = 0.4;

/// The smallest shift without undercut by the basic rack for `z` teeth:
/// ha* − z·sin²αt / (2 cos β).
double UndercutShift(double ha, double z, double alft, double betn);

}  // namespace ortwal
