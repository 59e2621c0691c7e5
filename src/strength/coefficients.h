// Coefficients of the strength of involute gears shared by the strength check,
// the endurance calculation and the design calculation: zone and contact-ratio
// factors, load distribution across the face width by arrangement scheme,
// dynamic-load constants by accuracy degree and module, size and tooth-form factors.
#pragma once

#include <optional>

#include "strength/strength_types.h"

namespace ortwal {

/// Load distribution across the face width: KHβ = 1 + a1·ψ + a2·ψ², KFβ = 1 + b1·ψ + b2·ψ².
struct LoadDistributionCoefficients {
  double a1, a2, b1, b2;
};

/// The coefficients of arrangement scheme 1..7 for soft or hardened flanks; nothing for another scheme.
std::optional<LoadDistributionCoefficients> LoadDistributionFor(int32_t scheme, bool hardened);

/// ZH, Zε, δH, Yε, δF, Yβ, ZE, KHα (1), KFα, Ymod, Zx and Yxd of both gears;
/// δH by the converted hardness already in `factors`.
void CalcStrengthFactors(const StrengthGeometry& geometry, StrengthFactors& factors);
/// KHβ (`Akhb`) and KFβ (`Akfb`) from ψ = min b / min d for arrangement scheme
/// `scheme`; left alone for a scheme outside 1..7.
void CalcLoadDistribution(const StrengthGeometry& geometry, int32_t scheme, StrengthFactors& factors);
/// `Wvmax` (N/mm) and `G0` by the larger smoothness degree and the module.
void CalcDynamicLimits(const StrengthGeometry& geometry, StrengthFactors& factors);
/// The tooth form factor YFS for `z` teeth, shift `x` and helix angle `betn`
/// (degrees), from the equivalent tooth number z / cos³β.
double ToothFormFactor(double z, double x, double betn);
/// Tooth form factors YFS of both gears.
void CalcToothFormFactors(const StrengthGeometry& geometry, StrengthFactors& factors);

/// KHα of a helical pair at peripheral speed v (m/s) for smoothness degree n;
/// `degreeFourLikeFive` makes degree 4 count as 5, as the endurance calculation does.
double HelicalKHalpha(int n, double v, bool degreeFourLikeFive = false);

}  // namespace ortwal
