// Timings of the geometric calculation: the window's preliminary stage and
// calculate command, the engine's call with the tables in memory and without,
// and the tables' loading.
#include <benchmark/benchmark.h>

#include <string>

#include "common/sample_record.h"
#include "forms/geometry_form.h"
#include "forms/record_adapters.h"
#include "geometry/geometry_engine.h"
#include "tables/reference_tables_file.h"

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
    if (!form.enterSecondPage().empty()) throw std::runtime_error("the pair is refused");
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

// The engine alone, from exact inputs to every result, the tables in memory.
void BM_EngineGeometry(benchmark::State& state) {
  Prepared p;
  const ReferenceTables tables = LoadReferenceTables(moduleDir());
  GeometryInput in = GeometryInputFromRecord(p.d);
  in.shiftsGiven = true;
  in.gears[0].Da = in.gears[1].Da = 0;
  if (!CalculateGeometry(in, tables).calculated()) state.SkipWithError("the pair is refused");
  for (auto _ : state) benchmark::DoNotOptimize(CalculateGeometry(in, tables));
}
BENCHMARK(BM_EngineGeometry)->Unit(benchmark::kMicrosecond);

void BM_EngineGeometryWithoutTables(benchmark::State& state) {
  Prepared p;
  const ReferenceTables none;
  const GeometryInput in = GeometryInputFromRecord(p.d);
  const MeshGeometry mesh = MeshFromRecord(p.d);
  for (auto _ : state) benchmark::DoNotOptimize(CalculateGeometryOnMesh(in, mesh, none));
}
BENCHMARK(BM_EngineGeometryWithoutTables)->Unit(benchmark::kMicrosecond);

// What a process pays once per module directory: the five tables read.
void BM_LoadReferenceTables(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(LoadReferenceTables(moduleDir()));
}
BENCHMARK(BM_LoadReferenceTables)->Unit(benchmark::kMicrosecond);

// What each calculation pays for the loaded tables: their files' stamps compared.
void BM_ModuleReferenceTablesLoaded(benchmark::State& state) {
  ModuleReferenceTables(moduleDir());
  for (auto _ : state) benchmark::DoNotOptimize(ModuleReferenceTables(moduleDir()));
}
BENCHMARK(BM_ModuleReferenceTablesLoaded)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ortwal
