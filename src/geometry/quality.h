// Geometric quality checks of the pair: each failed condition clears its flag
// and appends its message to the log; none stops the calculation.
#pragma once

#include "geometry/calc_log.h"
#include "model/gear_pair_data.h"

namespace ortwal {

/// ρs > ρp on each gear (flags 1, 2).
void CheckConstantChord(GearPairData& data, CalcLog& log);
/// The rollers or balls touch the active flank and stand out of the teeth
/// (flags 3 to 8, all cleared first; checked only with a roller diameter).
void CheckRollers(GearPairData& data, CalcLog& log);
/// The smallest shift without undercut by the basic rack (`Xmin`) and x ≥ xmin (flags 9, 10).
void CheckUndercutShift(GearPairData& data, CalcLog& log);
/// Interference ρl ≤ ρp (11, 12), undercut ρl ≥ 0 (13, 14), and for shaper-cut
/// gears no trimming of the tips by the cutter ρcut ≥ ρa (20, 21).
void CheckLowerLimit(GearPairData& data, CalcLog& log);
/// Transverse contact ratio at least 1.0 (helical) or 1.2 (spur).
void CheckContactRatio(const GearPairData& data, CalcLog& log);
/// Tooth thickness at the tip at least 0.4·m.
void CheckSharpening(const GearPairData& data, CalcLog& log);

}  // namespace ortwal
