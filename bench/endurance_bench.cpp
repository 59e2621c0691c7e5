// Timing of the endurance calculation over a long series of load regimes.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "forms/gear_pair_data.h"
#include "forms/record_adapters.h"
#include "strength/endurance.h"

namespace ortwal {
namespace {

// A helical pair with the coefficients of a strength check and `count`
// regimes spread over speeds below and above 5 m/s, most of them damaging.
GearPairData pairWithRegimes(std::size_t count) {
  GearPairData d;
  ResetToDefaults(d);
  d.Mn = 3;
  d.Betn = 12;
  d.B1 = 45;
  d.B2 = 40;
  d.D1 = 61.35;
  d.Aw = 92;
  d.U = 2;
  d.DegreeSmoothness_1 = d.DegreeSmoothness_2 = 7;
  d.Zh = 2.43;
  d.Ze = 190;
  d.Zeps = 0.78;
  d.DeltaH = 0.002;
  d.DeltaF = 0.006;
  d.G0 = 4.7;
  d.Wvmax = 240;
  d.Akha = 1;
  d.Akhb = 1.04;
  d.Akfa = 0.91;
  d.Akfb = 1.08;
  d.Yeps = 1;
  d.Ybet = 0.91;
  d.Yfs1 = 3.85;
  d.Yfs2 = 3.6;
  d.Ymod = 1;
  d.Zx1 = d.Zx2 = d.Yxd1 = d.Yxd2 = 1;
  d.HB_1 = 285;
  d.HRC_1 = 30;
  d.HB_2 = 250;
  d.HRC_2 = 25;
  d.Sigma_Hlim_1 = 640;
  d.Sigma_Hlim_2 = 570;
  d.Sigma_Flim_1 = 500;
  d.Sigma_Flim_2 = 445;
  d.Base_Res = 10000;
  d.Regimes.resize(count);
  for (std::size_t j = 0; j < count; ++j) {
    LoadRegime& r = d.Regimes[j];
    r.TH_K = 50 + static_cast<double>(j % 40) * 10;
    r.TH_I = *r.TH_K * 1.1;
    r.NVED = 500 + static_cast<double>(j % 25) * 120;
    r.QUANCYCLE = 0.5 + static_cast<double>(j % 7);
  }
  return d;
}

void BM_EnduranceCalculation(benchmark::State& state) {
  const EnduranceInput in = EnduranceInputFromRecord(pairWithRegimes(static_cast<std::size_t>(state.range(0))));
  if (!CalculateEndurance(in).calculated()) throw std::runtime_error("the pair is refused");
  for (auto _ : state) benchmark::DoNotOptimize(CalculateEndurance(in));
}
BENCHMARK(BM_EnduranceCalculation)->Arg(40)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ortwal
