// A report filled from its template in the module directory, before any
// layout: what the viewer shows, a prepared report file holds, the batch tool
// saves as HTML and the rendering lays out as a PDF.
#pragma once

#include <string>
#include <string_view>

#include "report/report_template.h"

namespace ortwal {

/// Templates and prepared reports are a few tens of kilobytes; a file far
/// larger is no report.
inline constexpr std::size_t kMaxReportBytes = 16u << 20;

/// Why a report could not be made, read or written.
enum class ReportErrorKind {
  None,
  TemplateMissing,      ///< no template file of that report in the module directory
  TemplateUnreadable,   ///< a template that cannot be read, or is no UTF-8 text
  UnknownPlaceholders,  ///< filled all the same; the names are in the message
  FileUnreadable,       ///< a prepared report that cannot be read back
  FileUnwritable,       ///< a PDF or prepared report that cannot be written
};

/// A problem with a report: its kind and the translated message naming the
/// file; empty when nothing went wrong.
struct ReportProblem {
  ReportErrorKind kind = ReportErrorKind::None;
  std::string message;
  std::string reason = {};  ///< the system's reason of a file that cannot be written

  explicit operator bool() const { return kind != ReportErrorKind::None; }
};

/// A filled report: the title a PDF and a printer job carry, the HTML (UTF-8).
struct ReportText {
  std::string title;
  std::string html;
  ReportProblem error;

  /// Whether there is a report to show: filled, possibly with unknown placeholders.
  bool ready() const {
    return error.kind == ReportErrorKind::None || error.kind == ReportErrorKind::UnknownPlaceholders;
  }
};

/// The values beside the calculation's variables: the module's title and
/// today's local date as dd.mm.yyyy.
ReportContext CurrentReportContext(const GearPairData& data);

/// Reads the template of `kind` from the module directory and fills it from the record.
ReportText FillReportFromModule(const std::string& moduleDir, ReportKind kind, const GearPairData& data,
                                const ReportContext& context);
/// Fills template text already read (a leading byte order mark is dropped);
/// `templatePath` only names it in messages.
ReportText FillReportText(std::string_view templateHtml, const std::string& templatePath, ReportKind kind,
                          const GearPairData& data, const ReportContext& context);

/// Replaces the file at `path` (native bytes) by `bytes` whole, or leaves it
/// as it was and says why ("Не удалось записать файл PATH: reason").
ReportProblem WriteReportFile(const std::string& path, std::string_view bytes);

}  // namespace ortwal
