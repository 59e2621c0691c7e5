// The dBASE reader against tables made by the writer and against damaged bytes.
#include "support/dbf.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "support/codepage.h"

namespace ortwal {
namespace {

namespace fs = std::filesystem;

class DbfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "ortwal-dbf-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  std::string writeTable(const std::string& name, const std::vector<DbfField>& fields,
                         const std::vector<std::vector<std::string>>& rows) const {
    const std::string p = path(name);
    const auto error = WriteDbf(p, fields, rows);
    EXPECT_FALSE(error) << *error;
    return p;
  }

  std::string writeBytes(const std::string& name, const std::string& bytes) const {
    const std::string p = path(name);
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }

  fs::path dir_;
};

std::string tableBytes(const std::vector<DbfField>& fields, const std::vector<std::vector<std::string>>& rows) {
  std::string error;
  const auto bytes = DbfBytes(fields, rows, &error);
  EXPECT_TRUE(bytes) << error;
  return bytes.value_or("");
}

void setU16(std::string& b, std::size_t at, unsigned v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>(v >> 8);
}

void setU32(std::string& b, std::size_t at, uint32_t v) {
  for (std::size_t i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (8 * i) & 0xFF);
}

// ---- Field conversion --------------------------------------------------------

struct ConversionCase {
  const char* label;
  DbfField field;  // name filled in by the test
  std::string cell;
  std::string text;
  int32_t integer;
  double real;
};

// One table, one field per case, so every case reads from the same record at
// its own offset.
TEST_F(DbfTest, ConvertsFieldTextOnRequest) {
  const std::vector<ConversionCase> cases = {
      {"numeric after two blanks", {"", 'N', 6, 1}, "12.5", "  12.5", 0, 12.5},
      {"comma as decimal point", {"", 'C', 4, 0}, "1,25", "1,25", 1, 1.25},
      {"one digit", {"", 'N', 1, 0}, "3", "3", 3, 3.0},
      {"digit after two blanks", {"", 'N', 3, 0}, "3", "  3", 0, 3.0},
      {"character field padded", {"", 'C', 10, 0}, "45", "45        ", 45, 45.0},
      {"negative", {"", 'C', 4, 0}, "-7.5", "-7.5", -7, -7.5},
      {"plus sign", {"", 'C', 2, 0}, "+5", "+5", 5, 5.0},
      {"two signs", {"", 'C', 3, 0}, "+-3", "+-3", 0, 0.0},
      {"sign inside the digits", {"", 'C', 3, 0}, "3-4", "3-4", 0, 0.0},
      {"integer stops at a letter, real drops it", {"", 'C', 5, 0}, "12a34", "12a34", 12, 1234.0},
      {"two points", {"", 'C', 5, 0}, "1.2.3", "1.2.3", 1, 0.0},
      {"number among words", {"", 'C', 8, 0}, "ca 2.5mm", "ca 2.5mm", 0, 2.5},
      {"blanks inside a number", {"", 'C', 5, 0}, "1 000", "1 000", 1, 1000.0},
      {"exponent letter dropped", {"", 'C', 3, 0}, "1e3", "1e3", 1, 13.0},
      {"beyond 32 bits", {"", 'C', 11, 0}, "21474836480", "21474836480", 0, 21474836480.0},
      {"lowest 32-bit integer", {"", 'C', 11, 0}, "-2147483648", "-2147483648", INT32_MIN, -2147483648.0},
      {"lone point", {"", 'C', 1, 0}, ".", ".", 0, 0.0},
      {"blank", {"", 'C', 4, 0}, "", "    ", 0, 0.0},
  };
  std::vector<DbfField> fields;
  std::vector<std::string> row;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    DbfField f = cases[i].field;
    f.name = "F" + std::to_string(i + 1);
    fields.push_back(f);
    row.push_back(cases[i].cell);
  }
  DbfTable table;
  ASSERT_TRUE(DbfOpen(table, writeTable("conv.dbf", fields, {row})));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].label);
    const std::string& name = fields[i].name;
    EXPECT_EQ(DbfFieldText(table, name), cases[i].text);
    EXPECT_EQ(DbfFieldInteger(table, name), cases[i].integer);
    EXPECT_DOUBLE_EQ(DbfFieldReal(table, name), cases[i].real);
  }
}

// Numbers are the correctly rounded doubles of their digits, as from_chars
// reads them, on both sides of the short numbers' fast conversion.
TEST_F(DbfTest, NumbersAreReadCorrectlyRounded) {
  const char* cases[] = {
      "0.1", "2.675", "123456.7", "9007199254740991", "9007199254740993", "18014398509481985",
      "0.0000000000000000000001", "0.00000000000000000000001", "1234567890.12345678", "-0.0", "-3.30",
  };
  std::vector<DbfField> fields;
  std::vector<std::string> row;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    fields.push_back({"F" + std::to_string(i + 1), 'C', 30, 0});
    row.push_back(cases[i]);
  }
  DbfTable table;
  ASSERT_TRUE(DbfOpen(table, writeTable("rounding.dbf", fields, {row})));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::string_view text = cases[i];
    double expected = 0;
    std::from_chars(text.data(), text.data() + text.size(), expected);
    const double read = DbfFieldReal(table, fields[i].name);
    EXPECT_EQ(std::bit_cast<uint64_t>(read), std::bit_cast<uint64_t>(expected)) << text;
  }
}

// ---- Finding fields ----------------------------------------------------------

TEST_F(DbfTest, FindsFieldsByWholeNameCaseSensitive) {
  // Prefix names both before and after the longer name.
  DbfTable table;
  ASSERT_TRUE(DbfOpen(
      table, writeTable("names.dbf", {{"D10", 'C', 3, 0}, {"D1", 'C', 3, 0}, {"E1", 'C', 3, 0}, {"E10", 'C', 3, 0}},
                        {{"ten", "one", "e1", "e10"}})));
  EXPECT_EQ(DbfFieldText(table, "D1"), "one");
  EXPECT_EQ(DbfFieldText(table, "D10"), "ten");
  EXPECT_EQ(DbfFieldText(table, "E1"), "e1 ");
  EXPECT_EQ(DbfFieldText(table, "E10"), "e10");
  EXPECT_EQ(DbfFieldText(table, "d1"), "");
  EXPECT_EQ(DbfFieldText(table, "D"), "");
  EXPECT_EQ(DbfFieldText(table, "D100"), "");
  EXPECT_EQ(DbfFieldText(table, ""), "");
  // By position, as by name.
  for (const char* name : {"D10", "D1", "E1", "E10"})
    EXPECT_EQ(DbfFieldAt(table, DbfFieldIndex(table, name)), DbfFieldText(table, name)) << name;
  EXPECT_EQ(DbfFieldIndex(table, "d1"), -1);
  EXPECT_EQ(DbfFieldAt(table, -1), "");
  EXPECT_EQ(DbfFieldAt(table, 4), "");
}

TEST_F(DbfTest, NameEndsAtFirstOtherByteAndElevenNameBytesAreNeverFound) {
  std::string bytes = tableBytes({{"LONG", 'C', 2, 0}, {"AB", 'C', 2, 0}, {"NEXT", 'C', 3, 0}}, {{"xx", "ab", "nxt"}});
  std::memcpy(&bytes[32], "ABCDEFGHIJK", 11);  // all 11 name bytes valid, no terminator
  std::memcpy(&bytes[64], "AB CD\0", 6);       // a blank ends the name
  DbfTable table;
  ASSERT_TRUE(DbfOpen(table, writeBytes("eleven.dbf", bytes)));
  EXPECT_EQ(DbfFieldText(table, "ABCDEFGHIJK"), "");
  EXPECT_EQ(DbfFieldText(table, "ABCDEFGHIJ"), "");
  EXPECT_EQ(DbfFieldText(table, "AB"), "ab");
  EXPECT_EQ(DbfFieldText(table, "AB CD"), "");
  // The unfindable field still takes its place in the record.
  EXPECT_EQ(DbfFieldText(table, "NEXT"), "nxt");
}

// ---- Records -----------------------------------------------------------------

TEST_F(DbfTest, ReadsEveryRecordDeletedOrNotAndIgnoresOutOfRangeNumbers) {
  std::string bytes =
      tableBytes({{"TIP", 'N', 2, 0}, {"NAME", 'C', 4, 0}}, {{"11", "one"}, {"22", "two"}, {"33", "thr"}});
  const std::size_t headerLength = 32 + 2 * 32 + 1, recordLength = 1 + 2 + 4;
  bytes[headerLength + recordLength] = '*';  // record 2 deleted
  DbfTable table;
  ASSERT_TRUE(DbfOpen(table, writeBytes("records.dbf", bytes)));
  ASSERT_EQ(table.RecordCount(), 3);
  EXPECT_EQ(table.FieldCount(), 2);
  // The first record is read by opening.
  EXPECT_EQ(table.RecNo(), 1);
  EXPECT_EQ(DbfFieldInteger(table, "TIP"), 11);

  std::vector<int32_t> tips;
  for (int32_t r = 1; r <= table.RecordCount(); ++r) {
    DbfGoTo(table, r);
    EXPECT_EQ(table.RecNo(), r);
    tips.push_back(DbfFieldInteger(table, "TIP"));
  }
  EXPECT_EQ(tips, (std::vector<int32_t>{11, 22, 33}));

  DbfGoTo(table, 2);
  for (int32_t r : {0, -1, 4, INT32_MIN, INT32_MAX}) {
    DbfGoTo(table, r);
    EXPECT_EQ(table.RecNo(), 2) << r;
    EXPECT_EQ(DbfFieldText(table, "NAME"), "two ") << r;
  }
}

TEST_F(DbfTest, TableWithoutRecords) {
  DbfTable table;
  ASSERT_TRUE(DbfOpen(table, writeTable("empty.dbf", {{"TIP", 'N', 2, 0}}, {})));
  EXPECT_EQ(table.RecordCount(), 0);
  EXPECT_EQ(table.FieldCount(), 1);
  DbfGoTo(table, 1);
  EXPECT_EQ(table.RecNo(), 0);
  EXPECT_EQ(DbfFieldText(table, "TIP"), "");
  EXPECT_EQ(DbfFieldInteger(table, "TIP"), 0);
}

TEST_F(DbfTest, MissingOrUnreadableFileGivesNoRecords) {
  DbfTable table;
  DbfClose(table);  // never opened: nothing happens
  EXPECT_FALSE(DbfOpen(table, path("missing.dbf")));
  EXPECT_EQ(table.RecordCount(), 0);
  EXPECT_EQ(table.FieldCount(), 0);
  EXPECT_EQ(DbfFieldText(table, "TIP"), "");
  EXPECT_FALSE(DbfOpen(table, dir_.string()));  // a directory
  EXPECT_EQ(table.RecordCount(), 0);
}

TEST_F(DbfTest, HandleCanBeReopenedAndClosed) {
  // Paths are bytes: a UTF-8 file name works as it is.
  const std::string first = writeTable("таблица.dbf", {{"A", 'C', 1, 0}}, {{"1"}, {"2"}});
  const std::string second = writeTable("second.dbf", {{"B", 'C', 2, 0}}, {{"xy"}});
  DbfTable table;
  ASSERT_TRUE(DbfOpen(table, first));
  DbfGoTo(table, 2);
  ASSERT_TRUE(DbfOpen(table, second));
  EXPECT_EQ(table.Path(), second);
  EXPECT_EQ(table.RecordCount(), 1);
  EXPECT_EQ(table.RecNo(), 1);
  EXPECT_EQ(DbfFieldText(table, "A"), "");
  EXPECT_EQ(DbfFieldText(table, "B"), "xy");
  DbfClose(table);
  EXPECT_EQ(table.RecordCount(), 0);
  EXPECT_EQ(DbfFieldText(table, "B"), "");
  DbfGoTo(table, 1);
  EXPECT_EQ(table.RecNo(), 0);
  DbfClose(table);
}

// The reader keeps 16 KiB of the file at a time: records straddling the ends of
// that window, reached in any order, and records longer than it.
TEST_F(DbfTest, ReadsTablesLargerThanTheReadAhead) {
  std::vector<std::vector<std::string>> rows;
  for (int i = 1; i <= 3000; ++i) rows.push_back({std::to_string(i)});
  DbfTable table;
  // Records of 7 bytes, which do not divide 16 KiB.
  ASSERT_TRUE(DbfOpen(table, writeTable("long.dbf", {{"N", 'C', 6, 0}}, rows)));
  ASSERT_EQ(table.RecordCount(), 3000);
  for (int32_t r = 1; r <= 3000; ++r) {
    DbfGoTo(table, r);
    ASSERT_EQ(DbfFieldInteger(table, "N"), r);
  }
  for (int32_t r : {1, 2999, 2341, 2340, 17, 3000}) {
    DbfGoTo(table, r);
    EXPECT_EQ(DbfFieldInteger(table, "N"), r);
  }

  std::vector<DbfField> fields;
  for (int i = 1; i <= 70; ++i) fields.push_back({"F" + std::to_string(i), 'C', 254, 0});
  std::vector<std::vector<std::string>> wide;
  for (int r = 1; r <= 3; ++r) {
    wide.emplace_back(fields.size(), std::string(254, 'x'));
    wide.back().front() = std::to_string(r);
    wide.back()[49] = std::to_string(50 + r);
  }
  ASSERT_TRUE(DbfOpen(table, writeTable("wide.dbf", fields, wide)));
  ASSERT_EQ(table.RecordCount(), 3);
  for (int32_t r : {1, 3, 2}) {
    DbfGoTo(table, r);
    ASSERT_EQ(table.RecNo(), r);
    EXPECT_EQ(DbfFieldInteger(table, "F1"), r);
    EXPECT_EQ(DbfFieldInteger(table, "F50"), 50 + r);
  }
}

// ---- Damaged files -----------------------------------------------------------

struct DamageCase {
  const char* label;
  std::function<void(std::string&)> damage;
  bool opens;
  int32_t records;
  uint16_t fields;
  std::string a1, b1;  // fields A and B of record 1
};

// Base: A C 4, B N 3; header 97 bytes, records of 8, three records, end byte: 122 bytes.
TEST_F(DbfTest, DamagedFilesGiveTheRecordsTheyHold) {
  const std::string base =
      tableBytes({{"A", 'C', 4, 0}, {"B", 'N', 3, 0}}, {{"aaaa", "1"}, {"bbbb", "2"}, {"cccc", "3"}});
  ASSERT_EQ(base.size(), 122u);
  const std::vector<DamageCase> cases = {
      {"intact", [](std::string&) {}, true, 3, 2, "aaaa", "  1"},
      {"empty file", [](std::string& b) { b.clear(); }, false, 0, 0, "", ""},
      {"shorter than a header", [](std::string& b) { b.resize(31); }, false, 0, 0, "", ""},
      {"header only", [](std::string& b) { b.resize(32); }, true, 0, 0, "", ""},
      {"record length 0", [](std::string& b) { setU16(b, 10, 0); }, true, 0, 2, "", ""},
      {"count beyond the file", [](std::string& b) { setU32(b, 4, 1000); }, true, 3, 2, "aaaa", "  1"},
      {"count of 2^32-1", [](std::string& b) { setU32(b, 4, 0xFFFFFFFF); }, true, 3, 2, "aaaa", "  1"},
      {"truncated last record", [](std::string& b) { b.resize(b.size() - 3); }, true, 2, 2, "aaaa", "  1"},
      {"header length beyond the file", [](std::string& b) { setU16(b, 8, 0xFFFF); }, true, 0, 2, "", ""},
      {"descriptors cut by the end of the file",
       [](std::string& b) {
         setU16(b, 8, 0xFFFF);
         b.resize(32 + 32 + 20);
       },
       true, 0, 1, "", ""},
      {"header length below a descriptor", [](std::string& b) { setU16(b, 8, 40); }, true, 3, 0, "", ""},
      {"fields longer than the record", [](std::string& b) { setU16(b, 10, 3); }, true, 3, 2, "aa", ""},
      {"record cuts a field", [](std::string& b) { setU16(b, 10, 7); }, true, 3, 2, "aaaa", "  "},
      {"huge record length", [](std::string& b) { setU16(b, 10, 0xFFFF); }, true, 0, 2, "", ""},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.label);
    std::string bytes = base;
    c.damage(bytes);
    DbfTable table;
    EXPECT_EQ(DbfOpen(table, writeBytes("damaged.dbf", bytes)), c.opens);
    EXPECT_EQ(table.RecordCount(), c.records);
    EXPECT_EQ(table.FieldCount(), c.fields);
    EXPECT_EQ(DbfFieldText(table, "A"), c.a1);
    EXPECT_EQ(DbfFieldText(table, "B"), c.b1);
    for (int32_t r = 1; r <= std::min(table.RecordCount(), int32_t{10}); ++r) {  // bounded should the count be wrong
      DbfGoTo(table, r);
      EXPECT_EQ(table.RecNo(), r);
    }
  }
}

TEST_F(DbfTest, ReadsFirstFiftyOfMoreDescriptors) {
  std::vector<DbfField> fields;
  std::vector<std::string> row;
  for (int i = 1; i <= 60; ++i) {
    fields.push_back({"F" + std::to_string(i), 'C', 2, 0});
    row.push_back(std::to_string(i));
  }
  DbfTable table;
  ASSERT_TRUE(DbfOpen(table, writeTable("wide.dbf", fields, {row, row})));
  EXPECT_EQ(table.FieldCount(), 50);
  EXPECT_EQ(table.RecordCount(), 2);
  EXPECT_EQ(DbfFieldInteger(table, "F50"), 50);
  EXPECT_EQ(DbfFieldText(table, "F51"), "");
}

// Random damage to a valid table: whatever the bytes, opening and reading every
// record and field stays within the file (the sanitizer build checks the bounds).
TEST_F(DbfTest, SurvivesRandomBytes) {
  const std::string base =
      tableBytes({{"A", 'C', 4, 0}, {"B", 'N', 3, 0}}, {{"aaaa", "1"}, {"bbbb", "2"}, {"cccc", "3"}});
  std::mt19937 random(20240601);
  for (int round = 0; round < 300; ++round) {
    std::string bytes = base;
    const int flips = std::uniform_int_distribution<int>(1, 8)(random);
    for (int k = 0; k < flips; ++k)
      bytes[std::uniform_int_distribution<std::size_t>(0, bytes.size() - 1)(random)] =
          static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
    bytes.resize(std::uniform_int_distribution<std::size_t>(0, bytes.size())(random));
    DbfTable table;
    DbfOpen(table, writeBytes("random.dbf", bytes));
    ASSERT_LE(static_cast<std::size_t>(table.RecordCount()), bytes.size());
    for (int32_t r = 1; r <= table.RecordCount(); ++r) {
      DbfGoTo(table, r);
      ASSERT_EQ(table.RecNo(), r);
      for (const char* name : {"A", "B"}) {
        ASSERT_LE(DbfFieldText(table, name).size(), 255u);
        DbfFieldInteger(table, name);
        DbfFieldReal(table, name);
      }
    }
  }
}

// ---- Writer ------------------------------------------------------------------

// A descriptor as dBASE III lays it out: name zero-padded to 11 bytes, type,
// 4 reserved bytes, length, decimals, 14 reserved bytes.
std::string descriptor(std::string_view name, char type, char length, char decimals) {
  std::string d(32, '\0');
  d.replace(0, name.size(), name);
  d[11] = type;
  d[16] = length;
  d[17] = decimals;
  return d;
}

TEST_F(DbfTest, WritesDbaseThreeLayout) {
  const auto bytes = DbfBytes({{"TIP", 'N', 2, 0}, {"MODULN", 'N', 6, 2}, {"NAME", 'C', 3, 0}}, {{"7", "1.25", "ab"}});
  ASSERT_TRUE(bytes);
  using namespace std::string_literals;
  // Version 3, updated 2000-01-01, 1 record, header of 129 bytes, records of 12.
  const std::string header = "\x03\x64\x01\x01\x01\x00\x00\x00\x81\x00\x0C\x00"s + std::string(20, '\0');
  const std::string expected = header + descriptor("TIP", 'N', 2, 0) + descriptor("MODULN", 'N', 6, 2) +
                               descriptor("NAME", 'C', 3, 0) + "\x0D" + " " + " 7" + "  1.25" + "ab " + "\x1A";
  EXPECT_EQ(*bytes, expected);
}

TEST_F(DbfTest, RefusesInvalidFieldsAndRows) {
  struct Case {
    const char* label;
    std::vector<DbfField> fields;
    std::vector<std::vector<std::string>> rows;
  };
  const std::vector<Case> cases = {
      {"no fields", {}, {}},
      {"empty name", {{"", 'C', 1, 0}}, {}},
      {"eleven characters", {{"ABCDEFGHIJK", 'C', 1, 0}}, {}},
      {"blank in a name", {{"A B", 'C', 1, 0}}, {}},
      {"non-ASCII name", {{"\x8F", 'C', 1, 0}}, {}},
      {"name twice", {{"Name", 'C', 1, 0}, {"NAME", 'C', 1, 0}}, {}},
      {"unknown type", {{"D", 'D', 8, 0}}, {}},
      {"length 0", {{"A", 'C', 0, 0}}, {}},
      {"length 255", {{"A", 'C', 255, 0}}, {}},
      {"decimals in a character field", {{"A", 'C', 5, 1}}, {}},
      {"decimals leave no integer part", {{"A", 'N', 3, 2}}, {}},
      {"cell longer than its field", {{"A", 'C', 2, 0}}, {{"abc"}}},
      {"row missing a cell", {{"A", 'C', 2, 0}, {"B", 'C', 2, 0}}, {{"ab"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::string error;
    EXPECT_FALSE(DbfBytes(c.fields, c.rows, &error));
    EXPECT_FALSE(error.empty());
    const std::string p = path("refused.dbf");
    EXPECT_TRUE(WriteDbf(p, c.fields, c.rows));
    EXPECT_FALSE(fs::exists(p));
  }
  // The limits themselves are accepted.
  EXPECT_TRUE(DbfBytes({{"A", 'C', 254, 0}, {"NAME_67890", 'N', 3, 1}}, {}));
  EXPECT_TRUE(WriteDbf(path("no/such/dir.dbf"), {{"A", 'C', 1, 0}}, {}));
}

// ---- Table for the python3-dbf cross-check ----------------------------------

// With ORTWAL_DBF_CROSS_CHECK_PATH set, the table is left there for
// dbf_python_check.py; the values must match that script.
TEST_F(DbfTest, CrossCheckTable) {
  const char* target = std::getenv("ORTWAL_DBF_CROSS_CHECK_PATH");
  const std::string p = target ? std::string(target) : path("cross.dbf");
  const std::string steel = "\x91\xE2\xA0\xAB\xEC 40\x95";  // "Сталь 40Х" in DOS 866
  ASSERT_EQ(Cp866ToUtf8(steel), "Сталь 40Х");
  const auto error = WriteDbf(p, {{"TIP", 'N', 2, 0}, {"MODULN", 'N', 6, 2}, {"D1", 'N', 6, 1}, {"NAME", 'C', 12, 0}},
                              {{"10", "1.25", "12.5", "plain"}, {"20", "10.00", "-3.0", steel}, {"3", "0.50", "", ""}});
  ASSERT_FALSE(error) << *error;
  DbfTable table;
  ASSERT_TRUE(DbfOpen(table, p));
  ASSERT_EQ(table.RecordCount(), 3);
  DbfGoTo(table, 2);
  EXPECT_EQ(DbfFieldInteger(table, "TIP"), 20);
  EXPECT_DOUBLE_EQ(DbfFieldReal(table, "MODULN"), 10.0);
  EXPECT_DOUBLE_EQ(DbfFieldReal(table, "D1"), -3.0);
  EXPECT_EQ(DbfFieldText(table, "NAME"), steel + "   ");
}

}  // namespace
}  // namespace ortwal
