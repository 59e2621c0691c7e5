// Timings of the core's hot paths: the inverse involute and the data file.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "common/sample_record.h"
#include "entry/data_file.h"
#include "model/numeric.h"

namespace ortwal {
namespace {

void BM_InvInverse(benchmark::State& state) {
  const double step = state.range(0) == 0 ? 0.5 : 2.0;
  double target = Inv(DegToRad(20));
  for (auto _ : state) {
    benchmark::DoNotOptimize(InvInverse(target, step));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_InvInverse)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// What "Запись" and "Чтение" do: write the input sections and [CalcData], then read them back.
void BM_DataFileWriteAndRead(benchmark::State& state) {
  const std::string path = (std::filesystem::temp_directory_path() / "ortwal_bench.ortwal_dat").string();
  GearPairData d = testing::CompleteRecord();
  for (auto _ : state) {
    IniFile ini = IniFile::load(path);
    WriteDataSections(d, ini);
    WriteCalcDataSection(d, ini);
    benchmark::DoNotOptimize(ini.save(path, {.followSymlink = true, .newFileMode = 0600}));
    GearPairData read;
    ReadDataFile(read, path);
    benchmark::DoNotOptimize(read.Mn);
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_DataFileWriteAndRead)->Unit(benchmark::kMicrosecond);

// The same without the disk: parsing and formatting only.
void BM_DataFileInMemory(benchmark::State& state) {
  GearPairData d = testing::CompleteRecord();
  IniFile written;
  WriteDataSections(d, written);
  WriteCalcDataSection(d, written);
  const std::string bytes = written.toBytes();
  for (auto _ : state) {
    IniFile ini = IniFile::fromBytes(bytes);
    WriteDataSections(d, ini);
    WriteCalcDataSection(d, ini);
    benchmark::DoNotOptimize(ini.toBytes());
    GearPairData read;
    ReadDataSections(read, ini);
    benchmark::DoNotOptimize(read.Mn);
  }
}
BENCHMARK(BM_DataFileInMemory)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ortwal
