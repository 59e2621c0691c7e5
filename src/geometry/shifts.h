// Choice of profile shift coefficients: the smallest shift for a tooth number,
// the strength-equal split of a sum of shifts, and the helix angle that makes
// a given centre distance agree with a wanted sum of shifts.
#pragma once

#include <cstdint>

#include "geometry/geometry_types.h"

namespace ortwal {

/// The recommended smallest shift for z teeth: the larger of a floor (0 from 30
/// teeth, 0.3 from 20, 0.5 below) and the shift without undercut by the rack.
double MinShift(const GeometryInput& pair, double z);

/// The reference centre distance a = (z1 + z2)·m / 2 / cos β, mm.
double ReferenceCentreDistance(const GeometryInput& pair);

struct ShiftSplit {
  double x1 = 0, x2 = 0;
};

/// Splits a sum of shifts xΣ into x1 and x2 = xΣ − x1 by the strength-equal approximation.
ShiftSplit SplitShiftSum(const GeometryInput& pair, double xSum);

/// Whole degrees, minutes and seconds of an angle, each cut, not rounded.
struct DegreesMinutesSeconds {
  int32_t degrees = 0, minutes = 0, seconds = 0;
};
DegreesMinutesSeconds SplitDegrees(double angle);

struct HelixAngleResult {
  double helixResult = 0;       ///< the angle found + 0.0001, degrees
  DegreesMinutesSeconds shown;  ///< as the helix-angle window shows it
  DegreesMinutesSeconds taken;  ///< as OK puts it into the geometry window (+ another 0.0001)
};

/// The helix angle β ≥ 0 at which the centre distance `Aw` of the pair gives
/// the sum of shifts `wantedSum`, by minimising the residual from 5° with a
/// step of 30°; without an exact solution, the best found within 1000 iterations.
HelixAngleResult HelixAngleForShiftSum(const GeometryInput& pair, double wantedSum);

}  // namespace ortwal
