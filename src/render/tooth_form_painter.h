// Painting of a gear or of the pair in mesh (outlines by part, circles, line
// of action), the same for the window, SVG, PNG and the report's figure.
#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QTransform>

#include "geometry/gear_mesh.h"

class QPainter;

namespace ortwal {

struct ScenePaintOptions {
  bool circles = true;            ///< working, reference, base, tip and root circles
  bool constructionLines = true;  ///< the line of action, its points and labels, the centres
  /// Of the outlines; construction lines are thinner. Lines wider than one
  /// pixel are stroked as outlines, several times slower: the window keeps 1.
  double lineWidth_px = 1;
  double labelSize_px = 13;       ///< the point labels' font size
  /// An outline part to stand out (the one under the pointer): outline index
  /// into the scene and the index of the point that starts the part; -1 for none.
  int highlightOutline = -1;
  int highlightPoint = -1;
};

/// The region the scene's outlines, the points A and E and (unless
/// `outlinesOnly`) the whole line of action cover, mm (y up).
QRectF SceneBounds(const MeshScene& scene, bool outlinesOnly = false);

/// The transform that shows `model` (mm, y up) as large as fits in `device`
/// (pixels, y down) with `margin_px` all round, centred, aspect kept.
QTransform FitTransform(const QRectF& model, const QRectF& device, double margin_px);

/// Paints the scene through `toDevice` (mm → device pixels); line widths are in device pixels.
void PaintScene(QPainter& painter, const MeshScene& scene, const QTransform& toDevice, const ScenePaintOptions& options);

/// The whole scene fitted into a picture of `size` (pixels), 20 pixels clear all round.
QTransform FittedView(const MeshScene& scene, QSize size);

/// The scene in an image of `size` on white, through `view` (mm → pixels).
QImage SceneImage(const MeshScene& scene, const ScenePaintOptions& options, QSize size, const QTransform& view);

/// Writes the scene through `view` into a picture of `size` as SVG (vector
/// outlines, with `title`) or as PNG; false when the file cannot be written.
bool WriteSceneSvg(const MeshScene& scene, const ScenePaintOptions& options, QSize size, const QTransform& view,
                   const QString& title, const QString& path);
bool WriteScenePng(const MeshScene& scene, const ScenePaintOptions& options, QSize size, const QTransform& view,
                   const QString& path);

/// The outline part nearest to `point` (device pixels) within `reach_px`:
/// outline index and point index (the point that starts the part's segment), or -1.
std::pair<int, int> PartAt(const MeshScene& scene, const QTransform& toDevice, QPointF point, double reach_px);

}  // namespace ortwal
