// Timings of the geometry report: filled from its template and laid out, then
// written as a PDF; and the viewer opened on it, as a calculation window does.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <string>

#include "qt_bench_support.h"
#include "render/report_document.h"
#include "ui/report_viewer.h"

namespace ortwal {
namespace {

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
