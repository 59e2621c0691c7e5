// Measurement sizes of each gear: constant chord and its height, the common
// normal over a searched number of spanned teeth, and the dimension over two
// rollers (spur) or balls (helical), with the radii of curvature at the points
// where the measuring element touches the flank.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/geometry_types.h"

namespace ortwal {

/// Constant chord s̄c, its height h̄c and ρs of gear `i` (0 or 1), mm.
void ConstantChordStep(const GeometryInput& in, GeometryResults& r, int i);

/// The constant chord for shift `x`, mm: s̄c = (π/2·cos²α + sin 2α·x)·m.
double ConstantChord(const GeometryInput& in, double x);
/// The height to the constant chord `sc` from the tip, mm: h̄c = (da − d − tan α·s̄c)/2.
double ConstantChordHeight(const GeometryInput& in, double da, double d, double sc);
/// The normal tooth thickness on the reference cylinder for shift `x`, mm:
/// sn = (π/2 + 2x·tan α)·m.
double NormalToothThickness(const GeometryInput& in, double x);

/// The number of spanned teeth the search starts from.
int32_t CommonNormalStart(const GeometryInput& in, const GeometryResults& r, int i);

/// Common normal W over Zn teeth with ρW, ρa and, for a helical gear, the
/// largest admissible normal Wb. Sets the gear's checks ρW < ρa and
/// measurable, adding a finding at each clearing.
void CommonNormalStep(const GeometryInput& in, GeometryResults& r, int i);

/// Pressure angle at the roller or ball centre αD, the centre circle dD, ρM and
/// the dimension M, mm.
void RollerStep(const GeometryInput& in, GeometryResults& r, int i);

/// The common normal length over `zn` teeth for shift `x`, mm: cos α·m·(z·inv αt
/// + (zn − 0.5)·π + 2x·tan α), linear in x.
double CommonNormalLength(const GeometryInput& in, double alft, int z, double zn, double x);

/// The dimension over two rollers or balls of diameter `dr` for shift `x`, mm,
/// with the roller's pressure angle αD in `alphaD` when given: αD from
/// RollerCentreInvolute by InvInverse, then DimensionAtRollerAngle.
double DimensionOverRollers(const GeometryInput& in, double alft, int z, double dr, double x,
                            double* alphaD = nullptr);

/// inv αD of the circle through the roller or ball centres for shift `x`:
/// inv αt + D/(z·m·cos α) − (π/2 − 2x·tan α)/z, linear in x.
double RollerCentreInvolute(const GeometryInput& in, double alft, int z, double dr, double x);

/// The dimension over two rollers or balls of diameter `dr` whose centres lie
/// at the transverse pressure angle `alfD`, mm: dD = cos αt·d / cos αD, and
/// M = dD + D for an even tooth number, dD·cos(π/2z) + D for an odd one.
double DimensionAtRollerAngle(const GeometryInput& in, double alft, int z, double dr, double alfD);
/// Its inverse: αD for the dimension `m`, NaN when m puts the centres at or
/// inside the base circle.
double RollerAngleAtDimension(const GeometryInput& in, double alft, int z, double dr, double m);

/// Passes of the common normal search after which it gives up (practical gears
/// end within a dozen; only absurd inputs get near).
inline constexpr int kMaxCommonNormalPasses = 10000;

}  // namespace ortwal
