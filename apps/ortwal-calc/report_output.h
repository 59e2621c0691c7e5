// What the batch tool lays out with the Qt side: the reports after a
// calculation (a PDF, or the filled template as HTML, the viewer's prepared
// report) and the picture of the shift map.
#pragma once

#include <string>
#include <string_view>

#include "forms/gear_pair_data.h"
#include "geometry/gear_mesh.h"
#include "geometry/shift_map.h"
#include "report/report_variables.h"

namespace ortwal::calc {

/// Whether `path` names a report the tool can write: it ends in .pdf or .html
/// (in any letter case).
bool IsReportPath(std::string_view path);

/// Writes the report of `kind` on the record to `path`, a PDF or the filled
/// HTML by the path's ending. Returns 0, or 2 with the message printed: a
/// missing or unreadable template, a file that cannot be written, or a template
/// naming unknown placeholders (the report is written all the same).
int WriteReportFile(const GearPairData& data, ReportKind kind, const std::string& path);

/// Writes the drawing of the pair as a picture, SVG or PNG by the path's
/// ending, with every circle and construction line. Returns 0, or 2 with the
/// message printed.
int WritePictureFile(const MeshScene& scene, const std::string& path);
/// Writes the shift map as a picture at `path`, an SVG or a PNG by its ending
/// (.svg or .png in any letter case); 0, or 2 with the message printed.
int WriteShiftMapPictureFile(const ShiftMap& map, const std::string& path);

}  // namespace ortwal::calc
