// libOrtwalReport.so: the renderings that need Qt, behind the one C entry of
// common/render_plugin.h, for a program that does not link Qt itself.
#include <QByteArray>
#include <QGuiApplication>
#include <QString>
#include <clocale>
#include <exception>
#include <memory>
#include <string_view>

#include "common/render_plugin.h"
#include "render/report_document.h"
#include "support/dictionary.h"

namespace {

using namespace ortwal;

// QGuiApplication keeps references to argc and argv, so they live as long as
// the library. Without QT_QPA_PLATFORM the layout runs on "offscreen": no
// display is needed.
int g_argc = 1;
char g_arg0[] = "ortwal-calc";
char g_platformOption[] = "-platform";
char g_offscreen[] = "offscreen";
char* g_argv[] = {g_arg0, g_platformOption, g_offscreen, nullptr};

// Batch jobs rarely have XDG_RUNTIME_DIR; Qt's notice of it says nothing
// about the rendering.
QtMessageHandler g_qtMessages = nullptr;
void withoutRuntimeDirNotice(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
  if (g_qtMessages) g_qtMessages(type, context, message);
}

// The GUI application the layout needs (fonts), for the time of one
// rendering. Its constructor sets the C locale from the environment; the
// caller keeps its own.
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

int reportPdf(const OrtwalRenderRequest& request) {
  PreparedReport report;
  report.title = QString::fromUtf8(request.title ? request.title : "");
  report.html = QString::fromUtf8(request.document, static_cast<qsizetype>(request.documentSize));
  const LayoutApplication application;
  const QByteArray pdf = ReportDocument(std::move(report)).pdf();
  if (pdf.isEmpty()) return ORTWAL_RENDER_FAILED;
  request.sink(request.sinkContext, pdf.constData(), static_cast<std::size_t>(pdf.size()));
  return ORTWAL_RENDER_OK;
}

struct Job {
  std::string_view name;
  int (*render)(const OrtwalRenderRequest&);
};

const Job kJobs[] = {
    {"report-pdf", reportPdf},
};

}  // namespace

extern "C" __attribute__((visibility("default"))) int OrtwalRender(const OrtwalRenderRequest* request) {
  if (!request || request->version < 1 || !request->job || !request->sink ||
      (!request->document && request->documentSize > 0))
    return ORTWAL_RENDER_BAD_REQUEST;
  for (const Job& job : kJobs) {
    if (job.name != request->job) continue;
    try {
      // The library holds its own copy of the dictionary, read for each rendering.
      if (!request->dictionary || !LoadDictionary(request->dictionary)) FreeDictionary();
      return job.render(*request);
    } catch (const std::exception&) {
      return ORTWAL_RENDER_FAILED;  // nothing may cross the C boundary
    }
  }
  return ORTWAL_RENDER_UNKNOWN_JOB;
}
