// Reports written by the batch tool after its calculation: the filled
// template as HTML (the viewer's prepared report), or a PDF laid out by the
// rendering plugin, which alone loads Qt.
#pragma once

#include <string>
#include <string_view>

#include "report/report_variables.h"
#include "session.h"

namespace ortwal::calc {

/// Whether `path` names a report the tool can write: it ends in .pdf or .html
/// (in any letter case).
bool IsReportPath(std::string_view path);

/// Writes the report of `kind` on the session's record to `path`, a PDF or
/// the filled HTML by the path's ending; a PDF is laid out by the rendering
/// plugin in `programDir`. Returns 0, or 2 with the message printed: a missing
/// or unreadable template, no plugin, a file that cannot be written, or a
/// template naming unknown placeholders (the report is written all the same).
int WriteCalculationReport(Session& session, ReportKind kind, const std::string& path, const std::string& programDir);

}  // namespace ortwal::calc
