// The panel picture: tooth outlines from the involute of the base circle,
// the pair placed at its working centre distance, drawn with QPainter.
#include "ui/gear_picture.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "model/numeric.h"

namespace ortwal {
namespace {

QPointF polar(double radius, double angle_rad) { return {radius * std::cos(angle_rad), radius * std::sin(angle_rad)}; }
// The unit vector a quarter turn ahead of polar(1, angle): the tangent of a circle.
QPointF ahead(double angle_rad) { return {-std::sin(angle_rad), std::cos(angle_rad)}; }
double polarAngle(QPointF p) { return std::atan2(p.y(), p.x()); }

constexpr int kTipSamples = 4;
constexpr int kFilletSamples = 6;
constexpr int kRootSamples = 3;

// The half of the tooth on the side of positive angles, from the middle of the
// tip to the middle of the space. The flank is the involute unwound from the
// base circle at θ0 = ψ + inv α: at roll ε its point is rb·(u(θ0 − ε) + ε·u'(θ0 − ε)),
// at polar angle θ0 − inv αy, and its normal is the string u'(θ0 − ε), which
// points into the space.
std::vector<OutlinePoint> upperHalf(const PictureGear& g, int flankSamples) {
  const double rb = g.baseRadius(), ra = g.tipRadius(), rf = g.rootRadius();
  const double theta0 = g.halfToothAngle() + Inv(g.pressureAngle_rad);
  const double spaceMiddle = kPi / g.teeth;
  const auto involute = [&](double roll) {
    const double beta = theta0 - roll;
    return rb * (polar(1, beta) + roll * ahead(beta));
  };

  // The fillet: an arc tangent to the root circle and to the flank, the flank
  // continuing below the base circle as a radial line. Its centre C lies at
  // rf + ρ from the gear's centre; on the radial line the tangent point is then
  // at radius √(rf² + 2·rf·ρ), on the involute at roll (√((rf + ρ)² − rb²) − ρ)/rb.
  // A fillet that would pass the middle of the space is made smaller.
  double rho = g.filletRadius;
  double lowestRoll = 0;
  QPointF tangent, centre;
  for (int attempt = 0; attempt < 60; ++attempt, rho *= 0.8) {
    const double onRadial = std::sqrt(rf * rf + 2 * rf * rho);
    if (onRadial <= rb) {
      lowestRoll = 0;
      tangent = polar(onRadial, theta0);
      centre = tangent + rho * ahead(theta0);
    } else {
      lowestRoll = (std::sqrt((rf + rho) * (rf + rho) - rb * rb) - rho) / rb;
      const double beta = theta0 - lowestRoll;
      tangent = involute(lowestRoll);
      centre = rb * polar(1, beta) + (rb * lowestRoll + rho) * ahead(beta);
    }
    if (polarAngle(centre) <= spaceMiddle) break;
  }

  std::vector<OutlinePoint> half;
  const double tipRoll = std::sqrt(ra * ra / (rb * rb) - 1);
  const double tipAngle = std::max(0.0, theta0 - Inv(std::atan(tipRoll)));
  for (int k = 0; k < kTipSamples; ++k) half.push_back({polar(ra, tipAngle * k / kTipSamples), ToothPart::Tip});
  for (int k = 0; k < flankSamples; ++k) {
    const double roll = tipRoll + (lowestRoll - tipRoll) * k / (flankSamples - 1);
    half.push_back({involute(roll), ToothPart::Involute});
  }
  if (lowestRoll == 0 && std::hypot(tangent.x(), tangent.y()) < rb - 1e-12)
    half.push_back({tangent, ToothPart::Fillet});

  const double fromAngle = polarAngle(tangent - centre);
  const double rootAngle = polarAngle(centre);
  double sweep = rootAngle + kPi - fromAngle;  // to the root point, the short way round
  sweep = std::remainder(sweep, 2 * kPi);
  for (int k = 1; k <= kFilletSamples; ++k) {
    const QPointF p = centre + polar(rho, fromAngle + sweep * k / kFilletSamples);
    half.push_back(
        {k == kFilletSamples ? polar(rf, rootAngle) : p, k == kFilletSamples ? ToothPart::Root : ToothPart::Fillet});
  }
  if (spaceMiddle - rootAngle > 1e-12)
    for (int k = 1; k <= kRootSamples; ++k)
      half.push_back({polar(rf, rootAngle + (spaceMiddle - rootAngle) * k / kRootSamples), ToothPart::Root});
  return half;
}

QPointF turned(QPointF p, double angle_rad) {
  const double c = std::cos(angle_rad), s = std::sin(angle_rad);
  return {c * p.x() - s * p.y(), s * p.x() + c * p.y()};
}

// --- The drawing. Lengths in modules unless named _px.

constexpr QColor kBackground{248, 248, 244};
constexpr QColor kBody{220, 227, 235};
constexpr QColor kWeb{207, 216, 226};
constexpr QColor kOutline{34, 38, 46};
constexpr QColor kCentreLine{80, 88, 104};

constexpr double kMargin_px = 8;
constexpr double kLabelGap_px = 6;           // between the label corner and the nearest line
constexpr double kCentreLineOverhang = 1.2;  // past the tip circle

// Gear 1's turn from the position with its tooth on the line of centres, in
// pitches: a pair of flanks in contact just past the pitch point, the next
// pair entering the mesh.
constexpr double kPinionTurnInPitches = 0.27;

// A bore of radius r with a keyway of width b and depth t over it, upwards.
QPainterPath bore(QPointF centre, double r, double b, double t) {
  const double half = b / 2;
  const double edge = std::asin(half / r) * 180 / kPi;
  QPainterPath path;
  path.moveTo(centre + QPointF(half, -std::sqrt(r * r - half * half)));
  path.arcTo(QRectF(centre - QPointF(r, r), QSizeF(2 * r, 2 * r)), 90 - edge, -(360 - 2 * edge));
  path.lineTo(centre + QPointF(-half, -r - t));
  path.lineTo(centre + QPointF(half, -r - t));
  path.closeSubpath();
  return path;
}

QPainterPath circle(QPointF centre, double r) {
  QPainterPath path;
  path.addEllipse(centre, r, r);
  return path;
}

QPen cosmeticPen(QColor colour, double width_px, std::initializer_list<double> dashes_px = {}) {
  QPen pen(colour, width_px);
  pen.setCosmetic(true);
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::RoundJoin);
  if (dashes_px.size() > 0) {
    QList<qreal> pattern;
    for (double d : dashes_px) pattern.push_back(d / width_px);  // dash lengths count in pen widths
    pen.setDashPattern(pattern);
  }
  return pen;
}

// A thin long-dash dot line, the centre line of a drawing.
QPen centrePen() { return cosmeticPen(kCentreLine, 0.7, {14, 3, 2, 3}); }

}  // namespace

double PictureGear::baseRadius() const { return referenceRadius() * std::cos(pressureAngle_rad); }

double PictureGear::halfToothAngle() const {
  return (kPi / 2 + 2 * shift * std::tan(pressureAngle_rad) - thinning) / teeth;
}

std::vector<OutlinePoint> ToothOutline(const PictureGear& gear, int flankSamples) {
  const std::vector<OutlinePoint> half = upperHalf(gear, std::max(flankSamples, 2));
  std::vector<OutlinePoint> tooth;
  tooth.reserve(2 * half.size() - 1);
  for (auto it = half.rbegin(); it != half.rend(); ++it) tooth.push_back({{it->at.x(), -it->at.y()}, it->part});
  tooth.insert(tooth.end(), half.begin() + 1, half.end());
  return tooth;
}

QPolygonF GearOutline(const PictureGear& gear, double rotation_rad, QPointF centre, int flankSamples) {
  const std::vector<OutlinePoint> tooth = ToothOutline(gear, flankSamples);
  QPolygonF outline;
  outline.reserve(gear.teeth * static_cast<int>(tooth.size() - 1));
  for (int k = 0; k < gear.teeth; ++k) {
    const double angle = rotation_rad + 2 * kPi * k / gear.teeth;
    // The last point of a tooth is the first of the next one.
    for (std::size_t i = 0; i + 1 < tooth.size(); ++i) outline << centre + turned(tooth[i].at, angle);
  }
  return outline;
}

PicturePair MeshPair(const PictureGear& g1, const PictureGear& g2, double turn1_rad) {
  // Working pressure angle of the pair from the sum of shifts, then the
  // working pitch radii, on which the teeth of one gear fill the spaces of
  // the other exactly when neither is thinned.
  const double alpha = g1.pressureAngle_rad;
  const double shiftSum = g1.shift + g2.shift;
  const double alphaW =
      shiftSum == 0 ? alpha : InvInverse(Inv(alpha) + 2 * std::tan(alpha) * shiftSum / (g1.teeth + g2.teeth), 0.5);
  const double rw1 = g1.baseRadius() / std::cos(alphaW), rw2 = g2.baseRadius() / std::cos(alphaW);
  const double halfW1 = g1.halfToothAngle() + Inv(alpha) - Inv(alphaW);
  const double halfW2 = g2.halfToothAngle() + Inv(alpha) - Inv(alphaW);
  const double backlash = 2 * kPi * rw1 / g1.teeth - 2 * rw1 * halfW1 - 2 * rw2 * halfW2;  // on the working circle

  // Gear 1's tooth on the line of centres faces the middle of a space of
  // gear 2; turning gear 2 by half the backlash brings one flank pair together.
  PicturePair pair;
  pair.centreDistance = rw1 + rw2;
  pair.rotation1_rad = turn1_rad;
  pair.rotation2_rad = kPi + kPi / g2.teeth - turn1_rad * g1.teeth / g2.teeth + backlash / 2 / rw2;
  return pair;
}

GearPicture::GearPicture(QWidget* parent) : QWidget(parent) {
  setObjectName("GearPicture");
  setMinimumSize(kSize);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  resize(kSize);
}

PictureGear GearPicture::pinion() {
  PictureGear g;
  g.teeth = 17;
  g.thinning = 0.04;  // a trace of backlash, so the idle flanks stand just apart
  return g;
}

PictureGear GearPicture::wheel() {
  PictureGear g = pinion();
  g.teeth = 31;
  return g;
}

PicturePair GearPicture::placement() {
  return MeshPair(pinion(), wheel(), kPinionTurnInPitches * 2 * kPi / pinion().teeth);
}

void GearPicture::paintEvent(QPaintEvent*) {
  const PictureGear g1 = pinion(), g2 = wheel();
  const PicturePair pair = placement();

  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), kBackground);

  // The pair stands in the bottom-right corner, its centre lines within the
  // margins, as large as it can be with both gears clear of the label corner.
  const double left = g1.tipRadius() + kCentreLineOverhang;
  const double right = pair.centreDistance + g2.tipRadius() + kCentreLineOverhang;
  const double halfHeight = g2.tipRadius() + kCentreLineOverhang;
  const QRectF corner(QPointF(0, 0), QSizeF(kLabelCorner) + QSizeF(kLabelGap_px, kLabelGap_px));
  const auto clearOfCorner = [&](QPointF centre_px, double radius_px) {
    const double dx = std::max(0.0, centre_px.x() - corner.right()),
                 dy = std::max(0.0, centre_px.y() - corner.bottom());
    return std::hypot(dx, dy) >= radius_px;
  };
  double scale = std::min((width() - 2 * kMargin_px) / (left + right), (height() - 2 * kMargin_px) / (2 * halfHeight));
  QPointF origin;
  for (; scale > 1; scale *= 0.99) {
    origin = QPointF(width() - kMargin_px - scale * right, height() - kMargin_px - scale * halfHeight);
    if (clearOfCorner(origin, scale * left) &&
        clearOfCorner(origin + QPointF(scale * pair.centreDistance, 0), scale * halfHeight))
      break;
  }
  p.translate(origin);
  p.scale(scale, scale);

  const QPointF c1(0, 0), c2(pair.centreDistance, 0);

  // Gear 2: a rim and hub joined by a recessed web with six lightening holes.
  const double rim2 = g2.rootRadius() - 2.0, hub2 = 6.2, bore2 = 3.4;
  const double holeCircle2 = (rim2 + hub2) / 2, hole2 = 1.55;
  QPainterPath web2 = circle(c2, rim2);
  web2.addPath(circle(c2, hub2));
  QPainterPath holes2;
  for (int k = 0; k < 6; ++k) holes2.addPath(circle(c2 + polar(holeCircle2, kPi / 6 + k * kPi / 3), hole2));

  QPainterPath body2;
  body2.setFillRule(Qt::OddEvenFill);
  body2.addPolygon(GearOutline(g2, pair.rotation2_rad, c2));
  body2.closeSubpath();
  body2.addPath(bore(c2, bore2, 1.8, 0.8));

  QPainterPath body1;
  body1.setFillRule(Qt::OddEvenFill);
  body1.addPolygon(GearOutline(g1, pair.rotation1_rad, c1));
  body1.closeSubpath();
  body1.addPath(bore(c1, 2.3, 1.4, 0.6));

  const QPen outline = cosmeticPen(kOutline, 1.1);
  p.setPen(Qt::NoPen);
  p.setBrush(kBody);
  p.drawPath(body2);
  p.drawPath(body1);
  p.setBrush(kWeb);
  QPainterPath webFill = web2;
  webFill.setFillRule(Qt::OddEvenFill);
  p.drawPath(webFill.subtracted(holes2));
  p.setBrush(kBackground);
  p.drawPath(holes2);

  p.setBrush(Qt::NoBrush);
  p.setPen(outline);
  p.drawPath(body2);
  p.drawPath(body1);
  p.setPen(cosmeticPen(kOutline, 0.8));
  p.drawPath(web2);
  p.setPen(outline);
  p.drawPath(holes2);

  // Pitch circles and the circle of the hole centres, thin long-dash dot.
  p.setPen(cosmeticPen(kCentreLine, 0.6, {14, 3, 2, 3}));
  p.drawPath(circle(c1, pair.centreDistance * g1.teeth / (g1.teeth + g2.teeth)));
  p.drawPath(circle(c2, pair.centreDistance * g2.teeth / (g1.teeth + g2.teeth)));
  p.drawPath(circle(c2, holeCircle2));

  // Centre lines: the line of centres and the vertical through each centre.
  p.setPen(centrePen());
  const double reach1 = g1.tipRadius() + kCentreLineOverhang, reach2 = g2.tipRadius() + kCentreLineOverhang;
  p.drawLine(QPointF(-reach1, 0), QPointF(pair.centreDistance + reach2, 0));
  p.drawLine(QPointF(0, -reach1), QPointF(0, reach1));
  p.drawLine(QPointF(pair.centreDistance, -reach2), QPointF(pair.centreDistance, reach2));
}

}  // namespace ortwal
