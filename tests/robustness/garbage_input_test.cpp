// Every reader survives arbitrary bytes: it returns, within bounds, with a
// default or a refusal. Run under the sanitizers by ./test --sanitize.
#include <gtest/gtest.h>

#include "common/sample_record.h"
#include "common/temp_dir.h"
#include "entry/data_file.h"
#include "robustness/mutations.h"
#include "forms/material_record.h"
#include "support/codepage.h"
#include "support/dbf.h"
#include "support/dictionary.h"
#include "support/text.h"

namespace ortwal {
namespace {

std::string validDataFile() {
  GearPairData d = testing::CompleteRecord();
  IniFile ini;
  WriteDataSections(d, ini);
  WriteCalcDataSection(d, ini);
  return ini.toBytes();
}

TEST(GarbageInput, DataFileReader) {
  for (const std::string& bytes : testing::Mutations(validDataFile(), 400, 1)) {
    GearPairData d;
    ResetToDefaults(d);
    const IniFile ini = IniFile::fromBytes(bytes);
    ReadDataSections(d, ini);
    EXPECT_LE(d.Regimes.size(), static_cast<std::size_t>(kMaxRegimesInFile));
    // Whatever was read writes back as a well-formed file.
    IniFile out;
    WriteDataSections(d, out);
    EXPECT_TRUE(IniFile::fromBytes(out.toBytes()).hasSection("IniData"));
  }
}

TEST(GarbageInput, Dictionary) {
  const std::string valid = Utf8ToCp1251("\"Выход\"=\"Exit\"\r\n\"Расчет||на прочность\"=\"Strength\"\r\n\"a\"=\"b\"");
  for (const std::string& bytes : testing::Mutations(valid, 300, 2)) {
    Dictionary d;
    d.loadFromBytes(bytes);
    EXPECT_TRUE(d.loaded());
    d.translate("Выход");
    d.translate(bytes.substr(0, 64));
  }
}

TEST(GarbageInput, MaterialText) {
  const std::string valid =
      "40X#_#_#50#0.000#0.000#0.000#0.000#0.000#0.000#550.000#0.000#0.000#1050.000#0.000#600.000#0.000#0.000#"
      "0.000#1500.000#1.200#1.550#9.000#0#_#_#0#_#_#";
  for (const std::string& bytes : testing::Mutations(valid, 300, 3)) {
    Material m;
    MaterialPick pick;
    if (TextToMaterial(bytes, m, pick)) {
      EXPECT_EQ(MaterialToText(m).back(), '#');
    }
  }
}

TEST(GarbageInput, DbfReader) {
  const std::vector<DbfField> fields = {{"TIP", 'N', 2, 0}, {"STEP", 'N', 2, 0}, {"MODULN", 'N', 6, 2},
                                        {"D1", 'N', 6, 1},  {"D10", 'N', 6, 1}, {"MATERIAL", 'C', 10, 0}};
  std::vector<std::vector<std::string>> rows;
  for (int i = 0; i < 20; ++i)
    rows.push_back({"1" + std::to_string(i % 6), std::to_string(3 + i % 10), "3.55", "36", "1,25", "\xA1\xA2"});
  const auto valid = DbfBytes(fields, rows);
  ASSERT_TRUE(valid.has_value());
  testing::TempDir dir;
  const std::string path = dir.file("gear_b06.DBF");
  for (const std::string& bytes : testing::Mutations(*valid, 400, 5)) {
    testing::WriteBytes(path, bytes);
    DbfTable table;
    DbfOpen(table, path);
    EXPECT_LE(static_cast<std::size_t>(table.RecordCount()), bytes.size());
    for (int32_t r = 0; r <= table.RecordCount() + 1; ++r) {
      DbfGoTo(table, r);
      for (const char* name : {"TIP", "STEP", "MODULN", "D1", "D10", "MATERIAL", "NONE"}) {
        DbfFieldText(table, name);
        DbfFieldInteger(table, name);
        EXPECT_TRUE(std::isfinite(DbfFieldReal(table, name)));
      }
    }
    DbfClose(table);
  }
}

TEST(GarbageInput, NumberReaders) {
  for (const std::string& bytes : testing::Mutations("-1234.5678e-3", 300, 4)) {
    bool ok = false;
    const double x = TextToReal(bytes, ok);
    EXPECT_TRUE(std::isfinite(x));
    TextToInteger(bytes, ok);
    Utf8ToCp1251(bytes);
    FoldCase1251(bytes);
    TrimText(bytes);
  }
}

}  // namespace
}  // namespace ortwal
