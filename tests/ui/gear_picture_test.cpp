// The panel picture: tooth outlines on the involute, a pair that meshes
// without overlap at any phase, and a rendering that shows something.
#include "ui/gear_picture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QSet>
#include <cmath>
#include <cstdlib>

#include "common/temp_dir.h"
#include "model/numeric.h"

namespace ortwal {
namespace {

double radius(QPointF p) { return std::hypot(p.x(), p.y()); }

double segmentDistance(QPointF p, QPointF a, QPointF b) {
  const QPointF ab = b - a;
  const double length2 = QPointF::dotProduct(ab, ab);
  const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0) : 0.0;
  const QPointF d = p - (a + t * ab);
  return std::hypot(d.x(), d.y());
}

// The edges of an outline that come within `reach` of `centre`.
std::vector<std::pair<QPointF, QPointF>> edgesNear(const QPolygonF& outline, QPointF centre, double reach) {
  std::vector<std::pair<QPointF, QPointF>> edges;
  for (qsizetype i = 0; i < outline.size(); ++i) {
    const QPointF a = outline[i], b = outline[(i + 1) % outline.size()];
    if (std::min(radius(a - centre), radius(b - centre)) < reach) edges.emplace_back(a, b);
  }
  return edges;
}

// How far the deepest vertex of gear a lies inside gear b (0 when none is
// inside), and how close the nearest vertex of a comes to b's outline. Only
// vertices and edges in the meshing zone, inside both tip circles, can meet.
struct Penetration {
  double depth = 0;
  double closest = INFINITY;
};
Penetration penetration(const QPolygonF& a, QPointF centreA, double tipA, const QPolygonF& b, QPointF centreB,
                        double tipB) {
  const auto edges = edgesNear(b, centreA, tipA + 0.5);
  Penetration result;
  for (QPointF p : a) {
    if (radius(p - centreB) > tipB + 1e-9) continue;
    double d = INFINITY;
    for (const auto& [from, to] : edges) d = std::min(d, segmentDistance(p, from, to));
    result.closest = std::min(result.closest, d);
    if (b.containsPoint(p, Qt::OddEvenFill)) result.depth = std::max(result.depth, d);
  }
  return result;
}

PictureGear gear(int teeth, double shift = 0, double thinning = 0) {
  PictureGear g;
  g.teeth = teeth;
  g.shift = shift;
  g.thinning = thinning;
  return g;
}

TEST(GearPicture, ToothOutlineFollowsTheInvoluteBetweenBaseAndTip) {
  struct Case {
    const char* name;
    PictureGear gear;
  };
  const Case cases[] = {
      {"pinion of the picture", GearPicture::pinion()},
      {"wheel of the picture", GearPicture::wheel()},
      {"base circle below the fillet", gear(60)},
      {"shifted small pinion", gear(12, 0.5)},
      {"negative shift", gear(40, -0.3)},
  };
  constexpr int kFlankSamples = 20;
  for (const Case& c : cases) {
    const PictureGear& g = c.gear;
    const double rb = g.baseRadius(), ra = g.tipRadius(), rf = g.rootRadius();
    const std::vector<OutlinePoint> tooth = ToothOutline(g, kFlankSamples);
    ASSERT_GT(tooth.size(), 2u * kFlankSamples) << c.name;

    double lowestFlank = ra, highestFlank = 0;
    int flankPoints = 0;
    for (const OutlinePoint& p : tooth) {
      const double r = radius(p.at);
      if (p.part != ToothPart::Involute) continue;
      ++flankPoints;
      lowestFlank = std::min(lowestFlank, r);
      highestFlank = std::max(highestFlank, r);
      // Polar angle from the tooth's centreline: ψ + inv α − inv αy, cos αy = rb / r.
      ASSERT_GE(r, rb - 1e-12) << c.name;
      ASSERT_LE(r, ra + 1e-12) << c.name;
      const double expected = g.halfToothAngle() + Inv(g.pressureAngle_rad) - Inv(std::acos(std::min(1.0, rb / r)));
      EXPECT_NEAR(std::fabs(std::atan2(p.at.y(), p.at.x())), expected, 1e-12) << c.name << " r=" << r;
    }
    EXPECT_EQ(flankPoints, 2 * kFlankSamples) << c.name;
    EXPECT_NEAR(highestFlank, ra, 1e-12) << c.name;

    for (const OutlinePoint& p : tooth) {
      const double r = radius(p.at);
      switch (p.part) {
        case ToothPart::Tip:
          EXPECT_NEAR(r, ra, 1e-12) << c.name;
          break;
        case ToothPart::Root:
          EXPECT_NEAR(r, rf, 1e-12) << c.name;
          break;
        case ToothPart::Fillet:
          EXPECT_GE(r, rf - 1e-12) << c.name;
          EXPECT_LE(r, lowestFlank + 1e-12) << c.name;
          break;
        case ToothPart::Involute:
          break;
      }
    }

    // From the middle of one space to the middle of the next, symmetric about
    // the centreline, the polar angle never turning back: a simple outline.
    EXPECT_NEAR(std::atan2(tooth.front().at.y(), tooth.front().at.x()), -kPi / g.teeth, 1e-12) << c.name;
    EXPECT_NEAR(std::atan2(tooth.back().at.y(), tooth.back().at.x()), kPi / g.teeth, 1e-12) << c.name;
    for (std::size_t i = 0; i < tooth.size(); ++i) {
      const OutlinePoint& mirror = tooth[tooth.size() - 1 - i];
      EXPECT_NEAR(tooth[i].at.x(), mirror.at.x(), 1e-12) << c.name << " #" << i;
      EXPECT_NEAR(tooth[i].at.y(), -mirror.at.y(), 1e-12) << c.name << " #" << i;
      if (i > 0) {
        const double step =
            std::atan2(tooth[i].at.y(), tooth[i].at.x()) - std::atan2(tooth[i - 1].at.y(), tooth[i - 1].at.x());
        EXPECT_GE(step, -1e-12) << c.name << " #" << i;
      }
    }
  }
}

TEST(GearPicture, PairMeshesWithoutOverlapAtEveryPhase) {
  struct Case {
    const char* name;
    PictureGear gear1, gear2;
  };
  const Case cases[] = {
      {"the picture's pair", GearPicture::pinion(), GearPicture::wheel()},
      {"shifted pair at its working centre distance", gear(14, 0.4, 0.04), gear(45, 0.1, 0.04)},
  };
  constexpr int kSamples = 64;
  for (const Case& c : cases) {
    const double pitch = 2 * kPi / c.gear1.teeth;
    for (double phase : {0.0, 0.13, 0.27, 0.5, 0.71, 0.9}) {
      const PicturePair pair = MeshPair(c.gear1, c.gear2, phase * pitch);
      const QPointF centre1(0, 0), centre2(pair.centreDistance, 0);
      const double tip1 = c.gear1.tipRadius(), tip2 = c.gear2.tipRadius();
      const QPolygonF outline1 = GearOutline(c.gear1, pair.rotation1_rad, centre1, kSamples);
      const auto outline2At = [&](double extraTurn) {
        return GearOutline(c.gear2, pair.rotation2_rad + extraTurn, centre2, kSamples);
      };
      const QPolygonF outline2 = outline2At(0);
      const Penetration into2 = penetration(outline1, centre1, tip1, outline2, centre2, tip2);
      const Penetration into1 = penetration(outline2, centre2, tip2, outline1, centre1, tip1);
      EXPECT_LT(into2.depth, 1e-9) << c.name << " at " << phase;
      EXPECT_LT(into1.depth, 1e-9) << c.name << " at " << phase;
      // The backlash is all on one side: a pair of flanks touches.
      EXPECT_LT(std::min(into2.closest, into1.closest), 5e-3) << c.name << " at " << phase;
      // And it is no more than a trace: gear 2 turned a little either way cuts into gear 1.
      for (double turn : {-0.01, 0.01})
        EXPECT_GT(penetration(outline1, centre1, tip1, outline2At(turn), centre2, tip2).depth, 1e-3)
            << c.name << " at " << phase << " turned " << turn;
    }
  }
}

TEST(GearPicture, RendersAPairAndLeavesTheLabelCornerFree) {
  GearPicture picture;
  EXPECT_EQ(picture.size(), GearPicture::kSize);
  testing::TempDir dir;
  const QString path = QString::fromStdString(dir.file("gear_picture.png"));
  ASSERT_TRUE(picture.grab().save(path));
  if (const char* copy = std::getenv("ORTWAL_GEAR_PICTURE_PNG")) picture.grab().save(QString::fromLocal8Bit(copy));

  const QImage image(path);
  ASSERT_EQ(image.size(), GearPicture::kSize);
  const QRgb background = image.pixel(0, 0);
  int outline = 0;
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      colours.insert(c.rgb());
      if (c.red() < 100 && c.green() < 100 && c.blue() < 110) ++outline;
    }
  EXPECT_GT(outline, 1500);  // 48 teeth drawn in dark lines
  EXPECT_GT(colours.size(), 50);

  int marked = 0;
  for (int y = 0; y < GearPicture::kLabelCorner.height(); ++y)
    for (int x = 0; x < GearPicture::kLabelCorner.width(); ++x) marked += image.pixel(x, y) != background;
  EXPECT_EQ(marked, 0);
}

}  // namespace
}  // namespace ortwal
