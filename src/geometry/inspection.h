// Inspection of cut gears: from a measured common normal or dimension over
// rollers (balls) back to the actual shift and tooth thickness of each gear,
// the verdict against the limit deviations, the sizes the same tooth shows to
// the other instruments, and the normal backlash of the pair.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "geometry/deviations.h"
#include "geometry/geometry_types.h"
#include "model/refusal.h"

namespace ortwal {

/// One gear of the calculated pair as the inspection reads it.
struct NominalGear {
  double X = 0;               ///< shift coefficient of the calculation
  double Zn = 0;              ///< spanned teeth of its common normal
  double D = 0;               ///< reference diameter, mm
  double Da = 0;              ///< tip diameter, mm
  GearTolerances tolerances;  ///< EWms and TWm set the limits of W and M
  /// False when the tables give no EWms or TWm for the gear and the designer
  /// gave none: its limits are unknown and its sizes cannot be judged.
  bool limitsKnown = true;
};

/// What was measured on one gear; an empty size was not measured.
struct GearMeasurement {
  std::optional<double> W;   ///< common normal, mm
  std::optional<double> Zn;  ///< teeth it spans; the calculation's when empty
  std::optional<double> M;   ///< dimension over rollers (spur) or balls (helical), mm
  std::optional<double> Dr;  ///< roller or ball diameter, mm; the calculation's when empty

  bool empty() const { return !W && !M; }
  bool operator==(const GearMeasurement&) const = default;
};

/// The measurements of the pair: per gear, and the centre distance of the housing.
struct InspectionMeasurements {
  std::array<GearMeasurement, 2> gears{};
  std::optional<double> Aw;  ///< measured centre distance, mm; the calculation's when empty

  bool empty() const { return gears[0].empty() && gears[1].empty(); }
  bool operator==(const InspectionMeasurements&) const = default;
};

struct InspectionInput {
  GeometryInput geometry;  ///< the calculated pair's input: m, α, β, z, roller diameters
  double Aref = 0;         ///< reference centre distance a, mm
  double Alft = 0;         ///< transverse profile angle αt
  double Aw = 0;           ///< working centre distance of the calculation, mm
  double Betb = 0;         ///< base helix angle βb
  std::array<NominalGear, 2> gears{};
  InspectionMeasurements measured;
};

/// The inspection input of a calculated pair, nothing measured yet.
InspectionInput InspectionInputOf(const GeometryInput& in, const GeometryResults& results);

/// Which limit a measured size breaks; `unknown` when the gear's limits are.
enum class BrokenLimit : uint8_t { none, upper, lower, unknown };

/// The sizes a tooth of the given shift shows to each instrument, mm.
struct ToothSizes {
  double Zn = 0;   ///< spanned teeth of W
  double W = 0;    ///< common normal over Zn teeth
  double Dr = 0;   ///< roller or ball diameter of M
  double M = 0;    ///< dimension over rollers or balls
  double S_c = 0;  ///< constant chord
  double H_c = 0;  ///< height to the constant chord
};

/// One measured size and what follows from it.
struct SizeInspection {
  double measured = 0;  ///< the measured size, mm
  double nominal = 0;   ///< the size for the calculation's shift, mm
  double upper = 0;     ///< upper limit deviation, mm
  double lower = 0;     ///< lower limit deviation, mm
  double X = 0;         ///< actual shift coefficient
  double deltaSn = 0;   ///< actual minus nominal normal tooth thickness on the reference cylinder, mm
  BrokenLimit broken = BrokenLimit::none;
  ToothSizes equivalent;  ///< what the actual tooth shows to every instrument

  bool withinLimits() const { return broken == BrokenLimit::none; }
  bool judged() const { return broken != BrokenLimit::unknown; }
};

struct GearInspection {
  std::optional<SizeInspection> normal;   ///< from the common normal
  std::optional<SizeInspection> rollers;  ///< from the dimension over rollers or balls
  /// The actual shift the pair's backlash takes: the common normal's when both
  /// were measured (its limits are the ones the tolerances set), else the rollers'.
  std::optional<double> X() const;
};

/// The normal backlash of the pair, mm.
struct BacklashInspection {
  double Aw = 0;                  ///< centre distance it is taken at, mm
  double fromThickness = 0;       ///< −(ΔW1 + ΔW2)
  double fromCentreDistance = 0;  ///< (db1 + db2)·cos βb·(inv α′tw − inv αtw)
  double jn = 0;                  ///< the sum of the two
  bool positive = false;          ///< jn above kBacklashResolution
};

struct InspectionResults {
  std::array<GearInspection, 2> gears{};
  std::optional<BacklashInspection> backlash;  ///< when both gears were measured

  /// Every measured size within its limits and, where the backlash is known, a positive one.
  bool accepted() const { return verdict() == true; }
  /// false when a size breaks a limit or the backlash is not positive; else
  /// nothing when a size has no known limits; else true.
  std::optional<bool> verdict() const;
};

struct InspectionOutcome {
  Refusals refusals;  ///< empty when inspected
  InspectionResults results;
  bool inspected() const { return refusals.empty(); }
};

/// The inspection of the measured sizes of `in`.
///
/// Common normal (linear in x): x = (W − W(0)) / (W(1) − W(0)), W(x) the
/// calculation's common normal over Zn teeth. Dimension over rollers or balls:
/// the calculation's roller relation inverted in closed form (M gives the
/// centre circle dD, hence αD; inv αD is linear in x), with αD solved to the
/// last bits where the calculation settles it to about 2e-7 rad: its own
/// rounding at the nominal shift is kept as an offset of M, so that its M
/// gives back its shift. Each size is within its limits when
/// nominal + lower ≤ measured ≤ nominal + upper, the deviations those of the
/// calculation (W: −EWms, −(EWms + TWm); M: the same / (sin αD·cos βb), αD
/// for the measured ball or roller at the nominal shift).
///
/// Normal backlash (in the normal section along the line of action), from the
/// involute backlash relation jbt = pbt − sbt1 − sbt2 + (db1 + db2)·inv α′tw of
/// the transverse section, times cos βb: a thinner tooth opens it by its
/// change of the common normal, ΔW = 2·Δx·m·sin α = Δsn·cos α, and the centre
/// distance a′ by (db1 + db2)·cos βb·(inv α′tw − inv αtw) with
/// cos α′tw = a·cos αt / a′, which is 2·Δa·sin αtw·cos βb for a small Δa
/// (ISO/TR 10064-2, the relations of backlash to tooth thickness and centre
/// distance). The calculation's sizes are those of the backlash-free mesh at
/// its centre distance, so a pair cut to them and mounted at it has jn = 0.
///
/// Refused, coded by the record's field names (W1, Zn1, Mr1, Dr1, Aw; D1 for
/// a gear not calculated): a size not above 0, a spanned-tooth number that is
/// not whole or lies outside 2..z−1 (values {zn}), a size that would need a
/// shift more than kMaxShiftDeviation away from the calculation's (values
/// {W, zn} or {M, D}), and a centre distance at which the pair cannot mesh,
/// a′ ≤ a·cos αt (values {a′}).
InspectionOutcome Inspect(const InspectionInput& in);

/// How far an actual shift may lie from the calculation's before the measured
/// size is taken as not belonging to the gear (a common normal over a wrong
/// number of teeth lies about π/(2·tan α) ≈ 4.3 away).
inline constexpr double kMaxShiftDeviation = 2;
/// A backlash at or below this (mm) is the rounding of the solution, not play.
inline constexpr double kBacklashResolution = 1e-9;

}  // namespace ortwal
