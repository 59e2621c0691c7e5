// Report templates: HTML with [Name] placeholders, filled from the report's
// variables, with one repeated row block for the load regimes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/gear_pair_data.h"
#include "report/report_variables.h"

namespace ortwal {

/// Values every report has beside its calculation's variables.
struct ReportContext {
  std::string moduleTitle;  ///< [ModuleTitle]
  std::string date;         ///< [ReportDate], as printed (e.g. "22.12.2026")
};

/// Path of a report's template under the module directory:
/// Forms/Report/Ortwal_GM.html, _ST, _RS, _PR.
std::string ReportTemplatePath(const std::string& moduleDir, ReportKind kind);

/// The report's title, as the viewer and a saved PDF carry it.
std::string ReportTitle(ReportKind kind);

struct FilledReport {
  std::string html;
  /// Placeholders no handler answered, in template order (an error: a template
  /// must use only names its report knows).
  std::vector<std::string> unknownPlaceholders;
};

/// Fills a template: every [Name] is replaced by its value, HTML-escaped.
/// Between <!--REGIMES--> and <!--/REGIMES--> the block is repeated once per
/// row of the regime table, with [N] (row number), [TH_K], [TH_I], [NVED],
/// [QUANCYCLE], [SIGHR], [SIGFR_1], [SIGFR_2] of that row.
FilledReport FillReportTemplate(std::string_view templateHtml, ReportKind kind, const GearPairData& data,
                                const ReportContext& context);

}  // namespace ortwal
