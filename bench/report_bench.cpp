// Timings of the geometry report: filled from its template and laid out, then
// written as a PDF; and the viewer opened on it, as a calculation window does.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <clocale>
#include <stdexcept>
#include <string>

#include "entry/data_file.h"
#include "forms/geometry_form.h"
#include "render/report_document.h"
#include "ui/report_viewer.h"

namespace ortwal {
namespace {

// One application for the whole run, on offscreen unless QT_QPA_PLATFORM says
// otherwise; never destroyed, so no Qt object outlives it at exit.
void ensureApplication() {
  static int argc = 1;
  static char arg0[] = "report_bench";
  static char* argv[] = {arg0, nullptr};
  if (QCoreApplication::instance()) return;
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  new QApplication(argc, argv);
  std::setlocale(LC_ALL, "C");
}

// The geometry of a helical pair with a shaper-cut wheel, calculated as the
// batch tool does from its fixture file.
struct CalculatedGeometry {
  GearPairData d;
  GeometryForm form{d};
  CalculatedGeometry() {
    d.ModuleDir = ORTWAL_MODULE_DIR "/";
    form.resetControls();
    ResetToDefaults(d);
    if (ReadDataFile(d, ORTWAL_TEST_DATA_DIR "/geometry/helical_shaper.ortwal_dat").status != ReadStatus::Ok)
      throw std::runtime_error("the fixture cannot be read");
    form.reflectDataFile();
    form.show();
    if (!form.enterSecondPage().empty() || !form.calculate().empty())
      throw std::runtime_error("the pair is refused");
  }
};

PreparedReport geometryReport(const GearPairData& d, benchmark::State& state) {
  PreparedReport report = PrepareReport(d.ModuleDir, ReportKind::Geometry, d, CurrentReportContext(d));
  if (report.error) state.SkipWithError(report.error.message.toStdString().c_str());
  return report;
}

void BM_GeometryReportLaidOut(benchmark::State& state) {
  ensureApplication();
  CalculatedGeometry g;
  int pages = 0;
  for (auto _ : state) {
    ReportDocument document(geometryReport(g.d, state));
    pages = document.pageCount();
  }
  state.counters["pages"] = pages;
}
BENCHMARK(BM_GeometryReportLaidOut)->Unit(benchmark::kMillisecond);

void BM_GeometryReportToPdf(benchmark::State& state) {
  ensureApplication();
  CalculatedGeometry g;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("geometry.pdf"));
  for (auto _ : state) {
    ReportDocument document(geometryReport(g.d, state));
    if (const ReportError error = document.writePdf(path)) state.SkipWithError(error.message.toStdString().c_str());
  }
}
BENCHMARK(BM_GeometryReportToPdf)->Unit(benchmark::kMillisecond);

// ShowReport's steps up to the modal loop: viewer, template, filling, preview, showing.
void BM_ViewerOpenedOnGeometryReport(benchmark::State& state) {
  ensureApplication();
  CalculatedGeometry g;
  for (auto _ : state) {
    TfrSCalcReport viewer;
    viewer.setReport(geometryReport(g.d, state));
    viewer.show();
    QCoreApplication::processEvents();
    viewer.close();
  }
}
BENCHMARK(BM_ViewerOpenedOnGeometryReport)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ortwal
