// The materials table: loading from code page 866, the best-match lookup, a gear's endurance data.
#include "forms/materials.h"

#include <gtest/gtest.h>

#include "common/temp_dir.h"
#include "support/codepage.h"
#include "support/dbf.h"
#include "support/table_csv.h"

namespace ortwal {
namespace {

constexpr const char* kHeader = "MATERIAL,SIGMA_HD,SIGMA_FD,SH,SIGMA_RHD,SIGMA_RFD,SF,HRC_HB,MF,NOTE\n";

// The table made from CSV rows in the module's own layout (MATERIAL C 10).
MaterialTable tableFromCsv(const std::string& rows) {
  testing::TempDir dir;
  testing::WriteBytes(dir.file("gear_b15.csv"), kHeader + rows);
  if (auto error = ImportTableCsv(dir.file("gear_b15.csv"), dir.path().string())) ADD_FAILURE() << *error;
  return LoadMaterialTable(dir.path().string() + "/");
}

// Row 0 is another steel, so that "the first row" and "a match" differ.
const MaterialTable& lookupTable() {
  static const MaterialTable table = tableFromCsv(
      "45,994,0,1.1,450,332.5,1.7,190,6,нормализация\n"
      "40Х,2100,1002.9,1.1,610,472.5,1.7,270,6,улучшение\n"
      "40Х,2200,1028.6,1.2,1050,580,1.7,50,9,закалка ТВЧ\n"
      "40Х,2200,1028.6,1.2,1051,581,1.7,50,9,закалка ТВЧ (копия)\n"
      "12ХН3А,200000,0,1.2,1357,950,1.55,59,9,цементация\n"
      ",0,0,0,0,0,0,0,0,\n");
  return table;
}

MaterialPick pick(const std::string& name, double hd, double fd, int32_t hrchb) {
  MaterialPick p;
  p.Name = name;
  p.Sigma_Hd = hd;
  p.Sigma_Fd = fd;
  p.HRCHB = hrchb;
  return p;
}

TEST(MaterialTable, LoadsRowsInFileOrderAsTrimmedUtf8Text) {
  // A wider table than the module's own: the list still keeps 10 characters of
  // MATERIAL and 30 of NOTE, and rounds the hardness half to even.
  testing::TempDir dir;
  const std::vector<DbfField> fields = {
      {"MATERIAL", 'C', 14, 0}, {"SIGMA_HD", 'N', 9, 2}, {"SIGMA_FD", 'N', 9, 2}, {"SH", 'N', 6, 3},
      {"SIGMA_RHD", 'N', 9, 2}, {"SIGMA_RFD", 'N', 9, 2}, {"SF", 'N', 6, 3},     {"HRC_HB", 'N', 6, 1},
      {"MF", 'N', 5, 2},        {"NOTE", 'C', 40, 0}};
  const std::string longNote = "цементация и закалка, затем отпуск";  // 34 characters
  const std::vector<std::vector<std::string>> rows = {
      {Utf8ToCp866("45"), "994", "0", "1.1", "450", "332.5", "1.7", "48.5", "6", Utf8ToCp866("  нормализация ")},
      {Utf8ToCp866(" 40ХН2МА-ABC"), "2200", "1028.6", "1.2", "1050", "580", "1.7", "49.6", "9", Utf8ToCp866(longNote)},
  };
  ASSERT_FALSE(WriteDbf(dir.file("gear_b15.DBF"), fields, rows));

  const MaterialTable table = LoadMaterialTable(dir.path().string() + "/");
  ASSERT_EQ(table.rows.size(), 2u);
  const MaterialRow& first = table.rows[0];
  EXPECT_EQ(first.MATERIAL, "45");
  EXPECT_EQ(first.NOTE, "нормализация");
  EXPECT_EQ(first.HRC_HB, 48);
  EXPECT_EQ(first.SIGMA_RFD, 332.5);
  const MaterialRow& second = table.rows[1];
  EXPECT_EQ(second.MATERIAL, "40ХН2МА-AB");
  EXPECT_EQ(second.NOTE, "цементация и закалка, затем от");
  EXPECT_EQ(second.HRC_HB, 50);
  EXPECT_EQ(second.SIGMA_HD, 2200);
  EXPECT_EQ(second.SIGMA_FD, 1028.6);
  EXPECT_EQ(second.SH, 1.2);
  EXPECT_EQ(second.SIGMA_RHD, 1050);
  EXPECT_EQ(second.SF, 1.7);
  EXPECT_EQ(second.MF, 9);

  // The full designation was cut on loading, so it never matches.
  EXPECT_EQ(table.FindMaterialRow(pick("40ХН2МА-ABC", 2200, 1028.6, 50)), std::nullopt);
  EXPECT_EQ(table.FindMaterialRow(pick("40ХН2МА-AB", 2200, 1028.6, 50)), 1u);
}

TEST(MaterialTable, FindsTheBestScoringRowOfTheDesignation) {
  struct Case {
    const char* name;
    MaterialPick pick;
    std::optional<std::size_t> row;
  };
  const Case cases[] = {
      {"the smaller score of two rows wins", pick("40Х", 2190, 1020, 52), 2},
      {"the other row when it is closer", pick("40Х", 2100, 1000, 270), 1},
      {"equal scores keep the earlier row", pick("40Х", 2200, 1028.6, 50), 2},
      {"a score of exactly 100000 is never chosen", pick("12ХН3А", 100000, 0, 59), std::nullopt},
      {"a score just below 100000 is", pick("12ХН3А", 100000.5, 0, 59), 4},
      {"a Latin look-alike reads as Cyrillic", pick("40X", 2100, 1002.9, 270), 1},  // Latin X
      {"letter case does not count", pick(" 40х ", 2100, 1002.9, 270), 1},
      {"no row of the designation: nothing", pick("40ХЛ", 2100, 1002.9, 270), std::nullopt},
      {"an empty designation: nothing", pick("", 0, 0, 0), std::nullopt},
      {"nor one of blanks", pick("   ", 0, 0, 0), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(lookupTable().FindMaterialRow(c.pick), c.row) << c.name;
}

TEST(MaterialTable, TakeCopiesTheRowIntoThePickAndAnEmptyTableGivesZeros) {
  MaterialPick p = pick("x", 1, 2, 3);
  p.Code = 7;
  lookupTable().TakeMaterialRow(1, p);
  MaterialPick expected;
  expected.Name = "40Х";
  expected.Sigma_Hd = 2100;
  expected.Sigma_Fd = 1002.9;
  expected.Sigma_Hlim = 610;
  expected.Sigma_Flim = 472.5;
  expected.HRCHB = 270;
  expected.Sh = 1.1;
  expected.Sf = 1.7;
  expected.Mf = 6;
  expected.Code = 7;  // not a column of the table
  EXPECT_EQ(p, expected);

  testing::TempDir noTable;
  const MaterialTable empty = LoadMaterialTable(noTable.path().string() + "/");
  EXPECT_TRUE(empty.rows.empty());
  MaterialPick q = expected;
  EXPECT_EQ(empty.FindMaterialRow(q), std::nullopt);
  empty.TakeMaterialRow(0, q);
  MaterialPick zeros;
  zeros.Code = 7;
  EXPECT_EQ(q, zeros);
}

TEST(MaterialTable, FillingOverwritesTheEnduranceDataOfAMarkedGearOnly) {
  GearPairData d;
  d.Mater_Gears_1 = "40Х";
  d.Sigma_Hd_1 = 2100;
  d.Sigma_Fd_1 = 1002.9;
  d.HRCHB_1 = 270;
  d.Sigma_Hlim_1 = 0;  // the mark
  d.Sigma_Flim_1 = 999;
  d.Sh_1 = d.Sf_1 = 9;
  d.Mf_1 = 99;
  d.Mh_1 = 6;
  d.Mater_Gears_2 = "45";
  d.Sigma_Hlim_2 = 580;
  d.Sigma_Flim_2 = 400;
  d.Sh_2 = d.Sf_2 = 2;
  d.Mf_2 = 7;

  EXPECT_TRUE(FillEnduranceData(d, lookupTable(), 1));
  EXPECT_EQ(d.Sigma_Hlim_1, 610);
  EXPECT_EQ(d.Sigma_Flim_1, 472.5);
  EXPECT_EQ(d.Sh_1, 1.1);
  EXPECT_EQ(d.Sf_1, 1.7);
  EXPECT_EQ(d.Mf_1, 6);
  EXPECT_EQ(d.Mh_1, 6);  // the contact exponent is no column of the table
  // The pick keeps the row for the materials library's next offer.
  EXPECT_EQ(d.Pick.Name, "40Х");
  EXPECT_EQ(d.Pick.Sigma_Hlim, 610);

  const MaterialPick pickBefore = d.Pick;
  FillEnduranceData(d, lookupTable(), 2);
  EXPECT_EQ(d.Sigma_Hlim_2, 580);
  EXPECT_EQ(d.Sigma_Flim_2, 400);
  EXPECT_EQ(d.Sh_2, 2);
  EXPECT_EQ(d.Sf_2, 2);
  EXPECT_EQ(d.Mf_2, 7);
  EXPECT_EQ(d.Pick, pickBefore);

  // A material the table does not know (or no table) fills nothing: the
  // gear's data stay as they were, the pick too.
  for (const MaterialTable& table : {MaterialTable{}, lookupTable()}) {
    GearPairData e = d;
    e.Sigma_Hlim_2 = 0;
    e.Mater_Gears_2 = "Сталь Ю";
    EXPECT_FALSE(FillEnduranceData(e, table, 2));
    EXPECT_EQ(e.Sigma_Hlim_2, 0);
    EXPECT_EQ(e.Sigma_Flim_2, 400);
    EXPECT_EQ(e.Sh_2, 2);
    EXPECT_EQ(e.Mf_2, 7);
    EXPECT_EQ(e.Pick, pickBefore);
  }
}

}  // namespace
}  // namespace ortwal
