// `--report OUT`: the report of the calculation just made, written without windows.
#include "report_output.h"

#include <dlfcn.h>

#include "common/render_plugin.h"
#include "report/report_file.h"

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

// The plugin's entry, or nothing with the loader's reason. The plugin stays
// loaded for the rest of the process: Qt cannot be unmapped.
OrtwalRenderEntry renderEntry(const std::string& programDir, std::string& reason) {
  const std::string library = programDir + ORTWAL_RENDER_PLUGIN_FILE;
  void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  void* entry = handle ? ::dlsym(handle, ORTWAL_RENDER_ENTRY) : nullptr;
  if (!entry) {
    const char* why = ::dlerror();
    reason = why ? why : library + ": no entry " ORTWAL_RENDER_ENTRY;
    return nullptr;
  }
  return reinterpret_cast<OrtwalRenderEntry>(entry);
}

void appendBytes(void* context, const char* bytes, std::size_t size) {
  static_cast<std::string*>(context)->append(bytes, size);
}

// The report as a PDF through the plugin; 0, or 2 with the message printed.
int renderPdf(Session& s, const ReportText& report, const std::string& path, const std::string& programDir,
              std::string& pdf) {
  std::string reason;
  const OrtwalRenderEntry render = renderEntry(programDir, reason);
  if (!render)
    return s.fail(kExitUsage, path + ": a PDF report needs the rendering plugin, which cannot be loaded: " + reason);
  const std::string dictionary = s.data.ModuleDir + "Axlonia.Dic";
  OrtwalRenderRequest request{};
  request.version = ORTWAL_RENDER_VERSION;
  request.job = "report-pdf";
  request.document = report.html.data();
  request.documentSize = report.html.size();
  request.title = report.title.c_str();
  request.dictionary = dictionary.c_str();
  request.sink = appendBytes;
  request.sinkContext = &pdf;
  if (const int status = render(&request); status != ORTWAL_RENDER_OK)
    return s.fail(kExitUsage, path + ": the rendering plugin could not lay out the report (status " +
                                  std::to_string(status) + ")");
  return kExitOk;
}

}  // namespace

bool IsReportPath(std::string_view path) { return endsWith(path, ".pdf") || endsWith(path, ".html"); }

int WriteCalculationReport(Session& s, ReportKind kind, const std::string& path, const std::string& programDir) {
  const ReportText report = FillReportFromModule(s.data.ModuleDir, kind, s.data, CurrentReportContext(s.data));
  if (!report.ready()) return s.fail(kExitUsage, report.error.message);
  ReportProblem written;
  if (endsWith(path, ".pdf")) {
    std::string pdf;
    if (const int status = renderPdf(s, report, path, programDir, pdf)) return status;
    written = WriteReportFile(path, pdf);
  } else {
    written = WriteReportFile(path, report.html);
  }
  if (written) return s.fail(kExitUsage, written.message);
  return report.error ? s.fail(kExitUsage, report.error.message) : kExitOk;
}

}  // namespace ortwal::calc
