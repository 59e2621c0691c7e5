// The shift map on a QPainter: everything is mapped from the plane of shifts
// to pixels at paint time with one uniform scale, so the window, the SVG and
// the PNG draw the same picture at any size.
#include "render/shift_map_painter.h"

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

#include "forms/shift_map_texts.h"

namespace ortwal {
namespace {

constexpr double kLegendWidth = 400;  // px, the legend's column on the right, at the least
constexpr double kMargin = 12;
constexpr double kHeadingHeight = 66;
constexpr double kAxisRoom = 44;  // px left of and below the plot for the tick labels
constexpr double kHatchSpacing = 9, kHatchLength = 6;

QString qt(const std::string& s) { return QString::fromStdString(s); }

QFont font(double pixels, bool bold = false) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(static_cast<int>(std::lround(pixels)));
  f.setBold(bold);
  return f;
}

QColor limitColour(ShiftLimit limit) {
  switch (limit) {
    case ShiftLimit::undercutShift: return {214, 39, 40};
    case ShiftLimit::undercut: return {140, 20, 60};
    case ShiftLimit::interference: return {235, 120, 0};
    case ShiftLimit::pointedTip: return {31, 100, 190};
    case ShiftLimit::contactRatio: return {30, 140, 50};
    case ShiftLimit::tipCutByShaper: return {140, 80, 190};
    case ShiftLimit::normalNotMeasurable: return {130, 90, 60};
    case ShiftLimit::undefined: return {60, 60, 60};
  }
  return Qt::black;
}

// A limit line's pen: solid for gear 1 and the pair, dashed for gear 2;
// thin and dotted when it bounds nothing.
QPen linePen(const ShiftMapLine& line) {
  QPen pen(limitColour(line.limit), line.bounds ? 2.0 : 1.5);
  if (!line.bounds) {
    pen.setDashPattern({2, 4});
  } else if (line.gear == 2) {
    pen.setDashPattern({7, 3});
  }
  pen.setCapStyle(Qt::FlatCap);
  return pen;
}

const QColor kContactRatioColour(30, 140, 50);
const QColor kCentreDistanceColour(120, 120, 120);
const QColor kFixedCentreDistanceColour(20, 20, 120);

QPen isoPen(const QColor& colour, Qt::PenStyle style, double width = 1.0) {
  QPen pen(colour, width, style);
  pen.setCapStyle(Qt::FlatCap);
  return pen;
}

// A round tick step for about seven ticks over `span`.
double tickStep(double span) {
  for (const double step : {0.1, 0.2, 0.25, 0.5, 1.0, 2.0})
    if (span / step <= 8) return step;
  return 5;
}

// Text drawn over a light halo, so it reads across lines and shading.
void haloText(QPainter& p, const QRectF& box, const QString& text, const QColor& colour) {
  p.fillRect(box.adjusted(-2, 0, 2, 0), QColor(255, 255, 255, 215));
  p.setPen(colour);
  p.drawText(box, Qt::AlignCenter, text);
}

void drawMark(QPainter& p, QPointF at, ShiftMapMark mark, double r) {
  const QColor colour = ShiftMapMarkColour(mark);
  p.setPen(QPen(colour.darker(130), 1.6));
  switch (mark) {
    case ShiftMapMark::current:
      p.setBrush(Qt::white);
      p.drawEllipse(at, r, r);
      p.drawLine(at - QPointF(r, 0), at + QPointF(r, 0));
      p.drawLine(at - QPointF(0, r), at + QPointF(0, r));
      break;
    case ShiftMapMark::strengthEqual:
      p.setBrush(colour);
      p.drawPolygon(QPolygonF({at + QPointF(0, -r), at + QPointF(r, 0), at + QPointF(0, r), at + QPointF(-r, 0)}));
      break;
    case ShiftMapMark::noUndercut:
      p.setBrush(colour);
      p.drawPolygon(QPolygonF({at + QPointF(0, -r), at + QPointF(r * 0.9, r * 0.7), at + QPointF(-r * 0.9, r * 0.7)}));
      break;
    case ShiftMapMark::chosen:
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(colour, 2));
      p.drawEllipse(at, r * 1.3, r * 1.3);
      p.drawLine(at - QPointF(2.4 * r, 0), at - QPointF(0.6 * r, 0));
      p.drawLine(at + QPointF(0.6 * r, 0), at + QPointF(2.4 * r, 0));
      p.drawLine(at - QPointF(0, 2.4 * r), at - QPointF(0, 0.6 * r));
      p.drawLine(at + QPointF(0, 0.6 * r), at + QPointF(0, 2.4 * r));
      break;
  }
  p.setBrush(Qt::NoBrush);
}

// Places labels along lines without overlapping those placed before.
class LabelPlacer {
 public:
  explicit LabelPlacer(const QRectF& plot) : plot_(plot) {}

  // A label along `points` (pixels), at the first of a few places along the
  // line where it fits; upright, turned with the line.
  void along(QPainter& p, const QPolygonF& points, const QString& text, const QColor& colour) {
    if (points.size() < 2) return;
    std::vector<double> at{0};
    for (int k = 1; k < points.size(); ++k) at.push_back(at.back() + QLineF(points[k - 1], points[k]).length());
    const QFontMetricsF metrics(p.font());
    const QSizeF size(metrics.horizontalAdvance(text) + 4, metrics.height());
    if (at.back() < size.width()) return;
    for (const double share : {0.5, 0.35, 0.65, 0.2, 0.8, 0.1, 0.9}) {
      const double wanted = at.back() * share;
      const int last = static_cast<int>(points.size()) - 1;
      const int k = std::clamp(static_cast<int>(std::lower_bound(at.begin(), at.end(), wanted) - at.begin()), 1, last);
      const int from = std::max(0, k - 3), to = std::min(last, k + 2);
      const double piece = at[k] - at[k - 1];
      const QPointF centre = points[k - 1] + (points[k] - points[k - 1]) * (piece > 0 ? (wanted - at[k - 1]) / piece : 0);
      double angle = QLineF(points[from], points[to]).angle();  // counter-clockwise, degrees
      if (angle > 90 && angle <= 270) angle -= 180;
      QTransform turn;
      turn.translate(centre.x(), centre.y());
      turn.rotate(-angle);
      const QRectF box(-size.width() / 2, -size.height() / 2, size.width(), size.height());
      const QRectF bounds = turn.mapRect(box);
      if (!plot_.contains(bounds) || overlaps(bounds)) continue;
      placed_.push_back(bounds);
      p.save();
      p.setTransform(turn, true);
      haloText(p, box, text, colour);
      p.restore();
      return;
    }
  }

  // Keeps labels off a place (a mark drawn later).
  void avoid(const QRectF& place) { placed_.push_back(place); }

  // A label at a fixed place, when it fits.
  void at(QPainter& p, QPointF centre, const QString& text, const QColor& colour) {
    const QFontMetricsF metrics(p.font());
    const QSizeF size(metrics.horizontalAdvance(text) + 4, metrics.height());
    const QRectF box(centre - QPointF(size.width() / 2, size.height() / 2), size);
    if (!plot_.contains(box) || overlaps(box)) return;
    placed_.push_back(box);
    haloText(p, box, text, colour);
  }

 private:
  bool overlaps(const QRectF& r) const {
    return std::any_of(placed_.begin(), placed_.end(), [&](const QRectF& q) { return q.intersects(r); });
  }
  QRectF plot_;
  std::vector<QRectF> placed_;
};

// The line drawn with fewer points, none of those left out further than a
// quarter of a pixel from it (Douglas–Peucker): the grid puts a traced point
// every two or three pixels, and stroking them all costs most of a redraw.
QPolygonF simplified(const QPolygonF& points) {
  constexpr double kTolerance = 0.25;
  const int n = static_cast<int>(points.size());
  if (n < 3) return points;
  std::vector<char> keep(n, 0);
  keep[0] = keep[n - 1] = 1;
  std::vector<std::pair<int, int>> spans{{0, n - 1}};
  while (!spans.empty()) {
    const auto [from, to] = spans.back();
    spans.pop_back();
    const QLineF chord(points[from], points[to]);
    const double length = chord.length();
    double farthest = 0;
    int at = -1;
    for (int k = from + 1; k < to; ++k) {
      const QPointF d = points[k] - points[from];
      const double off = length > 0 ? std::fabs(d.x() * chord.dy() - d.y() * chord.dx()) / length
                                    : QLineF(points[from], points[k]).length();
      if (off > farthest) {
        farthest = off;
        at = k;
      }
    }
    if (at < 0 || farthest <= kTolerance) continue;
    keep[at] = 1;
    spans.push_back({from, at});
    spans.push_back({at, to});
  }
  QPolygonF kept;
  for (int k = 0; k < n; ++k)
    if (keep[k]) kept << points[k];
  return kept;
}

// Short ticks on the left of a line's direction in the plane, which is its
// forbidden side: in pixels, with x2 upwards, that is the right of the pixel
// direction turned over. Added to `ticks`, to be drawn at once.
void hatch(QVector<QLineF>& ticks, const QPolygonF& points) {
  double carried = kHatchSpacing / 2;
  for (int k = 1; k < points.size(); ++k) {
    const QPointF a = points[k - 1], b = points[k];
    const double length = QLineF(a, b).length();
    if (length <= 0) continue;
    const QPointF along = (b - a) / length;
    const QPointF side(along.y(), -along.x());  // the plane's left, in pixels
    for (double s = carried; s < length; s += kHatchSpacing) {
      const QPointF foot = a + along * s;
      ticks.append(QLineF(foot, foot + side * kHatchLength));
    }
    carried = std::fmod(carried - length, kHatchSpacing);
    if (carried < 0) carried += kHatchSpacing;
  }
}

}  // namespace

QColor ShiftMapPermittedColour() { return {206, 238, 198}; }

QColor ShiftMapMarkColour(ShiftMapMark mark) {
  switch (mark) {
    case ShiftMapMark::current: return {0, 0, 0};
    case ShiftMapMark::strengthEqual: return {20, 90, 220};
    case ShiftMapMark::noUndercut: return {214, 39, 40};
    case ShiftMapMark::chosen: return {220, 0, 160};
  }
  return Qt::black;
}

struct ShiftMapPainter::Scale {
  QRectF plot;
  double pixelsPerShift = 1;
  QPointF map(ShiftPoint p, double x1From, double x2From) const {
    return {plot.left() + (p.x1 - x1From) * pixelsPerShift, plot.bottom() - (p.x2 - x2From) * pixelsPerShift};
  }
};

ShiftMapPainter::ShiftMapPainter(const ShiftMap& map) : map_(map) {
  const ShiftMapOptions& o = map.options;
  x1From_ = o.x1From;
  x2From_ = o.x2From;
  x1To_ = o.x1From + (std::max(map.nx, 2) - 1) * o.step;
  x2To_ = o.x2From + (std::max(map.ny, 2) - 1) * o.step;
  permitted_.setFillRule(Qt::WindingFill);
  for (const ShiftPolyline& polygon : map.permitted) {
    QPolygonF q;
    for (const ShiftPoint& p : polygon) q << QPointF(p.x1, p.x2);
    permitted_.addPolygon(q);
    permitted_.closeSubpath();
  }
}

ShiftMapPainter::Scale ShiftMapPainter::scale(const QRectF& area) const {
  Scale s;
  const QRectF room(area.left() + kMargin + kAxisRoom, area.top() + kHeadingHeight,
                    area.width() - kLegendWidth - 2 * kMargin - kAxisRoom,
                    area.height() - kHeadingHeight - kAxisRoom - kMargin);
  const double w = x1To_ - x1From_, h = x2To_ - x2From_;
  s.pixelsPerShift = std::max(1e-9, std::min(room.width() / w, room.height() / h));
  s.plot = QRectF(room.left(), room.top(), w * s.pixelsPerShift, h * s.pixelsPerShift);
  return s;
}

QRectF ShiftMapPainter::plotRect(const QRectF& area) const { return scale(area).plot; }

QPointF ShiftMapPainter::toPixels(const QRectF& area, ShiftPoint p) const {
  return scale(area).map(p, x1From_, x2From_);
}

bool ShiftMapPainter::shown(ShiftPoint p) const {
  constexpr double kEdge = 1e-9;
  return p.x1 >= x1From_ - kEdge && p.x1 <= x1To_ + kEdge && p.x2 >= x2From_ - kEdge && p.x2 <= x2To_ + kEdge;
}

ShiftPoint ShiftMapPainter::toShifts(const QRectF& area, QPointF pixel) const {
  const Scale s = scale(area);
  return {x1From_ + (pixel.x() - s.plot.left()) / s.pixelsPerShift,
          x2From_ + (s.plot.bottom() - pixel.y()) / s.pixelsPerShift};
}

void ShiftMapPainter::paint(QPainter& p, const QRectF& area, std::optional<ShiftPoint> chosen,
                            bool chosenInLegend) const {
  const Scale s = scale(area);
  p.save();
  p.fillRect(area, Qt::white);
  p.setFont(font(17, true));
  p.setPen(Qt::black);
  const QRectF heading(area.left() + kMargin, area.top() + 4, area.width() - 2 * kMargin, 22);
  p.drawText(heading, Qt::AlignLeft | Qt::AlignVCenter, qt(ShiftMapLegendText(ShiftMapLegend::title, map_)));
  p.setFont(font(13));
  p.drawText(heading.translated(0, 20), Qt::AlignLeft | Qt::AlignVCenter, qt(ShiftMapHeading(map_)));
  paintPlot(p, s);
  paintLegend(p, area, s.plot, chosen || chosenInLegend);
  if (chosen) paintChosen(p, area, *chosen);
  p.restore();
}

void ShiftMapPainter::paintPlot(QPainter& p, const Scale& s) const {
  const auto px = [&](ShiftPoint q) { return s.map(q, x1From_, x2From_); };
  const auto polygon = [&](const ShiftPolyline& line) {
    QPolygonF q;
    q.reserve(static_cast<int>(line.size()));
    for (const ShiftPoint& point : line) q << px(point);
    return q;
  };

  // The permitted region, the grid of ticks and the axes x = 0.
  p.setRenderHint(QPainter::Antialiasing, false);
  QTransform toPixels;
  toPixels.translate(s.plot.left() - x1From_ * s.pixelsPerShift, s.plot.bottom() + x2From_ * s.pixelsPerShift);
  toPixels.scale(s.pixelsPerShift, -s.pixelsPerShift);
  p.fillPath(toPixels.map(permitted_), ShiftMapPermittedColour());
  const double step = tickStep(std::max(x1To_ - x1From_, x2To_ - x2From_));
  p.setFont(font(12));
  const auto ticks = [&](double from, double to, const auto& draw) {
    for (double n = std::ceil(from / step - 1e-9); n * step <= to + 1e-9; ++n) {
      const double t = n * step;
      p.setPen(QPen(n == 0 ? QColor(90, 90, 90) : QColor(215, 215, 215), 1));
      draw(t, qt(ShiftMapNumber(t, 2)));
    }
  };
  ticks(x1From_, x1To_, [&](double t, const QString& text) {
    const double x = px({t, x2From_}).x();
    p.drawLine(QPointF(x, s.plot.top()), QPointF(x, s.plot.bottom()));
    p.setPen(Qt::black);
    p.drawText(QRectF(x - 30, s.plot.bottom() + 3, 60, 16), Qt::AlignCenter, text);
  });
  ticks(x2From_, x2To_, [&](double t, const QString& text) {
    const double y = px({x1From_, t}).y();
    p.drawLine(QPointF(s.plot.left(), y), QPointF(s.plot.right(), y));
    p.setPen(Qt::black);
    p.drawText(QRectF(s.plot.left() - kAxisRoom - 2, y - 8, kAxisRoom - 2, 16), Qt::AlignRight | Qt::AlignVCenter,
               text);
  });
  p.setFont(font(15, true));
  p.drawText(QRectF(s.plot.right() - 40, s.plot.bottom() + 20, 40, 22), Qt::AlignRight | Qt::AlignVCenter, "x1");
  p.drawText(QRectF(s.plot.left() - kAxisRoom, s.plot.top() - 20, kAxisRoom + 20, 18),
             Qt::AlignLeft | Qt::AlignVCenter, "x2");

  p.setRenderHint(QPainter::Antialiasing, true);
  p.save();
  p.setClipRect(s.plot);
  LabelPlacer labels(s.plot);
  p.setFont(font(12));

  // Lines of constant centre distance, the given one drawn strong.
  for (const CentreDistanceLine& line : map_.centreDistance) {
    p.setPen(isoPen(kCentreDistanceColour, Qt::DashDotLine));
    p.drawLine(px(line.from), px(line.to));
  }
  // The line x1 + x2 = sum of the given centre distance, where it crosses the plot.
  std::optional<QLineF> fixedLine;
  if (map_.fixedSum) {
    const double sum = *map_.fixedSum;
    const double from = std::max(x1From_, sum - x2To_), to = std::min(x1To_, sum - x2From_);
    if (from < to) fixedLine = QLineF(px({from, sum - from}), px({to, sum - to}));
  }
  if (fixedLine) {
    p.setPen(isoPen(kFixedCentreDistanceColour, Qt::SolidLine, 2.2));
    p.drawLine(*fixedLine);
  }
  // Iso-lines of the contact ratio.
  p.setPen(isoPen(kContactRatioColour, Qt::DotLine));
  for (const ContactRatioLine& line : map_.contactRatio)
    for (const ShiftPolyline& piece : line.polylines) p.drawPolyline(simplified(polygon(piece)));

  // The limit lines, hatched on their forbidden side.
  std::vector<std::vector<QPolygonF>> pixels;
  for (const ShiftMapLine& line : map_.lines) {
    pixels.emplace_back();
    for (const ShiftPolyline& piece : line.polylines) pixels.back().push_back(polygon(piece));
  }
  for (std::size_t k = 0; k < map_.lines.size(); ++k) {
    const ShiftMapLine& line = map_.lines[k];
    p.setPen(linePen(line));
    for (const QPolygonF& piece : pixels[k]) p.drawPolyline(simplified(piece));
    if (!line.bounds) continue;
    QVector<QLineF> hatching;
    for (const QPolygonF& piece : pixels[k]) hatch(hatching, piece);
    p.setPen(QPen(limitColour(line.limit), 1.0));
    p.drawLines(hatching);
  }

  // Labels, off the marks of the pair's points: the limits first, on their
  // longest piece; then the iso-lines.
  for (const ShiftPoint at : {map_.current, map_.strengthEqual, map_.noUndercut})
    if (shown(at)) labels.avoid(QRectF(px(at) - QPointF(9, 9), QSizeF(18, 18)));
  for (std::size_t k = 0; k < map_.lines.size(); ++k) {
    if (pixels[k].empty()) continue;
    const auto longest = std::max_element(pixels[k].begin(), pixels[k].end(),
                                          [](const QPolygonF& a, const QPolygonF& b) { return a.size() < b.size(); });
    labels.along(p, *longest, qt(ShiftLineLabel(map_, map_.lines[k])), limitColour(map_.lines[k].limit).darker(120));
  }
  if (fixedLine && map_.fixedAw)
    labels.along(p, QPolygonF({fixedLine->p1(), fixedLine->p2()}), qt(CentreDistanceLabel(*map_.fixedAw)),
                 kFixedCentreDistanceColour);
  for (const ContactRatioLine& line : map_.contactRatio) {
    if (line.polylines.empty()) continue;
    const auto longest = std::max_element(line.polylines.begin(), line.polylines.end(),
                                          [](const auto& a, const auto& b) { return a.size() < b.size(); });
    labels.along(p, polygon(*longest), qt(ContactRatioLabel(line.level)), kContactRatioColour.darker(130));
  }
  for (const CentreDistanceLine& line : map_.centreDistance) {
    // Near the upper end, where the lines leave the plot.
    const ShiftPoint at{line.to.x1 + (line.from.x1 - line.to.x1) * 0.06, line.to.x2 + (line.from.x2 - line.to.x2) * 0.06};
    labels.at(p, px(at) + QPointF(0, -10), qt(CentreDistanceLabel(line.aw)), kCentreDistanceColour.darker(150));
  }
  p.restore();

  // The points of the pair, over everything.
  const auto mark = [&](ShiftPoint at, ShiftMapMark kind) {
    if (shown(at)) drawMark(p, px(at), kind, 6);
  };
  mark(map_.noUndercut, ShiftMapMark::noUndercut);
  mark(map_.strengthEqual, ShiftMapMark::strengthEqual);
  mark(map_.current, ShiftMapMark::current);
  p.setPen(QPen(Qt::black, 1));
  p.drawRect(s.plot);
}

void ShiftMapPainter::paintLegend(QPainter& p, const QRectF& area, const QRectF& plot, bool chosen) const {
  const double left = plot.right() + 28;
  double y = plot.top();
  p.setFont(font(12.5));
  const QFontMetricsF metrics(p.font());
  const double lineHeight = std::max(18.0, metrics.height() + 4);
  const double textLeft = left + 40, textWidth = area.right() - kMargin - textLeft;
  const auto entry = [&](const QString& text, const auto& sample) {
    const QRectF box(textLeft, y, textWidth, 1000);
    const QRectF used = metrics.boundingRect(box, Qt::TextWordWrap, text);
    sample(QRectF(left, y, 32, lineHeight - 4));
    p.setPen(Qt::black);
    p.drawText(box, Qt::TextWordWrap, text);
    y += std::max(lineHeight, used.height() + 4);
  };
  p.setRenderHint(QPainter::Antialiasing, true);
  entry(qt(ShiftMapLegendText(ShiftMapLegend::permitted, map_)),
        [&](const QRectF& r) { p.fillRect(r.adjusted(0, 2, 0, -2), ShiftMapPermittedColour()); });
  for (const ShiftMapLine& line : map_.lines) {
    if (line.polylines.empty()) continue;
    entry(qt(ShiftLineText(map_, line)), [&](const QRectF& r) {
      const double mid = r.center().y();
      p.setPen(linePen(line));
      p.drawLine(QPointF(r.left(), mid), QPointF(r.right(), mid));
      if (!line.bounds) return;
      QVector<QLineF> ticks;
      hatch(ticks, QPolygonF({QPointF(r.right(), mid), QPointF(r.left(), mid)}));
      p.setPen(QPen(limitColour(line.limit), 1.0));
      p.drawLines(ticks);
    });
  }
  if (!map_.contactRatio.empty())
    entry(qt(ShiftMapLegendText(ShiftMapLegend::contactRatio, map_)), [&](const QRectF& r) {
      p.setPen(isoPen(kContactRatioColour, Qt::DotLine));
      p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
    });
  if (!map_.centreDistance.empty())
    entry(qt(ShiftMapLegendText(ShiftMapLegend::centreDistance, map_)), [&](const QRectF& r) {
      p.setPen(isoPen(kCentreDistanceColour, Qt::DashDotLine));
      p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
    });
  if (map_.fixedAw)
    entry(qt(ShiftMapLegendText(ShiftMapLegend::fixedCentreDistance, map_)), [&](const QRectF& r) {
      p.setPen(isoPen(kFixedCentreDistanceColour, Qt::SolidLine, 2.2));
      p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
    });
  y += 6;
  const std::pair<ShiftMapMark, ShiftPoint> marks[] = {{ShiftMapMark::current, map_.current},
                                                        {ShiftMapMark::strengthEqual, map_.strengthEqual},
                                                        {ShiftMapMark::noUndercut, map_.noUndercut}};
  for (const auto& [mark, at] : marks)
    if (shown(at)) entry(qt(ShiftMapMarkText(mark)), [&](const QRectF& r) { drawMark(p, r.center(), mark, 6); });
  if (chosen)
    entry(qt(ShiftMapMarkText(ShiftMapMark::chosen)),
          [&](const QRectF& r) { drawMark(p, r.center(), ShiftMapMark::chosen, 5); });
  y += 6;
  for (const ShiftMapLegend text : {ShiftMapLegend::gears, ShiftMapLegend::axisX1, ShiftMapLegend::axisX2})
    entry(qt(ShiftMapLegendText(text, map_)), [](const QRectF&) {});
}

void ShiftMapPainter::paintChosen(QPainter& p, const QRectF& area, ShiftPoint chosen) const {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setClipRect(plotRect(area).adjusted(-12, -12, 12, 12));
  drawMark(p, toPixels(area, chosen), ShiftMapMark::chosen, 6);
  p.restore();
}

bool WriteShiftMapPicture(const ShiftMap& map, const QString& path, QSize size, std::optional<ShiftPoint> chosen) {
  const ShiftMapPainter painter(map);
  const QRectF area(QPointF(0, 0), QSizeF(size));
  if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(size);
    svg.setViewBox(area);
    svg.setTitle(QString::fromStdString(ShiftMapHeading(map)));
    QPainter p;
    if (!p.begin(&svg)) return false;
    painter.paint(p, area, chosen);
    if (!p.end()) return false;
    return QFile::exists(path);
  }
  QImage image(size, QImage::Format_RGB32);
  {
    QPainter p(&image);
    painter.paint(p, area, chosen);
  }
  return image.save(path, "PNG");
}

}  // namespace ortwal
