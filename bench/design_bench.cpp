// Timing of the design calculation on the record, without the window.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "strength/design.h"
#include "strength/hardness.h"

namespace ortwal {
namespace {

// A helical pair of a hardened pinion on a soft wheel, scheme 3, long life.
GearPairData helicalLoad() {
  GearPairData d;
  ResetToDefaults(d);
  d.U = 3.15;
  d.BentGear = bgBent;
  d.Ksia = 0.315;
  d.Th = 250;
  d.NVed = 1450;
  d.TimWork = 20000;
  d.Typ_Gear = 3;
  d.Sigma_Hlim_1 = 1000;
  d.Sigma_Hlim_2 = 600;
  d.Sigma_Flim_1 = 600;
  d.Sigma_Flim_2 = 450;
  d.HB_1 = 48;
  d.HB_2 = 260;
  ConvertHardness(d.HB_1, d.HRC_1);
  ConvertHardness(d.HB_2, d.HRC_2);
  d.DegreeSmoothness_1 = 8;
  return d;
}

void BM_DesignCalculation(benchmark::State& state) {
  GearPairData d = helicalLoad();
  if (CalcDesign(d).refused()) throw std::runtime_error("the load is refused");
  // The design reads no field it writes, so every pass does the same work.
  for (auto _ : state) {
    benchmark::DoNotOptimize(CalcDesign(d));
    benchmark::DoNotOptimize(d.Akfp2);
  }
}
BENCHMARK(BM_DesignCalculation)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ortwal
