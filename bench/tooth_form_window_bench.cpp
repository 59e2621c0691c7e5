// Timing of the tooth form window's redraw: the canvas at 1600 × 1000 painting
// both whole gears of a helical pair with their circles and line of action.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QSlider>

#include "entry/tooth_form_record.h"
#include "qt_bench_support.h"
#include "ui/tooth_form_window.h"

namespace ortwal {
namespace {

// Target: ≤ 16 ms median. Each iteration turns the pair one slider step (the
// scene is rebuilt) and paints the canvas, as a drag of the slider does.
void BM_MeshWindowRedraw(benchmark::State& state) {
  ensureApplication();
  const CalculatedGeometry pair;
  ToothFormWindow window(MeshInputFromRecord(pair.d));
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
