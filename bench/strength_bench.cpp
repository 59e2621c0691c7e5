// Timing of the strength check at maximum load on a pair whose geometry has been calculated.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "common/sample_record.h"
#include "forms/geometry_form.h"
#include "forms/record_adapters.h"
#include "forms/strength_form.h"
#include "strength/strength_check.h"

namespace ortwal {
namespace {

// A helical pair given by its centre distance, with loads and materials of both gears.
void helicalPair(GearPairData& d) {
  testing::HelicalPairByCentreDistance(d);
  testing::StrengthInputs(d);
}

// The record after the geometry window's calculation and the strength window's showing.
struct Prepared {
  GearPairData d;
  GeometryForm geometry{d};
  StrengthForm strength{d};
  Prepared() {
    d.ModuleDir = ORTWAL_MODULE_DIR "/";
    geometry.resetControls();
    ResetToDefaults(d);
    helicalPair(d);
    geometry.reflectDataFile();
    geometry.show();
    if (!geometry.enterSecondPage().empty() || !geometry.calculate().empty())
      throw std::runtime_error("the geometry of the pair is refused");
    strength.show();
  }
};

// The engine's check on plain input.
void BM_StrengthCheck(benchmark::State& state) {
  Prepared p;
  const StrengthInput in = StrengthInputFromRecord(p.d);
  if (!CheckStrength(in).calculated()) state.SkipWithError("the check is refused");
  for (auto _ : state) benchmark::DoNotOptimize(CheckStrength(in));
}
BENCHMARK(BM_StrengthCheck)->Unit(benchmark::kMicrosecond);

// The calculate command: the boxes read back, the enabling rule, then the check.
void BM_CalculateCommand(benchmark::State& state) {
  Prepared p;
  for (auto _ : state) {
    const Refusals r = p.strength.calculate();
    benchmark::DoNotOptimize(r);
  }
  if (!(p.d.Sighr > 0)) state.SkipWithError("the check did not run");
}
BENCHMARK(BM_CalculateCommand)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ortwal
