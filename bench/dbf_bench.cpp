// One lookup scan of a reference table the size of the largest (500 rows):
// open, read the key columns of every row, take a value at the match, close.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/dbf.h"
#include "support/text.h"

namespace {

using namespace ortwal;

constexpr double kModules[] = {1.0, 1.25, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0};

// The table lives in a temporary directory for the run of the program.
class TableFile {
 public:
  TableFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ortwal-dbf-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return;
    dir_ = pattern;
    path_ = (dir_ / "gear_b06.dbf").string();
    const std::vector<DbfField> fields = {{"TIP", 'N', 2, 0}, {"STEP", 'N', 2, 0}, {"MODULN", 'N', 6, 2},
                                          {"D1", 'N', 6, 1},  {"D2", 'N', 6, 1},   {"D3", 'N', 6, 1},
                                          {"D4", 'N', 6, 1}};
    std::vector<std::vector<std::string>> rows;
    for (int tip = 11; tip <= 15; ++tip)
      for (int step = 1; step <= 10; ++step)
        for (double m : kModules) {
          const double d = m * step + tip;
          rows.push_back({std::to_string(tip), std::to_string(step), FixedText(m, 6, 2), FixedText(d, 6, 1),
                          FixedText(d + 1, 6, 1), FixedText(d + 2, 6, 1), FixedText(d + 3, 6, 1)});
        }
    if (const auto error = WriteDbf(path_, fields, rows)) {
      std::fprintf(stderr, "dbf_bench: %s\n", error->c_str());
      path_.clear();
    }
  }
  ~TableFile() {
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::filesystem::path dir_;
  std::string path_;
};

void BM_DbfLookupScan(benchmark::State& state) {
  static const TableFile file;
  if (file.path().empty()) {
    state.SkipWithError("cannot write the table");
    return;
  }
  // The wanted row is the last one, so every scan reads the whole table. Types
  // have two digits: the integer reading gives 0 for a right-aligned " 5".
  for (auto _ : state) {
    DbfTable table;
    if (!DbfOpen(table, file.path())) {
      state.SkipWithError("cannot open the table");
      return;
    }
    double value = 0;
    int32_t found = 0;
    for (int32_t r = 1; r <= table.RecordCount(); ++r) {
      DbfGoTo(table, r);
      const int32_t tip = DbfFieldInteger(table, "TIP");
      const double step = DbfFieldReal(table, "STEP");
      const double module = DbfFieldReal(table, "MODULN");
      if (tip == 15 && step == 10.0 && module == 8.0) {
        value = DbfFieldReal(table, "D3");
        found = r;
      }
    }
    DbfClose(table);
    if (found != 500) state.SkipWithError("the last row was not found");
    benchmark::DoNotOptimize(value);
  }
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_DbfLookupScan)->Unit(benchmark::kMicrosecond);

}  // namespace
