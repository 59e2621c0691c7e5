// Gear outlines drawn part by part, with their circles and the line of action.
#include "render/tooth_form_painter.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "support/atomic_file.h"
#include "support/product.h"

namespace ortwal {
namespace {

QColor gearColour(int gear) { return gear == 1 ? QColor(165, 25, 25) : QColor(20, 60, 160); }

// A lighter tone of the gear's colour for its fillet: the part the tool's tip
// rounding leaves, not a working surface.
QColor filletColour(int gear) {
  const QColor c = gearColour(gear);
  return QColor((c.red() + 2 * 235) / 3, (c.green() + 2 * 150) / 3, (c.blue() + 2 * 40) / 3);
}

const QColor kLineOfAction(0, 128, 0);
const QColor kHighlight(255, 150, 0);

QPen cosmetic(const QColor& colour, double width, Qt::PenStyle style = Qt::SolidLine) {
  QPen pen(colour, width, style, Qt::RoundCap, Qt::RoundJoin);
  pen.setCosmetic(true);
  return pen;
}

QPen partPen(int gear, ProfileSegment part, double width) {
  switch (part) {
    case ProfileSegment::Involute:
      return cosmetic(gearColour(gear), width);
    case ProfileSegment::Fillet:
      return cosmetic(filletColour(gear), width);
    case ProfileSegment::Tip:
    case ProfileSegment::Root:
      break;
  }
  return cosmetic(gearColour(gear), width * 0.75);
}

// Circles are hairlines: a dashed line wider than a pixel is stroked dash by
// dash, ten times slower, and a picture painted for print is several
// thousand pixels round. Opaque tones of the gear's colour keep them legible.
QPen circlePen(int gear, CircleKind kind) {
  const QColor g = gearColour(gear);
  const QColor tone((g.red() + 255) / 2, (g.green() + 255) / 2, (g.blue() + 255) / 2);
  switch (kind) {
    case CircleKind::Working:
      return cosmetic(QColor(90, 90, 90), 1, Qt::DashDotLine);
    case CircleKind::Reference:
      return cosmetic(tone, 1, Qt::DashDotLine);
    case CircleKind::Base:
      return cosmetic(tone, 1, Qt::DotLine);
    case CircleKind::Tip:
    case CircleKind::Root:
      break;
  }
  return cosmetic(tone, 1, Qt::DashLine);
}

// The points of an outline mapped to the device, the closing point repeated.
QPolygonF devicePolygon(const SceneOutline& outline, const QTransform& t) {
  QPolygonF polygon;
  polygon.reserve(static_cast<qsizetype>(outline.points.size()) + 1);
  for (const ProfilePoint& p : outline.points) polygon.append(t.map(QPointF(p.x, p.y)));
  if (outline.closed && !outline.points.empty()) polygon.append(polygon.front());
  return polygon;
}

// Runs of points starting the same part: [first, last] start the part, which
// then ends at last + 1.
template <class Visit>
void forEachRun(const SceneOutline& outline, Visit visit) {
  const std::size_t n = outline.points.size();
  const std::size_t segments = outline.closed ? n : n - 1;
  std::size_t first = 0;
  for (std::size_t k = 1; k <= segments; ++k)
    if (k == segments || outline.points[k].segment != outline.points[first].segment) {
      visit(first, k);  // the run's polyline: points first..k
      first = k;
    }
}

QFont labelFont(double size_px) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(std::max(6, static_cast<int>(std::lround(size_px))));
  return font;
}

// A point of the construction, marked and labelled; sizes follow the label's.
void drawMark(QPainter& painter, QPointF at, const QString& label, const QColor& colour, double size_px,
              bool filled) {
  const double r = size_px / 4;
  painter.setPen(cosmetic(colour, size_px / 11));
  painter.setBrush(filled ? QBrush(colour) : QBrush(Qt::white));
  painter.drawEllipse(at, r, r);
  if (label.isEmpty()) return;
  painter.setFont(labelFont(size_px));
  painter.drawText(at + QPointF(1.5 * r, -1.5 * r), label);
}

void drawCentre(QPainter& painter, QPointF at, const QString& label, double size_px) {
  const double arm = size_px / 2;
  painter.setPen(cosmetic(QColor(60, 60, 60), size_px / 13));
  painter.drawLine(at - QPointF(arm, 0), at + QPointF(arm, 0));
  painter.drawLine(at - QPointF(0, arm), at + QPointF(0, arm));
  painter.setFont(labelFont(size_px));
  painter.drawText(at + QPointF(arm / 2, size_px), label);
}

QPointF device(const QTransform& t, Point2 p) { return t.map(QPointF(p.x, p.y)); }

// Draws the part of a circle (device centre and radius) that can cross
// `view`: a dashed circle is dashed along its whole length before it is
// clipped, and the circles of an enlarged tooth are many thousand pixels round.
void drawVisibleCircle(QPainter& painter, QPointF centre, double radius, const QRectF& view) {
  const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
  if (view.contains(centre) || radius < view.width() + view.height()) {
    painter.drawEllipse(centre, radius, radius);
    return;
  }
  const QPointF corners[] = {view.topLeft(), view.topRight(), view.bottomRight(), view.bottomLeft()};
  // Qt's arc angles: degrees counter-clockwise on the screen from 3 o'clock.
  const auto angleOf = [&](QPointF p) { return std::atan2(centre.y() - p.y(), p.x() - centre.x()) * 180 / 3.14159265358979323846; };
  const double towards = angleOf(view.center());
  double from = 0, to = 0, farthest = 0;
  for (const QPointF& corner : corners) {
    const double delta = std::remainder(angleOf(corner) - towards, 360.0);
    from = std::min(from, delta);
    to = std::max(to, delta);
    farthest = std::max(farthest, std::hypot(corner.x() - centre.x(), corner.y() - centre.y()));
  }
  // The view wholly inside the circle, or (roughly) wholly outside it: nothing to draw.
  if (farthest < radius) return;
  const double gap = std::max({view.left() - centre.x(), centre.x() - view.right(), view.top() - centre.y(),
                               centre.y() - view.bottom(), 0.0});
  if (gap > radius) return;
  painter.drawArc(box, static_cast<int>(std::floor((towards + from) * 16)),
                  static_cast<int>(std::ceil((to - from) * 16)) + 1);
}

double segmentDistance(QPointF p, QPointF a, QPointF b) {
  const QPointF ab = b - a;
  const double l2 = QPointF::dotProduct(ab, ab);
  const double f = l2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / l2, 0.0, 1.0) : 0.0;
  const QPointF d = p - (a + f * ab);
  return std::hypot(d.x(), d.y());
}

}  // namespace

QRectF SceneBounds(const MeshScene& scene, bool outlinesOnly) {
  double minX = std::numeric_limits<double>::infinity(), minY = minX, maxX = -minX, maxY = -minX;
  const auto grow = [&](double x, double y) {
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  };
  for (const SceneOutline& outline : scene.outlines)
    for (const ProfilePoint& p : outline.points) grow(p.x, p.y);
  if (scene.pair)
    for (Point2 p : {scene.activeStart, scene.activeEnd}) grow(p.x, p.y);
  if (scene.pair && !outlinesOnly)
    for (Point2 p : scene.interference) grow(p.x, p.y);
  if (!(minX <= maxX)) return {};
  return QRectF(QPointF(minX, minY), QPointF(maxX, maxY));
}

QTransform FitTransform(const QRectF& model, const QRectF& device, double margin_px) {
  const double w = std::max(1.0, device.width() - 2 * margin_px), h = std::max(1.0, device.height() - 2 * margin_px);
  const double scale = model.isEmpty() ? 1 : std::min(w / model.width(), h / model.height());
  QTransform t;
  t.translate(device.center().x(), device.center().y());
  t.scale(scale, -scale);
  t.translate(-model.center().x(), -model.center().y());
  return t;
}

void PaintScene(QPainter& painter, const MeshScene& scene, const QTransform& toDevice,
                const ScenePaintOptions& options) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setBrush(Qt::NoBrush);
  if (options.circles) {
    const double scale = std::sqrt(std::fabs(toDevice.determinant()));
    const QRectF view(painter.viewport());
    for (const SceneCircle& c : scene.circles) {
      painter.setPen(circlePen(c.gear, c.kind));
      drawVisibleCircle(painter, device(toDevice, c.centre), c.radius * scale, view);
    }
  }
  QPolygonF run;
  for (std::size_t i = 0; i < scene.outlines.size(); ++i) {
    const SceneOutline& outline = scene.outlines[i];
    if (outline.points.size() < 2) continue;
    const QPolygonF polygon = devicePolygon(outline, toDevice);
    forEachRun(outline, [&](std::size_t first, std::size_t last) {
      const bool lit = static_cast<int>(i) == options.highlightOutline &&
                       options.highlightPoint >= static_cast<int>(first) && options.highlightPoint < static_cast<int>(last);
      const ProfileSegment part = outline.points[first].segment;
      painter.setPen(lit ? cosmetic(kHighlight, std::max(2.5, options.lineWidth_px * 2.5))
                         : partPen(outline.gear, part, options.lineWidth_px));
      // Points closer than a third of a pixel to the last one drawn add nothing
      // a screen shows; a whole gear at the window's size has thousands of them.
      run.clear();
      run.append(polygon[static_cast<qsizetype>(first)]);
      for (std::size_t k = first + 1; k <= last; ++k) {
        const QPointF& p = polygon[static_cast<qsizetype>(k)];
        const QPointF d = p - run.back();
        if (k == last || d.x() * d.x() + d.y() * d.y() > 0.11) run.append(p);
      }
      painter.drawPolyline(run);
    });
  }
  if (scene.pair && options.constructionLines) {
    const QPointF n1 = device(toDevice, scene.interference[0]), n2 = device(toDevice, scene.interference[1]);
    painter.setPen(cosmetic(kLineOfAction, 0.8 * options.lineWidth_px));
    painter.drawLine(n1, n2);
    const double size = options.labelSize_px;
    drawMark(painter, n1, QStringLiteral("N1"), kLineOfAction, size, false);
    drawMark(painter, n2, QStringLiteral("N2"), kLineOfAction, size, false);
    drawMark(painter, device(toDevice, scene.activeStart), QStringLiteral("A"), kLineOfAction, size, true);
    drawMark(painter, device(toDevice, scene.activeEnd), QStringLiteral("E"), kLineOfAction, size, true);
    drawMark(painter, device(toDevice, scene.pitchPoint), QStringLiteral("P"), QColor(0, 0, 0), size, false);
    for (Point2 c : scene.contacts) drawMark(painter, device(toDevice, c), QString(), QColor(220, 0, 0), size, true);
  }
  if (options.constructionLines) {
    for (const SceneOutline& outline : scene.outlines) {
      const auto centre = std::find_if(scene.circles.begin(), scene.circles.end(),
                                       [&](const SceneCircle& c) { return c.gear == outline.gear; });
      if (centre != scene.circles.end())
        drawCentre(painter, device(toDevice, centre->centre), QStringLiteral("O%1").arg(outline.gear),
                   options.labelSize_px);
    }
  }
  painter.restore();
}

QTransform FittedView(const MeshScene& scene, QSize size) {
  return FitTransform(SceneBounds(scene), QRectF(QPointF(0, 0), QSizeF(size)), 20);
}

QImage SceneImage(const MeshScene& scene, const ScenePaintOptions& options, QSize size, const QTransform& view) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintScene(painter, scene, view, options);
  return image;
}

namespace {

bool writeBytes(const QByteArray& bytes, const QString& path) {
  return !WriteFileAtomically(QFile::encodeName(path).toStdString(), std::string_view(bytes.constData(), bytes.size()));
}

}  // namespace

bool WriteSceneSvg(const MeshScene& scene, const ScenePaintOptions& options, QSize size, const QTransform& view,
                   const QString& title, const QString& path) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(title);
    svg.setDescription(QString::fromStdString(ProductTitle()));
    QPainter painter(&svg);
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    PaintScene(painter, scene, view, options);
  }
  return writeBytes(buffer.data(), path);
}

bool WriteScenePng(const MeshScene& scene, const ScenePaintOptions& options, QSize size, const QTransform& view,
                   const QString& path) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  if (!SceneImage(scene, options, size, view).save(&buffer, "PNG")) return false;
  return writeBytes(buffer.data(), path);
}

std::pair<int, int> PartAt(const MeshScene& scene, const QTransform& toDevice, QPointF point, double reach_px) {
  std::pair<int, int> best{-1, -1};
  double bestDistance = reach_px;
  for (std::size_t i = 0; i < scene.outlines.size(); ++i) {
    const SceneOutline& outline = scene.outlines[i];
    const std::size_t n = outline.points.size();
    if (n < 2) continue;
    const std::size_t segments = outline.closed ? n : n - 1;
    QPointF previous = toDevice.map(QPointF(outline.points[0].x, outline.points[0].y));
    for (std::size_t k = 0; k < segments; ++k) {
      const ProfilePoint& next = outline.points[(k + 1) % n];
      const QPointF current = toDevice.map(QPointF(next.x, next.y));
      const double distance = segmentDistance(point, previous, current);
      if (distance < bestDistance) {
        bestDistance = distance;
        best = {static_cast<int>(i), static_cast<int>(k)};
      }
      previous = current;
    }
  }
  return best;
}

}  // namespace ortwal
