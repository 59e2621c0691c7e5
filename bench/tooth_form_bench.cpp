// Timings of the tooth form: a whole gear's outline generated from its tool,
// the pair laid out in mesh, and `ortwal-calc profile … --out x.dxf` as a whole
// process.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "geometry/gear_mesh.h"
#include "geometry/tooth_form.h"

extern char** environ;

namespace ortwal {
namespace {

ToothFormInput HobbedGear(int z, double beta_deg) {
  ToothFormInput in;
  in.mn_mm = 3;
  in.z = z;
  in.beta_deg = beta_deg;
  in.x = 0.2;
  in.tool = CuttingTool::Hob;
  const double d = z * in.mn_mm / std::cos(beta_deg * 3.14159265358979323846 / 180);
  in.da_mm = d + 2 * in.mn_mm * (1 + in.x);
  in.df_mm = d - 2 * in.mn_mm * (1.25 - in.x);
  return in;
}

// Target: ≤ 5 ms for 60 teeth at 200 points per flank.
void BM_WholeGearOutline(benchmark::State& state) {
  const ToothFormInput in = HobbedGear(static_cast<int>(state.range(0)), 12.5);
  std::size_t points = 0;
  for (auto _ : state) {
    const ToothForm form = GenerateToothForm(in, static_cast<int>(state.range(1)));
    const auto outline = ProfileOutline(form, ProfileExtent::Gear);
    points = outline.size();
    benchmark::DoNotOptimize(outline.data());
  }
  state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_WholeGearOutline)->Args({60, 200})->Args({20, 200})->Unit(benchmark::kMillisecond);

// An undercut gear: the fillet's crossing with the involute is searched and refined.
void BM_UndercutToothForm(benchmark::State& state) {
  ToothFormInput in = HobbedGear(10, 0);
  in.x = 0;
  for (auto _ : state) benchmark::DoNotOptimize(GenerateToothForm(in, 200).involuteStartRadius_mm);
}
BENCHMARK(BM_UndercutToothForm)->Unit(benchmark::kMillisecond);

// Both gears and the pose of the pair, as the window does once when it opens.
void BM_MeshLayout(benchmark::State& state) {
  MeshInput in;
  in.gears = {HobbedGear(23, 12.5), HobbedGear(57, 12.5)};
  in.gears[0].x = in.gears[1].x = 0;
  for (ToothFormInput& g : in.gears) {
    const double d = g.z * g.mn_mm / std::cos(12.5 * 3.14159265358979323846 / 180);
    g.da_mm = d + 2 * g.mn_mm;
    g.df_mm = d - 2.5 * g.mn_mm;
  }
  in.aw_mm = (23 + 57) * 3 / std::cos(12.5 * 3.14159265358979323846 / 180) / 2;
  for (auto _ : state) benchmark::DoNotOptimize(LayOutMesh(in).ok);
}
BENCHMARK(BM_MeshLayout)->Unit(benchmark::kMillisecond);

// Target: ≤ 50 ms for the whole process, reading the file, calculating and
// writing the drawing of the pair.
void BM_ProfileDxfProcess(benchmark::State& state) {
  const std::string out = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                          "/tooth_form_bench_" + std::to_string(getpid()) + ".dxf";
  const std::string data = ORTWAL_TEST_DATA_DIR "/geometry/helical_shaper.ortwal_dat";
  char* argv[] = {const_cast<char*>(ORTWAL_CALC), const_cast<char*>("profile"), const_cast<char*>(data.c_str()),
                  const_cast<char*>("--out"), const_cast<char*>(out.c_str()), nullptr};
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawn(&pid, ORTWAL_CALC, nullptr, nullptr, argv, environ) != 0) {
      state.SkipWithError("ortwal-calc cannot be started");
      break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("ortwal-calc profile failed");
      break;
    }
  }
  unlink(out.c_str());
}
BENCHMARK(BM_ProfileDxfProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace ortwal
