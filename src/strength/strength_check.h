// The strength check of the pair at maximum load: contact and root bending stresses and their safety ratios.
#pragma once

#include "strength/strength_types.h"

namespace ortwal {

/// The inputs the check cannot start without: the four allowable stresses, both
/// hardnesses and the torque above zero, the speed not negative.
Refusals StrengthInputRefusals(const StrengthInput& in);

/// Checks the pair under the design torque `Th` (N·m) at the speed `NVed`
/// (rev/min) of the driving gear: converts both hardnesses (HB, HRC), runs the
/// coefficients of the strength method, then gives the peripheral speed V
/// (m/s), the tangential forces Fht, Fft (N), the dynamic forces Whv, Wfv and
/// design forces Wht, Wfpt per unit face width (N/mm), the dynamic factors
/// KHv, KFv and KHα of a helical pair, the contact stress σH and the root
/// stresses σF of both gears (MPa), and the ratios of the allowable to the
/// design stresses.
///
/// Refuses with StrengthInputRefusals, when the arrangement scheme lies outside 1..7, when an input the
/// stresses divide by or take a root of is missing (reference diameters, face
/// widths, module, centre distance, gear ratio, torque; a negative speed), or
/// when any coefficient or result comes out undefined.
StrengthOutcome CheckStrength(const StrengthInput& in);

/// Contact and bending strength of each gear: σHP/σH and σFP/σF at least 1.
Verdicts JudgeStrength(const StrengthResults& results);

}  // namespace ortwal
