// The data file preview: the results section left out, keys by their captions
// and values in words, lines split into name and value.
#include "entry/data_preview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/sample_record.h"
#include "common/temp_dir.h"
#include "entry/data_file.h"
#include "support/codepage.h"
#include "support/dictionary.h"

namespace ortwal {
namespace {

// Rows of a file given as UTF-8 text (written to the file in Windows-1251).
std::vector<PreviewRow> rowsOf(const std::string& utf8) { return PreviewRows(Utf8ToCp1251(utf8)); }

PreviewRow heading(const std::string& name, const std::string& line) { return {kPreviewHeading, name, "", line}; }
PreviewRow key(const std::string& name, const std::string& value = "", const std::string& fileKey = "") {
  return {kPreviewKeyLine, name, value, fileKey.empty() ? name : fileKey};
}

std::size_t characters(const std::string& utf8) {
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

TEST(DataPreview, FileWrittenByTheModuleShowsItsInputsInWordsAndNoResults) {
  testing::TempDir dir;
  const std::string path = dir.file("complete.ortwal_dat");
  GearPairData d = testing::CompleteRecord();
  ASSERT_EQ(WriteDataFile(d, path), std::nullopt);
  ASSERT_EQ(WriteCalcDataSection(d, path), std::nullopt);
  const std::string bytes = testing::ReadBytes(path);
  ASSERT_NE(bytes.find("[CalcData]"), std::string::npos);

  const std::vector<PreviewRow> rows = PreviewRows(bytes);

  // One row per line up to the results section, which runs to the end of the file.
  const std::string inputs = bytes.substr(0, bytes.find("[CalcData]"));
  EXPECT_EQ(rows.size(), static_cast<std::size_t>(std::count(inputs.begin(), inputs.end(), '\n')));

  std::vector<std::string> headings;
  for (const PreviewRow& r : rows)
    if (r.type == kPreviewHeading) headings.push_back(r.name);
  EXPECT_EQ(headings, (std::vector<std::string>{
                          "Предмет расчета",
                          "Исходные данные геометрического расчета",
                          "Исходные данные расчета на прочность",
                          "Исходные данные расчета на выносливость",
                          "Режимы нагружения",
                          "Исходные данные проектного расчета",
                      }));

  const std::vector<PreviewRow> head(rows.begin(), rows.begin() + 7);
  EXPECT_EQ(head, (std::vector<PreviewRow>{
                      heading("Предмет расчета", "[SubjectCalc]"),
                      key("Строка предмета расчета", "Редуктор цилиндрический", "S1"),
                      key("Строка предмета расчета", "Первая ступень", "S2"),
                      key("Строка предмета расчета", "вариант «Б»", "S3"),
                      heading("Исходные данные геометрического расчета", "[IniData]"),
                      key("Вариант расчета", "По межосевому расстоянию", "VariantCalc"),
                      key("Число зубьев ведущего колеса", "21", "Z1"),
                  }));
  const auto has = [&](const PreviewRow& row) { return std::find(rows.begin(), rows.end(), row) != rows.end(); };
  EXPECT_TRUE(has(key("Модуль нормальный, мм", "2.500", "Mn")));
  EXPECT_TRUE(has(key("Метод обработки ведомого колеса", "долбяк", "KindOfProcess_2")));
  EXPECT_TRUE(has(key("Утолщение зуба долбяка для ведомого колеса, мм", "0.020", "DeltaSno2")));
  EXPECT_TRUE(has(key("Начальный диаметр ведущего колеса, мм", "53.365", "Dw1")));
  EXPECT_TRUE(has(key("Направление линии зуба ведущего колеса", "левое", "Direction_Spiral")));
  EXPECT_TRUE(has(key("Материал ведущего колеса", "40Х", "Mater_Gears_1")));
  EXPECT_TRUE(has(key("Вид передачи", "Планетарная", "Irn")));
  EXPECT_TRUE(has(key("Режим № 2: Крутящий момент для расчета по контакту, Н·м", "750.250", "Th_k_2")));
  // No row names a key by its data-file name: every key the module writes has its caption.
  for (const PreviewRow& r : rows) {
    if (r.type == kPreviewKeyLine) {
      EXPECT_NE(r.name, r.key) << r.key;
    }
  }
  // Keys the results section alone holds never appear.
  for (const PreviewRow& r : rows) EXPECT_EQ(r.key.find("Dopusk"), std::string::npos) << r.key;
}

TEST(DataPreview, ResultsSectionIsDroppedUpToTheNextSectionOrTheEnd) {
  const PreviewRow geometry = heading("Исходные данные геометрического расчета", "[IniData]");
  struct Case {
    const char* name;
    std::string text;
    std::vector<PreviewRow> rows;
  };
  const Case cases[] = {
      {"at the end, last line without a break",
       "[IniData]\r\nk=1\r\n[CalcData]\r\nZ1=5\r\nlast=9",
       {geometry, key("k", "1")}},
      {"at the end, last line with a break", "[IniData]\r\n[CalcData]\r\nlast=9\r\n", {geometry}},
      {"heading alone at the end", "k=1\r\n[CalcData]", {key("k", "1")}},
      {"in the middle", "[CalcData]\r\nx=1\r\n[IniData]\r\ny=2\r\n", {geometry, key("y", "2")}},
      {"twice", "[CalcData]\r\nx=1\r\n[IniData]\r\n[CalcData]\r\nx=2\r\n", {geometry}},
      {"in any letter case, as the reader takes it", "[calcdata] \r\nx=1\r\n", {}},
      {"lines before any section are kept", "free text\r\n[CalcData]\r\nx=1\r\n", {key("free text")}},
      {"LF and CR line ends", "[IniData]\nk=1\r[CalcData]\nx=1\r", {geometry, key("k", "1")}},
      {"an unknown section is named so",
       "[Заметки]\r\nk=1\r\n",
       {heading("Секция «Заметки», модулю неизвестна", "[Заметки]"), key("k", "1")}},
      {"empty file", "", {}},
      {"one line", "один", {key("один")}},
      {"one line break", "\r\n", {key("")}},
  };
  for (const Case& c : cases) EXPECT_EQ(rowsOf(c.text), c.rows) << c.name;
}

TEST(DataPreview, LineSplitsIntoTheFirstTwoWordsBetweenEqualSigns) {
  struct Case {
    const char* line;
    PreviewRow row;
  };
  const Case cases[] = {
      {"a=b", key("a", "b")},
      {"a==b", key("a", "b")},
      {"=a=b", key("a", "b")},
      {"==a", key("a")},
      {"a=b=c", key("a", "b")},
      {"a=", key("a")},
      {"a b = c d", key("a b ", " c d")},
      {"без знака", key("без знака")},
      {"", key("")},
      {"===", key("")},
      {"[x=y]", heading("[x=y]", "[x=y]")},
      {" [x", key(" [x")},
  };
  for (const Case& c : cases) EXPECT_EQ(PreviewRowOf(c.line), c.row) << c.line;
}

TEST(DataPreview, NameAndValueAreCutTo128Characters) {
  std::string longText;
  for (int i = 0; i < 150; ++i) longText += i % 2 ? "ж" : "q";
  const PreviewRow row = PreviewRowOf(longText + "=" + longText);
  EXPECT_EQ(characters(row.name), kPreviewFieldLength);
  EXPECT_EQ(characters(row.value), kPreviewFieldLength);
  EXPECT_EQ(longText.rfind(row.name, 0), 0u);
  EXPECT_EQ(characters(PreviewRowOf("[" + longText + "]").name), kPreviewFieldLength);
}

TEST(DataPreview, SubjectLinesShowWholeAfterTheirKeys) {
  EXPECT_EQ(rowsOf("[SubjectCalc]\r\nS1=Редуктор\r\nS2=шаг=2,5\r\nS102=Строка\r\n"),
            (std::vector<PreviewRow>{heading("Предмет расчета", "[SubjectCalc]"),
                                     key("Строка предмета расчета", "Редуктор", "S1"),
                                     key("Строка предмета расчета", "шаг=2,5", "S2"),
                                     key("Строка предмета расчета", "Строка", "S102")}));
}

// Keys by their captions and units, enumeration values in words, the key kept;
// what the tables do not know stays as written.
TEST(DataPreview, KeysAndValuesInWords) {
  struct Case {
    const char* lines;
    PreviewRow row;
  };
  const Case cases[] = {
      {"[IniData]\r\nVariantCalc=vcDa", key("Вариант расчета", "По диаметрам вершин колес", "VariantCalc")},
      {"[IniData]\r\nKindOfProcess_1=kpFrez", key("Метод обработки ведущего колеса", "червячная фреза",
                                                    "KindOfProcess_1")},
      {"[IniData]\r\nDirection_Spiral=dsCentr", key("Направление линии зуба ведущего колеса", "прямое",
                                                      "Direction_Spiral")},
      {"[IniData]\r\nDirection_Spiral=dsNone", key("Направление линии зуба ведущего колеса", "dsNone",
                                                     "Direction_Spiral")},
      {"[IniData]\r\nz1=17", key("Число зубьев ведущего колеса", "17", "z1")},  // keys in any letter case
      {"[IniData]\r\nTh=1", key("Th", "1")},  // a key of another section
      {"[IniStrengthData]\r\nTh=1500", key("Расчетная нагрузка на ведущем колесе, Н·м", "1500", "Th")},
      {"[IniResourceData]\r\nIrn=irSimple", key("Вид передачи", "Обычная", "Irn")},
      {"[IniRegimeData]\r\nNved_12=960", key("Режим № 12: Частота вращения ведущего колеса, об/мин", "960",
                                             "Nved_12")},
      {"[IniRegimeData]\r\nNved_x=960", key("Nved_x", "960")},
      {"[IniData]\r\nRoa01=0.2", key("Радиус скругления вершины зуба долбяка для ведущего колеса, мм", "0.2",
                                     "Roa01")},
  };
  for (const Case& c : cases) {
    const std::vector<PreviewRow> rows = rowsOf(std::string(c.lines) + "\r\n");
    ASSERT_EQ(rows.size(), 2u) << c.lines;
    EXPECT_EQ(rows[1], c.row) << c.lines;
  }
}

TEST(DataPreview, CaptionsAndWordsPassThroughTheDictionary) {
  ModuleDictionary().loadFromBytes(
      Utf8ToCp1251("\"Модуль нормальный\"=\"Normal module\"\r\n"
                   "\"мм\"=\"mm\"\r\n"
                   "\"Предмет расчета\"=\"Subject\"\r\n"
                   "\"долбяк\"=\"shaper cutter\"\r\n"));
  const std::vector<PreviewRow> rows = rowsOf("[SubjectCalc]\r\n[IniData]\r\nMn=2\r\nKindOfProcess_2=kpGearShaperCutter\r\n");
  FreeDictionary();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].name, "Subject");
  EXPECT_EQ(rows[2].name, "Normal module, mm");
  EXPECT_EQ(rows[3].value, "shaper cutter");
}

TEST(DataPreview, BareFileNameIsTakenFromTheModuleDirectory) {
  struct Case {
    const char* lastFileName;
    const char* start;
  };
  const Case cases[] = {
      {"default.ortwal_dat", "/opt/ortwal/default.ortwal_dat"},
      {"/home/user/a.ortwal_dat", "/home/user/a.ortwal_dat"},
      {"data/a.ortwal_dat", "data/a.ortwal_dat"},
      {"", "/opt/ortwal/"},
  };
  for (const Case& c : cases) EXPECT_EQ(PreviewStartName(c.lastFileName, "/opt/ortwal/"), c.start) << c.lastFileName;
}

}  // namespace
}  // namespace ortwal
