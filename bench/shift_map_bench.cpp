// Timings of the shift map: the 351 × 351 grid with the tracing of every line,
// on one thread and on eight, for a rack-cut spur pair and a helical pair with
// a shaper-cut wheel; and the picture redrawn at 1600 × 1000.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>

#include "geometry/shift_map.h"
#include "model/numeric.h"
#include "render/shift_map_painter.h"

namespace ortwal {
namespace {

// The 10/40 spur pair of the undercut example: m = 2, face 20 mm, rack-cut.
GeometryInput spurPair() {
  GeometryInput in;
  in.VariantCalc = vcX;
  in.Mn = 2;
  in.gears[0].Z = 10;
  in.gears[1].Z = 40;
  for (GearInput& g : in.gears) {
    g.B = 20;
    g.Dr = 3.5;
  }
  return in;
}

// A helical 21/64 pair, β = 15°, face 30 mm, the wheel cut by a 34-tooth shaper cutter.
GeometryInput helicalShaperPair() {
  GeometryInput in = spurPair();
  in.gears[0].Z = 21;
  in.gears[1].Z = 64;
  in.Betn = 15;
  in.Direction_Spiral = dsRight;
  for (GearInput& g : in.gears) g.B = 30;
  in.gears[1].KindOfProcess = kpGearShaperCutter;
  in.gears[1].cutter = {34, 2 * 34 / std::cos(DegToRad(15)) + 5, 1.25, kPi, 0, 0, 20, 0.2};
  return in;
}

void gridAndTracing(benchmark::State& state, const GeometryInput& pair) {
  ShiftMapOptions options;
  options.threads = static_cast<int>(state.range(0));
  std::size_t points = 0;
  for (auto _ : state) {
    const ShiftMapOutcome out = CalculateShiftMap(pair, options);
    if (!out.refusals.empty()) state.SkipWithError("the pair is refused");
    points = 0;
    for (const ShiftMapLine& line : out.map.lines)
      for (const ShiftPolyline& piece : line.polylines) points += piece.size();
  }
  state.counters["traced_points"] = static_cast<double>(points);
}

void BM_ShiftMapSpurRack(benchmark::State& state) { gridAndTracing(state, spurPair()); }
BENCHMARK(BM_ShiftMapSpurRack)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ShiftMapHelicalShaper(benchmark::State& state) { gridAndTracing(state, helicalShaperPair()); }
BENCHMARK(BM_ShiftMapHelicalShaper)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole picture painted at the window's largest size, as a change of size
// or of the map repaints it (the window then only draws its marker over it).
void BM_ShiftMapRedraw(benchmark::State& state) {
  static int argc = 1;
  static char name[] = "shift_map_bench";
  static char* argv[] = {name, nullptr};
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (!QCoreApplication::instance()) new QGuiApplication(argc, argv);
  const ShiftMap map = CalculateShiftMap(state.range(0) ? helicalShaperPair() : spurPair(), {}).map;
  const ShiftMapPainter painter(map);
  QImage image(1600, 1000, QImage::Format_RGB32);
  const QRectF area(0, 0, 1600, 1000);
  for (auto _ : state) {
    QPainter p(&image);
    painter.paint(p, area, map.current);
  }
}
BENCHMARK(BM_ShiftMapRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ortwal
