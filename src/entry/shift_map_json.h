// The shift map as JSON, for the batch tool.
#pragma once

#include "geometry/shift_map.h"
#include "support/json_writer.h"

namespace ortwal {

/// Writes the map as one object: "heading", "grid" (ranges, step, points per
/// axis, the tip thickness limit in modules, the tracing tolerance), "lines"
/// (each {"kind", "gear", "level", "bounds", "findings", "text", "polylines"},
/// a polyline being a list of [x1, x2] with the forbidden side on its left),
/// "contactRatio" ({"level", "polylines"}), "centreDistance" ({"aw", "xSum",
/// "from", "to"}), "points" (current, strengthEqual, noUndercut as [x1, x2]),
/// "fixedSum" and "fixedAw" (null unless by centre distance). Gear and level
/// are null where none applies.
void WriteShiftMapJson(JsonWriter& json, const ShiftMap& map);

}  // namespace ortwal
