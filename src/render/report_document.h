// Reports for the screen, PDF and the printer: a filled template laid out in a
// QTextDocument on A4 pages, with the page number in the footer.
#pragma once

#include <QPageLayout>
#include <QString>
#include <QTextDocument>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/gear_mesh.h"
#include "report/report_file.h"

class QPagedPaintDevice;
class QWidget;

namespace ortwal {

/// Why a report could not be made, read or written. The message is translated
/// and names the file; it is empty when nothing went wrong.
struct ReportError {
  using Kind = ReportErrorKind;
  Kind kind = Kind::None;
  QString message;
  QString reason = {};  ///< the system's reason of a file that cannot be written

  explicit operator bool() const { return kind != Kind::None; }
};

/// A drawing of a report: the image the template names in `<img src="NAME">`,
/// painted from the scene at the size the template gives it (layout pixels).
struct ReportFigure {
  QString name;
  MeshScene scene;
  QSize size;
  bool outlinesOnly = false;  ///< fitted to the outlines alone, the line of action running out of the picture
};

/// The geometry report's figures of the calculated pair in mesh, with the
/// circles and the line of action: "ortwal-mesh:teeth", one tooth of each gear
/// (the two touching at the pitch point) enlarged, and "ortwal-mesh:pair", the
/// whole pair; none when the tools make no tooth form.
std::vector<ReportFigure> GeometryReportFigures(const GearPairData& data);

/// A filled report before layout: what the viewer shows, a saved prepared
/// report holds and the batch tool writes. Needs no GUI application.
struct PreparedReport {
  QString title;  ///< carried by the PDF and the printer job
  QString html;   ///< the filled template, UTF-8 on disk
  std::vector<ReportFigure> figures;  ///< drawn when laid out; a saved report carries them as data URLs
  ReportError error;

  /// Whether there is a report to show: filled, possibly with unknown placeholders.
  bool ready() const { return error.kind == ReportError::Kind::None || error.kind == ReportError::Kind::UnknownPlaceholders; }
};

/// The filled report of the core as the Qt side holds it.
PreparedReport ToPreparedReport(const ReportText& text);

/// Loads the template of `kind` from the module directory and fills it from the record.
PreparedReport PrepareReport(const std::string& moduleDir, ReportKind kind, const GearPairData& data,
                             const ReportContext& context);
/// Fills template text already read; `templatePath` only names it in messages.
PreparedReport PrepareReportFromTemplate(std::string_view templateHtml, const QString& templatePath, ReportKind kind,
                                         const GearPairData& data, const ReportContext& context);

/// Saves the filled HTML as a prepared report (replacing the file whole, or
/// leaving it as it was), its figures inside as PNG data URLs when a GUI
/// application can paint them.
ReportError WritePreparedReport(const PreparedReport& report, const QString& path);
/// Reads a prepared report back; its title is the HTML's <title>, else the file's base name.
PreparedReport ReadPreparedReport(const QString& path);

/// Page geometry of every report: A4 portrait, 20 mm margins all round; the
/// footer line sits in the bottom margin.
inline constexpr double kReportPageWidth_mm = 210;
inline constexpr double kReportPageHeight_mm = 297;
inline constexpr double kReportMargin_mm = 20;

/// The page every report device is set to: A4 portrait without device
/// margins (the report keeps its own).
QPageLayout ReportPageLayout();

/// A place where a laid-out report breaks a page against the report's rules:
/// a heading as the last line of a page, a table's header row without a row
/// under it, a table row split across two pages.
struct PageBreakFault {
  enum class Kind { HeadingAtPageEnd, HeaderRowAlone, RowSplit };
  Kind kind;
  int page;       ///< 0-based page where the fault begins
  QString text;   ///< the heading's or the row's first cell's text, for messages
};

/// The faults of a document laid out on pages, in document order. A row taller
/// than a page is no fault: it cannot help being split.
std::vector<PageBreakFault> PageBreakFaults(const QTextDocument& document);

/// A prepared report laid out on pages. Needs a QGuiApplication (fonts).
/// Page breaks follow the report's rules: a heading goes to the next page with
/// what it heads, a table's header row stays with its first row, and a row
/// that would be split starts the next page, the table continued there under
/// its header row.
class ReportDocument {
 public:
  ReportDocument();
  explicit ReportDocument(PreparedReport report);
  ReportDocument(const ReportDocument&) = delete;
  ReportDocument& operator=(const ReportDocument&) = delete;

  /// Lays out another report in place of the current one.
  void setReport(PreparedReport report);
  const PreparedReport& report() const { return report_; }
  int pageCount() const;
  const QTextDocument& textDocument() const { return document_; }

  /// Paints every page, with its footer, onto a paged device: the preview's
  /// printer, a printer or a PDF writer. The device's page is used from its
  /// paper corner (full page); the content keeps its own margins.
  void paint(QPagedPaintDevice& device) const;
  /// The report as a PDF (A4, 300 dpi, the report's title).
  QByteArray pdf() const;
  /// Writes the report as a PDF file.
  ReportError writePdf(const QString& path) const;
  /// Prints through the print dialog; false when the user cancels it.
  bool print(QWidget* parent) const;

 private:
  PreparedReport report_;
  QTextDocument document_;
};

}  // namespace ortwal
