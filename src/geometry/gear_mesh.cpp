// The pair in mesh: placement of the flanks by their base-circle phases.
//
// A flank on the counter-clockwise side of a tooth whose axis is at angle θ is
// the involute that leaves the base circle at θ + ψb (ψb: half the tooth's
// angle on the base circle) unwinding clockwise; it crosses the line of action
// through N1 at the distance ρ1 = rb1·(θ + ψb1 + αtw) from N1. Gear 2's flank
// touches it where its own distance from N2 is g − ρ1, g = N1N2, which fixes
// gear 2's angle.
#include "geometry/gear_mesh.h"

#include <cmath>
#include <utility>

namespace ortwal {
namespace {

constexpr double kPi = 3.14159265358979323846;

double involute(double alpha) { return std::tan(alpha) - alpha; }

Point2 along(Point2 from, double angle, double distance) {
  return {from.x + distance * std::cos(angle), from.y + distance * std::sin(angle)};
}

}  // namespace

GearMesh LayOutMesh(const MeshInput& in, int pointsPerFlank) {
  GearMesh m;
  for (int i = 0; i < 2; ++i) {
    m.forms[i] = GenerateToothForm(in.gears[i], pointsPerFlank);
    m.outlines[i] = ProfileOutline(m.forms[i], ProfileExtent::Gear);
  }
  const double aw = in.aw_mm;
  const double rb1 = m.forms[0].baseRadius_mm, rb2 = m.forms[1].baseRadius_mm;
  if (!m.forms[0].ok() || !m.forms[1].ok() || !(aw > rb1 + rb2) || !std::isfinite(aw)) return m;

  const int z1 = in.gears[0].z, z2 = in.gears[1].z;
  m.alphaTw_rad = std::acos((rb1 + rb2) / aw);
  m.centres = {Point2{0, 0}, Point2{aw, 0}};
  const double rw1 = aw * z1 / (z1 + z2);
  for (int i = 0; i < 2; ++i) {
    m.circles[i] = {i == 0 ? rw1 : aw - rw1, m.forms[i].referenceRadius_mm, m.forms[i].baseRadius_mm,
                    m.forms[i].tipRadius_mm, in.gears[i].df_mm / 2};
  }
  m.pitchPoint = {rw1, 0};
  const double a = m.alphaTw_rad;
  const double direction = kPi / 2 - a;  // of the line of action, from N1 to N2
  m.interference[0] = along(m.centres[0], -a, rb1);
  const double g = aw * std::sin(a);
  m.interference[1] = along(m.interference[0], direction, g);
  const double ra1 = m.circles[0].tip, ra2 = m.circles[1].tip;
  m.activeEndRho_mm = std::sqrt(std::max(0.0, ra1 * ra1 - rb1 * rb1));
  m.activeStartRho_mm = g - std::sqrt(std::max(0.0, ra2 * ra2 - rb2 * rb2));
  m.activeStart = along(m.interference[0], direction, m.activeStartRho_mm);
  m.activeEnd = along(m.interference[0], direction, m.activeEndRho_mm);
  m.basePitch_mm = 2 * kPi * rb1 / z1;
  m.contactRatio = (m.activeEndRho_mm - m.activeStartRho_mm) / m.basePitch_mm;
  m.pitchRoll_rad = 2 * kPi / z1;
  m.ok = true;
  return m;
}

MeshPose PoseAt(const GearMesh& m, double roll_rad) {
  MeshPose pose;
  if (!m.ok) return pose;
  const double a = m.alphaTw_rad;
  const double rb1 = m.circles[0].base, rb2 = m.circles[1].base;
  const double g = (m.circles[0].working + m.circles[1].working) * std::sin(a);
  const double theta1 = involute(a) - m.forms[0].baseHalfAngle_rad + roll_rad;
  const double rho1 = rb1 * (theta1 + m.forms[0].baseHalfAngle_rad + a);
  const double theta2 = kPi - a + (g - rho1) / rb2 - m.forms[1].baseHalfAngle_rad;
  pose.rotation_rad = {theta1 - kPi / 2, theta2 - kPi / 2};

  // Every pair of flanks in contact lies a whole number of base pitches along.
  const double pb = m.basePitch_mm;
  const double first = rho1 + pb * std::ceil((m.activeStartRho_mm - rho1) / pb - 1e-9);
  for (double rho = first; rho <= m.activeEndRho_mm + 1e-9 * pb; rho += pb)
    pose.contacts.push_back(along(m.interference[0], kPi / 2 - a, rho));
  return pose;
}

std::vector<ProfilePoint> PlaceOutline(const std::vector<ProfilePoint>& outline, Point2 centre, double rotation_rad) {
  const double c = std::cos(rotation_rad), s = std::sin(rotation_rad);
  std::vector<ProfilePoint> placed;
  placed.reserve(outline.size());
  for (const ProfilePoint& p : outline)
    placed.push_back({centre.x + c * p.x - s * p.y, centre.y + s * p.x + c * p.y, p.segment});
  return placed;
}

MeshScene SceneOf(const GearMesh& m, const SceneOptions& options) {
  MeshScene scene;
  if (!m.ok) return scene;
  const bool pair = options.gears == DrawnGears::Pair;
  const MeshPose pose = PoseAt(m, options.roll_rad);
  for (int i = 0; i < 2; ++i) {
    if (!pair && options.gears != (i == 0 ? DrawnGears::Gear1 : DrawnGears::Gear2)) continue;
    const Point2 centre = pair ? m.centres[i] : Point2{};
    const double turn = pair ? pose.rotation_rad[i] : 0;
    const std::vector<ProfilePoint> own =
        options.allTeeth ? m.outlines[i] : ProfileOutline(m.forms[i], ProfileExtent::Tooth);
    scene.outlines.push_back({i + 1, options.allTeeth, PlaceOutline(own, centre, turn)});
    const GearCircles& c = m.circles[i];
    const std::pair<CircleKind, double> circles[] = {{CircleKind::Working, c.working}, {CircleKind::Reference, c.reference},
                                                     {CircleKind::Base, c.base},       {CircleKind::Tip, c.tip},
                                                     {CircleKind::Root, c.root}};
    for (const auto& [kind, radius] : circles)
      if (pair || kind != CircleKind::Working) scene.circles.push_back({i + 1, kind, centre, radius});
  }
  if (pair) {
    scene.pair = true;
    scene.interference = m.interference;
    scene.activeStart = m.activeStart;
    scene.activeEnd = m.activeEnd;
    scene.pitchPoint = m.pitchPoint;
    scene.contacts = pose.contacts;
  }
  return scene;
}

}  // namespace ortwal
