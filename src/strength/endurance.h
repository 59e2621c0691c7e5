// Contact and bending endurance of both gears under a series of load regimes (linear damage rule).
#pragma once

#include <cstdint>

#include "strength/strength_types.h"

namespace ortwal {

/// The reasons the endurance data are incomplete: an endurance limit
/// (`Sigma_Hlim_i`, `Sigma_Flim_i`), the base life `Base_Res` or the satellite
/// count `N_Sat` not > 0. Empty when all are given.
Refusals EnduranceDataRefusals(const EnduranceInput& in);

/// Base number of cycles for contact NHlim, millions: 120 for flanks harder
/// than HRC 56, otherwise 30·HB^2.4 / 10^6.
double ContactBaseCycles(int32_t hrc, int32_t hb);

/// Speed factor Zv at peripheral speed v (m/s): 1 up to 5 m/s, above that
/// 0.925·v^0.1 for flanks harder than HB 350 and 0.85·v^0.1 otherwise.
double ContactSpeedFactor(double v, int32_t hb);

/// The endurance calculation over the regimes in their order: the base cycles
/// (millions), the lives for contact and bending in the unit of `Base_Res`
/// (kUnlimitedLife when no regime damages the gear), each regime's σH and σF
/// of both gears (MPa), and KHα of the last regime for a helical pair. Uses
/// the geometry, the smoothness degrees and the strength coefficients as the
/// last strength check left them.
///
/// Refuses when a regime value is empty or not > 0 (the regimes reason alone);
/// when an input the formulas divide by or raise to a power is not > 0 (the
/// endurance data, u, d1, aw, m, b1, b2, the safety and roughness factors, and
/// the strength coefficients, all named); and when a result comes out
/// infinite or undefined (the result named).
EnduranceOutcome CalculateEndurance(const EnduranceInput& in);

/// The lives of each gear against the required life `baseLife` (same unit):
/// contact and bending life over it at least 1; an unlimited life holds.
Verdicts JudgeEndurance(const EnduranceResults& results, double baseLife);

}  // namespace ortwal
