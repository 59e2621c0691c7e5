// Contact and bending endurance of both gears under a series of load regimes (linear damage rule).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/gear_pair_data.h"
#include "model/refusal.h"

namespace ortwal {

/// The life reported for a gear that no regime damages, in the unit `Measur_Res`.
inline constexpr double kUnlimitedLife = 999999;

/// Translated reasons the endurance data are incomplete: an endurance limit
/// (`Sigma_Hlim_i`, `Sigma_Flim_i`), the base life `Base_Res` or the satellite
/// count `N_Sat` not > 0. Empty when all are given.
std::vector<std::string> EnduranceDataReasons(const GearPairData& data);

/// Base number of cycles for contact NHlim, millions: 120 for flanks harder
/// than HRC 56, otherwise 30·HB^2.4 / 10^6.
double ContactBaseCycles(int32_t hrc, int32_t hb);

/// Speed factor Zv at peripheral speed v (m/s): 1 up to 5 m/s, above that
/// 0.925·v^0.1 for flanks harder than HB 350 and 0.85·v^0.1 otherwise.
double ContactSpeedFactor(double v, int32_t hb);

/// The endurance calculation over `Regimes` in table order: the base cycles
/// `ANho_i` (millions), the lives `Lh_i` (contact) and `Lf_i` (bending) in the
/// unit of `Base_Res` (999999 when no regime damages the gear), each row's
/// `SIGHR`, `SIGFR_1`, `SIGFR_2` (MPa), `Akha` of the last regime for a helical
/// pair, and `CalcStage` = 3. Uses the geometry, the smoothness degrees and the
/// strength coefficients as the last strength check left them.
///
/// Refuses, changing nothing, when a regime value is empty or not > 0 (the
/// regimes message alone); when an input the formulas divide by or raise to a
/// power is not > 0 (the endurance data, `U`, `D1`, `Aw`, `Mn`, `B1`, `B2`,
/// `Sh_i`, `Sf_i`, `Zr_i`, and the strength coefficients, all named); and when a
/// result comes out infinite or undefined (the result named).
Refusal CalcEndurance(GearPairData& data);

}  // namespace ortwal
