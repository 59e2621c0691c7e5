// Tolerance lookups on small tables written for each test, and the tolerance
// step over a full set of tables whose cells name their row and column.
#include "geometry/reference_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "common/temp_dir.h"
#include "geometry/accuracy.h"
#include "geometry/deviations.h"
#include "geometry/geometry_engine.h"
#include "support/dbf.h"
#include "tables/reference_tables_file.h"

namespace ortwal {
namespace {

using Rows = std::vector<std::vector<std::string>>;
using Lookup = std::optional<double>;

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
const std::vector<DbfField> kB17 = valueColumns(17);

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

// The bands of every lookup, as the standard heads its columns ("до 125",
// "св. 125 до 400") and its module rows ("св. 3,5 до 6,3"): a value just below a
// bound and the bound itself belong to the band it closes, one just above to
// the next band; the first band starts above 0 and nothing lies beyond the
// last. Each table has one row whose cells name their column (base + column),
// gear_b06 and gear_b07 a row per module band (10·band + column).
TEST_F(TolerancesTest, EachBandHoldsItsUpperBoundAndNotItsLowerOne) {
  write("gear_b06.DBF", kB06,
        {row({"1", "7", "3.5"}, 10, 4), row({"1", "7", "6.3"}, 20, 4), row({"1", "7", "10"}, 30, 4),
         row({"1", "7", "16"}, 40, 4)});
  write("gear_b07.DBF", kB07, {row({"1", "7", "3.5"}, 10, 6), row({"1", "7", "100"}, 20, 6)});
  write("gear_b08.DBF", kB08, {row({"C", "12"}, 300, 12)});
  write("gear_b09.DBF", kB09, {row({"c"}, 400, 17)});
  write("gear_b17.DBF", kB17, {row({}, 500, 17)});
  write("gear_b18.DBF", kB09, {row({"c"}, 600, 17)});
  const std::vector<double> runout = {8, 10, 12, 16, 20, 25, 32, 40, 50, 60, 80, 100, 125, 160, 200, 250, 320};
  struct Bands {
    const char* name;
    std::vector<double> bounds;
    std::function<Lookup(const ReferenceTables&, double)> at;
    std::function<double(std::size_t)> cell;  ///< the value of band 0, 1, ...
  };
  const Bands tables[] = {
      {"gear_b06 by diameter", {125, 400, 800, 1600},
       [](const ReferenceTables& t, double d) { return ToleranceByDiameter(t, 1, 7, 2, d); },
       [](std::size_t k) { return 11.0 + static_cast<double>(k); }},
      {"gear_b06 by module", {3.5, 6.3, 10, 16},
       [](const ReferenceTables& t, double m) { return ToleranceByDiameter(t, 1, 7, m, 100); },
       [](std::size_t k) { return 10.0 * static_cast<double>(k + 1) + 1; }},
      {"gear_b07 by face width", {40, 100, 160, 250, 400, 630},
       [](const ReferenceTables& t, double b) { return ToleranceByWidth(t, 1, 7, 2, b); },
       [](std::size_t k) { return 11.0 + static_cast<double>(k); }},
      {"gear_b07 by module", {3.5, 100},
       [](const ReferenceTables& t, double m) { return ToleranceByWidth(t, 1, 7, m, 30); },
       [](std::size_t k) { return 10.0 * static_cast<double>(k + 1) + 1; }},
      {"gear_b08 by diameter", {80, 125, 180, 250, 315, 400, 500, 630, 800, 1000, 1250, 1600},
       [](const ReferenceTables& t, double d) { return CommonNormalDeviation(t, 'C', 7, d); },
       [](std::size_t k) { return 301.0 + static_cast<double>(k); }},
      {"gear_b09 by runout", runout, [](const ReferenceTables& t, double fr) { return CommonNormalTolerance(t, 'c', fr); },
       [](std::size_t k) { return 401.0 + static_cast<double>(k); }},
      {"gear_b17 by runout", runout, [](const ReferenceTables& t, double fr) { return CommonNormalDeviationII(t, fr); },
       [](std::size_t k) { return 501.0 + static_cast<double>(k); }},
      {"gear_b18 by runout", runout,
       [](const ReferenceTables& t, double fr) { return CentreDistanceDeviation(t, 'c', fr); },
       [](std::size_t k) { return 601.0 + static_cast<double>(k); }},
  };
  const ReferenceTables loaded = LoadReferenceTables(moduleDir());
  constexpr double kStep = 0.001;
  for (const Bands& t : tables) {
    SCOPED_TRACE(t.name);
    EXPECT_EQ(t.at(loaded, 0), std::nullopt) << "0 lies below the first band";
    EXPECT_EQ(t.at(loaded, -1), std::nullopt);
    EXPECT_EQ(t.at(loaded, kStep), t.cell(0)) << "just above 0";
    for (std::size_t k = 0; k < t.bounds.size(); ++k) {
      const double bound = t.bounds[k];
      SCOPED_TRACE(bound);
      EXPECT_EQ(t.at(loaded, bound - kStep), t.cell(k)) << "just below";
      EXPECT_EQ(t.at(loaded, bound), t.cell(k)) << "at the bound";
      const Lookup next = k + 1 < t.bounds.size() ? Lookup(t.cell(k + 1)) : std::nullopt;
      EXPECT_EQ(t.at(loaded, bound + kStep), next) << "just above";
    }
  }
}

TEST_F(TolerancesTest, ByCodeAndDegreeTheFirstRowWhoseModuleBandFits) {
  write("gear_b06.DBF", kB06,
        {
            row({"1", "7", "3.5"}, 10, 4),
            row({"1", "7", "10"}, 20, 4),
            row({"1", "7", "6.3"}, 30, 4),  // never reached: the row before takes its modules
            {"2", "7", "3.5", "", "42", "43", "44"},
            row({"2", "7", "6.3"}, 50, 4),
            row({"1", "8", "3.5"}, 60, 4),
        });
  write("gear_b07.DBF", kB07, {row({"1", "6", "100"}, 60, 6), row({"1", "7", "100"}, 70, 6)});
  auto at = [](int code, int degree, double mn, double d) {
    return [=](const ReferenceTables& dir) { return ToleranceByDiameter(dir, code, degree, mn, d); };
  };
  auto width = [](int code, int degree, double b) {
    return [=](const ReferenceTables& dir) { return ToleranceByWidth(dir, code, degree, 2, b); };
  };
  check(
      {
          {"first matching row wins", 21, at(1, 7, 8, 100)},
          {"degree is matched exactly", 61, at(1, 8, 2, 100)},
          {"no row for the degree", std::nullopt, at(1, 9, 2, 100)},
          {"no row for the code", std::nullopt, at(3, 7, 2, 100)},
          {"module above every band", std::nullopt, at(1, 7, 10.5, 100)},
          {"blank cell of the first matching row", std::nullopt, at(2, 7, 2, 100)},
          {"other cell of that row", 42, at(2, 7, 2, 200)},
          {"later band of the same code", 51, at(2, 7, 4, 100)},
          {"width: the contact degree's row", 62, width(1, 6, 50)},
          {"width: no row for the code", std::nullopt, width(2, 6, 50)},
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
  check(
      {
          {"degree below the first group's STEP", 101, at('C', 3, 50)},
          {"degree equal to STEP", 101, at('C', 6, 50)},
          {"next group", 201, at('C', 7, 50)},
          {"only the first character of SOPR counts", 301, at('C', 12, 50)},
          {"degree beyond every group", std::nullopt, at('C', 13, 50)},
          {"rows of another fit", 401, at('B', 3, 50)},
          {"no row for the fit", std::nullopt, at('A', 7, 50)},
      },
      tables());
}

TEST_F(TolerancesTest, RunoutTablesTakeTheFirstRowOfTheTypeAndColumnByRunout) {
  // The same rows in both tables, the values of gear_b18 offset by 1000.
  for (const auto& [file, offset] : {std::pair{"gear_b09.DBF", 0}, std::pair{"gear_b18.DBF", 1000}}) {
    std::vector<std::string> blankD1 = row({"a"}, offset + 400, 17);
    blankD1[1].clear();
    write(file, kB09, {row({"c"}, offset + 100, 17), row({"ba"}, offset + 200, 17),
                       row({"c"}, offset + 300, 17), blankD1});
  }
  // Term II of EWms: the first row, whatever follows.
  write("gear_b17.DBF", kB17, {row({}, 2100, 17), row({}, 2200, 17)});
  for (const auto& [name, lookupFn, offset] :
       {std::tuple{"b09", &CommonNormalTolerance, 0}, std::tuple{"b18", &CentreDistanceDeviation, 1000}}) {
    SCOPED_TRACE(name);
    const auto fn = lookupFn;
    auto at = [fn](char type, double runout) {
      return [=](const ReferenceTables& dir) { return fn(dir, type, runout); };
    };
    const double base = offset;
    check(
        {
            {"first matching row wins", base + 105, at('c', 20)},
            {"first character of DOP", base + 203, at('b', 12)},
            {"blank cell", std::nullopt, at('a', 5)},
            {"no row for the type", std::nullopt, at('x', 5)},
        },
        tables());
  }
  EXPECT_EQ(CommonNormalDeviationII(tables(), 20), 2105);
}

TEST_F(TolerancesTest, MissingTablesGiveNothing) {
  const ReferenceTables dir = tables();
  EXPECT_EQ(ToleranceByDiameter(dir, 1, 7, 2, 100), std::nullopt);
  EXPECT_EQ(ToleranceByWidth(dir, 1, 7, 2, 30), std::nullopt);
  EXPECT_EQ(CommonNormalDeviation(dir, 'C', 7, 100), std::nullopt);
  EXPECT_EQ(CommonNormalDeviationII(dir, 30), std::nullopt);
  EXPECT_EQ(CommonNormalTolerance(dir, 'c', 30), std::nullopt);
  EXPECT_EQ(CentreDistanceDeviation(dir, 'c', 30), std::nullopt);
}

// ---- The tolerance step ------------------------------------------------------

// Full tables for one module band (MODULN 10 in gear_b06, 100 in gear_b07) whose
// cells encode their keys: gear_b06 1000·(TIP − 1) + 10·STEP + column, so Fr
// (TIP 1) stays below 320 µm; gear_b07 10·STEP + column; gear_b08 100·(place
// of the fit in HEDCBA) + column for degrees up to 7, 50 more for 8 to 12;
// gear_b17 900 + column; gear_b09 100·(place of the type in hdcbaxyz) +
// column, gear_b18 the same in thousands.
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
    write("gear_b17.DBF", kB17, {row({}, 900, 17)});
    write("gear_b09.DBF", kB09, b09);
    write("gear_b18.DBF", kB09, b18);

    in_.Mn = 2.5;
    in_.gears[0].accuracy = *ParseAccuracy("8-7-6-Ba");
    in_.gears[1].accuracy = *ParseAccuracy("6-8-7-Dc");
    r_.gears[0].D = 100;  // b06 D1, b08 D2
    in_.gears[0].B = 30;  // b07 D1
    r_.gears[1].D = 500;  // b06 D3, b08 D7 (its upper bound)
    in_.gears[1].B = 120; // b07 D3
    r_.missingTolerances = {{"stale", 1}};
  }
  void step(const std::string& dir) { ToleranceStep(in_, LoadReferenceTables(dir), r_); }
  void step() { step(moduleDir()); }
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
  step();

  // Gear 1, 8-7-6-Ba: Fr 81 µm (runout column D12).
  EXPECT_DOUBLE_EQ(t(1).Fr, 0.081);
  EXPECT_DOUBLE_EQ(t(1).Fvw, 1.081);
  EXPECT_DOUBLE_EQ(t(1).Fi_, 2.081);
  EXPECT_DOUBLE_EQ(t(1).fpt, 3.071);
  EXPECT_DOUBLE_EQ(t(1).ff, 4.071);
  EXPECT_DOUBLE_EQ(t(1).fi__, 5.071);
  EXPECT_DOUBLE_EQ(t(1).Fb, 0.061);
  EXPECT_DOUBLE_EQ(t(1).EaLow, 5.012);
  EXPECT_DOUBLE_EQ(t(1).EWmsI, 0.502);
  EXPECT_DOUBLE_EQ(t(1).EWmsII, 0.912);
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
  EXPECT_DOUBLE_EQ(t(2).EWmsI, 0.357);
  EXPECT_DOUBLE_EQ(t(2).EWmsII, 0.911);
  EXPECT_DOUBLE_EQ(t(2).TWm, 0.311);

  EXPECT_TRUE(missing().empty());
  for (int i = 1; i <= 2; ++i)
    for (const ToleranceSource s : {t(i).EWmsSource, t(i).TWmSource, t(i).EaLowSource})
      EXPECT_EQ(s, ToleranceSource::tables);
}

// EWms = term I (gear_b08) + term II (gear_b17), and the measurement sizes'
// upper deviations move by term II; without gear_b17 term II is 0 and missing.
TEST_F(ToleranceStepTest, TheCommonNormalDeviationIsTheSumOfBothTerms) {
  step();
  EXPECT_DOUBLE_EQ(t(1).EWms, 1.414);
  EXPECT_DOUBLE_EQ(t(2).EWms, 1.268);
  r_.gears[0].AlfD = 0.5;
  const Deviations both = DerivedDeviations(r_);
  EXPECT_DOUBLE_EQ(both.gear[0].W_DopuskUp, -1.414);
  EXPECT_DOUBLE_EQ(both.gear[0].W_DopuskDown, -(1.414 + 0.512));
  EXPECT_DOUBLE_EQ(both.gear[0].Mr_DopuskUp, -1.414 / std::sin(0.5));

  for (const std::string contents : {"none", "empty"}) {
    SCOPED_TRACE(contents);
    if (contents == "none")
      std::filesystem::remove(dir_.file("gear_b17.DBF"));
    else
      write("gear_b17.DBF", kB17, {});
    step();
    EXPECT_EQ(t(1).EWmsII, 0);
    EXPECT_DOUBLE_EQ(t(1).EWms, 0.502);
    EXPECT_DOUBLE_EQ(t(2).EWms, 0.357);
    EXPECT_DOUBLE_EQ(DerivedDeviations(r_).gear[0].W_DopuskUp, -0.502);
    EXPECT_EQ(missing(), (std::vector<std::string>{"EWmsII1", "EWmsII2"}));
  }
}

// A value the designer gives is used over the table's, or where the table has
// none, and is marked as the user's; an absent one leaves the table's in force.
TEST_F(ToleranceStepTest, TheDesignersValuesOverrideTheTables) {
  in_.gears[0].EWmsUser = 0.1;
  in_.gears[1].TWmUser = 0.05;
  in_.EaLowUser = 0.07;
  for (const bool withTables : {true, false}) {
    SCOPED_TRACE(withTables ? "over the tables" : "without tables");
    step(withTables ? moduleDir() : moduleDir() + "absent/");
    EXPECT_EQ(t(1).EWms, 0.1);
    EXPECT_EQ(t(1).EWmsSource, ToleranceSource::user);
    EXPECT_EQ(t(2).TWm, 0.05);
    EXPECT_EQ(t(2).TWmSource, ToleranceSource::user);
    for (int i = 1; i <= 2; ++i) {
      EXPECT_EQ(t(i).EaLow, 0.07);
      EXPECT_EQ(t(i).EaLowSource, ToleranceSource::user);
    }
    // Not given: the tables' values, or 0 and missing without them.
    EXPECT_EQ(t(1).TWmSource, ToleranceSource::tables);
    EXPECT_EQ(t(2).EWmsSource, ToleranceSource::tables);
    EXPECT_DOUBLE_EQ(t(1).TWm, withTables ? 0.512 : 0);
    EXPECT_DOUBLE_EQ(t(2).EWms, withTables ? 1.268 : 0);
    // The tables' terms stay in the results for comparison.
    EXPECT_DOUBLE_EQ(t(1).EWmsI, withTables ? 0.502 : 0);
    const Deviations dev = DerivedDeviations(r_);
    EXPECT_DOUBLE_EQ(dev.gear[0].W_DopuskUp, -0.1);
    EXPECT_DOUBLE_EQ(dev.gear[1].W_DopuskDown, withTables ? -(1.268 + 0.05) : -0.05);
    EXPECT_DOUBLE_EQ(dev.Aw_DopuskDown, -0.07);
  }
  // Without tables only what the designer did not give is missing.
  EXPECT_EQ(missing(), (std::vector<std::string>{"Fr1", "Fvw1", "Fi_1", "fpt1", "ff1", "fi__1", "Fb1", "TWm1", "Fr2",
                                                 "Fvw2", "Fi_2", "fpt2", "ff2", "fi__2", "Fb2", "EWms2", "EWmsII2"}));
}

TEST_F(ToleranceStepTest, NoRowForTheModuleLeavesFrZeroAndTheRunoutValuesMissing) {
  in_.Mn = 12;  // above every MODULN of gear_b06: no row
  step();

  // Fr = 0 lies below the first runout band: nothing chosen by Fr has a value.
  for (int i = 1; i <= 2; ++i) {
    SCOPED_TRACE(i);
    for (const double v : {t(i).Fr, t(i).fi__, t(i).EaLow, t(i).TWm, t(i).EWmsII}) EXPECT_EQ(v, 0);
  }
  EXPECT_DOUBLE_EQ(t(1).Fb, 0.061);
  EXPECT_DOUBLE_EQ(t(2).EWms, 0.357);
  EXPECT_EQ(missing(), (std::vector<std::string>{"Fr1", "Fvw1", "Fi_1", "fpt1", "ff1", "fi__1", "EaLow1", "EWmsII1",
                                                 "TWm1", "Fr2", "Fvw2", "Fi_2", "fpt2", "ff2", "fi__2", "EaLow2",
                                                 "EWmsII2", "TWm2"}));
}

TEST_F(ToleranceStepTest, WithoutTablesEveryValueIsZeroAndListedInStepOrder) {
  for (GearGeometry& gear : r_.gears) {
    GearTolerances& g = gear.tolerances;
    g.Fr = g.Fvw = g.Fi_ = g.fpt = g.ff = g.fi__ = g.Fb = g.EaLow = g.EWms = g.TWm = g.EWmsI = g.EWmsII = 1;
  }
  step(moduleDir() + "absent/");

  for (int i = 1; i <= 2; ++i) {
    SCOPED_TRACE(i);
    const GearTolerances& g = t(i);
    for (const double v : {g.Fr, g.Fvw, g.Fi_, g.fpt, g.ff, g.fi__, g.Fb, g.EaLow, g.EWms, g.TWm, g.EWmsI, g.EWmsII})
      EXPECT_EQ(v, 0);
  }
  EXPECT_EQ(missing(),
            (std::vector<std::string>{"Fr1", "Fvw1", "Fi_1", "fpt1", "ff1", "fi__1", "Fb1", "EaLow1", "EWms1",
                                      "EWmsII1", "TWm1", "Fr2", "Fvw2", "Fi_2", "fpt2", "ff2", "fi__2", "Fb2",
                                      "EaLow2", "EWms2", "EWmsII2", "TWm2"}));
  EXPECT_FALSE(r_.approximateTolerances);
}

}  // namespace
}  // namespace ortwal
