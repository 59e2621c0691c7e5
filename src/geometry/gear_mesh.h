// The pair in mesh: both generated tooth forms placed at the working centre
// distance with their flanks touching on the line of action, turned together
// by a roll angle.
#pragma once

#include <array>
#include <vector>

#include "geometry/tooth_form.h"

namespace ortwal {

struct MeshInput {
  std::array<ToothFormInput, 2> gears;  ///< gear 1 (driving), gear 2
  double aw_mm = 0;                     ///< working centre distance
};

/// Circles of one gear, radii in mm.
struct GearCircles {
  double working = 0;    ///< rw, rolling circle of the pair
  double reference = 0;  ///< r
  double base = 0;       ///< rb
  double tip = 0;        ///< ra (as turned, the truncated one where the pair has it)
  double root = 0;       ///< rf of the calculation
};

/// The pair laid out: gear 1 centred at the origin, gear 2 at (aw, 0). The line
/// of action is the common tangent of the base circles through the pitch point
/// that the flanks on the counter-clockwise side of gear 1's teeth drive along
/// (gear 1 turning counter-clockwise, gear 2 clockwise).
struct GearMesh {
  bool ok = false;                 ///< both tooth forms generated and the centre distance admits a mesh
  std::array<ToothForm, 2> forms;
  std::array<std::vector<ProfilePoint>, 2> outlines;  ///< whole-gear outlines in each gear's own frame
  std::array<Point2, 2> centres;
  std::array<GearCircles, 2> circles;
  double alphaTw_rad = 0;          ///< working pressure angle, from aw and the base circles
  Point2 pitchPoint;               ///< P on the line of centres
  std::array<Point2, 2> interference;  ///< N1, N2: where the line of action touches the base circles
  Point2 activeStart;              ///< A: gear 2's tip circle on the line of action (start of gear 1's active profile)
  Point2 activeEnd;                ///< E: gear 1's tip circle on the line of action
  double basePitch_mm = 0;         ///< pbt = π·mt·cos αt
  double activeStartRho_mm = 0;    ///< N1A, the radius of curvature of gear 1's flank at A
  double activeEndRho_mm = 0;      ///< N1E
  double contactRatio = 0;         ///< εα = AE / pbt
  double pitchRoll_rad = 0;        ///< gear 1's turn through one pitch, 2π / z1
};

/// The pair at one roll angle: how far each gear's outline (tooth 0 about +y
/// in its own frame) is turned about its centre, and the contact points on the
/// line of action between A and E.
struct MeshPose {
  std::array<double, 2> rotation_rad{};
  std::vector<Point2> contacts;
};

/// Generates both tooth forms and lays out the pair; `pointsPerFlank` as for GenerateToothForm.
GearMesh LayOutMesh(const MeshInput& input, int pointsPerFlank = kDefaultPointsPerFlank);

/// The pose at gear 1's roll angle `roll_rad` (counter-clockwise), counted
/// from the pose in which a contact lies at the pitch point.
MeshPose PoseAt(const GearMesh& mesh, double roll_rad);

/// `outline` turned by `rotation_rad` about the origin and moved to `centre`.
std::vector<ProfilePoint> PlaceOutline(const std::vector<ProfilePoint>& outline, Point2 centre, double rotation_rad);

// --- What a drawing of the pair shows -----------------------------------------

enum class DrawnGears : uint8_t { Gear1, Gear2, Pair };

struct SceneOptions {
  DrawnGears gears = DrawnGears::Pair;
  bool allTeeth = true;  ///< whole gears, or one tooth of each (the teeth in contact at roll 0)
  double roll_rad = 0;   ///< gear 1's roll angle, as for PoseAt
};

struct SceneOutline {
  int gear = 1;                     ///< 1 or 2
  bool closed = false;              ///< a whole gear
  std::vector<ProfilePoint> points; ///< mm, in the drawing's frame
};

enum class CircleKind : uint8_t { Working, Reference, Base, Tip, Root };

struct SceneCircle {
  int gear = 1;
  CircleKind kind = CircleKind::Reference;
  Point2 centre;
  double radius = 0;  ///< mm
};

/// A drawing of one gear (centred at the origin, tooth 0 about +y) or of the
/// pair in mesh (gear 1's centre at the origin, gear 2's at (aw, 0)).
struct MeshScene {
  std::vector<SceneOutline> outlines;
  std::vector<SceneCircle> circles;
  bool pair = false;                 ///< the line of action and its points below are drawn
  std::array<Point2, 2> interference;  ///< N1, N2
  Point2 activeStart, activeEnd, pitchPoint;
  std::vector<Point2> contacts;
};

/// The outlines, circles and (for the pair) the line of action with its points
/// A, P, E, N1, N2 and the contacts at the roll angle.
MeshScene SceneOf(const GearMesh& mesh, const SceneOptions& options);

}  // namespace ortwal
