// Known cells of the module's own reference tables, read back through the
// module's lookups: a wrong column, row order or field layout shows here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

#include "common/sample_record.h"
#include "common/temp_dir.h"
#include "forms/catalogues.h"
#include "forms/gear_pair_data.h"
#include "forms/record_adapters.h"
#include "geometry/geometry_engine.h"
#include "geometry/reference_tables.h"
#include "report/report_variables.h"
#include "support/table_catalog.h"
#include "support/table_csv.h"
#include "tables/reference_tables_file.h"

namespace ortwal {
namespace {

class ReferenceTables : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new testing::TempDir;
    for (const TableSchema& table : ModuleTables()) {
      const std::string csv = std::string(ORTWAL_TABLES_DIR) + "/" + table.name + ".csv";
      ASSERT_EQ(ImportTableCsv(csv, dir_->path().string()), std::nullopt) << csv;
    }
  }
  static void TearDownTestSuite() { delete dir_; }
  static std::string moduleDir() { return dir_->path().string() + "/"; }

 private:
  static testing::TempDir* dir_;
};
testing::TempDir* ReferenceTables::dir_ = nullptr;

TEST_F(ReferenceTables, ToleranceCells) {
  struct Case { const char* name; int code, degree; double mn, diameter; std::optional<double> um; };
  const Case cases[] = {
      {"Fr, degree 7, m 2, d 40", 1, 7, 2, 40, 36},
      {"Fr, degree 7, m 2, d 125 is the last of D1", 1, 7, 2, 125, 36},
      {"Fr, degree 7, m 2, d 125.5 takes D2", 1, 7, 2, 125.5, 50},
      {"f''i, degree 7, m 3.5 is the last of the first row", 6, 7, 3.5, 40, 20},
      {"f''i, degree 7, m 3.51 belongs to the next row", 6, 7, 3.51, 40, 25},
      {"Fr, degree 7, m 8, d 700", 1, 7, 8, 700, 71},
      {"Fr, degree 7, m 16 has its row", 1, 7, 16, 700, 80},
      {"no row above m 16", 1, 7, 16.5, 700, std::nullopt},
      {"f''i, degree 7, m 2, d 40", 6, 7, 2, 40, 20},
      {"beyond d 1600", 1, 7, 2, 1600.5, std::nullopt},
  };
  const ortwal::ReferenceTables tables = LoadReferenceTables(moduleDir());
  for (const auto& c : cases) EXPECT_EQ(ToleranceByDiameter(tables, c.code, c.degree, c.mn, c.diameter), c.um) << c.name;
  EXPECT_EQ(ToleranceByWidth(tables, 1, 7, 2, 20), 13);
  EXPECT_EQ(ToleranceByWidth(tables, 1, 7, 2, 40), 13);
  EXPECT_EQ(ToleranceByWidth(tables, 1, 7, 2, 400), 28);
  EXPECT_EQ(ToleranceByWidth(tables, 1, 7, 2, 630), 36);
  // No rows yet for the backlash tables: no data, never a made-up value.
  EXPECT_EQ(CommonNormalDeviation(tables, 'C', 7, 40), std::nullopt);
  EXPECT_EQ(CommonNormalDeviationII(tables, 36), std::nullopt);
  EXPECT_EQ(CommonNormalTolerance(tables, 'c', 36), std::nullopt);
  EXPECT_EQ(CentreDistanceDeviation(tables, 'c', 36), std::nullopt);
}

// The shipped tables by diameter and by width are computed approximations and
// say so in the report; a workshop's own tables (without the note, or with
// another) say nothing.
TEST_F(ReferenceTables, TheShippedApproximationsAreNamedInTheReport) {
  const auto reportLine = [](const std::string& dir) {
    GearPairData d = testing::CompleteRecord();
    GeometryResults results;
    ToleranceStep(GeometryInputFromRecord(d), LoadReferenceTables(dir), results);
    StoreGeometry(results, d);
    return ReportVariable(ReportKind::Geometry, d, "ApproximateTolerances");
  };
  EXPECT_TRUE(LoadReferenceTables(moduleDir()).byDiameter.approximate());
  EXPECT_TRUE(LoadReferenceTables(moduleDir()).byWidth.approximate());
  EXPECT_EQ(reportLine(moduleDir()),
            ReportValue("Допуски по диаметру: расчетные значения (приближение), см. SOURCES.md"));

  // The workshop's gear_b06 without the NOTE column, gear_b07 with a note of its own.
  const testing::TempDir workshop;
  const std::string sources = std::string(ORTWAL_TABLES_DIR) + "/";
  for (const auto& [table, note] : {std::pair{"gear_b06", ""}, std::pair{"gear_b07", "ГОСТ 1643-81"}}) {
    std::ifstream in(sources + table + ".csv");
    std::ofstream out(workshop.file(std::string(table) + ".csv"));
    for (std::string line; std::getline(in, line);) {
      const std::string kept = line.substr(0, line.rfind(','));
      out << (*note ? kept + "," + (kept.starts_with("TIP") ? "NOTE" : note) : kept) << "\n";
    }
  }
  for (const char* table : {"gear_b06", "gear_b07"})
    ASSERT_EQ(ImportTableCsv(workshop.file(std::string(table) + ".csv"), workshop.path().string()), std::nullopt);
  const std::string dir = workshop.path().string() + "/";
  EXPECT_FALSE(LoadReferenceTables(dir).approximate());
  EXPECT_EQ(ToleranceByDiameter(LoadReferenceTables(dir), 1, 7, 2, 40), 36) << "the values as before";
  EXPECT_EQ(reportLine(dir), ReportValue(""));
}

TEST_F(ReferenceTables, RollerAndBallLists) {
  GearPairData d;
  d.ModuleDir = moduleDir();
  d.Mn = 2;
  EXPECT_EQ(RecommendedRollerDiameter(d), 3.5);  // the smallest listed roller above 3.4
  d.Betn = 10;
  EXPECT_GT(RecommendedRollerDiameter(d), 3.4);  // a ball of the ball list
  EXPECT_EQ(LoadRollerList(moduleDir(), 0).diameters.size(), 35u);
  EXPECT_EQ(LoadRollerList(moduleDir(), 10).diameters.front(), 1.5);
}

TEST_F(ReferenceTables, CutterCatalogues) {
  const auto spur = LoadCutterRows(moduleDir(), "gear_b03.DBF");
  ASSERT_EQ(spur.size(), 47u);
  EXPECT_EQ(spur.front().zo, 75);
  EXPECT_EQ(spur.front().modul, 1);
  EXPECT_EQ(spur.front().dao, 77.5);
  EXPECT_EQ(spur.front().daops, 76.9);
  EXPECT_EQ(spur.front().bon, 15);
  const auto helical = LoadCutterRows(moduleDir(), "gear_b04.DBF");
  ASSERT_FALSE(helical.empty());
  EXPECT_EQ(helical.front().bet, "150000");
  EXPECT_EQ(helical.front().dao, 102.922);
}

}  // namespace
}  // namespace ortwal
