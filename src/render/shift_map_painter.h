// The drawing of the shift map, shared by its window and the SVG and PNG
// files: the permitted region shaded, each limit line hatched on its forbidden
// side and labelled, the iso-lines, the points of the pair, axes and legend.
#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

#include "forms/shift_map_texts.h"
#include "geometry/shift_map.h"

class QPainter;

namespace ortwal {

class ShiftMapPainter {
 public:
  /// Prepares the drawing of `map`, which must outlive the painter.
  explicit ShiftMapPainter(const ShiftMap& map);

  /// Paints the whole picture into `area`, with the marker of a chosen point;
  /// the legend names that marker with a chosen point or `chosenInLegend`.
  void paint(QPainter& painter, const QRectF& area, std::optional<ShiftPoint> chosen = std::nullopt,
             bool chosenInLegend = false) const;
  /// Paints only the marker of the chosen point (over a picture painted into `area`).
  void paintChosen(QPainter& painter, const QRectF& area, ShiftPoint chosen) const;

  /// The rectangle of the plot within `area`, in pixels.
  QRectF plotRect(const QRectF& area) const;
  /// A point of the plane in the pixels of `area`, and back.
  QPointF toPixels(const QRectF& area, ShiftPoint p) const;
  ShiftPoint toShifts(const QRectF& area, QPointF pixel) const;
  /// The plane's ranges, as the grid covers them.
  double x1From() const { return x1From_; }
  double x1To() const { return x1To_; }
  double x2From() const { return x2From_; }
  double x2To() const { return x2To_; }
  /// Whether a point lies within the plane's ranges.
  bool shown(ShiftPoint p) const;

 private:
  struct Scale;
  Scale scale(const QRectF& area) const;
  void paintPlot(QPainter& painter, const Scale& s) const;
  void paintLegend(QPainter& painter, const QRectF& area, const QRectF& plot, bool chosen) const;

  const ShiftMap& map_;
  double x1From_, x1To_, x2From_, x2To_;
  QPainterPath permitted_;  // in shift coordinates
};

/// The colours the map draws with: the permitted region's shading, and the
/// markers of the pair's points (current, strength-equal, smallest shifts,
/// chosen).
QColor ShiftMapPermittedColour();
QColor ShiftMapMarkColour(ShiftMapMark mark);

/// Writes the map, with the marker of a chosen point if any, as an SVG or a
/// PNG picture of `size` pixels, by the ending of `path` (.svg, else PNG). Both
/// need a GUI application (fonts). Returns false when the file cannot be written.
bool WriteShiftMapPicture(const ShiftMap& map, const QString& path, QSize size = QSize(1600, 1000),
                          std::optional<ShiftPoint> chosen = std::nullopt);

}  // namespace ortwal
