// The shift map against the calculation it is drawn from: the undercut lines
// by their textbook formulas, every traced line probed on both sides through
// the ordinary geometric calculation, the shaded region, the iso-lines and
// the points of the pair, and the refusals.
#include "geometry/shift_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "geometry/geometry_engine.h"
#include "geometry/quality.h"
#include "geometry/shifts.h"
#include "model/numeric.h"

namespace ortwal {
namespace {

const ReferenceTables kNoTables;

// A spur pair z1/z2 by shifts, m = 2, the standard basic rack, face 20 mm, rollers 3.5 mm.
GeometryInput spur(uint16_t z1, uint16_t z2) {
  GeometryInput in;
  in.VariantCalc = vcX;
  in.Mn = 2;
  in.gears[0].Z = z1;
  in.gears[1].Z = z2;
  for (GearInput& g : in.gears) {
    g.B = 20;
    g.Dr = 3.5;
  }
  return in;
}

GeometryInput helical(uint16_t z1, uint16_t z2, double betn, double face) {
  GeometryInput in = spur(z1, z2);
  in.Betn = betn;
  in.Direction_Spiral = dsRight;
  for (GearInput& g : in.gears) g.B = face;
  return in;
}

// A shaper cutter of z0 teeth for module 2, tip addendum 1.25·m, unworn.
ShaperCutter cutter(uint16_t z0, double betn = 0) {
  return {z0, 2 * z0 / std::cos(DegToRad(betn)) + 5, 1.25, kPi, 0, 0, 20, 0.2};
}

// Both gears of an 18/30 spur pair cut by 17-tooth shaper cutters.
GeometryInput shaperCut() {
  GeometryInput in = spur(18, 30);
  for (GearInput& g : in.gears) {
    g.KindOfProcess = kpGearShaperCutter;
    g.cutter = cutter(17);
  }
  return in;
}

ShiftMap mapOf(const GeometryInput& in, double tipThickness = 0.25) {
  ShiftMapOptions options;
  options.tipThickness = tipThickness;
  ShiftMapOutcome out = CalculateShiftMap(in, options);
  EXPECT_TRUE(out.refusals.empty());
  return std::move(out.map);
}

const ShiftMapLine* findLine(const ShiftMap& map, ShiftLimit limit, int gear, double level = 0) {
  for (const ShiftMapLine& line : map.lines)
    if (line.limit == limit && line.gear == gear && (level == 0 || line.level == level)) return &line;
  return nullptr;
}

// The ordinary calculation at shifts (x1, x2).
GeometryOutcome calculatedAt(GeometryInput in, ShiftPoint at) {
  in.VariantCalc = vcX;
  in.gears[0].X = at.x1;
  in.gears[1].X = at.x2;
  return CalculateGeometry(in, kNoTables);
}

bool hasFinding(const GeometryResults& r, FindingCode code, int gear) {
  return std::any_of(r.findings.begin(), r.findings.end(),
                     [&](const Finding& f) { return f.code == code && f.gear == gear; });
}

std::string lineName(const ShiftMapLine& line) {
  return "limit " + std::to_string(static_cast<int>(line.limit)) + " gear " + std::to_string(line.gear) +
         " level " + std::to_string(line.level);
}

// Whether the calculation's results lie on the forbidden side of `line`: its
// findings where it stands for some, else the map's own level.
bool forbidden(const ShiftMapLine& line, const GeometryInput& in, const GeometryResults& r) {
  if (!line.findings.empty()) {
    const bool first = hasFinding(r, line.findings.front(), line.gear);
    for (FindingCode code : line.findings)
      EXPECT_EQ(hasFinding(r, code, line.gear), first) << "the findings of one line disagree";
    return first;
  }
  if (line.limit == ShiftLimit::pointedTip) return r.gears[line.gear - 1].Sna < line.level * in.Mn;
  if (line.limit == ShiftLimit::contactRatio) return r.pair.Epsa < line.level;
  ADD_FAILURE() << "no test for " << lineName(line);
  return false;
}

TEST(ShiftMap, UndercutLinesAreTheTextbookSmallestShifts) {
  // ρl = 0 where the basic rack's addendum line passes the interference point:
  // (ha* − x)·m = r·sin²αt, r = z·m / (2 cos β), in the transverse section.
  const auto smallest = [](const GeometryInput& in, int gear) {
    const double alft = std::atan(std::tan(DegToRad(in.Alfn)) / std::cos(DegToRad(in.Betn)));
    const double r = in.gears[gear - 1].Z * in.Mn / (2 * std::cos(DegToRad(in.Betn)));
    return in.Ha - r * std::pow(std::sin(alft), 2) / in.Mn;
  };
  struct Case {
    const char* name;
    GeometryInput in;
    int gear;
    double expected;
  };
  GeometryInput shortAddendum = spur(12, 14);
  shortAddendum.Ha = 0.8;
  const Case cases[] = {
      {"spur z1 = 10: 1 − 10·sin²20°/2", spur(10, 40), 1, 1 - 10 * std::pow(std::sin(DegToRad(20)), 2) / 2},
      {"helical z1 = 12, β = 15°", helical(12, 40, 15, 30), 1, smallest(helical(12, 40, 15, 30), 1)},
      {"gear 2 of a spur 12/14, ha* = 0.8", shortAddendum, 2, smallest(shortAddendum, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ShiftMap map = mapOf(c.in);
    const ShiftMapLine* line = findLine(map, ShiftLimit::undercutShift, c.gear);
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->polylines.size(), 1u);
    const ShiftPolyline& points = line->polylines.front();
    EXPECT_EQ(points.size(), 351u);  // across the whole map
    for (const ShiftPoint& p : points) EXPECT_NEAR(c.gear == 1 ? p.x1 : p.x2, c.expected, kShiftTraceTolerance);
    const double shift = c.gear == 1 ? map.noUndercut.x1 : map.noUndercut.x2;
    EXPECT_NEAR(shift, c.expected, 1e-12);
  }
  EXPECT_NEAR(1 - 10 * std::pow(std::sin(DegToRad(20)), 2) / 2, 0.41511, 1e-5);
}

// Every traced line, probed at its points a little to each side along its
// normal: the forbidden side (its left) gives the line's finding through the
// ordinary calculation, the other side does not.
TEST(ShiftMap, EachLineSeparatesItsFindingFromItsAbsence) {
  struct Case {
    const char* name;
    GeometryInput in;
    double tipThickness;
    std::vector<ShiftLimit> mustHave;  // lines the case is chosen to show
  };
  using enum ShiftLimit;
  const Case cases[] = {
      {"spur 10/40, soft", spur(10, 40), 0.25, {undercutShift, interference, pointedTip, contactRatio}},
      {"spur 10/40, hardened", spur(10, 40), kPointedTipLimit, {pointedTip}},
      {"spur 18/30 cut by shaper cutters", shaperCut(), 0.25, {undercut, tipCutByShaper}},
      {"helical 20/60, β = 20°, face 8 mm", helical(20, 60, 20, 8), 0.25, {normalNotMeasurable, contactRatio}},
  };
  constexpr double kOffset = 4 * kShiftTraceTolerance;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ShiftMap map = mapOf(c.in, c.tipThickness);
    for (ShiftLimit limit : c.mustHave) {
      const auto shown = std::any_of(map.lines.begin(), map.lines.end(), [&](const ShiftMapLine& l) {
        return l.limit == limit && !l.polylines.empty();
      });
      EXPECT_TRUE(shown) << "no line of limit " << static_cast<int>(limit);
    }
    for (const ShiftMapLine& line : map.lines) {
      SCOPED_TRACE(lineName(line));
      int probed = 0;
      for (const ShiftPolyline& points : line.polylines)
        for (std::size_t k = 1; k + 1 < points.size(); k += 7) {
          const ShiftPoint before = points[k - 1], at = points[k], after = points[k + 1];
          const double d1 = after.x1 - before.x1, d2 = after.x2 - before.x2, length = std::hypot(d1, d2);
          // Where the line turns sharply a normal may cross it again.
          const double turn = (at.x1 - before.x1) * (after.x2 - at.x2) - (at.x2 - before.x2) * (after.x1 - at.x1);
          if (!(length > 0) || std::fabs(turn) > 0.3 * length * length / 4) continue;
          const ShiftPoint left{at.x1 - kOffset * d2 / length, at.x2 + kOffset * d1 / length};
          const ShiftPoint right{at.x1 + kOffset * d2 / length, at.x2 - kOffset * d1 / length};
          const GeometryOutcome outside = calculatedAt(map.pair, left), inside = calculatedAt(map.pair, right);
          if (line.limit == undefined) {
            EXPECT_FALSE(outside.calculated());
            EXPECT_TRUE(inside.calculated());
            continue;
          }
          ASSERT_TRUE(outside.calculated() && inside.calculated());
          EXPECT_TRUE(forbidden(line, map.pair, outside.results)) << "left of " << at.x1 << ", " << at.x2;
          EXPECT_FALSE(forbidden(line, map.pair, inside.results)) << "right of " << at.x1 << ", " << at.x2;
          ++probed;
        }
      if (!line.polylines.empty()) {
        EXPECT_GT(probed, 0);
      }
    }
  }
}

// The shaded region holds exactly the points without a bounding line's
// finding, but within the traced lines' tolerance of them.
TEST(ShiftMap, PermittedRegionIsWhereNoBoundingCheckFails) {
  for (const GeometryInput& in : {spur(10, 40), shaperCut()}) {
    const ShiftMap map = mapOf(in);
    ASSERT_FALSE(map.permitted.empty());
    const auto inside = [&](ShiftPoint p) {
      for (const ShiftPolyline& polygon : map.permitted) {
        bool within = true;
        for (std::size_t k = 0; k < polygon.size() && within; ++k) {
          const ShiftPoint a = polygon[k], b = polygon[(k + 1) % polygon.size()];
          within = (b.x1 - a.x1) * (p.x2 - a.x2) - (b.x2 - a.x2) * (p.x1 - a.x1) >= 0;
        }
        if (within) return true;
      }
      return false;
    };
    const auto nearALine = [&](ShiftPoint p) {
      for (const ShiftMapLine& line : map.lines)
        for (const ShiftPolyline& points : line.polylines)
          for (std::size_t k = 0; k + 1 < points.size(); ++k) {
            const ShiftPoint a = points[k], b = points[k + 1];
            const double dx = b.x1 - a.x1, dy = b.x2 - a.x2;
            const double t = std::clamp(((p.x1 - a.x1) * dx + (p.x2 - a.x2) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
            if (std::hypot(a.x1 + t * dx - p.x1, a.x2 + t * dy - p.x2) < 2e-3) return true;
          }
      return false;
    };
    int shaded = 0, checked = 0;
    for (double x1 = -0.987; x1 < 2.5; x1 += 0.0431)
      for (double x2 = -0.993; x2 < 2.5; x2 += 0.0377) {
        const ShiftPoint p{x1, x2};
        if (nearALine(p)) continue;
        const ShiftMapValues values = ShiftMapValuesAt(map, p);
        const bool permitted = std::none_of(values.violated.begin(), values.violated.end(),
                                            [&](std::size_t k) { return map.lines[k].bounds; });
        EXPECT_EQ(inside(p), permitted) << x1 << ", " << x2;
        shaded += permitted;
        ++checked;
      }
    EXPECT_GT(shaded, 10);
    EXPECT_LT(shaded, checked);
  }
}

TEST(ShiftMap, IsoLinesLieOnTheirContactRatioAndCentreDistance) {
  const GeometryInput in = helical(21, 64, 15, 30);
  const ShiftMap map = mapOf(in);
  ASSERT_GE(map.contactRatio.size(), 2u);
  for (const ContactRatioLine& line : map.contactRatio) {
    EXPECT_NE(line.level, 1.2);  // a limit line already
    for (const ShiftPolyline& points : line.polylines)
      for (std::size_t k = 0; k < points.size(); k += 23)
        EXPECT_NEAR(calculatedAt(in, points[k]).results.pair.Epsa, line.level, 1e-4) << line.level;
  }
  ASSERT_GE(map.centreDistance.size(), 5u);
  for (const CentreDistanceLine& line : map.centreDistance) {
    EXPECT_EQ(line.aw, std::round(line.aw));  // round values, a whole millimetre here
    for (const ShiftPoint& end : {line.from, line.to}) {
      EXPECT_NEAR(end.x1 + end.x2, line.xSum, 1e-12);
      EXPECT_NEAR(calculatedAt(in, end).results.pair.mesh.Aw, line.aw, 1e-7);
    }
  }
}

TEST(ShiftMap, PointsOfThePairAreWhereTheCalculationPutsThem) {
  GeometryInput byShifts = spur(17, 43);
  byShifts.gears[0].X = 0.31;
  byShifts.gears[1].X = -0.12;
  const ShiftMap shifts = mapOf(byShifts);
  EXPECT_EQ(shifts.current, (ShiftPoint{0.31, -0.12}));
  const ShiftSplit split = SplitShiftSum(byShifts, 0.31 - 0.12);
  EXPECT_EQ(shifts.strengthEqual, (ShiftPoint{split.x1, split.x2}));
  EXPECT_FALSE(shifts.fixedSum);

  // By centre distance the calculation splits the sum its aw requires.
  GeometryInput byDistance = byShifts;
  byDistance.VariantCalc = vcAw;
  byDistance.Aw = 61;
  const GeometryOutcome calculated = CalculateGeometry(byDistance, kNoTables);
  ASSERT_TRUE(calculated.calculated());
  const ShiftMap distance = mapOf(byDistance);
  const MeshGeometry& mesh = calculated.results.pair.mesh;
  EXPECT_EQ(distance.current, (ShiftPoint{calculated.results.gears[0].X, calculated.results.gears[1].X}));
  EXPECT_EQ(distance.strengthEqual, (ShiftPoint{mesh.splitX[0], mesh.splitX[1]}));
  ASSERT_TRUE(distance.fixedSum);
  EXPECT_NEAR(*distance.fixedSum, mesh.XE, 1e-15);
  EXPECT_EQ(distance.fixedAw, 61);
  // Given shifts are taken as given; the sum stays the centre distance's.
  byDistance.shiftsGiven = true;
  const ShiftMap given = mapOf(byDistance);
  EXPECT_EQ(given.current, (ShiftPoint{0.31, -0.12}));
  EXPECT_EQ(given.fixedSum, distance.fixedSum);
  EXPECT_EQ(OnShiftSum({0.5, 0.5}, 0.4), (ShiftPoint{0.2, 0.2}));
}

TEST(ShiftMap, ThreadsChangeNothing) {
  const GeometryInput in = shaperCut();
  ShiftMapOptions one, four;
  one.threads = 1;
  four.threads = 4;
  one.step = four.step = 0.02;
  const ShiftMap a = CalculateShiftMap(in, one).map, b = CalculateShiftMap(in, four).map;
  ASSERT_EQ(a.lines.size(), b.lines.size());
  for (std::size_t k = 0; k < a.lines.size(); ++k) EXPECT_EQ(a.lines[k].polylines, b.lines[k].polylines);
  EXPECT_EQ(a.permitted, b.permitted);
  EXPECT_EQ(a.nx, 176);
}

TEST(ShiftMap, Refusals) {
  struct Case {
    const char* name;
    GeometryInput in;
    ShiftMapOptions options;
    RefusalCode code;
    std::string field;
  };
  const auto with = [](auto change) {
    ShiftMapOptions o;
    change(o);
    return o;
  };
  GeometryInput noTeeth = spur(10, 40);
  noTeeth.gears[1].Z = 0;
  GeometryInput noHand = helical(20, 60, 12, 20);
  noHand.Direction_Spiral = dsCentr;
  const Case cases[] = {
      {"no tooth number", noTeeth, {}, RefusalCode::notGiven, "Z2"},
      {"a helix without a hand", noHand, {}, RefusalCode::helixHand, "Direction_Spiral"},
      {"empty range of x1", spur(10, 40), with([](auto& o) { o.x1To = o.x1From; }), RefusalCode::outOfRange,
       "ShiftMapX1"},
      {"range of x2 not finite", spur(10, 40), with([](auto& o) { o.x2To = NAN; }), RefusalCode::outOfRange,
       "ShiftMapX2"},
      {"no step", spur(10, 40), with([](auto& o) { o.step = 0; }), RefusalCode::outOfRange, "ShiftMapStep"},
      {"too many points", spur(10, 40), with([](auto& o) { o.step = 3.5 / kMaxShiftMapPoints; }),
       RefusalCode::outOfRange, "ShiftMapStep"},
      {"a step longer than the range", spur(10, 40), with([](auto& o) { o.x2To = o.x2From + 0.005; }),
       RefusalCode::outOfRange, "ShiftMapStep"},
      {"negative tip thickness", spur(10, 40), with([](auto& o) { o.tipThickness = -1; }), RefusalCode::outOfRange,
       "ShiftMapTip"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ShiftMapOutcome out = CalculateShiftMap(c.in, c.options);
    ASSERT_EQ(out.refusals.size(), 1u);
    EXPECT_EQ(out.refusals[0].code, c.code);
    EXPECT_EQ(out.refusals[0].field, c.field);
  }
}

}  // namespace
}  // namespace ortwal
