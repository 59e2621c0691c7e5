// Timing of the tooth form window's redraw: the canvas at 1600 × 1000 painting
// both whole gears of a helical pair with their circles and line of action.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSlider>
#include <clocale>
#include <stdexcept>

#include "entry/data_file.h"
#include "entry/tooth_form_record.h"
#include "geometry/geometry_form.h"
#include "ui/tooth_form_window.h"

namespace ortwal {
namespace {

void ensureApplication() {
  static int argc = 1;
  static char arg0[] = "tooth_form_window_bench";
  static char* argv[] = {arg0, nullptr};
  if (QCoreApplication::instance()) return;
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  new QApplication(argc, argv);
  std::setlocale(LC_ALL, "C");
}

MeshInput HelicalShaperPair() {
  GearPairData d;
  GeometryForm form(d);
  d.ModuleDir = ORTWAL_MODULE_DIR "/";
  form.resetControls();
  ResetToDefaults(d);
  if (ReadDataFile(d, ORTWAL_TEST_DATA_DIR "/geometry/helical_shaper.ortwal_dat").status != ReadStatus::Ok)
    throw std::runtime_error("the fixture cannot be read");
  form.reflectDataFile();
  form.show();
  if (form.enterSecondPage().refused() || form.calculate().refused()) throw std::runtime_error("the pair is refused");
  return MeshInputFromRecord(d);
}

// Target: ≤ 16 ms median. Each iteration turns the pair one slider step (the
// scene is rebuilt) and paints the canvas, as a drag of the slider does.
void BM_MeshWindowRedraw(benchmark::State& state) {
  ensureApplication();
  ToothFormWindow window(HelicalShaperPair());
  window.show();
  auto* canvas = window.findChild<MeshCanvas*>("meshCanvas");
  canvas->setFixedSize(1600, 1000);
  QApplication::processEvents();
  canvas->fit();
  auto* slider = window.findChild<QSlider*>("sldRoll");
  QImage image(canvas->size(), QImage::Format_ARGB32_Premultiplied);
  int step = 0;
  for (auto _ : state) {
    slider->setValue(++step % slider->maximum());
    canvas->render(&image);
  }
  benchmark::DoNotOptimize(image.bits());
}
BENCHMARK(BM_MeshWindowRedraw)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace ortwal
