// The generated tooth form of a gear in its transverse section: the envelope of
// the cutting tool (basic rack, hob or gear shaper cutter) in the generating
// motion, so the fillet, undercut, tip trimming and root circle are those the
// tool really leaves.
#pragma once

#include <cstdint>
#include <vector>

namespace ortwal {

/// A point of the transverse plane, mm.
struct Point2 {
  double x = 0;
  double y = 0;
};

/// The tool that generates the gear. A hob cuts with the basic rack's profile.
enum class CuttingTool : uint8_t { Rack, Hob, ShaperCutter };

/// The gear shaper cutter and its machining mesh with the gear.
struct ShaperCutterInput {
  int z0 = 0;                 ///< number of cutter teeth
  double da0_mm = 0;          ///< tip diameter (as reground)
  double sn0_mm = 0;          ///< normal tooth thickness on the reference circle
  double addendum = 1.25;     ///< addendum coefficient of the cutter tooth; its involute ends where a rack of this addendum would end it
  /// Edge radius rounding the cutter's tip corners (0: sharp), taken in the
  /// transverse section: for a helical cutter the normal section's circle is
  /// in truth an ellipse there, wider by 1/cos β (0.002 mm on a 0.2 mm radius at 8.5°).
  double tipRadius_mm = 0;
  double aw0_mm = 0;          ///< machining centre distance (it fixes the machining pressure angle)
};

/// Everything the tooth form of one gear depends on. Angles of the basic rack
/// in degrees as the calculation keeps them; the rack's coefficients are in
/// units of the normal module.
struct ToothFormInput {
  double mn_mm = 0;        ///< normal module
  int z = 0;               ///< number of teeth
  double alphaN_deg = 20;  ///< profile angle of the basic rack (normal section)
  double beta_deg = 0;     ///< helix angle on the reference cylinder
  double haStar = 1;       ///< addendum coefficient of the basic rack
  double cStar = 0.25;     ///< tip clearance coefficient
  double rhoFStar = 0.38;  ///< root fillet radius coefficient: the rack tooth's tip rounding
  double x = 0;            ///< profile shift coefficient
  double da_mm = 0;        ///< tip diameter of the blank (the truncated one where the pair has it)
  double df_mm = 0;        ///< root diameter of the calculation (drawn as its circle)
  CuttingTool tool = CuttingTool::Rack;
  ShaperCutterInput cutter;  ///< used for CuttingTool::ShaperCutter only
};

/// Which part of the outline a point starts: the part from this point to the
/// next one in the outline's order (for the last point of an open outline, the
/// part it ends). A point tagged Involute therefore lies on the involute.
enum class ProfileSegment : uint8_t { Involute, Fillet, Tip, Root };

struct ProfilePoint {
  double x = 0;  ///< mm
  double y = 0;  ///< mm
  ProfileSegment segment = ProfileSegment::Involute;
};

/// How much of the gear an outline covers.
enum class ProfileExtent : uint8_t {
  Flank,  ///< one flank, from the root circle to the tip circle
  Tooth,  ///< one tooth pitch: half a space, the tooth, half a space
  Gear,   ///< all teeth, a closed outline (the last point joins the first)
};

/// Why no tooth form could be generated.
enum class ToothFormProblem : uint8_t {
  None,
  BadInput,       ///< a non-positive or non-finite module, tooth number, diameter or angle
  BadCutter,      ///< the cutter's data or machining mesh do not make a cutter
  NoFlank,        ///< the tool leaves no flank between root and tip circles
};

/// One gear's generated tooth form. Coordinates in mm, the gear's centre at the
/// origin, tooth 0 symmetric about the +y axis; `flank` is that tooth's right
/// flank (x > 0), from the root circle to the tip circle.
struct ToothForm {
  ToothFormProblem problem = ToothFormProblem::None;
  int z = 0;
  std::vector<ProfilePoint> flank;
  double rootRadius_mm = 0;          ///< radius the tool's tip leaves (smallest of the outline)
  double tipRadius_mm = 0;           ///< radius of the tip circle (largest of the outline; below da/2 where a cutter's root cuts the tip)
  double baseRadius_mm = 0;          ///< rb = d·cos αt / 2
  double referenceRadius_mm = 0;     ///< r = z·mn / (2 cos β)
  double involuteStartRadius_mm = 0; ///< where the involute leaves the fillet
  double involuteEndRadius_mm = 0;   ///< where it ends: the tip circle, or the start of tip trimming
  double baseHalfAngle_rad = 0;      ///< half the tooth's angular thickness on the base circle, st/d + inv αt
  bool undercut = false;             ///< the fillet cuts into the involute
  bool tipTrimmed = false;           ///< the cutter's root (below its involute) cuts the tooth's tip corner
  bool pointed = false;              ///< the flanks meet below the tip circle

  bool ok() const { return problem == ToothFormProblem::None; }
};

/// Points per flank when a caller does not say: enough for a drawing at any
/// zoom a window allows, and for the tooth thickness to within 1e-4 mm.
inline constexpr int kDefaultPointsPerFlank = 200;

/// Generates the tooth form of a gear: the tool profile (the basic rack with its
/// tip rounding ρf*·mn in the normal section, or the shaper cutter with its edge
/// radius) enveloped in the generating motion — the rack rolling on the
/// reference circle, the cutter rolling with the gear on their machining pitch
/// circles at aw0 — by the condition of meshing (the common normal at the
/// contact passes through the pitch point). `pointsPerFlank` (at least 8) is the
/// number of points on the fillet and the involute together; arcs get the same
/// spacing.
ToothForm GenerateToothForm(const ToothFormInput& input, int pointsPerFlank = kDefaultPointsPerFlank);

/// The outline of `extent` in the tooth form's frame (tooth 0 about +y). A
/// flank runs from the root to the tip; a tooth and the gear run clockwise,
/// the tooth from the middle of the space on its left.
std::vector<ProfilePoint> ProfileOutline(const ToothForm& form, ProfileExtent extent);

/// The transverse profile angle αt = atan(tan αn / cos β), rad.
double TransversePressureAngle(double alphaN_deg, double beta_deg);

}  // namespace ortwal
