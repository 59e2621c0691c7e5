// The data file's costs: one write of the inputs and [CalcData] on the build
// directory's file system, reading many load regimes, and reading big hostile
// files (each read in a child process, whose peak memory is its own).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/sample_record.h"
#include "entry/data_file.h"

namespace ortwal {
namespace {

namespace fs = std::filesystem;

GearPairData withRegimes(int count) {
  GearPairData d = testing::CompleteRecord();
  d.Regimes.assign(static_cast<std::size_t>(count), LoadRegime{1200, 2.5, 960, 0, {}, {}, {}});
  return d;
}

// "Запись": the inputs and [CalcData] into the file in one replacement, under its lock, synced.
void BM_DataFileWrite(benchmark::State& state) {
  const std::string path = ORTWAL_MODULE_DIR "/bench_write.ortwal_dat";
  GearPairData d = testing::CompleteRecord();
  for (auto _ : state)
    if (WriteDataFile(d, path, kInputsAndResults)) state.SkipWithError("the write failed");
  fs::remove(path);
}
BENCHMARK(BM_DataFileWrite)->Unit(benchmark::kMillisecond);

// A file of many load regimes read whole.
void BM_ReadRegimes(benchmark::State& state) {
  const std::string path = ORTWAL_MODULE_DIR "/bench_regimes.ortwal_dat";
  GearPairData written = withRegimes(static_cast<int>(state.range(0)));
  if (WriteDataFile(written, path, kInputsAndResults)) state.SkipWithError("the file cannot be written");
  for (auto _ : state) {
    GearPairData d;
    ReadDataFile(d, path);
    benchmark::DoNotOptimize(d.Regimes.data());
  }
  fs::remove(path);
}
BENCHMARK(BM_ReadRegimes)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// 60 MB of hostile content after a calculable pair: short keys in a section of
// another program, in [IniData], in the subject, or 5 000 000 empty sections.
enum Hostile { ForeignKeys, InputKeys, SubjectKeys, Sections };

void writeHostile(const std::string& path, Hostile kind) {
  constexpr std::size_t kBytes = 60u << 20;
  std::ofstream out(path, std::ios::binary);
  const auto keys = [&] {
    std::string block;
    for (std::size_t k = 0, written = 0; written < kBytes; ++k) {
      block += "k" + std::to_string(k) + "=1\r\n";
      if (block.size() > (1u << 16)) written += block.size(), out << block, block.clear();
    }
    out << block;
  };
  const char* pair = "[IniData]\r\nVariantCalc=vcX\r\nZ1=23\r\nZ2=57\r\nMn=3.000\r\n";
  switch (kind) {
    case ForeignKeys:
      out << pair << "[Notes]\r\n";
      keys();
      break;
    case InputKeys:
      out << pair;
      keys();
      break;
    case SubjectKeys:
      out << "[SubjectCalc]\r\n";
      keys();
      out << pair;
      break;
    case Sections: {
      out << pair;
      std::string block;
      for (std::size_t k = 0; k < 5'000'000; ++k) {
        block += "[s" + std::to_string(k) + "]\r\n";
        if (block.size() > (1u << 16)) out << block, block.clear();
      }
      out << block;
      break;
    }
  }
}

void BM_ReadHostileFile(benchmark::State& state) {
  const auto kind = static_cast<Hostile>(state.range(0));
  const std::string path = ORTWAL_MODULE_DIR "/bench_hostile.ortwal_dat";
  writeHostile(path, kind);
  long peakKb = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
      GearPairData d;
      const ReadDataResult read = ReadDataFile(d, path);
      ::_exit(read.status == ReadStatus::Ok ? 0 : 1);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the file was not read");
    peakKb = std::max(peakKb, usage.ru_maxrss);
  }
  state.counters["file_MB"] = static_cast<double>(fs::file_size(path)) / (1 << 20);
  state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024;
  fs::remove(path);
}
BENCHMARK(BM_ReadHostileFile)
    ->ArgName("kind")
    ->Arg(ForeignKeys)
    ->Arg(InputKeys)
    ->Arg(SubjectKeys)
    ->Arg(Sections)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ortwal
