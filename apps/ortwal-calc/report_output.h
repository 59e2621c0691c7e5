// What the batch tool writes besides its results: the report of a calculation
// (a PDF, or the filled template as HTML) and pictures. The tool itself loads
// no Qt; what needs Qt's layout and painting is made by its twin
// ortwal-calc-qt beside it, built from the same sources with the Qt side,
// which the tool hands the whole call to.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "geometry/gear_mesh.h"
#include "geometry/shift_map.h"
#include "report/report_variables.h"
#include "session.h"

namespace ortwal::calc {

/// Whether `path` names a report the tool can write: it ends in .pdf or .html
/// (in any letter case).
bool IsReportPath(std::string_view path);

/// Whether this build lays out and paints (ortwal-calc-qt) or not (ortwal-calc).
bool HasQtRendering();
/// Whether a call of `command` with `args` needs Qt: a PDF report, the
/// geometry report (its figures of the pair in mesh), an SVG or PNG picture.
bool NeedsQtRendering(std::string_view command, const std::vector<std::string>& args);
/// Replaces the process by ortwal-calc-qt in `programDir` with the same
/// arguments; returns only when that fails: 2, with the message printed.
int HandOverToQtRendering(const std::string& programDir, char** argv);

/// Writes the report of `kind` on the session's record to `path`, a PDF or the
/// filled HTML by the path's ending. Returns 0, or 2 with the message printed:
/// a missing or unreadable template, a file that cannot be written, or a
/// template naming unknown placeholders (the report is written all the same).
int WriteCalculationReport(Session& session, ReportKind kind, const std::string& path);

/// Writes the drawing of the pair as a picture, SVG or PNG by the path's
/// ending, with every circle and construction line. Returns 0, or 2 with the
/// message printed.
int WritePictureFile(const MeshScene& scene, const std::string& path);
/// Writes the shift map as a picture at `path`, an SVG or a PNG by its ending
/// (.svg or .png in any letter case); 0, or 2 with the message printed.
int WriteShiftMapPictureFile(const ShiftMap& map, const std::string& path);

}  // namespace ortwal::calc
