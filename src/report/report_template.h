// Report templates: HTML with [Name] placeholders, filled from the report's
// variables, with one repeated row block for the load regimes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/gear_pair_data.h"
#include "report/report_variables.h"
#include "support/language.h"

namespace ortwal {

/// Values every report has beside its calculation's variables.
struct ReportContext {
  std::string moduleTitle;  ///< [ModuleTitle]
  std::string date;         ///< [ReportDate], as printed (e.g. "22.12.2026")
};

/// As ReportVariable of report_variables.h, and besides `ModuleTitle` and
/// `ReportDate` from the context, in every report.
std::optional<ReportValue> ReportVariable(ReportKind kind, const GearPairData& data, const ReportContext& context,
                                          std::string_view name);

/// Path of a report's template under the module directory:
/// Forms/Report/Ortwal_GM.html, _ST, _RS, _PR, and the English ones of the
/// same names under Forms/Report/en/.
std::string ReportTemplatePath(const std::string& moduleDir, ReportKind kind, Language language);

/// The report's title, as the viewer and a saved PDF carry it (through the dictionary).
std::string ReportTitle(ReportKind kind);

struct FilledReport {
  std::string html;
  /// Placeholders no handler answered, each once, in template order (an error: a template
  /// must use only names its report knows).
  std::vector<std::string> unknownPlaceholders;
};

/// Fills a template: every [Name] (letters, digits and underscores) is replaced
/// by its value, HTML-escaped, line breaks as <br>; an unanswered one stays as
/// it is. Between <!--REGIMES--> and <!--/REGIMES--> the block is repeated once
/// per row of the regime table (in any report; none for an empty table), with
/// [N] (row number), [TH_K], [TH_I], [NVED], [QUANCYCLE], [SIGHR], [SIGFR_1],
/// [SIGFR_2] of that row (ReportRegimeVariable) beside the report's variables;
/// an opening mark without its closing one is left as a plain comment.
/// A conditional block, <!--IF Name--> ... <!--/IF Name-->, is printed when the
/// report variable Name is not an empty text and left out otherwise (its
/// placeholders are checked all the same); blocks of different names nest, and
/// a regime block lies wholly inside or outside each.
FilledReport FillReportTemplate(std::string_view templateHtml, ReportKind kind, const GearPairData& data,
                                const ReportContext& context);

}  // namespace ortwal
