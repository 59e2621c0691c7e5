// The blocking contour of a pair: the plane of the shift coefficients x1, x2
// with the lines where the checks of the geometric calculation begin to fail,
// found by the engine itself over a grid and traced between its points, the
// iso-lines of the contact ratio and of the centre distance, and the points a
// designer chooses from.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "geometry/geometry_types.h"
#include "model/refusal.h"

namespace ortwal {

/// A point of the plane of shift coefficients.
struct ShiftPoint {
  double x1 = 0, x2 = 0;
  bool operator==(const ShiftPoint&) const = default;
};

/// A traced line: its points in order; closed when the last repeats the first.
using ShiftPolyline = std::vector<ShiftPoint>;

/// What a line of the map limits. Each stands for one or more findings of the
/// geometric calculation, or for a limit of the map's own (a level the
/// calculation does not check).
enum class ShiftLimit : uint8_t {
  /// x < xmin by the basic rack (finding undercutShift); for a gear cut by a
  /// rack or a hob also ρl < 0 (finding undercut), the same line.
  undercutShift,
  undercut,             ///< ρl < 0 by the gear's shaper cutter (finding undercut); shaper-cut gears only
  interference,         ///< ρl > ρp: the mating tip reaches below the involute (finding interference)
  pointedTip,           ///< sna < level·m; at level kPointedTipLimit the finding pointedTip
  contactRatio,         ///< εα < level; at ContactRatioLimit the finding contactRatioLow
  tipCutByShaper,       ///< ρcut < ρa (finding tipCutByShaper); shaper-cut gears only
  normalNotMeasurable,  ///< the common normal does not fit the face width (finding normalNotMeasurable)
  undefined,            ///< the calculation refuses the point: a result comes out undefined
};

struct ShiftMapLine {
  ShiftLimit limit = ShiftLimit::undercutShift;
  int gear = 0;       ///< 1 or 2; 0 for the pair
  double level = 0;   ///< εα of a contact-ratio line; sna/m of a pointed-tip line
  /// The line bounds the permitted region (every line but a contact ratio
  /// other than the calculation's own limit).
  bool bounds = true;
  /// The findings of the calculation that hold exactly on the line's
  /// forbidden side; empty for a limit of the map's own.
  std::vector<FindingCode> findings;
  /// The traced pieces, each with the forbidden side on its left (x1 to the
  /// right, x2 upwards).
  std::vector<ShiftPolyline> polylines;
};

/// An iso-line of the transverse contact ratio, the lower values on its left.
struct ContactRatioLine {
  double level = 0;
  std::vector<ShiftPolyline> polylines;
};

/// A line of constant centre distance: x1 + x2 = xSum, clipped to the map.
struct CentreDistanceLine {
  double aw = 0;    ///< mm
  double xSum = 0;  ///< the sum of shifts that gives it
  ShiftPoint from, to;
};

struct ShiftMapOptions {
  double x1From = -1, x1To = 2.5;  ///< range of x1 (to within one step)
  double x2From = -1, x2To = 2.5;  ///< range of x2
  double step = 0.01;              ///< grid step in both shifts
  /// The smallest tooth thickness at the tip, in modules: 0.25, or 0.4 for
  /// hardened teeth (the calculation's own limit, kPointedTipLimit).
  double tipThickness = 0.25;
  /// Threads evaluating the grid and tracing the lines; 0 = as many as the
  /// machine has.
  int threads = 0;
};

/// Where a traced line may lie from the true boundary, in x: the bisection
/// between neighbouring grid points stops within it.
inline constexpr double kShiftTraceTolerance = 1e-4;
/// Grid points per axis a map may have.
inline constexpr int kMaxShiftMapPoints = 2001;

struct ShiftMap {
  /// The pair as evaluated at every point: by shifts, without truncated tips.
  GeometryInput pair;
  ShiftMapOptions options;
  int nx = 0, ny = 0;  ///< grid points along x1 and x2
  std::vector<ShiftMapLine> lines;
  std::vector<ContactRatioLine> contactRatio;
  std::vector<CentreDistanceLine> centreDistance;
  /// The permitted region (no bounding line's finding), as non-overlapping
  /// convex polygons, counter-clockwise.
  std::vector<ShiftPolyline> permitted;
  ShiftPoint current;        ///< the pair's shifts as the calculation takes them
  ShiftPoint strengthEqual;  ///< the strength-equal split of the current sum of shifts
  ShiftPoint noUndercut;     ///< xmin of both gears (by the basic rack)
  /// By centre distance: the sum of shifts its centre distance requires; the
  /// choice keeps to the line x1 + x2 = fixedSum.
  std::optional<double> fixedSum;
  std::optional<double> fixedAw;  ///< that centre distance, mm
};

struct ShiftMapOutcome {
  Refusals refusals;  ///< empty when drawn
  ShiftMap map;
};

/// The map for `pair`: its tooth numbers, basic rack, helix angle, face widths
/// and tools; the current shifts as its variant gives them (by shifts the
/// gears' X; by centre distance the split of the sum its aw requires, or the
/// gears' X with `shiftsGiven`; by tip diameters the shifts they imply).
/// Refuses what the calculation refuses for the pair, a range that is empty
/// or not finite, a step that is not positive, longer than a range or gives
/// more than kMaxShiftMapPoints points on an axis.
ShiftMapOutcome CalculateShiftMap(const GeometryInput& pair, const ShiftMapOptions& options);

/// What the map shows at one point: the values there and the lines whose
/// forbidden side it lies on (indices into `map.lines`).
struct ShiftMapValues {
  bool calculated = false;
  double Epsa = 0;               ///< transverse contact ratio εα
  std::array<double, 2> Sna{};   ///< tooth thickness at the tip, mm
  double Aw = 0;                 ///< working centre distance, mm
  std::vector<std::size_t> violated;
};
ShiftMapValues ShiftMapValuesAt(const ShiftMap& map, ShiftPoint at);

/// The point of the line x1 + x2 = `sum` nearest to `at`.
ShiftPoint OnShiftSum(ShiftPoint at, double sum);

}  // namespace ortwal
