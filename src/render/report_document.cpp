// Reports laid out on A4 pages for the preview, PDF and the printer; prepared
// reports saved and read back as their filled HTML.
#include "render/report_document.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextDocumentFragment>

#include "support/atomic_file.h"
#include "support/codepage.h"
#include "support/dictionary.h"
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
  return {problem.kind, QString::fromStdString(problem.message)};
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

}  // namespace

QPageLayout ReportPageLayout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                     QPageLayout::Millimeter);
}

PreparedReport ToPreparedReport(const ReportText& text) {
  return {QString::fromStdString(text.title), QString::fromStdString(text.html), toError(text.error)};
}

PreparedReport PrepareReportFromTemplate(std::string_view templateHtml, const QString& templatePath, ReportKind kind,
                                         const GearPairData& data, const ReportContext& context) {
  return ToPreparedReport(FillReportText(templateHtml, templatePath.toStdString(), kind, data, context));
}

PreparedReport PrepareReport(const std::string& moduleDir, ReportKind kind, const GearPairData& data,
                             const ReportContext& context) {
  return ToPreparedReport(FillReportFromModule(moduleDir, kind, data, context));
}

ReportError WritePreparedReport(const PreparedReport& report, const QString& path) {
  const QByteArray bytes = report.html.toUtf8();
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
  document_.setHtml(report_.html);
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
    writer.setCreator(QStringLiteral("Ortwal"));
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
