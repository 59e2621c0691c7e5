// The words of the shift map: what each line limits (for the legend and along
// the line), the names of its points and iso-lines, its heading, and the
// stable names scripts see in JSON. Texts go through the UI dictionary.
#pragma once

#include <string>
#include <string_view>

#include "geometry/shift_map.h"

namespace ortwal {

/// Stable identifiers for JSON: "undercutShift", "interference", "contactRatio".
std::string_view ShiftLimitName(ShiftLimit limit);

/// What a line limits, as the legend says it: "Интерференция зубьев шестерни".
std::string ShiftLineText(const ShiftMap& map, const ShiftMapLine& line);
/// The short label along a line: "интерференция 1", "εα = 1,2".
std::string ShiftLineLabel(const ShiftMap& map, const ShiftMapLine& line);
/// The label of an iso-line: "εα = 1,3"; "aw = 125".
std::string ContactRatioLabel(double level);
std::string CentreDistanceLabel(double aw);

/// The map's heading: the pair and its tools in one line.
std::string ShiftMapHeading(const ShiftMap& map);

/// The points of the map, in the legend.
enum class ShiftMapMark { current, strengthEqual, noUndercut, chosen };
std::string ShiftMapMarkText(ShiftMapMark mark);

/// The legend's other entries and the axes.
enum class ShiftMapLegend { title, permitted, contactRatio, centreDistance, fixedCentreDistance, gears, axisX1, axisX2 };
std::string ShiftMapLegendText(ShiftMapLegend entry, const ShiftMap& map);

/// The values at a point as the status line shows them: "x1 = 0,312  x2 = …
/// εα = 1,412  sa1 = 0,85 мм  sa2 = 1,20 мм  aw = 101,23 мм", then what it violates.
std::string ShiftMapValuesText(const ShiftMap& map, ShiftPoint at, const ShiftMapValues& values);

/// A number as the map writes it: `decimals` places, a decimal comma, a minus sign.
std::string ShiftMapNumber(double x, int decimals);

}  // namespace ortwal
