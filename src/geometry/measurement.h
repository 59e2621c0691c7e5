// Measurement sizes of each gear: constant chord and its height, the common
// normal over a searched number of spanned teeth, and the dimension over two
// rollers (spur) or balls (helical), with the radii of curvature at the points
// where the measuring element touches the flank.
#pragma once

#include "geometry/calc_log.h"
#include "model/gear_pair_data.h"

namespace ortwal {

/// Constant chord s̄c (`S_c`), its height h̄c (`H_c`) and ρs (`Ros`), mm.
void ConstantChordStep(GearPairData& data, int gear);

/// The number of spanned teeth the search starts from.
int32_t CommonNormalStart(const GearPairData& data, int gear);

/// Common normal W (`W`) over `Zn` teeth with ρW (`Row`), ρa (`Roa`) and, for a
/// helical gear, the largest admissible normal `Wb`. Sets the gear's flags
/// ρW < ρa and measurable, logging each clearing.
void CommonNormalStep(GearPairData& data, int gear, CalcLog& log);

/// Pressure angle at the roller or ball centre αD (`AlfD`, rad), the centre
/// circle dD (`Dd`), ρM (`Rom`) and the dimension M (`Mr`), mm.
void RollerStep(GearPairData& data, int gear);

/// Passes of the common normal search after which it gives up (practical gears
/// end within a dozen; only absurd inputs get near).
inline constexpr int kMaxCommonNormalPasses = 10000;

}  // namespace ortwal
