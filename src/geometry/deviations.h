// Limit deviations of the centre distance and of the measurement sizes, derived
// from the tolerances when they are written or shown (not stored).
#pragma once

#include <array>

#include "geometry/geometry_types.h"

namespace ortwal {

struct GearDeviations {
  double W_DopuskUp = 0, W_DopuskDown = 0;    ///< common normal, mm
  double Mr_DopuskUp = 0, Mr_DopuskDown = 0;  ///< dimension over rollers or balls, mm
};

struct Deviations {
  double Aw_DopuskUp = 0, Aw_DopuskDown = 0;  ///< centre distance, mm
  GearDeviations gear[2];                     ///< gear 1, gear 2
};

/// What the deviations follow from, per gear: the tolerances and the roller's
/// pressure angle αD; and the base helix angle βb of the pair.
struct DeviationSources {
  std::array<GearTolerances, 2> tolerances{};
  std::array<double, 2> AlfD{};
  double Betb = 0;
};

/// The derived deviations: Aw up = max(fi''1, fi''2), down = −max(EaLow1, EaLow2);
/// W up = −EWms, down = −(EWms + TWm); Mr = the W deviations / (sin αD · cos βb).
/// A dimension over rollers that has not been computed (sin αD · cos βb = 0)
/// gets deviations of 0 rather than a division by zero.
Deviations DerivedDeviations(const DeviationSources& sources);

/// The deviations of a calculated pair.
Deviations DerivedDeviations(const GeometryResults& results);

}  // namespace ortwal
