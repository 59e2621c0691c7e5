// "Профиль зуба и зацепление": the generated teeth of the calculated pair in
// mesh, rolled through one pitch, or the tooth of either gear alone, with
// zoom, pan and export to DXF, SVG and PNG.
#pragma once

#include <QDialog>
#include <QTransform>

#include "geometry/gear_mesh.h"
#include "render/tooth_form_painter.h"

class QAction;
class QLabel;
class QSlider;

namespace ortwal {

class MeshCanvas;

class ToothFormWindow : public QDialog {
  Q_OBJECT
 public:
  enum class View { Pair, Tooth1, Tooth2 };

  explicit ToothFormWindow(const MeshInput& input, QWidget* parent = nullptr);

  const GearMesh& mesh() const { return mesh_; }
  /// What the window draws now.
  const MeshScene& scene() const { return scene_; }
  const ScenePaintOptions& paintOptions() const { return paint_; }
  double roll_rad() const;
  View view() const { return view_; }
  void setView(View view);

  /// Writes what the window shows to `path`: DXF (the geometry), SVG or PNG
  /// (the canvas as seen) by the ending; false, with a message, when it cannot.
  bool exportTo(const QString& path);

 private:
  void rebuild();
  void exportAs(const char* filter, const char* suffix);
  void showPointer(QPointF at);

  GearMesh mesh_;
  MeshScene scene_;
  ScenePaintOptions paint_;
  View view_ = View::Pair;
  MeshCanvas* canvas_ = nullptr;
  QSlider* sldRoll = nullptr;
  QLabel* lblRoll = nullptr;
  QLabel* lblStatus = nullptr;
  QAction* actPair = nullptr;
  QAction* actTooth1 = nullptr;
  QAction* actTooth2 = nullptr;

  friend class MeshCanvas;
};

/// The drawing area: the window's scene through a view transform that the
/// wheel zooms about the pointer and a drag pans.
class MeshCanvas : public QWidget {
  Q_OBJECT
 public:
  explicit MeshCanvas(ToothFormWindow& window);
  const QTransform& viewTransform() const { return view_; }
  /// "По размеру окна": the whole scene fitted into the canvas.
  void fit();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  ToothFormWindow& window_;
  QTransform view_;
  bool fitted_ = false;  ///< the view follows the canvas's size until the user zooms or pans
  bool dragging_ = false;
  QPointF dragFrom_;
};

}  // namespace ortwal
