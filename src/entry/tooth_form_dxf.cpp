// Gear outlines, circles and line of action on their DXF layers.
#include "entry/tooth_form_dxf.h"

#include <vector>

#include "support/dxf_writer.h"

namespace ortwal {
namespace {

DxfPoint at(Point2 p) { return {p.x, p.y}; }

}  // namespace

std::string MeshSceneDxf(const MeshScene& scene) {
  DxfWriter dxf;
  dxf.addLayer(kDxfLayerGear1, 1);
  dxf.addLayer(kDxfLayerGear2, 5);
  dxf.addLayer(kDxfLayerCircles, 8);
  dxf.addLayer(kDxfLayerLineOfAction, 3);
  for (const SceneOutline& outline : scene.outlines) {
    std::vector<DxfPoint> vertices;
    vertices.reserve(outline.points.size());
    for (const ProfilePoint& p : outline.points) vertices.push_back({p.x, p.y});
    dxf.polyline(outline.gear == 1 ? kDxfLayerGear1 : kDxfLayerGear2, vertices, outline.closed);
  }
  for (const SceneCircle& circle : scene.circles) dxf.circle(kDxfLayerCircles, at(circle.centre), circle.radius);
  if (scene.pair) {
    dxf.line(kDxfLayerLineOfAction, at(scene.interference[0]), at(scene.interference[1]));
    for (Point2 p : {scene.activeStart, scene.pitchPoint, scene.activeEnd}) dxf.point(kDxfLayerLineOfAction, at(p));
  }
  return dxf.text();
}

}  // namespace ortwal
