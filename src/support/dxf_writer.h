// A small writer of AutoCAD R12 ASCII drawings (DXF AC1009), the version every
// CAD and CAM program reads: layers, closed or open polylines, circles, lines
// and points, in millimetres.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ortwal {

struct DxfPoint {
  double x = 0;  ///< mm
  double y = 0;  ///< mm
};

class DxfWriter {
 public:
  /// Declares a layer with an AutoCAD colour number (1 red, 5 blue, 7 black/white, 8 grey ...).
  /// Entities may only name declared layers or "0".
  void addLayer(std::string_view name, int colour);

  /// A 2-D polyline (POLYLINE with its VERTEX entities); `closed` joins the last vertex to the first.
  void polyline(std::string_view layer, const std::vector<DxfPoint>& vertices, bool closed);
  void circle(std::string_view layer, DxfPoint centre, double radius);
  void line(std::string_view layer, DxfPoint from, DxfPoint to);
  void point(std::string_view layer, DxfPoint at);

  /// The whole drawing: header (drawing limits, metric, millimetres), the
  /// layer table, the entities and the end of file. Numbers are written with a
  /// decimal point whatever the locale.
  std::string text() const;

 private:
  void grow(DxfPoint p);

  struct Layer {
    std::string name;
    int colour;
  };
  std::vector<Layer> layers_;
  std::string entities_;
  bool empty_ = true;
  DxfPoint min_{}, max_{};
};

}  // namespace ortwal
