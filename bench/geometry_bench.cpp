// Timings of the geometric calculation: the preliminary stage of the second
// page, the main calculation with its table lookups, and without them.
#include <benchmark/benchmark.h>

#include <string>

#include "common/sample_record.h"
#include "geometry/calculation.h"
#include "forms/geometry_form.h"

namespace ortwal {
namespace {

// The module directory of the build, with the reference tables it made.
std::string moduleDir() { return ORTWAL_MODULE_DIR "/"; }

// A helical pair given by its centre distance, gear 2 cut by a shaper cutter.
void helicalPair(GearPairData& d) {
  testing::HelicalPairByCentreDistance(d);
  d.KindOfProcess_2 = kpGearShaperCutter;
  d.Zo2 = 34;
  d.Dao2 = 111.95;
  d.Fo2 = 1.25;
  d.Sno2 = 4.712;
}

struct Prepared {
  GearPairData d;
  GeometryForm form{d};
  Prepared() {
    d.ModuleDir = moduleDir();
    form.resetControls();
    ResetToDefaults(d);
    helicalPair(d);
    form.reflectDataFile();
    form.show();
    if (form.enterSecondPage().refused()) throw std::runtime_error("the pair is refused");
  }
};

void BM_PreliminaryStage(benchmark::State& state) {
  Prepared p;
  for (auto _ : state) {
    p.form.enterFirstPage();
    benchmark::DoNotOptimize(p.form.enterSecondPage());
  }
}
BENCHMARK(BM_PreliminaryStage)->Unit(benchmark::kMicrosecond);

void BM_MainCalculationWithTables(benchmark::State& state) {
  Prepared p;
  for (auto _ : state) benchmark::DoNotOptimize(p.form.calculate());
  if (!p.d.MissingTolerances.empty() && p.d.Fr1 == 0) state.SkipWithError("no tables in the module directory");
}
BENCHMARK(BM_MainCalculationWithTables)->Unit(benchmark::kMicrosecond);

void BM_MainCalculationWithoutTables(benchmark::State& state) {
  Prepared p;
  GearPairData start = p.d;
  for (auto _ : state) {
    GearPairData d = start;
    CalcLog log;
    RunGeometrySteps(d, log);
    benchmark::DoNotOptimize(d.Mr1);
  }
}
BENCHMARK(BM_MainCalculationWithoutTables)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ortwal
