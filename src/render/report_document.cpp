// Reports laid out on A4 pages for the preview, PDF and the printer; prepared
// reports saved and read back as their filled HTML.
#include "render/report_document.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <optional>

#include "entry/tooth_form_record.h"
#include "render/tooth_form_painter.h"
#include "support/atomic_file.h"
#include "support/codepage.h"
#include "support/dictionary.h"
#include "support/product.h"
#include "support/text.h"

namespace ortwal {
namespace {

// The layout works in CSS pixels (1/96 in), so the sizes a template gives in
// px keep their meaning on every device; painting scales to the device.
constexpr double kLayoutDpi = 96;
constexpr double kMillimetresPerInch = 25.4;

double layoutPixels(double mm) { return mm / kMillimetresPerInch * kLayoutDpi; }

QString translated(std::string_view text) { return QString::fromStdString(Translate(text)); }

std::string nativePath(const QString& path) { return QFile::encodeName(path).toStdString(); }

ReportError toError(const ReportProblem& problem) {
  return {problem.kind, QString::fromStdString(problem.message), QString::fromStdString(problem.reason)};
}

// A device of the layout's resolution for the text layout to measure with.
QImage& layoutDevice() {
  static QImage image = [] {
    QImage i(1, 1, QImage::Format_ARGB32);
    const int dotsPerMetre = qRound(kLayoutDpi / kMillimetresPerInch * 1000);
    i.setDotsPerMeterX(dotsPerMetre);
    i.setDotsPerMeterY(dotsPerMetre);
    return i;
  }();
  return image;
}

// Figures are painted at three times their layout size, so a printed page
// (300 dpi against the layout's 96) keeps its lines sharp.
constexpr int kFigureOversampling = 3;

QImage figureImage(const ReportFigure& figure) {
  const QSize size = figure.size * kFigureOversampling;
  ScenePaintOptions options;
  options.lineWidth_px = 1.1 * kFigureOversampling;
  options.labelSize_px = 10.0 * kFigureOversampling;
  const QRectF region = SceneBounds(figure.scene, figure.outlinesOnly);
  return SceneImage(figure.scene, options, size,
                    FitTransform(region, QRectF(QPointF(0, 0), QSizeF(size)), 12.0 * kFigureOversampling));
}

// The HTML with each figure's image name replaced by its PNG as a data URL.
QString withFiguresInside(const PreparedReport& report) {
  QString html = report.html;
  for (const ReportFigure& figure : report.figures) {
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    figureImage(figure).save(&png, "PNG");
    html.replace(QStringLiteral("src=\"%1\"").arg(figure.name),
                 QStringLiteral("src=\"data:image/png;base64,%1\"").arg(QString::fromLatin1(png.data().toBase64())));
  }
  return html;
}

}  // namespace

std::vector<ReportFigure> GeometryReportFigures(const GearPairData& data) {
  // The whole pair is small on the page: a few dozen points a flank draw it
  // as finely as the enlarged teeth, and paint several times faster.
  const MeshInput input = MeshInputFromRecord(data);
  const GearMesh fine = LayOutMesh(input), coarse = LayOutMesh(input, 40);
  if (!fine.ok || !coarse.ok) return {};
  const auto scene = [](const GearMesh& mesh, bool allTeeth) {
    SceneOptions options;
    options.allTeeth = allTeeth;
    return SceneOf(mesh, options);
  };
  return {{QStringLiteral("ortwal-mesh:teeth"), scene(fine, false), QSize(640, 300), true},
          {QStringLiteral("ortwal-mesh:pair"), scene(coarse, true), QSize(640, 300)}};
}

QPageLayout ReportPageLayout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                     QPageLayout::Millimeter);
}

PreparedReport ToPreparedReport(const ReportText& text) {
  return {QString::fromStdString(text.title), QString::fromStdString(text.html), {}, toError(text.error)};
}

namespace {

// The filled report with the figures of the pair its template names.
PreparedReport withFigures(const ReportText& text, ReportKind kind, const GearPairData& data) {
  PreparedReport report = ToPreparedReport(text);
  if (kind == ReportKind::Geometry && report.html.contains(QLatin1String("ortwal-mesh:")))
    report.figures = GeometryReportFigures(data);
  return report;
}

}  // namespace

PreparedReport PrepareReportFromTemplate(std::string_view templateHtml, const QString& templatePath, ReportKind kind,
                                         const GearPairData& data, const ReportContext& context) {
  return withFigures(FillReportText(templateHtml, templatePath.toStdString(), kind, data, context), kind, data);
}

PreparedReport PrepareReport(const std::string& moduleDir, ReportKind kind, const GearPairData& data,
                             const ReportContext& context) {
  return withFigures(FillReportFromModule(moduleDir, kind, data, context), kind, data);
}

ReportError WritePreparedReport(const PreparedReport& report, const QString& path) {
  const bool canPaint = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
  const QByteArray bytes = (canPaint && !report.figures.empty() ? withFiguresInside(report) : report.html).toUtf8();
  return toError(WriteReportFile(nativePath(path), std::string_view(bytes.constData(), bytes.size())));
}

PreparedReport ReadPreparedReport(const QString& path) {
  PreparedReport report;
  const FileContents file = ReadWholeFile(nativePath(path), kMaxReportBytes);
  std::string reason = file.error;
  if (file.status == ReadStatus::TooLarge) reason = Translate("слишком большой файл");
  else if (file.status == ReadStatus::Missing) reason = Translate("файл не найден");
  else if (file.status == ReadStatus::Ok && !IsUtf8(file.bytes)) reason = Translate("это не текст UTF-8");
  if (file.status != ReadStatus::Ok || !reason.empty()) {
    std::string message = ReplaceFirstPlaceholder(Translate("Отчет %s не читается"), path.toStdString());
    if (!reason.empty()) message += ": " + reason;
    report.error = {ReportError::Kind::FileUnreadable, QString::fromStdString(message)};
    return report;
  }
  report.html = QString::fromStdString(std::string(WithoutUtf8ByteOrderMark(file.bytes)));
  static const QRegularExpression titleElement(QStringLiteral("<title[^>]*>(.*?)</title>"),
                                               QRegularExpression::CaseInsensitiveOption |
                                                   QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpressionMatch match = titleElement.match(report.html);
  if (match.hasMatch()) report.title = QTextDocumentFragment::fromHtml(match.captured(1)).toPlainText().trimmed();
  if (report.title.isEmpty()) report.title = QFileInfo(path).completeBaseName();
  return report;
}

namespace {

// --- Page breaks ---------------------------------------------------------
//
// QTextDocument breaks pages line by line: it leaves a heading alone at the
// foot of a page, a table's header row without a row under it, and splits a
// row of several lines. The report is laid out, the first such place found,
// the filled HTML given a page break there, and laid out again.

// Vertical extent of lines in document coordinates.
struct Extent {
  double top = 0, bottom = 0;
  bool empty = true;
  void add(double t, double b) {
    top = empty ? t : std::min(top, t);
    bottom = empty ? b : std::max(bottom, b);
    empty = false;
  }
  void add(const Extent& e) {
    if (!e.empty) add(e.top, e.bottom);
  }
};

Extent blockExtent(const QTextDocument& document, const QTextBlock& block) {
  Extent e;
  const QTextLayout* layout = block.layout();
  if (!layout) return e;
  const double top = document.documentLayout()->blockBoundingRect(block).top();
  for (int i = 0; i < layout->lineCount(); ++i) {
    const QTextLine line = layout->lineAt(i);
    e.add(top + line.y(), top + line.y() + line.height());
  }
  return e;
}

Extent cellExtent(const QTextDocument& document, const QTextTableCell& cell) {
  Extent e;
  for (auto it = cell.begin(); !it.atEnd(); ++it)
    if (it.currentBlock().isValid()) e.add(blockExtent(document, it.currentBlock()));
  return e;
}

// The row's cells that begin in it (a cell spanning rows belongs to its first).
Extent rowExtent(const QTextDocument& document, const QTextTable& table, int row) {
  Extent e;
  for (int column = 0; column < table.columns(); ++column) {
    const QTextTableCell cell = table.cellAt(row, column);
    if (cell.row() == row && cell.column() == column) e.add(cellExtent(document, cell));
  }
  return e;
}

QString rowText(const QTextTable& table, int row) {
  const QTextTableCell cell = table.cellAt(row, 0);
  return cell.isValid() ? cell.firstCursorPosition().block().text() : QString();
}

struct PageGrid {
  double height;
  int pageOf(double y) const { return static_cast<int>(std::floor(y / height)); }
  // The page a line ending at y lies on; a line ending on the boundary is on the upper page.
  int pageOfEnd(double y) const { return static_cast<int>(std::ceil(y / height)) - 1; }
  bool startsPage(double y) const { return y - pageOf(y) * height < 1; }
};

// One item of the document's flow: a block or a table of the root frame.
struct FlowItem {
  QTextBlock block;
  const QTextTable* table = nullptr;
  int tableIndex = -1;    ///< the table's number among the document's tables
  int headingIndex = -1;  ///< the heading's number among the document's headings
};

std::vector<FlowItem> flowItems(const QTextDocument& document) {
  std::vector<FlowItem> items;
  int tables = 0, headings = 0;
  for (auto it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
    if (const auto* table = qobject_cast<const QTextTable*>(it.currentFrame())) {
      items.push_back({{}, table, tables++, -1});
    } else if (it.currentBlock().isValid()) {
      const QTextBlock block = it.currentBlock();
      if (block.blockFormat().headingLevel() > 0) items.push_back({block, nullptr, -1, headings++});
      else if (!block.text().trimmed().isEmpty()) items.push_back({block, nullptr, -1, -1});
    }
  }
  return items;
}

// Where the item's content begins: a table's first row under its header rows.
Extent firstContent(const QTextDocument& document, const FlowItem& item) {
  if (!item.table) return blockExtent(document, item.block);
  const int first = std::min(item.table->format().headerRowCount(), item.table->rows() - 1);
  return first < 0 ? Extent{} : rowExtent(document, *item.table, first);
}

// A fault and the place of its page break in the HTML: before the heading
// numbered headingIndex, else before the table numbered tableIndex, or, for a
// split row, between that table's rows row - 1 and row.
struct LocatedFault {
  PageBreakFault fault;
  int tableIndex = -1, headingIndex = -1, row = -1;
};

std::vector<LocatedFault> locatedFaults(const QTextDocument& document) {
  std::vector<LocatedFault> faults;
  const PageGrid grid{document.pageSize().height()};
  if (grid.height <= 0) return faults;
  const std::vector<FlowItem> items = flowItems(document);
  // A break placed before the item at i goes before the headings right above it.
  const auto breakTarget = [&](std::size_t i) {
    while (i > 0 && items[i - 1].headingIndex >= 0) --i;
    return std::pair{items[i].tableIndex, items[i].headingIndex};
  };
  for (std::size_t i = 0; i < items.size(); ++i) {
    const FlowItem& item = items[i];
    if (item.headingIndex >= 0 && i + 1 < items.size()) {
      const Extent heading = blockExtent(document, item.block);
      const Extent next = firstContent(document, items[i + 1]);
      if (!heading.empty && !next.empty && grid.pageOf(next.top) > grid.pageOfEnd(heading.bottom) &&
          !grid.startsPage(heading.top))
        faults.push_back({{PageBreakFault::Kind::HeadingAtPageEnd, grid.pageOf(heading.top), item.block.text()},
                          breakTarget(i).first, breakTarget(i).second, -1});
    }
    if (!item.table) continue;
    const QTextTable& table = *item.table;
    const int headerRows = std::min(table.format().headerRowCount(), table.rows());
    Extent header;
    for (int r = 0; r < headerRows; ++r) header.add(rowExtent(document, table, r));
    for (int r = headerRows; r < table.rows(); ++r) {
      const Extent row = rowExtent(document, table, r);
      if (row.empty) continue;
      const bool split = grid.pageOfEnd(row.bottom) > grid.pageOf(row.top);
      // The first row moved on or split leaves the header rows alone: the whole table moves.
      if (r == headerRows && !header.empty && (split || grid.pageOf(row.top) > grid.pageOfEnd(header.bottom)) &&
          !grid.startsPage(header.top)) {
        faults.push_back({{PageBreakFault::Kind::HeaderRowAlone, grid.pageOf(header.top), rowText(table, 0)},
                          breakTarget(i).first, breakTarget(i).second, -1});
        break;
      }
      const double room = grid.height - (header.empty ? 0 : header.bottom - header.top);
      if (split && row.bottom - row.top < room)
        faults.push_back({{PageBreakFault::Kind::RowSplit, grid.pageOf(row.top), rowText(table, r)},
                          item.tableIndex, -1, r});
    }
  }
  return faults;
}

// Offsets of the opening tags the pattern finds, in order.
std::vector<qsizetype> tagOffsets(const QString& html, const QRegularExpression& tag) {
  std::vector<qsizetype> offsets;
  for (auto it = tag.globalMatch(html); it.hasNext();) offsets.push_back(it.next().capturedStart());
  return offsets;
}

const QRegularExpression& tableTag() {
  static const QRegularExpression re(QStringLiteral("<table\\b"), QRegularExpression::CaseInsensitiveOption);
  return re;
}

const QRegularExpression& headingTag() {
  static const QRegularExpression re(QStringLiteral("<h[1-6]\\b"), QRegularExpression::CaseInsensitiveOption);
  return re;
}

// The opening tag at `offset` with a page break before it, in its style
// attribute; the HTML as it was when the tag has one already.
QString withBreakBefore(const QString& html, qsizetype offset) {
  const qsizetype end = html.indexOf(QLatin1Char('>'), offset);
  if (end < 0) return html;
  static const QRegularExpression style(QStringLiteral("\\bstyle\\s*=\\s*\"([^\"]*)\""),
                                        QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression hasBreak(QStringLiteral("page-break-before\\s*:\\s*always"),
                                           QRegularExpression::CaseInsensitiveOption);
  const QString tag = html.mid(offset, end - offset);
  if (hasBreak.match(tag).hasMatch()) return html;
  const QRegularExpressionMatch m = style.match(tag);
  QString changed = tag;
  if (m.hasMatch()) changed.insert(m.capturedStart(1), QStringLiteral("page-break-before: always; "));
  else changed.append(QStringLiteral(" style=\"page-break-before: always;\""));
  return html.left(offset) + changed + html.mid(end);
}

// The table at `tableOffset` closed before its row `row` (header rows
// counted) and continued from there in a copy of itself on a new page, under
// a copy of its header rows.
std::optional<QString> splitTable(const QString& html, qsizetype tableOffset, int row) {
  const qsizetype tagEnd = html.indexOf(QLatin1Char('>'), tableOffset);
  const qsizetype tableEnd = html.indexOf(QStringLiteral("</table"), tableOffset, Qt::CaseInsensitive);
  if (tagEnd < 0 || tableEnd < 0) return std::nullopt;
  static const QRegularExpression rowTag(QStringLiteral("<tr\\b"), QRegularExpression::CaseInsensitiveOption);
  const QString body = html.mid(tagEnd + 1, tableEnd - tagEnd - 1);
  const std::vector<qsizetype> rows = tagOffsets(body, rowTag);
  if (row <= 0 || row >= static_cast<int>(rows.size())) return std::nullopt;
  const qsizetype headStart = body.indexOf(QStringLiteral("<thead"), 0, Qt::CaseInsensitive);
  const qsizetype headEnd = body.indexOf(QStringLiteral("</thead>"), 0, Qt::CaseInsensitive);
  const QString head = headStart >= 0 && headEnd > headStart ? body.mid(headStart, headEnd + 8 - headStart) : QString();
  const QString opening = withBreakBefore(html.mid(tableOffset, tagEnd + 1 - tableOffset), 0);
  const qsizetype at = tagEnd + 1 + rows[static_cast<std::size_t>(row)];
  return html.left(at) + QStringLiteral("</table>") + opening + head + html.mid(at);
}

// The HTML with a page break at the document's first fault that a break can
// mend; none when the document keeps the rules or no break changes the HTML
// (the place has one already, or the HTML's tables and headings do not match
// the document's).
std::optional<QString> withFirstFaultMended(const QTextDocument& document, const QString& html) {
  const std::vector<qsizetype> headings = tagOffsets(html, headingTag());
  const std::vector<qsizetype> tables = tagOffsets(html, tableTag());
  const auto at = [](const std::vector<qsizetype>& offsets, int i) -> std::optional<qsizetype> {
    if (i < 0 || i >= static_cast<int>(offsets.size())) return std::nullopt;
    return offsets[static_cast<std::size_t>(i)];
  };
  for (const LocatedFault& f : locatedFaults(document)) {
    std::optional<QString> mended;
    if (f.headingIndex >= 0) {
      if (const auto heading = at(headings, f.headingIndex)) mended = withBreakBefore(html, *heading);
    } else if (const auto table = at(tables, f.tableIndex)) {
      mended = f.row >= 0 ? splitTable(html, *table, f.row) : withBreakBefore(html, *table);
    }
    if (mended && *mended != html) return mended;
  }
  return std::nullopt;
}

}  // namespace

std::vector<PageBreakFault> PageBreakFaults(const QTextDocument& document) {
  std::vector<PageBreakFault> faults;
  for (const LocatedFault& f : locatedFaults(document)) faults.push_back(f.fault);
  return faults;
}

namespace {

// Lays the HTML out, mending one fault at a time. A fault whose mending
// changes nothing (the tables and headings of the HTML do not match the
// document's) ends the loop; so does a bound far above any report's faults.
void setPaginatedHtml(QTextDocument& document, QString html) {
  document.setHtml(html);
  for (int pass = 0; pass < 200; ++pass) {
    std::optional<QString> mended = withFirstFaultMended(document, html);
    if (!mended || *mended == html) return;
    html = std::move(*mended);
    document.setHtml(html);
  }
}

}  // namespace

ReportDocument::ReportDocument() {
  document_.documentLayout()->setPaintDevice(&layoutDevice());
  document_.setUseDesignMetrics(true);
  document_.setDocumentMargin(0);
  document_.setDefaultFont(QFont(QStringLiteral("DejaVu Serif"), 10));
  document_.setPageSize(QSizeF(layoutPixels(kReportPageWidth_mm - 2 * kReportMargin_mm),
                               layoutPixels(kReportPageHeight_mm - 2 * kReportMargin_mm)));
}

ReportDocument::ReportDocument(PreparedReport report) : ReportDocument() { setReport(std::move(report)); }

void ReportDocument::setReport(PreparedReport report) {
  report_ = std::move(report);
  for (const ReportFigure& figure : report_.figures)
    document_.addResource(QTextDocument::ImageResource, QUrl(figure.name), figureImage(figure));
  setPaginatedHtml(document_, report_.html);
  document_.setMetaInformation(QTextDocument::DocumentTitle, report_.title);
}

int ReportDocument::pageCount() const { return document_.pageCount(); }

void ReportDocument::paint(QPagedPaintDevice& device) const {
  QPainter painter(&device);
  if (!painter.isActive()) return;
  const int dpiX = device.logicalDpiX();
  const int dpiY = device.logicalDpiY();
  // The painter starts at the device's paint rectangle; reports are placed from the paper corner.
  const QPageLayout layout = device.pageLayout();
  const QPointF paperCorner = -QPointF(layout.paintRectPixels(dpiX).topLeft());
  const double paperHeight = layout.fullRectPixels(dpiY).height();
  const QSizeF body = document_.pageSize();
  const double margin = layoutPixels(kReportMargin_mm);
  const double toDeviceX = dpiX / kLayoutDpi;
  const double toDeviceY = dpiY / kLayoutDpi;
  // The footer line 4 mm below the body of an A4 page; kept on a shorter paper a printer may have.
  const double footerFromBottom_mm = kReportMargin_mm - 4;
  const QRectF footer(paperCorner.x() + margin * toDeviceX,
                      paperCorner.y() + paperHeight - footerFromBottom_mm / kMillimetresPerInch * dpiY,
                      body.width() * toDeviceX, footerFromBottom_mm / kMillimetresPerInch * dpiY);
  const QFont footerFont(QStringLiteral("DejaVu Sans"), 8);
  const int pages = pageCount();
  const std::string pageText = Translate("стр. %s из %s");
  for (int page = 0; page < pages; ++page) {
    if (page > 0) device.newPage();
    painter.save();
    painter.translate(paperCorner);
    painter.scale(toDeviceX, toDeviceY);
    painter.translate(margin, margin - page * body.height());
    const QRectF view(0, page * body.height(), body.width(), body.height());
    painter.setClipRect(view);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = view;
    context.palette.setColor(QPalette::Text, Qt::black);
    document_.documentLayout()->draw(&painter, context);
    painter.restore();

    painter.setFont(footerFont);
    painter.setPen(Qt::black);
    const std::string number = ReplaceFirstPlaceholder(
        ReplaceFirstPlaceholder(pageText, std::to_string(page + 1)), std::to_string(pages));
    painter.drawText(footer, Qt::AlignRight | Qt::AlignTop, QString::fromStdString(number));
  }
}

QByteArray ReportDocument::pdf() const {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setPageLayout(ReportPageLayout());
    writer.setResolution(300);
    writer.setTitle(report_.title);
    writer.setCreator(QString::fromStdString(ProductTitle()));
    paint(writer);
  }
  return buffer.data();
}

ReportError ReportDocument::writePdf(const QString& path) const {
  const QByteArray bytes = pdf();
  return toError(WriteReportFile(nativePath(path), std::string_view(bytes.constData(), bytes.size())));
}

bool ReportDocument::print(QWidget* parent) const {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(ReportPageLayout());
  printer.setFullPage(true);
  printer.setDocName(report_.title);
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(translated("Печать"));
  if (dialog.exec() != QDialog::Accepted) return false;
  paint(printer);
  return true;
}

}  // namespace ortwal
