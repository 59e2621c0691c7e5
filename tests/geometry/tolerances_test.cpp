// Tolerance lookups on small tables written for each test, and the tolerance
// step over a full set of tables whose cells name their row and column.
#include "geometry/reference_tables.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "common/temp_dir.h"
#include "geometry/accuracy.h"
#include "geometry/geometry_engine.h"
#include "support/dbf.h"
#include "tables/reference_tables_file.h"

namespace ortwal {
namespace {

using Rows = std::vector<std::vector<std::string>>;
using Lookup = std::optional<double>;

// The documented upper bounds of the columns D1, D2, ... of each table.
const std::vector<double> kNormalDiameterBounds = {80, 125, 180, 250, 315, 400, 500, 630, 800, 1000, 1250, 1600};
const std::vector<double> kRunoutBounds = {8, 10, 12, 16, 20, 25, 32, 40, 50, 60, 80, 100, 125, 160, 200, 250, 320};

std::vector<DbfField> valueColumns(int count) {
  std::vector<DbfField> fields;
  for (int k = 1; k <= count; ++k) fields.push_back({"D" + std::to_string(k), 'N', 6, 1});
  return fields;
}

// Key columns as the module's tables have them; TIP one character wide, since
// it is read as an integer from the start of the field.
std::vector<DbfField> withKeys(std::vector<DbfField> keys, int valueCount) {
  for (DbfField& f : valueColumns(valueCount)) keys.push_back(f);
  return keys;
}
const std::vector<DbfField> kB06 = withKeys({{"TIP", 'N', 1, 0}, {"STEP", 'N', 2, 0}, {"MODULN", 'N', 5, 1}}, 4);
const std::vector<DbfField> kB07 = withKeys({{"TIP", 'N', 1, 0}, {"STEP", 'N', 2, 0}, {"MODULN", 'N', 5, 1}}, 6);
const std::vector<DbfField> kB08 = withKeys({{"SOPR", 'C', 3, 0}, {"STEP", 'N', 2, 0}}, 12);
const std::vector<DbfField> kB09 = withKeys({{"DOP", 'C', 3, 0}}, 17);

// A row of keys followed by the cells base + 1, base + 2, ..., so a value tells
// its row and column.
std::vector<std::string> row(std::vector<std::string> keys, int base, int count) {
  for (int k = 1; k <= count; ++k) keys.push_back(std::to_string(base + k));
  return keys;
}

class TolerancesTest : public ::testing::Test {
 protected:
  void write(const std::string& file, const std::vector<DbfField>& fields, const Rows& rows) const {
    const auto error = WriteDbf(dir_.file(file), fields, rows);
    ASSERT_FALSE(error) << *error;
  }
  std::string moduleDir() const { return dir_.path().string() + "/"; }
  ReferenceTables tables() const { return LoadReferenceTables(moduleDir()); }

  testing::TempDir dir_;
};

struct Case {
  const char* label;
  Lookup expected;
  std::function<Lookup(const ReferenceTables&)> lookup;
};

void check(const std::vector<Case>& cases, const ReferenceTables& tables) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(c.lookup(tables), c.expected);
  }
}

TEST_F(TolerancesTest, ByDiameterTakesFirstRowAboveTheModuleAndColumnByDiameter) {
  write("gear_b06.DBF", kB06,
        {
            row({"1", "7", "3.5"}, 10, 4),
            row({"1", "7", "6.3"}, 20, 4),
            row({"1", "7", "10"}, 30, 4),  // also above every module of the row before
            {"2", "7", "3.5", "", "42", "43", "44"},
            row({"2", "7", "6.3"}, 50, 4),
            row({"1", "8", "3.5"}, 60, 4),
        });
  auto at = [](int code, int degree, double mn, double d) {
    return [=](const ReferenceTables& dir) { return ToleranceByDiameter(dir, code, degree, mn, d); };
  };
  check(
      {
          {"module below the first bound", 11, at(1, 7, 2, 100)},
          {"module equal to MODULN takes a later row", 21, at(1, 7, 3.5, 100)},
          {"first matching row wins", 21, at(1, 7, 4, 100)},
          {"module equal to the last MODULN", std::nullopt, at(1, 7, 10, 100)},
          {"degree is matched exactly", 61, at(1, 8, 2, 100)},
          {"no row for the degree", std::nullopt, at(1, 9, 2, 100)},
          {"no row for the code", std::nullopt, at(3, 7, 2, 100)},
          {"diameter just below 125", 11, at(1, 7, 2, 124.999)},
          {"diameter 125 takes D2", 12, at(1, 7, 2, 125)},
          {"diameter 400 takes D3", 13, at(1, 7, 2, 400)},
          {"diameter 800 takes D4", 14, at(1, 7, 2, 800)},
          {"diameter just below 1600", 14, at(1, 7, 2, 1599.999)},
          {"diameter 1600 is outside", std::nullopt, at(1, 7, 2, 1600)},
          {"blank cell of the first matching row", std::nullopt, at(2, 7, 2, 100)},
          {"other cell of that row", 42, at(2, 7, 2, 200)},
          {"later band of the same code", 51, at(2, 7, 4, 100)},
      },
      tables());
}

TEST_F(TolerancesTest, ByWidthHasAnOpenLastColumn) {
  write("gear_b07.DBF", kB07, {row({"1", "6", "100"}, 60, 6), row({"1", "7", "3.5"}, 70, 6),
                               row({"1", "7", "100"}, 80, 6)});
  auto at = [](int code, int degree, double mn, double b) {
    return [=](const ReferenceTables& dir) { return ToleranceByWidth(dir, code, degree, mn, b); };
  };
  check(
      {
          {"width just below 40", 61, at(1, 6, 2, 39.999)},
          {"width 40 takes D2", 62, at(1, 6, 2, 40)},
          {"width 100 takes D3", 63, at(1, 6, 2, 100)},
          {"width 160 takes D4", 64, at(1, 6, 2, 160)},
          {"width 250 takes D5", 65, at(1, 6, 2, 250)},
          {"width just below 400", 65, at(1, 6, 2, 399.999)},
          {"width 400 takes D6", 66, at(1, 6, 2, 400)},
          {"any wider face takes D6", 66, at(1, 6, 2, 5000)},
          {"module below MODULN", 71, at(1, 7, 2, 20)},
          {"module equal to MODULN takes a later row", 81, at(1, 7, 3.5, 20)},
          {"no row for the code", std::nullopt, at(2, 6, 2, 20)},
      },
      tables());
}

TEST_F(TolerancesTest, TipIsReadFromTheStartOfItsField) {
  // A TIP written right-aligned in two characters (" 1") reads as 0.
  std::vector<DbfField> wideTip = kB06;
  wideTip[0].length = 2;
  write("gear_b06.DBF", wideTip, {row({"1", "7", "10"}, 10, 4)});
  EXPECT_EQ(ToleranceByDiameter(tables(), 1, 7, 2, 100), std::nullopt);
}

TEST_F(TolerancesTest, CommonNormalDeviationTakesTheFirstGroupUpToTheDegree) {
  write("gear_b08.DBF", kB08,
        {row({"C", "6"}, 100, 12), row({"C", "8"}, 200, 12), row({"CX", "12"}, 300, 12),
         row({"B", "12"}, 400, 12)});
  auto at = [](char fit, int smoothness, double d) {
    return [=](const ReferenceTables& dir) { return CommonNormalDeviation(dir, fit, smoothness, d); };
  };
  std::vector<Case> cases = {
      {"degree below the first group's STEP", 101, at('C', 3, 50)},
      {"degree equal to STEP", 101, at('C', 6, 50)},
      {"next group", 201, at('C', 7, 50)},
      {"only the first character of SOPR counts", 301, at('C', 12, 50)},
      {"degree beyond every group", std::nullopt, at('C', 13, 50)},
      {"rows of another fit", 401, at('B', 3, 50)},
      {"no row for the fit", std::nullopt, at('A', 7, 50)},
  };
  for (std::size_t k = 0; k < kNormalDiameterBounds.size(); ++k) {
    const double bound = kNormalDiameterBounds[k];
    const Lookup above = k + 1 < kNormalDiameterBounds.size() ? Lookup(102 + static_cast<double>(k)) : std::nullopt;
    cases.push_back({"just below a bound", 101 + static_cast<double>(k), at('C', 6, bound - 0.001)});
    cases.push_back({"at a bound", above, at('C', 6, bound)});
  }
  check(cases, tables());
}

TEST_F(TolerancesTest, RunoutTablesTakeTheFirstRowOfTheTypeAndColumnByRunout) {
  // The same rows in both tables, the values of gear_b18 offset by 1000.
  for (const auto& [file, offset] : {std::pair{"gear_b09.DBF", 0}, std::pair{"gear_b18.DBF", 1000}}) {
    std::vector<std::string> blankD1 = row({"a"}, offset + 400, 17);
    blankD1[1].clear();
    write(file, kB09, {row({"c"}, offset + 100, 17), row({"ba"}, offset + 200, 17),
                       row({"c"}, offset + 300, 17), blankD1});
  }
  for (const auto& [name, lookupFn, offset] :
       {std::tuple{"b09", &CommonNormalTolerance, 0}, std::tuple{"b18", &CentreDistanceDeviation, 1000}}) {
    SCOPED_TRACE(name);
    const auto fn = lookupFn;
    auto at = [fn](char type, double runout) {
      return [=](const ReferenceTables& dir) { return fn(dir, type, runout); };
    };
    const double base = offset;
    std::vector<Case> cases = {
        {"runout 0 takes D1", base + 101, at('c', 0)},
        {"first matching row wins", base + 105, at('c', 16)},
        {"first character of DOP", base + 203, at('b', 10)},
        {"blank cell", std::nullopt, at('a', 0)},
        {"no row for the type", std::nullopt, at('x', 0)},
    };
    for (std::size_t k = 0; k < kRunoutBounds.size(); ++k) {
      const double bound = kRunoutBounds[k];
      const Lookup above = k + 1 < kRunoutBounds.size() ? Lookup(base + 102 + static_cast<double>(k)) : std::nullopt;
      cases.push_back({"just below a bound", base + 101 + static_cast<double>(k), at('c', bound - 0.001)});
      cases.push_back({"at a bound", above, at('c', bound)});
    }
    cases.push_back({"runout far above 320", std::nullopt, at('c', 1000)});
    check(cases, tables());
  }
}

TEST_F(TolerancesTest, MissingTablesGiveNothing) {
  const ReferenceTables dir = tables();
  EXPECT_EQ(ToleranceByDiameter(dir, 1, 7, 2, 100), std::nullopt);
  EXPECT_EQ(ToleranceByWidth(dir, 1, 7, 2, 30), std::nullopt);
  EXPECT_EQ(CommonNormalDeviation(dir, 'C', 7, 100), std::nullopt);
  EXPECT_EQ(CommonNormalTolerance(dir, 'c', 30), std::nullopt);
  EXPECT_EQ(CentreDistanceDeviation(dir, 'c', 30), std::nullopt);
}

// ---- The tolerance step ------------------------------------------------------

// Full tables for one module band (MODULN 10 in gear_b06, 100 in gear_b07) whose
// cells encode their keys: gear_b06 1000·(TIP − 1) + 10·STEP + column, so Fr
// (TIP 1) stays below 320 µm; gear_b07 10·STEP + column; gear_b08 100·(place
// of the fit in HEDCBA) + column for degrees up to 7, 50 more for 8 to 12;
// gear_b09 100·(place of the type in hdcbaxyz) + column, gear_b18 the same in
// thousands.
class ToleranceStepTest : public TolerancesTest {
 protected:
  void SetUp() override {
    Rows b06, b07, b08, b09, b18;
    for (int tip = 1; tip <= 6; ++tip)
      for (int step = 3; step <= 12; ++step)
        b06.push_back(row({std::to_string(tip), std::to_string(step), "10"}, 1000 * (tip - 1) + 10 * step, 4));
    for (int step = 3; step <= 12; ++step) b07.push_back(row({"1", std::to_string(step), "100"}, 10 * step, 6));
    const std::string_view fits = "HEDCBA";
    for (std::size_t i = 0; i < fits.size(); ++i) {
      b08.push_back(row({std::string(1, fits[i]), "7"}, 100 * static_cast<int>(i + 1), 12));
      b08.push_back(row({std::string(1, fits[i]), "12"}, 100 * static_cast<int>(i + 1) + 50, 12));
    }
    const std::string_view types = "hdcbaxyz";
    for (std::size_t i = 0; i < types.size(); ++i) {
      b09.push_back(row({std::string(1, types[i])}, 100 * static_cast<int>(i + 1), 17));
      b18.push_back(row({std::string(1, types[i])}, 1000 * static_cast<int>(i + 1), 17));
    }
    write("gear_b06.DBF", kB06, b06);
    write("gear_b07.DBF", kB07, b07);
    write("gear_b08.DBF", kB08, b08);
    write("gear_b09.DBF", kB09, b09);
    write("gear_b18.DBF", kB09, b18);

    in_.Mn = 2.5;
    in_.gears[0].accuracy = *ParseAccuracy("8-7-6-Ba");
    in_.gears[1].accuracy = *ParseAccuracy("6-8-7-Dc");
    r_.gears[0].D = 100;  // b06 D1, b08 D2
    in_.gears[0].B = 30;  // b07 D1
    r_.gears[1].D = 500;  // b06 D3, b08 D8
    in_.gears[1].B = 120; // b07 D3
    r_.missingTolerances = {{"stale", 1}};
  }
  void step(const std::string& dir) { ToleranceStep(in_, LoadReferenceTables(dir), r_); }
  const GearTolerances& t(int gear) const { return r_.gears[gear - 1].tolerances; }
  std::vector<std::string> missing() const {
    std::vector<std::string> names;
    for (const MissingTolerance& m : r_.missingTolerances) names.push_back(m.quantity + std::to_string(m.gear));
    return names;
  }

  GeometryInput in_;
  GeometryResults r_;
};

TEST_F(ToleranceStepTest, EachGearFromItsOwnDiameterWidthDegreesAndLetters) {
  step(moduleDir());

  // Gear 1, 8-7-6-Ba: Fr 81 µm (runout column D12).
  EXPECT_DOUBLE_EQ(t(1).Fr, 0.081);
  EXPECT_DOUBLE_EQ(t(1).Fvw, 1.081);
  EXPECT_DOUBLE_EQ(t(1).Fi_, 2.081);
  EXPECT_DOUBLE_EQ(t(1).fpt, 3.071);
  EXPECT_DOUBLE_EQ(t(1).ff, 4.071);
  EXPECT_DOUBLE_EQ(t(1).fi__, 5.071);
  EXPECT_DOUBLE_EQ(t(1).Fb, 0.061);
  EXPECT_DOUBLE_EQ(t(1).EaLow, 5.012);
  EXPECT_DOUBLE_EQ(t(1).EWms, 0.502);
  EXPECT_DOUBLE_EQ(t(1).TWm, 0.512);

  // Gear 2, 6-8-7-Dc: Fr 63 µm (runout column D11).
  EXPECT_DOUBLE_EQ(t(2).Fr, 0.063);
  EXPECT_DOUBLE_EQ(t(2).Fvw, 1.063);
  EXPECT_DOUBLE_EQ(t(2).Fi_, 2.063);
  EXPECT_DOUBLE_EQ(t(2).fpt, 3.083);
  EXPECT_DOUBLE_EQ(t(2).ff, 4.083);
  EXPECT_DOUBLE_EQ(t(2).fi__, 5.083);
  EXPECT_DOUBLE_EQ(t(2).Fb, 0.073);
  EXPECT_DOUBLE_EQ(t(2).EaLow, 3.011);
  EXPECT_DOUBLE_EQ(t(2).EWms, 0.358);
  EXPECT_DOUBLE_EQ(t(2).TWm, 0.311);

  EXPECT_TRUE(missing().empty());
}

TEST_F(ToleranceStepTest, NoRowForTheModuleLeavesFrZeroAndRunoutColumnsAtD1) {
  in_.Mn = 10;  // equal to every MODULN of gear_b06: no row
  step(moduleDir());

  EXPECT_EQ(t(1).Fr, 0);
  EXPECT_EQ(t(2).fi__, 0);
  EXPECT_DOUBLE_EQ(t(1).EaLow, 5.001);
  EXPECT_DOUBLE_EQ(t(1).TWm, 0.501);
  EXPECT_DOUBLE_EQ(t(2).EaLow, 3.001);
  EXPECT_DOUBLE_EQ(t(2).TWm, 0.301);
  EXPECT_DOUBLE_EQ(t(1).Fb, 0.061);
  EXPECT_DOUBLE_EQ(t(2).EWms, 0.358);
  EXPECT_EQ(missing(), (std::vector<std::string>{"Fr1", "Fvw1", "Fi_1", "fpt1", "ff1", "fi__1", "Fr2",
                                                            "Fvw2", "Fi_2", "fpt2", "ff2", "fi__2"}));
}

TEST_F(ToleranceStepTest, WithoutTablesEveryValueIsZeroAndListedInStepOrder) {
  for (GearGeometry& gear : r_.gears) {
    GearTolerances& g = gear.tolerances;
    g.Fr = g.Fvw = g.Fi_ = g.fpt = g.ff = g.fi__ = g.Fb = g.EaLow = g.EWms = g.TWm = 1;
  }
  step(moduleDir() + "absent/");

  for (int i = 1; i <= 2; ++i) {
    SCOPED_TRACE(i);
    const GearTolerances& g = t(i);
    for (const double v : {g.Fr, g.Fvw, g.Fi_, g.fpt, g.ff, g.fi__, g.Fb, g.EaLow, g.EWms, g.TWm}) EXPECT_EQ(v, 0);
  }
  EXPECT_EQ(missing(),
            (std::vector<std::string>{"Fr1", "Fvw1", "Fi_1", "fpt1", "ff1", "fi__1", "Fb1", "EaLow1", "EWms1", "TWm1",
                                      "Fr2", "Fvw2", "Fi_2", "fpt2", "ff2", "fi__2", "Fb2", "EaLow2", "EWms2",
                                      "TWm2"}));
}

}  // namespace
}  // namespace ortwal
