// The design calculation: a preliminary sizing of the pair from its load (centre
// distance from contact strength, module from bending strength, tooth numbers,
// shifts and helix angle), checked by the contact and root bending stresses of
// the proposal. Its own empirical factors: a peripheral speed estimated before
// the size is known and dynamic factors linear in that speed.
#pragma once

#include <cstdint>

#include "strength/strength_types.h"

namespace ortwal {

/// The smallest standard centre distance (mm) strictly greater than `aw` (mm):
/// 700 from 700 up, 25 below 25.
double NextStandardCentreDistance(double aw);
/// The smallest standard module (mm) strictly greater than `m` (mm): 25 from 25
/// up, 0.1 below 0.1.
double NextStandardModule(double m);

/// Contact life factor ZN for `cycles` load cycles (> 0): (1.2e8/N)^(1/6) up to
/// 1.8 below the base, (1.2e8/N)^0.05 down to 0.75 above it.
double DesignContactLifeFactor(double cycles);
/// Bending life factor YN for `cycles` load cycles (> 0) and the fatigue-curve
/// exponent `mf` (> 0): (4e6/N)^(1/mf), at least 1, at most 4 for mf = 6 exactly
/// and 2.5 otherwise.
double DesignBendingLifeFactor(double cycles, double mf);

/// Peripheral speed (m/s) estimated before the size is known, from the speed
/// `nved` (rev/min), torque `th` (N·m) and ratio `u` of the pair.
double DesignEstimatedSpeed(double nved, double th, double u, bool helical);

struct DesignDynamicFactors {
  double khv;  ///< KHv
  double kfv;  ///< KFv
};
/// KHv and KFv at the peripheral speed `v` (m/s), by the smoothness degree `s`
/// and the hardness of the driving gear (`hardDriving`: above 350 HB); degrees
/// other than 6, 7 and 8 share one row.
DesignDynamicFactors DesignDynamicFactorsFor(int s, bool hardDriving, bool helical, double v);
/// KHα of the design at `v` (m/s): 1 for a spur pair.
double DesignKHalpha(int s, bool helical, double v);
/// KFα of the design: 1 for a spur pair; 0.72, 0.81, 0.91 for degrees 6, 7, 8
/// of a helical pair, 1 for any other degree.
double DesignKFalpha(int s, bool helical);

/// The recommended face-width ratio ψba = b/aw for the gear ratio `u`, the
/// arrangement scheme and the driven gear's hardness `hb2` (HB).
double RecommendedFaceWidthRatio(double u, int32_t scheme, int32_t hb2);

/// Tooth numbers, shifts and helix angle proposed for a centre distance and module.
struct ToothingProposal {
  double z1 = 0, z2 = 0;  ///< tooth numbers (whole numbers; the caller checks their range)
  double x1 = 0, x2 = 0;  ///< shift coefficients
  double betn = 0;        ///< helix angle, degrees
  double aw = 0;          ///< centre distance, mm: as given unless the pinion was raised to 13 teeth
};
/// Tooth numbers and shifts for the centre distance `aw` (mm), module `mn` (mm)
/// and gear ratio `u` (> 0); a helical pair takes its starting helix angle from
/// sin β0 = 1.2·π·mn/b2 (`b2` in mm, the ratio clamped at 1). A pinion below 13
/// teeth is raised to 13 and the centre distance follows the new tooth sum.
ToothingProposal ProposeToothing(double aw, double mn, double u, bool helical, double b2);

/// The inputs the design cannot work with: speed, service time, torque, ratio,
/// face-width ratio, arrangement scheme, the endurance limits and safety
/// factors of both gears, and Mf_1.
Refusals DesignInputRefusals(const DesignInput& in);

/// The design calculation: from the ratio, the kind of pair, ψba, the torque,
/// speed and service time, the arrangement scheme, the limits, safety factors
/// and converted hardness of both gears, Mf_1 and the smoothness degree of the
/// driving gear, a proposal of aw, b1, b2, m, β, z1, z2, x1, x2 checked by its
/// own peripheral speed, allowable and design stresses and their ratios.
DesignOutcome ProposeDesign(const DesignInput& in);

/// The proposal's own check: σHP/σH (one for the pair) and σFP/σF of each gear at least 1.
Verdicts JudgeDesign(const DesignProposal& proposal);

}  // namespace ortwal
