// The main geometric calculation on the record, after the second page's
// choices have been taken: tools, base and tip quantities, measurement sizes,
// quality checks, contact ratios, tip thickness and tolerances.
#pragma once

#include "geometry/calc_log.h"
#include "model/gear_pair_data.h"

namespace ortwal {

/// Runs the calculation from the root diameters to the tolerances; needs
/// `Alft`, `Alftw`, `Aw`, `D1`, `D2` of the preliminary stage and the final
/// shifts and tip diameters. Findings go to `log`.
void RunMainCalculation(GearPairData& data, CalcLog& log);

/// The same without the tolerance step (which reads the reference tables).
void RunGeometrySteps(GearPairData& data, CalcLog& log);

/// The name of the first geometry result that is not a finite number, or null.
const char* FirstUndefinedResult(const GearPairData& data);

}  // namespace ortwal
