// The generated tooth form and the mesh, checked against the involute, the
// calculation's sizes and an undercut trochoid worked out here on their own.
#include "geometry/tooth_form.h"

#include <gtest/gtest.h>

#include "forms/record_adapters.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/calculated_fixture.h"
#include "entry/tooth_form_record.h"
#include "geometry/gear_mesh.h"
#include "geometry/tools.h"
#include "model/numeric.h"

namespace ortwal {
namespace {

constexpr double kPi = 3.14159265358979323846;

double rad(double degrees) { return degrees * kPi / 180; }
double inv(double alpha) { return std::tan(alpha) - alpha; }

using testing::CalculatedFixture;

// What the calculation says of a gear, in the transverse section.
struct Expected {
  double r, rb, st, ra, rf, alphaT;
};

Expected ExpectedOf(const ToothFormInput& in) {
  const double cosBeta = std::cos(rad(in.beta_deg));
  const double alphaT = std::atan(std::tan(rad(in.alphaN_deg)) / cosBeta);
  const double r = in.z * in.mn_mm / cosBeta / 2;
  return {r, r * std::cos(alphaT), (kPi / 2 + 2 * in.x * std::tan(rad(in.alphaN_deg))) * in.mn_mm / cosBeta,
          in.da_mm / 2, in.df_mm / 2, alphaT};
}

// Distance of a point of tooth 0 from the exact involute of its flank: the
// flank at radius R lies at the polar angle π/2 ∓ ψ(R), ψ(R) = st/(2r) + inv αt
// − inv αR; the angular miss times R·cos αR is the distance along the normal.
double InvoluteDeviation(const Expected& e, const ProfilePoint& p) {
  const double radius = std::hypot(p.x, p.y);
  const double alphaR = std::acos(std::min(1.0, e.rb / radius));
  const double psi = e.st / (2 * e.r) + inv(e.alphaT) - inv(alphaR);
  const double polar = std::atan2(p.y, std::fabs(p.x));
  return std::fabs(polar - (kPi / 2 - psi)) * radius * std::cos(alphaR);
}

// The arc tooth thickness of tooth 0 where its outline crosses the circle of `radius`.
double ThicknessAt(const std::vector<ProfilePoint>& tooth, double radius) {
  std::vector<double> crossings;
  for (std::size_t k = 1; k < tooth.size(); ++k) {
    const double r0 = std::hypot(tooth[k - 1].x, tooth[k - 1].y), r1 = std::hypot(tooth[k].x, tooth[k].y);
    if ((r0 - radius) * (r1 - radius) > 0 || r0 == r1) continue;
    const double f = (radius - r0) / (r1 - r0);
    crossings.push_back(std::atan2(tooth[k - 1].y + f * (tooth[k].y - tooth[k - 1].y),
                                   tooth[k - 1].x + f * (tooth[k].x - tooth[k - 1].x)));
  }
  EXPECT_EQ(crossings.size(), 2u);
  return crossings.size() == 2 ? std::fabs(crossings[0] - crossings[1]) * radius : 0;
}

struct GearCase {
  const char* name;
  std::function<ToothFormInput()> input;
};

ToothFormInput PlainGear(int z, double x, double beta_deg = 0, double mn = 2) {
  ToothFormInput in;
  in.mn_mm = mn;
  in.z = z;
  in.beta_deg = beta_deg;
  in.x = x;
  const double d = z * mn / std::cos(rad(beta_deg));
  in.da_mm = d + 2 * mn * (1 + x);
  in.df_mm = d - 2 * mn * (1.25 - x);
  return in;
}

// A spur gear z = 30, x = 0.2 cut by a cutter z0 = 25 with x0 = 0.1 and an
// edge radius, its machining mesh solved here: inv αtw0 = inv α + 2(x + x0)
// tan α / (z + z0), aw0 = (r + r0) cos α / cos αtw0, df = 2 aw0 − da0.
ToothFormInput ShaperCutGear() {
  ToothFormInput in = PlainGear(30, 0.2, 0, 2.5);
  const double a = rad(20), m = in.mn_mm, x0 = 0.1;
  in.tool = CuttingTool::ShaperCutter;
  in.cutter.z0 = 25;
  in.cutter.sn0_mm = (kPi / 2 + 2 * x0 * std::tan(a)) * m;
  in.cutter.da0_mm = 25 * m + 2 * m * (1.25 + x0);
  in.cutter.addendum = 1.25;
  in.cutter.tipRadius_mm = 0.3;
  const double target = inv(a) + 2 * (in.x + x0) * std::tan(a) / (30 + 25);
  double alphaW = a;
  for (int i = 0; i < 50; ++i) alphaW -= (inv(alphaW) - target) / (std::tan(alphaW) * std::tan(alphaW));
  in.cutter.aw0_mm = (30 + 25) * m / 2 * std::cos(a) / std::cos(alphaW);
  in.df_mm = 2 * in.cutter.aw0_mm - in.cutter.da0_mm;
  return in;
}

const GearCase kGears[] = {
    {"rack, spur z=20 x=0.3", [] { return PlainGear(20, 0.3); }},
    {"rack, spur z=57 x=-0.4", [] { return PlainGear(57, -0.4); }},
    {"rack, helical 15° z=13 x=0.3", [] { return PlainGear(13, 0.3, 15); }},
    {"shaper cutter with edge radius, spur z=30 x=0.2", ShaperCutGear},
    {"hob, helical fixture gear 1",
     [] { return ToothFormInputFromRecord(CalculatedFixture("helical_shaper.ortwal_dat"), 1); }},
    {"shaper cutter, helical fixture gear 2",
     [] { return ToothFormInputFromRecord(CalculatedFixture("helical_shaper.ortwal_dat"), 2); }},
    {"rack, truncated tips, fixture gear 1",
     [] { return ToothFormInputFromRecord(CalculatedFixture("centre_distance.ortwal_dat"), 1); }},
};

TEST(ToothForm, InvoluteThicknessAndDiametersAreTheCalculations) {
  double worstInvolute = 0, worstThickness = 0, worstRadius = 0;
  for (const GearCase& c : kGears) {
    SCOPED_TRACE(c.name);
    const ToothFormInput in = c.input();
    const ToothForm form = GenerateToothForm(in, 200);
    ASSERT_TRUE(form.ok());
    EXPECT_FALSE(form.undercut);
    const Expected e = ExpectedOf(in);
    const std::vector<ProfilePoint> tooth = ProfileOutline(form, ProfileExtent::Tooth);
    int involutePoints = 0;
    for (const ProfilePoint& p : tooth) {
      if (p.segment != ProfileSegment::Involute) continue;
      ++involutePoints;
      worstInvolute = std::max(worstInvolute, InvoluteDeviation(e, p));
      EXPECT_LT(InvoluteDeviation(e, p), 1e-4) << p.x << " " << p.y;
    }
    EXPECT_GT(involutePoints, 200);

    const double thickness = ThicknessAt(tooth, e.r);
    worstThickness = std::max(worstThickness, std::fabs(thickness - e.st));
    EXPECT_NEAR(thickness, e.st, 1e-4);

    double largest = 0, smallest = 1e9;
    for (const ProfilePoint& p : ProfileOutline(form, ProfileExtent::Gear)) {
      largest = std::max(largest, std::hypot(p.x, p.y));
      smallest = std::min(smallest, std::hypot(p.x, p.y));
    }
    worstRadius = std::max({worstRadius, std::fabs(largest - e.ra), std::fabs(smallest - e.rf)});
    EXPECT_NEAR(largest, e.ra, 1e-3);
    EXPECT_NEAR(smallest, e.rf, 1e-3);
  }
  RecordProperty("worst_involute_deviation_mm", std::to_string(worstInvolute));
  RecordProperty("worst_thickness_deviation_mm", std::to_string(worstThickness));
  RecordProperty("worst_radius_deviation_mm", std::to_string(worstRadius));
  std::printf("deviations: involute %.3g mm, thickness %.3g mm, tip/root radius %.3g mm\n", worstInvolute,
              worstThickness, worstRadius);
}

// Where the rack's tip rounding, rolled on the reference circle, first meets the
// involute of a spur gear: the circle (centre C, radius ρ) touches the gear
// where the line from the pitch point through its centre leaves it; that point
// is followed as the rack moves by s and compared with the involute's polar angle.
double UndercutRadius(const ToothFormInput& in) {
  const Expected e = ExpectedOf(in);
  const double m = in.mn_mm, a = rad(in.alphaN_deg), rho = in.rhoFStar * m;
  const double tipHeight = (in.haStar + in.cStar) * m;
  const double hc = tipHeight - rho;
  const double uc = kPi * m / 4 - hc * std::tan(a) - rho / std::cos(a);
  // The rack tooth right of gear tooth 0; its left rounding's centre.
  const double cx = kPi * m / 2 - uc, cy = e.r + in.x * m - hc;
  const auto fillet = [&](double s) {
    const double kx = cx + s, ky = cy;
    const double dx = kx - 0, dy = ky - e.r, l = std::hypot(dx, dy);
    const double px = kx + rho * dx / l, py = ky + rho * dy / l;
    const double phi = -s / e.r, c = std::cos(-phi), sn = std::sin(-phi);
    return ProfilePoint{c * px - sn * py, sn * px + c * py, ProfileSegment::Fillet};
  };
  const auto miss = [&](double s) {
    const ProfilePoint p = fillet(s);
    const double radius = std::hypot(p.x, p.y);
    if (radius <= e.rb) return -1.0;
    const double psi = e.st / (2 * e.r) + inv(e.alphaT) - inv(std::acos(e.rb / radius));
    return (kPi / 2 - psi) - std::atan2(p.y, p.x);
  };
  // From the root outward (the rack moving left, its rounding turning from the
  // tip line to the flank) the fillet first lies inside the involute's tooth,
  // then crosses the involute.
  const double lastS = -cx - (e.r - cy) / std::tan(a);  // the rounding's last normal, at the flank
  double previous = -cx, s = previous;
  for (; s > lastS; s -= 1e-3 * m) {
    if (miss(previous) < 0 && miss(s) >= 0) break;
    previous = s;
  }
  double lo = previous, hi = s;
  for (int i = 0; i < 80; ++i) ((miss((lo + hi) / 2) < 0) ? lo : hi) = (lo + hi) / 2;
  const ProfilePoint p = fillet(lo);
  return std::hypot(p.x, p.y);
}

TEST(ToothForm, UndercutStartsTheInvoluteWhereTheTrochoidCutsIt) {
  ToothFormInput in = PlainGear(10, 0);
  const Expected e = ExpectedOf(in);
  // The calculation's check: ρl = r sin α − (ha* − x) m / sin α < 0 is undercut.
  const double rhoL = e.r * std::sin(e.alphaT) - (in.haStar - in.x) * in.mn_mm / std::sin(e.alphaT);
  ASSERT_LT(rhoL, 0);
  const ToothForm cut = GenerateToothForm(in, 200);
  ASSERT_TRUE(cut.ok());
  EXPECT_TRUE(cut.undercut);
  const double expected = UndercutRadius(in);
  // The undercut takes the involute's lowest part, about half a module of roll length.
  const double rhoStart = std::sqrt(expected * expected - e.rb * e.rb);
  EXPECT_GT(rhoStart, 0.3 * in.mn_mm);
  EXPECT_NEAR(cut.involuteStartRadius_mm, expected, 1e-4);
  std::printf("z=10 x=0: ρl = %.4f mm; the involute starts %.6f mm above the base circle, ρ = %.4f mm "
              "(trochoid: %.6f), miss %.2g mm\n",
              rhoL, cut.involuteStartRadius_mm - e.rb, rhoStart, expected - e.rb,
              cut.involuteStartRadius_mm - expected);
  for (const ProfilePoint& p : ProfileOutline(cut, ProfileExtent::Tooth)) {
    if (p.segment == ProfileSegment::Involute) {
      EXPECT_GE(std::hypot(p.x, p.y), expected - 1e-4);
    }
  }

  // With x = xmin = ha* − z sin²α / 2 the rack's boundary point just reaches
  // the base circle: no undercut, the involute runs down to the base circle.
  in = PlainGear(10, in.haStar - 10 * std::sin(rad(20)) * std::sin(rad(20)) / 2);
  const ToothForm shifted = GenerateToothForm(in, 200);
  ASSERT_TRUE(shifted.ok());
  EXPECT_FALSE(shifted.undercut);
  EXPECT_NEAR(shifted.involuteStartRadius_mm, e.rb, 1e-3);
  std::printf("z=10 x=xmin: involute starts %.3g mm above the base circle\n", shifted.involuteStartRadius_mm - e.rb);
}

TEST(ToothForm, InvoluteStartsAtTheCalculationsLowerLimit) {
  // ρ at the fillet's end is the calculation's ρl (`Rol`) for a gear without undercut.
  for (const char* fixture : {"spur_given_shifts.ortwal_dat", "helical_shaper.ortwal_dat"}) {
    SCOPED_TRACE(fixture);
    const GearPairData d = CalculatedFixture(fixture);
    for (int gear = 1; gear <= 2; ++gear) {
      const ToothForm form = GenerateToothForm(ToothFormInputFromRecord(d, gear));
      const double rb = form.baseRadius_mm, r0 = form.involuteStartRadius_mm;
      EXPECT_NEAR(std::sqrt(r0 * r0 - rb * rb), gear == 1 ? d.Rol1 : d.Rol2, 1e-3 * d.Mn);
    }
  }
}

// The calculation's check of tip trimming by a shaper cutter: the gear's tip
// lies above the point the cutter's lowest involute point cuts, ρa > ρcut.
// The drawn tooth is trimmed exactly then. Its involute ends at or a little
// below ρcut: the cutter's root fillet, rolling past, sweeps into it as a
// rack's tip rounding sweeps into an undercut flank.
TEST(ToothForm, ShaperCutterTrimsTheTipWhereTheCalculationSays) {
  for (const double fo : {1.25, 1.0, 0.85, 0.8}) {
    SCOPED_TRACE(fo);
    GearPairData d;
    d.Mn = 2;
    d.Alfn = 20;
    d.Ha = 1;
    d.C = 0.25;
    d.Rof = 0.38;
    d.Z1 = 30;
    d.D1 = 60;
    d.Da1 = 64;
    d.Alft = DegToRad(20);
    d.KindOfProcess_1 = kpGearShaperCutter;
    d.Zo1 = 20;
    d.Sno1 = kPi;  // x0 = 0
    d.Fo1 = fo;
    d.Dao1 = 40 + 2 * fo * 2;
    // The calculation's tool steps, their results put where the adapter reads them.
    const GeometryInput in = GeometryInputFromRecord(d);
    GeometryResults r;
    r.pair.mesh.Alft = d.Alft;
    r.gears[0].X = d.X1;
    r.gears[0].D = d.D1;
    RootDiameterStep(in, r, 0);
    LowerLimitStep(in, r, 0);
    d.Df1 = r.gears[0].Df;
    d.Rol1 = r.gears[0].Rol;
    d.Awo1 = r.gears[0].shaper->Awo;
    d.Alftwo1 = r.gears[0].shaper->Alftwo;
    d.Alfao1 = r.gears[0].shaper->Alfao;
    d.Xo1 = r.gears[0].shaper->Xo;
    d.Rolo1 = r.gears[0].shaper->Rolo;
    d.Rocut1 = r.gears[0].shaper->Rocut;
    const double rb = 30 * std::cos(d.Alft), rhoA = std::sqrt(32.0 * 32 - rb * rb);
    const bool trimmedByTheCheck = d.Rocut1 < rhoA;

    const ToothForm form = GenerateToothForm(ToothFormInputFromRecord(d, 1));
    ASSERT_TRUE(form.ok());
    EXPECT_EQ(form.tipTrimmed, trimmedByTheCheck);
    EXPECT_NEAR(form.tipRadius_mm, 32, 1e-9);
    const double end = form.involuteEndRadius_mm;
    if (trimmedByTheCheck) {
      const double rhoEnd = std::sqrt(end * end - rb * rb);
      EXPECT_LE(rhoEnd, d.Rocut1 + 1e-9);
      EXPECT_GT(rhoEnd, d.Rocut1 - 0.1 * d.Mn);
      std::printf("Fo = %.2f: trimmed, the involute ends at ρ = %.4f mm, ρcut = %.4f mm\n", fo, rhoEnd, d.Rocut1);
    } else {
      EXPECT_NEAR(end, 32, 1e-9);
    }
  }
}

TEST(ToothForm, OutlinesAreTaggedAndClosed) {
  const ToothForm form = GenerateToothForm(PlainGear(20, 0.3), 50);
  const std::vector<ProfilePoint> flank = ProfileOutline(form, ProfileExtent::Flank);
  ASSERT_EQ(flank.size(), 50u);
  EXPECT_EQ(flank.front().segment, ProfileSegment::Fillet);
  EXPECT_EQ(flank.back().segment, ProfileSegment::Involute);
  const std::vector<ProfilePoint> gear = ProfileOutline(form, ProfileExtent::Gear);
  const std::vector<ProfilePoint> tooth = ProfileOutline(form, ProfileExtent::Tooth);
  EXPECT_EQ(gear.size(), 20 * (tooth.size() - 1));
  // The parts follow one another root, fillet, involute, tip, involute, fillet, root.
  std::vector<ProfileSegment> runs;
  for (const ProfilePoint& p : tooth)
    if (runs.empty() || runs.back() != p.segment) runs.push_back(p.segment);
  using S = ProfileSegment;
  EXPECT_EQ(runs, (std::vector<S>{S::Root, S::Fillet, S::Involute, S::Tip, S::Involute, S::Fillet, S::Root}));
  // Clockwise: the signed area of the closed outline is negative.
  double area = 0;
  for (std::size_t k = 0; k < gear.size(); ++k) {
    const ProfilePoint& a = gear[k];
    const ProfilePoint& b = gear[(k + 1) % gear.size()];
    area += a.x * b.y - a.y * b.x;
  }
  EXPECT_LT(area, 0);
}

TEST(ToothForm, RefusesWhatMakesNoGear) {
  struct Row {
    const char* name;
    std::function<void(ToothFormInput&)> change;
    ToothFormProblem problem;
  };
  const Row rows[] = {
      {"no teeth", [](ToothFormInput& in) { in.z = 0; }, ToothFormProblem::BadInput},
      {"no module", [](ToothFormInput& in) { in.mn_mm = 0; }, ToothFormProblem::BadInput},
      {"undefined shift", [](ToothFormInput& in) { in.x = std::nan(""); }, ToothFormProblem::BadInput},
      {"tip inside the root", [](ToothFormInput& in) { in.da_mm = 30; }, ToothFormProblem::NoFlank},
      {"cutter without teeth",
       [](ToothFormInput& in) {
         in = ShaperCutGear();
         in.cutter.z0 = 0;
       },
       ToothFormProblem::BadCutter},
      {"edge radius wider than the cutter's tip",
       [](ToothFormInput& in) {
         in = ShaperCutGear();
         in.cutter.tipRadius_mm = 3;
       },
       ToothFormProblem::BadCutter},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ToothFormInput in = PlainGear(20, 0);
    row.change(in);
    const ToothForm form = GenerateToothForm(in);
    EXPECT_EQ(form.problem, row.problem);
    EXPECT_TRUE(ProfileOutline(form, ProfileExtent::Gear).empty());
  }
}

// --- The mesh -------------------------------------------------------------------

// How far a point (in the gear's own frame) lies outside the gear: its radius
// less the outline's radius at its polar angle (teeth without undercut are
// star-shaped about the centre). Negative inside.
double RadialGap(const std::vector<ProfilePoint>& tooth, int z, double x, double y) {
  // Turn the point into tooth 0's pitch, π/2 ± π/z.
  double angle = std::atan2(y, x) - kPi / 2;
  angle = std::remainder(angle, 2 * kPi / z) + kPi / 2;
  const double radius = std::hypot(x, y);
  for (std::size_t k = 1; k < tooth.size(); ++k) {
    const double a0 = std::atan2(tooth[k - 1].y, tooth[k - 1].x), a1 = std::atan2(tooth[k].y, tooth[k].x);
    if ((a0 - angle) * (a1 - angle) > 0 || a0 == a1) continue;
    const double f = (angle - a0) / (a1 - a0);
    const double r0 = std::hypot(tooth[k - 1].x, tooth[k - 1].y), r1 = std::hypot(tooth[k].x, tooth[k].y);
    return radius - (r0 + f * (r1 - r0));
  }
  return 1e9;
}

TEST(GearMesh, FlanksTouchWithoutOverlapThroughOnePitch) {
  for (const char* fixture : {"spur_given_shifts.ortwal_dat", "helical_shaper.ortwal_dat"}) {
    SCOPED_TRACE(fixture);
    const GearPairData d = CalculatedFixture(fixture);
    const GearMesh mesh = LayOutMesh(MeshInputFromRecord(d), 400);
    ASSERT_TRUE(mesh.ok);
    EXPECT_NEAR(mesh.contactRatio, d.Epsa, 1e-9);
    EXPECT_NEAR(mesh.alphaTw_rad, d.Alftw, 1e-9);
    const int z[2] = {d.Z1, d.Z2};
    const std::vector<ProfilePoint> teeth[2] = {ProfileOutline(mesh.forms[0], ProfileExtent::Tooth),
                                                ProfileOutline(mesh.forms[1], ProfileExtent::Tooth)};
    double deepest = 1e9, contactMiss = 0;
    constexpr int kSteps = 16;
    for (int step = 0; step <= kSteps; ++step) {
      const double roll = mesh.pitchRoll_rad * step / kSteps;
      const MeshPose pose = PoseAt(mesh, roll);
      ASSERT_FALSE(pose.contacts.empty());
      // A point of the mesh plane in gear i's own frame.
      const auto own = [&](int i, double x, double y) {
        const double dx = x - mesh.centres[i].x, dy = y - mesh.centres[i].y, t = -pose.rotation_rad[i];
        return std::pair{std::cos(t) * dx - std::sin(t) * dy, std::sin(t) * dx + std::cos(t) * dy};
      };
      for (const Point2& c : pose.contacts)
        for (int i = 0; i < 2; ++i) {
          const auto [x, y] = own(i, c.x, c.y);
          contactMiss = std::max(contactMiss, std::fabs(RadialGap(teeth[i], z[i], x, y)));
        }
      // Every point of one outline within the other's tip circle lies outside the other gear.
      for (int i = 0; i < 2; ++i) {
        const int j = 1 - i;
        for (const ProfilePoint& p : PlaceOutline(mesh.outlines[i], mesh.centres[i], pose.rotation_rad[i])) {
          if (std::hypot(p.x - mesh.centres[j].x, p.y - mesh.centres[j].y) > mesh.circles[j].tip) continue;
          const auto [x, y] = own(j, p.x, p.y);
          deepest = std::min(deepest, RadialGap(teeth[j], z[j], x, y));
        }
      }
    }
    std::printf("%s: contact points off the outlines by %.2g mm at most; closest approach %.2g mm\n", fixture,
                contactMiss, deepest);
    EXPECT_LT(contactMiss, 1e-4);
    EXPECT_GT(deepest, -1e-4);
    EXPECT_LT(deepest, 1e-4);
  }
}

TEST(GearMesh, ContactRunsAlongTheLineOfAction) {
  const GearMesh mesh = LayOutMesh(MeshInputFromRecord(CalculatedFixture("spur_given_shifts.ortwal_dat")));
  ASSERT_TRUE(mesh.ok);
  const Point2 n1 = mesh.interference[0];
  const double rb1 = mesh.circles[0].base;
  // At roll 0 a contact is at the pitch point; turning gear 1 by φ moves it rb1·φ along.
  const MeshPose start = PoseAt(mesh, 0);
  const auto nearPitch = std::find_if(start.contacts.begin(), start.contacts.end(), [&](Point2 c) {
    return std::hypot(c.x - mesh.pitchPoint.x, c.y - mesh.pitchPoint.y) < 1e-9;
  });
  ASSERT_NE(nearPitch, start.contacts.end());
  const double roll = 0.3 * mesh.pitchRoll_rad;
  const MeshPose later = PoseAt(mesh, roll);
  const double rhoPitch = std::hypot(mesh.pitchPoint.x - n1.x, mesh.pitchPoint.y - n1.y);
  bool found = false;
  for (const Point2& c : later.contacts) {
    const double rho = std::hypot(c.x - n1.x, c.y - n1.y);
    // On the line N1N2 …
    EXPECT_NEAR(std::fabs((c.x - n1.x) * (mesh.interference[1].y - n1.y) - (c.y - n1.y) * (mesh.interference[1].x - n1.x)),
                0, 1e-9);
    EXPECT_GE(rho, mesh.activeStartRho_mm - 1e-9);
    EXPECT_LE(rho, mesh.activeEndRho_mm + 1e-9);
    found = found || std::fabs(rho - (rhoPitch + rb1 * roll)) < 1e-9;
  }
  EXPECT_TRUE(found);
  // … and gear 2 turns back by z1/z2 of gear 1's turn.
  EXPECT_NEAR(later.rotation_rad[1] - start.rotation_rad[1], -roll * 20 / 40, 1e-12);
}

}  // namespace
}  // namespace ortwal
