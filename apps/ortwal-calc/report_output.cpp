// The reports and pictures of the batch tool. ortwal-calc writes the HTML
// reports the core fills and hands everything else to ortwal-calc-qt, which is
// the same program with the Qt side (ORTWAL_CALC_REPORTS).
#include "report_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "commands.h"
#include "report/report_file.h"
#include "support/dictionary.h"

#if ORTWAL_CALC_REPORTS
#include <QFile>
#include <QGuiApplication>
#include <algorithm>
#include <clocale>
#include <memory>

#include "render/report_document.h"
#include "render/shift_map_painter.h"
#include "render/tooth_form_painter.h"
#endif

namespace ortwal::calc {
namespace {

constexpr const char* kQtTwin = "ortwal-calc-qt";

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
// the program. Without QT_QPA_PLATFORM the layout runs on "offscreen": no
// display is needed.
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
// a report or a picture is written. Its constructor sets the C locale from
// the environment; the tool keeps its own.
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
#endif

#if !ORTWAL_CALC_REPORTS
// The message of a run that needed Qt in a build without it.
int withoutQt(const std::string& path, bool picture) {
  return UsageError(Message(picture ? "%s: рисунок делает %s, а его нет рядом с ortwal-calc"
                                    : "%s: этот отчет делает %s, а его нет рядом с ortwal-calc",
                            {path, kQtTwin}));
}
#endif

}  // namespace

bool IsReportPath(std::string_view path) { return endsWith(path, ".pdf") || endsWith(path, ".html"); }

bool HasQtRendering() { return ORTWAL_CALC_REPORTS != 0; }

bool NeedsQtRendering(std::string_view command, const std::vector<std::string>& args) {
  const bool geometryReport = command == "geometry" || command == "inspect";
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    const std::string& value = args[i + 1];
    if (args[i] == "--report" && (endsWith(value, ".pdf") || (geometryReport && endsWith(value, ".html"))))
      return true;
    if (args[i] == "--out" && (endsWith(value, ".svg") || endsWith(value, ".png"))) return true;
  }
  return false;
}

int HandOverToQtRendering(const std::string& programDir, char** argv) {
  const std::string twin = programDir + kQtTwin;
  ::execv(twin.c_str(), argv);
  return UsageError(Message("%s: не удается запустить (%s); отчеты в PDF, отчет геометрического расчета и "
                            "рисунки делает он",
                            {twin, std::strerror(errno)}));
}

int WriteCalculationReport(Session& s, ReportKind kind, const std::string& path) {
#if ORTWAL_CALC_REPORTS
  const PreparedReport report = PrepareReport(s.data.ModuleDir, kind, s.data, CurrentReportContext(s.data));
  if (!report.ready()) return s.fail(kExitUsage, report.error.message.toStdString());
  const QString target = QFile::decodeName(QByteArray::fromStdString(path));
  // The layout and the figures of the report are painted with fonts.
  LayoutApplication application;
  const ReportError written =
      endsWith(path, ".pdf") ? ReportDocument(report).writePdf(target) : WritePreparedReport(report, target);
  if (written.kind == ReportError::Kind::FileUnwritable)
    return s.fail(kExitUsage, UnwritableMessage(path, written.reason.toStdString()));
  if (written) return s.fail(kExitUsage, written.message.toStdString());
  return report.error ? s.fail(kExitUsage, report.error.message.toStdString()) : kExitOk;
#else
  if (endsWith(path, ".pdf") || kind == ReportKind::Geometry) return withoutQt(path, false);
  const ReportText report = FillReportFromModule(s.data.ModuleDir, kind, s.data, CurrentReportContext(s.data));
  if (!report.ready()) return s.fail(kExitUsage, report.error.message);
  if (const ReportProblem written = WriteReportFile(path, report.html))
    return s.fail(kExitUsage, UnwritableMessage(path, written.reason));
  return report.error ? s.fail(kExitUsage, report.error.message) : kExitOk;
#endif
}

int WritePictureFile(const MeshScene& scene, const std::string& path) {
#if ORTWAL_CALC_REPORTS
  LayoutApplication application;
  // 1600 pixels across, as high as the drawing's proportions ask (at most square).
  const QRectF bounds = SceneBounds(scene);
  const int width = 1600;
  const int height =
      bounds.width() > 0 ? std::clamp(static_cast<int>(width * bounds.height() / bounds.width()) + 40, 300, width)
                         : width;
  const QString target = QFile::decodeName(QByteArray::fromStdString(path));
  const QSize size(width, height);
  const QTransform view = FittedView(scene, size);
  const bool written =
      endsWith(path, ".svg")
          ? WriteSceneSvg(scene, {}, size, view, QString::fromStdString(Translate("Профиль зуба и зацепление")), target)
          : WriteScenePng(scene, {}, size, view, target);
  if (written) return kExitOk;
  return UsageError(Message("%s: не удается записать", {path}));
#else
  (void)scene;
  return withoutQt(path, true);
#endif
}

int WriteShiftMapPictureFile(const ShiftMap& map, const std::string& path) {
#if ORTWAL_CALC_REPORTS
  LayoutApplication application;
  if (WriteShiftMapPicture(map, QFile::decodeName(QByteArray::fromStdString(path)))) return kExitOk;
  return UsageError(Message("%s: не удается записать", {path}));
#else
  (void)map;
  return withoutQt(path, true);
#endif
}

}  // namespace ortwal::calc
