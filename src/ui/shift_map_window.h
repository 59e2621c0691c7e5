// "Выбор смещений": the shift map of the pair in a window, with a marker the
// user moves by clicking and the values under the pointer in the status line.
#pragma once

#include <QDialog>
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "forms/num_box.h"
#include "geometry/shift_map.h"
#include "model/refusal.h"
#include "render/shift_map_painter.h"

class QCheckBox;
class QLabel;

namespace ortwal {

/// The drawing of a map with the chosen point: the picture is painted once per
/// size and map, the marker over it on every change.
class ShiftMapView : public QWidget {
 public:
  explicit ShiftMapView(QWidget* parent = nullptr);
  /// Shows `map` (which must outlive its showing), or nothing.
  void setMap(const ShiftMap* map);
  void setChosen(ShiftPoint at);
  /// Where a point of the plane is drawn, in the widget's pixels.
  QPointF pixelOf(ShiftPoint at) const;
  const ShiftMapPainter* painter() const { return painter_.get(); }

  std::function<void(ShiftPoint)> onPointed;  ///< the pointer moved over the plot
  std::function<void()> onLeft;               ///< the pointer left the plot
  std::function<void(ShiftPoint)> onClicked;  ///< a click on the plot

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  std::optional<ShiftPoint> onPlot(QPointF pixel) const;

  std::unique_ptr<ShiftMapPainter> painter_;
  ShiftPoint chosen_;
  QPixmap picture_;  ///< the map without the marker, at the widget's size
};

class ShiftMapWindow : public QDialog {
  Q_OBJECT
 public:
  /// The map of `pair` (as the geometry form gives it), calculated at once;
  /// `refusals()` says why when it cannot be drawn.
  explicit ShiftMapWindow(const GeometryInput& pair, QWidget* parent = nullptr);
  ~ShiftMapWindow() override;

  const Refusals& refusals() const { return refusals_; }
  /// The chosen shifts: at first the pair's current ones.
  ShiftPoint chosen() const { return chosen_; }
  const ShiftMap* map() const { return map_.get(); }

 public slots:
  void btnAcceptClick();
  void btnRecalcClick();
  void btnExportSvgClick();
  void btnExportPngClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool recalculate();
  void choose(ShiftPoint at);
  void showValues(ShiftPoint at);
  void exportPicture(bool svg);

  GeometryInput pair_;
  NumBox from_{vtNmFloat, -5, 5}, to_{vtNmFloat, -5, 5}, step_{vtNmFloat, 0.001, 0.5};
  std::unique_ptr<ShiftMap> map_;
  Refusals refusals_;
  ShiftPoint chosen_;
  bool translated_ = false;

  ShiftMapView* view_ = nullptr;
  QCheckBox* chkHardened = nullptr;
  QLabel* lblChosen = nullptr;
  QLabel* lblValues = nullptr;
};

}  // namespace ortwal
