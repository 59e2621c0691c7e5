// Coefficients of the strength of involute gears shared by the strength check,
// the endurance calculation and the design calculation: zone and contact-ratio
// factors, load distribution across the face width by arrangement scheme,
// dynamic-load constants by accuracy degree and module, size and tooth-form factors.
#pragma once

#include <optional>

#include "model/gear_pair_data.h"

namespace ortwal {

/// Load distribution across the face width: KHβ = 1 + a1·ψ + a2·ψ², KFβ = 1 + b1·ψ + b2·ψ².
struct LoadDistributionCoefficients {
  double a1, a2, b1, b2;
};

/// The coefficients of arrangement scheme 1..7 for soft or hardened flanks; nothing for another scheme.
std::optional<LoadDistributionCoefficients> LoadDistributionFor(int32_t scheme, bool hardened);

/// ZH, Zε, δH, Yε, δF, Yβ, ZE, KHα (1), KFα, Ymod, Zx and Yxd of both gears.
void CalcStrengthFactors(GearPairData& data);
/// KHβ (`Akhb`) and KFβ (`Akfb`) from ψ = min b / min d; left alone for a scheme outside 1..7.
void CalcLoadDistribution(GearPairData& data);
/// `Wvmax` (N/mm) and `G0` by the larger smoothness degree and the module.
void CalcDynamicLimits(GearPairData& data);
/// Tooth form factors YFS of both gears from their equivalent tooth numbers.
void CalcToothFormFactors(GearPairData& data);

/// KHα of a helical pair at peripheral speed v (m/s) for smoothness degree n;
/// `degreeFourLikeFive` makes degree 4 count as 5, as the endurance calculation does.
double HelicalKHalpha(int n, double v, bool degreeFourLikeFive = false);

}  // namespace ortwal
