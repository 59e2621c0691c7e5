// The tolerance step of the geometric calculation on tables of real size:
// gear_b06 (240 rows) and gear_b07 from their CSV sources, gear_b08, gear_b09,
// gear_b17 and gear_b18 with rows of plausible values; the lookups of one
// calculation over the tables in memory.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/accuracy.h"
#include "geometry/geometry_engine.h"
#include "support/dbf.h"
#include "tables/reference_tables_file.h"

namespace {

using namespace ortwal;

using Rows = std::vector<std::vector<std::string>>;

std::vector<std::string> splitCsvLine(std::string_view line) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = line.find(',', start);
    cells.emplace_back(line.substr(start, comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return cells;
}

// The rows of a CSV source below its header line.
Rows csvRows(const std::string& path) {
  Rows rows;
  std::ifstream in(path);
  std::string line;
  for (bool header = true; std::getline(in, line); header = false) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!header && !line.empty()) rows.push_back(splitCsvLine(line));
  }
  return rows;
}

std::vector<DbfField> table(std::vector<DbfField> keys, int values) {
  for (int k = 1; k <= values; ++k) keys.push_back({"D" + std::to_string(k), 'N', 6, 1});
  return keys;
}

// A cell value growing with the column, scaled for the row.
std::string value(double scale, int column) {
  return std::to_string(static_cast<int>(std::lround(scale * (10 + 3.0 * column))));
}

// The five tables in a temporary directory for the run of the program.
class Tables {
 public:
  Tables() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ortwal-tolerance-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      fail("cannot make a temporary directory");
      return;
    }
    dir_ = pattern;
    const std::string sources = ORTWAL_TABLES_DIR;

    const Rows b06 = csvRows(sources + "/gear_b06.csv");
    if (b06.size() != 240) {
      fail("gear_b06.csv does not have 240 rows");
      return;
    }
    const Rows b07 = csvRows(sources + "/gear_b07.csv");
    if (b07.empty()) {
      fail("gear_b07.csv has no rows");
      return;
    }
    const std::vector<DbfField> keys = {{"TIP", 'N', 1, 0}, {"STEP", 'N', 2, 0}, {"MODULN", 'N', 5, 1}};
    write("gear_b06.DBF", table(keys, 4), b06);
    write("gear_b07.DBF", table(keys, 6), b07);

    // Per fit, degree groups 3-6, 7, ..., 12; larger deviations for the wider fits.
    Rows b08;
    const std::string_view fits = "HEDCBA";
    for (std::size_t f = 0; f < fits.size(); ++f)
      for (int step = 6; step <= 12; ++step) {
        std::vector<std::string> row = {std::string(1, fits[f]), std::to_string(step)};
        for (int k = 1; k <= 12; ++k) row.push_back(value(0.4 * static_cast<double>(f + 1) * (1 + 0.1 * (step - 6)), k));
        b08.push_back(row);
      }
    write("gear_b08.DBF", table({{"SOPR", 'C', 1, 0}, {"STEP", 'N', 2, 0}}, 12), b08);

    Rows b09, b18;
    const std::string_view types = "hdcbaxyz";
    for (std::size_t t = 0; t < types.size(); ++t) {
      std::vector<std::string> tolerance = {std::string(1, types[t])}, centre = tolerance;
      for (int k = 1; k <= 17; ++k) {
        tolerance.push_back(value(0.5 + 0.2 * static_cast<double>(t), k));
        centre.push_back(value(0.8 + 0.3 * static_cast<double>(t), k));
      }
      b09.push_back(tolerance);
      b18.push_back(centre);
    }
    write("gear_b09.DBF", table({{"DOP", 'C', 1, 0}}, 17), b09);
    write("gear_b18.DBF", table({{"DOP", 'C', 1, 0}}, 17), b18);

    // Term II of EWms: one row over the Fr ranges.
    std::vector<std::string> termII;
    for (int k = 1; k <= 17; ++k) termII.push_back(value(0.3, k));
    write("gear_b17.DBF", table({}, 17), {termII});
  }
  ~Tables() {
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  Tables(const Tables&) = delete;
  Tables& operator=(const Tables&) = delete;

  const std::string& error() const { return error_; }
  std::string moduleDir() const { return dir_.string() + "/"; }

 private:
  // Cells beyond the fields (the sources' NOTE column) are no part of the table.
  void write(const std::string& name, const std::vector<DbfField>& fields, Rows rows) {
    for (auto& row : rows)
      if (row.size() > fields.size()) row.resize(fields.size());
    if (const auto e = WriteDbf((dir_ / name).string(), fields, rows)) fail(name + ": " + *e);
  }
  void fail(const std::string& reason) {
    if (error_.empty()) error_ = reason;
  }

  std::filesystem::path dir_;
  std::string error_;
};

// A pair as the tolerance step reads it: module, reference diameters, face widths, accuracy.
struct StepPair {
  GeometryInput in;
  GeometryResults r;
  StepPair(double mn, double d1, double d2, double b1, double b2, const char* accuracy1, const char* accuracy2) {
    in.Mn = mn;
    r.gears[0].D = d1;
    r.gears[1].D = d2;
    in.gears[0].B = b1;
    in.gears[1].B = b2;
    in.gears[0].accuracy = *ParseAccuracy(accuracy1);
    in.gears[1].accuracy = *ParseAccuracy(accuracy2);
  }
};

// The 20 lookups of a calculation, the tables loaded into memory once.
void runStep(benchmark::State& state, StepPair& p) {
  static const Tables files;
  if (!files.error().empty()) {
    state.SkipWithError(files.error().c_str());
    return;
  }
  static const ReferenceTables tables = LoadReferenceTables(files.moduleDir());
  ToleranceStep(p.in, tables, p.r);
  if (!p.r.missingTolerances.empty()) {
    state.SkipWithError(("no table data for " + p.r.missingTolerances.front().quantity).c_str());
    return;
  }
  for (auto _ : state) {
    ToleranceStep(p.in, tables, p.r);
    benchmark::DoNotOptimize(p.r.gears[1].tolerances.TWm);
  }
  state.SetItemsProcessed(state.iterations() * 20);  // lookups
}

// A usual pair: module 2.5, the matching rows of gear_b06 in its first half.
void BM_ToleranceStep(benchmark::State& state) {
  StepPair p(2.5, 53.4, 162.6, 40, 36, "8-7-6-Ba", "7-C");
  runStep(state, p);
}
BENCHMARK(BM_ToleranceStep)->Unit(benchmark::kMicrosecond);

// The slowest pair: degree 12, module 12, so the f''i lookup scans gear_b06 to
// its last row and every other lookup near the end of its code.
void BM_ToleranceStepLastRows(benchmark::State& state) {
  StepPair p(12, 300, 700, 120, 110, "12-A", "12-Az");
  runStep(state, p);
}
BENCHMARK(BM_ToleranceStepLastRows)->Unit(benchmark::kMicrosecond);

}  // namespace
