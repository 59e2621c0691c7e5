// The Qt side of the batch tool: the report of the calculation just made, and
// the picture of the shift map, written without windows.
#include "report_output.h"

#include <iostream>

#include "commands.h"
#include "support/dictionary.h"

#if ORTWAL_CALC_REPORTS
#include <QFile>
#include <algorithm>
#include <QGuiApplication>
#include <clocale>
#include <memory>

#include "render/report_document.h"
#include "render/tooth_form_painter.h"
#include "render/shift_map_painter.h"
#endif

namespace ortwal::calc {
namespace {

bool endsWith(std::string_view path, std::string_view ending) {
  if (path.size() < ending.size()) return false;
  const std::string_view tail = path.substr(path.size() - ending.size());
  for (std::size_t i = 0; i < tail.size(); ++i) {
    const char c = tail[i] >= 'A' && tail[i] <= 'Z' ? static_cast<char>(tail[i] - 'A' + 'a') : tail[i];
    if (c != ending[i]) return false;
  }
  return true;
}

#if ORTWAL_CALC_REPORTS
// QGuiApplication keeps references to argc and argv, so they live as long as
// the program. Without QT_QPA_PLATFORM the PDF is laid out on "offscreen":
// no display is needed.
int g_argc = 1;
char g_arg0[] = "ortwal-calc";
char g_platformOption[] = "-platform";
char g_offscreen[] = "offscreen";
char* g_argv[] = {g_arg0, g_platformOption, g_offscreen, nullptr};

// Batch jobs rarely have XDG_RUNTIME_DIR; Qt's notice of it says nothing
// about the report.
QtMessageHandler g_qtMessages = nullptr;
void withoutRuntimeDirNotice(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
  if (g_qtMessages) g_qtMessages(type, context, message);
}

// The GUI application the layout and the figures need (fonts), made only when
// a report or a picture is written. Its
// constructor sets the C locale from the environment; the tool keeps its own.
class LayoutApplication {
 public:
  LayoutApplication() {
    if (QCoreApplication::instance()) return;
    g_argc = qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ? 1 : 3;
    g_qtMessages = qInstallMessageHandler(withoutRuntimeDirNotice);
    const std::string locale = std::setlocale(LC_ALL, nullptr);
    app_ = std::make_unique<QGuiApplication>(g_argc, g_argv);
    std::setlocale(LC_ALL, locale.c_str());
  }
  ~LayoutApplication() {
    if (!app_) return;
    app_.reset();
    qInstallMessageHandler(g_qtMessages);
  }
  LayoutApplication(const LayoutApplication&) = delete;
  LayoutApplication& operator=(const LayoutApplication&) = delete;

 private:
  std::unique_ptr<QGuiApplication> app_;
};

int failed(const ReportError& error) {
  std::cerr << "ortwal-calc: " << error.message.toStdString() << "\n";
  return kExitUsage;
}
#endif

}  // namespace

bool IsReportPath(std::string_view path) { return endsWith(path, ".pdf") || endsWith(path, ".html"); }

int WriteReportFile(const GearPairData& data, ReportKind kind, const std::string& path) {
#if ORTWAL_CALC_REPORTS
  const PreparedReport report = PrepareReport(data.ModuleDir, kind, data, CurrentReportContext(data));
  if (!report.ready()) return failed(report.error);
  const QString target = QFile::decodeName(QByteArray::fromStdString(path));
  ReportError written;
  // The layout and the figures of the report are painted with fonts.
  LayoutApplication application;
  if (endsWith(path, ".pdf")) {
    written = ReportDocument(report).writePdf(target);
  } else {
    written = WritePreparedReport(report, target);
  }
  if (written) return failed(written);
  return report.error ? failed(report.error) : kExitOk;
#else
  (void)data;
  (void)kind;
  std::cerr << "ortwal-calc: " << path << ": this build writes no reports (built without ORTWAL_BUILD_GUI)\n";
  return kExitUsage;
#endif
}

int WritePictureFile(const MeshScene& scene, const std::string& path) {
#if ORTWAL_CALC_REPORTS
  LayoutApplication application;
  // 1600 pixels across, as high as the drawing's proportions ask (at most square).
  const QRectF bounds = SceneBounds(scene);
  const int width = 1600;
  const int height = bounds.width() > 0 ? std::clamp(static_cast<int>(width * bounds.height() / bounds.width()) + 40, 300, width) : width;
  const QString target = QFile::decodeName(QByteArray::fromStdString(path));
  const QSize size(width, height);
  const QTransform view = FittedView(scene, size);
  const bool written =
      endsWith(path, ".svg")
          ? WriteSceneSvg(scene, {}, size, view, QString::fromStdString(Translate("Профиль зуба и зацепление")), target)
          : WriteScenePng(scene, {}, size, view, target);
  if (written) return kExitOk;
  std::cerr << "ortwal-calc: " << path << ": cannot be written\n";
  return kExitUsage;
#else
  (void)scene;
  std::cerr << "ortwal-calc: " << path << ": this build draws no pictures (built without ORTWAL_BUILD_GUI); DXF it can write\n";
  return kExitUsage;
#endif
}

int WriteShiftMapPictureFile(const ShiftMap& map, const std::string& path) {
#if ORTWAL_CALC_REPORTS
  LayoutApplication application;
  if (WriteShiftMapPicture(map, QFile::decodeName(QByteArray::fromStdString(path)))) return kExitOk;
  std::cerr << "ortwal-calc: " << path << ": cannot be written\n";
#else
  (void)map;
  std::cerr << "ortwal-calc: " << path << ": this build draws no pictures (built without ORTWAL_BUILD_GUI)\n";
#endif
  return kExitUsage;
}

}  // namespace ortwal::calc
