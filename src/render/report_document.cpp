// Reports laid out on A4 pages for the preview, PDF and the printer; prepared
// reports saved and read back as their filled HTML.
#include "render/report_document.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDate>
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
#include <QStringDecoder>
#include <QTextDocumentFragment>

#include "entry/tooth_form_record.h"
#include "render/tooth_form_painter.h"
#include "support/atomic_file.h"
#include "support/dictionary.h"
#include "support/text.h"

namespace ortwal {
namespace {

// Templates and prepared reports are a few tens of kilobytes; anything far
// larger is no report.
constexpr std::size_t kMaxReportBytes = 16u << 20;

// The layout works in CSS pixels (1/96 in), so the sizes a template gives in
// px keep their meaning on every device; painting scales to the device.
constexpr double kLayoutDpi = 96;
constexpr double kMillimetresPerInch = 25.4;

double layoutPixels(double mm) { return mm / kMillimetresPerInch * kLayoutDpi; }

QString translated(std::string_view text) { return QString::fromStdString(Translate(text)); }

QString withPath(std::string_view message, const QString& path) {
  return QString::fromStdString(ReplaceFirstPlaceholder(Translate(message), path.toStdString()));
}

std::string nativePath(const QString& path) { return QFile::encodeName(path).toStdString(); }

bool isUtf8(std::string_view bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8);
  // The decoding runs when its result becomes a QString.
  const QString decoded = decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  return !decoder.hasError();
}

std::string_view withoutByteOrderMark(std::string_view bytes) {
  constexpr std::string_view bom = "\xEF\xBB\xBF";
  return bytes.substr(0, bom.size()) == bom ? bytes.substr(bom.size()) : bytes;
}

QString withReason(std::string_view message, const QString& path, const std::string& reason) {
  QString text = withPath(message, path);
  if (!reason.empty()) text += QStringLiteral(": ") + QString::fromStdString(reason);
  return text;
}

ReportError writeFailure(const QString& path, const std::string& reason) {
  return {ReportError::Kind::FileUnwritable, withReason("Unable to write to %s", path, reason)};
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

ReportContext CurrentReportContext(const GearPairData& data) {
  return {data.ModuleTitle, QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")).toStdString()};
}

PreparedReport PrepareReportFromTemplate(std::string_view templateHtml, const QString& templatePath, ReportKind kind,
                                         const GearPairData& data, const ReportContext& context) {
  PreparedReport report;
  report.title = QString::fromStdString(ReportTitle(kind));
  if (!isUtf8(templateHtml)) {
    report.error = {ReportError::Kind::TemplateUnreadable,
                    withReason("Шаблон отчета %s не читается", templatePath, Translate("это не текст UTF-8"))};
    return report;
  }
  const FilledReport filled = FillReportTemplate(withoutByteOrderMark(templateHtml), kind, data, context);
  report.html = QString::fromStdString(filled.html);
  if (kind == ReportKind::Geometry && report.html.contains(QLatin1String("ortwal-mesh:")))
    report.figures = GeometryReportFigures(data);
  if (!filled.unknownPlaceholders.empty()) {
    std::string names;
    for (const std::string& name : filled.unknownPlaceholders) names += (names.empty() ? "[" : ", [") + name + "]";
    report.error = {ReportError::Kind::UnknownPlaceholders,
                    QString::fromStdString(ReplaceFirstPlaceholder(
                        ReplaceFirstPlaceholder(Translate("В шаблоне отчета %s неизвестные переменные: %s"),
                                                templatePath.toStdString()),
                        names))};
  }
  return report;
}

PreparedReport PrepareReport(const std::string& moduleDir, ReportKind kind, const GearPairData& data,
                             const ReportContext& context) {
  const std::string path = ReportTemplatePath(moduleDir, kind);
  const QString shownPath = QFile::decodeName(QByteArray::fromStdString(path));
  const FileContents file = ReadWholeFile(path, kMaxReportBytes);
  if (file.status != ReadStatus::Ok) {
    PreparedReport report;
    report.title = QString::fromStdString(ReportTitle(kind));
    if (file.status == ReadStatus::Missing)
      report.error = {ReportError::Kind::TemplateMissing, withPath("Не найден шаблон отчета %s", shownPath)};
    else
      report.error = {ReportError::Kind::TemplateUnreadable,
                      withReason("Шаблон отчета %s не читается", shownPath,
                                 file.status == ReadStatus::TooLarge ? Translate("слишком большой файл") : file.error)};
    return report;
  }
  return PrepareReportFromTemplate(file.bytes, shownPath, kind, data, context);
}

ReportError WritePreparedReport(const PreparedReport& report, const QString& path) {
  const bool canPaint = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
  const QByteArray bytes = (canPaint && !report.figures.empty() ? withFiguresInside(report) : report.html).toUtf8();
  if (auto failure = WriteFileAtomically(nativePath(path), std::string_view(bytes.constData(), bytes.size())))
    return writeFailure(path, *failure);
  return {};
}

PreparedReport ReadPreparedReport(const QString& path) {
  PreparedReport report;
  const FileContents file = ReadWholeFile(nativePath(path), kMaxReportBytes);
  std::string reason = file.error;
  if (file.status == ReadStatus::TooLarge) reason = Translate("слишком большой файл");
  else if (file.status == ReadStatus::Missing) reason = Translate("файл не найден");
  else if (file.status == ReadStatus::Ok && !isUtf8(file.bytes)) reason = Translate("это не текст UTF-8");
  if (file.status != ReadStatus::Ok || !reason.empty()) {
    report.error = {ReportError::Kind::FileUnreadable, withReason("Отчет %s не читается", path, reason)};
    return report;
  }
  report.html = QString::fromStdString(std::string(withoutByteOrderMark(file.bytes)));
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
  for (const ReportFigure& figure : report_.figures)
    document_.addResource(QTextDocument::ImageResource, QUrl(figure.name), figureImage(figure));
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

ReportError ReportDocument::writePdf(const QString& path) const {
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
  const QByteArray& bytes = buffer.data();
  if (auto failure = WriteFileAtomically(nativePath(path), std::string_view(bytes.constData(), bytes.size())))
    return writeFailure(path, *failure);
  return {};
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
