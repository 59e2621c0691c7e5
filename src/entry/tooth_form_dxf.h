// The drawing of a gear or of the pair in mesh as a DXF file for CAD and CAM.
#pragma once

#include <string>

#include "geometry/gear_mesh.h"

namespace ortwal {

/// Layers of the drawing.
inline constexpr const char* kDxfLayerGear1 = "GEAR1";
inline constexpr const char* kDxfLayerGear2 = "GEAR2";
inline constexpr const char* kDxfLayerCircles = "CIRCLES";
inline constexpr const char* kDxfLayerLineOfAction = "LINE_OF_ACTION";

/// The scene as DXF R12 text in mm: one POLYLINE per outline on GEAR1 or
/// GEAR2 (closed for a whole gear), the circles on CIRCLES, and for the pair
/// the line of action N1N2 with the points A, P, E on LINE_OF_ACTION. The
/// origin is the centre of gear 1 (of the one gear drawn).
std::string MeshSceneDxf(const MeshScene& scene);

}  // namespace ortwal
