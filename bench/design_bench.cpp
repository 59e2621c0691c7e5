// Timing of the design calculation: the engine on plain input.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "forms/gear_pair_data.h"
#include "forms/record_adapters.h"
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
  const DesignInput in = DesignInputFromRecord(helicalLoad());
  if (!ProposeDesign(in).calculated()) throw std::runtime_error("the load is refused");
  for (auto _ : state) benchmark::DoNotOptimize(ProposeDesign(in));
}
BENCHMARK(BM_DesignCalculation)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ortwal
