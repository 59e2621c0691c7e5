// The strength check of the pair at maximum load: contact and root bending stresses and their safety ratios.
#pragma once

#include "model/gear_pair_data.h"
#include "model/refusal.h"

namespace ortwal {

/// Checks the pair under the design torque `Th` (N·m) at the speed `NVed`
/// (rev/min) of the driving gear, from the geometry results and the strength
/// inputs already in the record: converts both hardnesses (`HB`, `HRC`), runs
/// the coefficients of the strength method, then sets the peripheral speed `V`
/// (m/s), the tangential forces `Fht`, `Fft` (N), the dynamic forces `Whv`,
/// `Wfv` and design forces `Wht`, `Wfpt` per unit face width (N/mm), the dynamic factors
/// `Akhv`, `Akfv`, `Akha` of a helical pair, the contact stress `Sighr` and
/// the root stresses `Sigfp1`, `Sigfp2` (MPa), the ratios `Akhp1`, `Akhp2`,
/// `Akfp1`, `Akfp2` of the allowable to the design stresses, and `CalcStage` = 2.
///
/// Refuses, leaving the record as it was, when the arrangement scheme lies
/// outside 1..7 (the load distribution factors would be those of an earlier
/// check), when an input the stresses divide by or take a root of is missing
/// (reference diameters, face widths, module, centre distance, gear ratio,
/// torque; a negative speed), or when any coefficient or result comes out
/// undefined. The caller writes the call's data file and shows the report; a
/// caller whose report cannot be shown puts `CalcStage` back as it was.
Refusal StrengthCheck(GearPairData& data);

}  // namespace ortwal
