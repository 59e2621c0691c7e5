// Reference tables between CSV sources and dBASE files: the CSV reader with
// either separator, the refusals of the import, and the round trip of every
// table in data/tables.
#include "support/table_csv.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/temp_dir.h"
#include "support/codepage.h"
#include "support/csv.h"
#include "support/dbf.h"
#include "support/language.h"
#include "support/table_catalog.h"

namespace ortwal {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;
using Cells = std::vector<std::string>;

TEST(Csv, QuotesLineEndsAndEmptyCells) {
  const std::string text =
      "\xEF\xBB\xBF"
      "a,\"b,c\",\"say \"\"hi\"\"\"\r\n"
      "\"two\nlines\",,\"\"\n"
      "\n"
      "\"\"\n"
      "last,row";  // no line end
  CsvError error;
  const auto rows = ParseCsv(text, &error);
  ASSERT_TRUE(rows) << error.line << ": " << error.message;
  ASSERT_EQ(rows->size(), 5u);
  EXPECT_EQ((*rows)[0].cells, (Cells{"a", "b,c", "say \"hi\""}));
  EXPECT_EQ((*rows)[1].cells, (Cells{"two\nlines", "", ""}));
  EXPECT_EQ((*rows)[2].cells, Cells{});    // an empty line has no cells
  EXPECT_EQ((*rows)[3].cells, Cells{""});  // "" is one empty cell
  EXPECT_EQ((*rows)[4].cells, (Cells{"last", "row"}));
  const std::vector<std::size_t> lines = {(*rows)[0].line, (*rows)[1].line, (*rows)[2].line, (*rows)[3].line,
                                          (*rows)[4].line};
  EXPECT_EQ(lines, (std::vector<std::size_t>{1, 2, 4, 5, 6}));
  EXPECT_TRUE(ParseCsv("")->empty());
}

TEST(Csv, ErrorsGiveLineAndCell) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t line, cell;
    const char* message;
  };
  const Case cases[] = {
      {"unterminated quote, at the line it opens", "a,b\nc,\"open\nstill\n", 2, 1, "не закрыта"},
      {"text after a closing quote", "a\n\"x\nx\"y,z\n", 3, 0, "после закрывающей кавычки"},
      {"quote inside a plain cell", "a,b\nc,d\"e\n", 2, 1, "кавычка внутри"},
      {"lone carriage return", "a,b\rc\n", 1, 1, "возврат каретки"},
  };
  for (const Case& c : cases) {
    CsvError error;
    EXPECT_FALSE(ParseCsv(c.text, &error)) << c.name;
    EXPECT_EQ(error.line, c.line) << c.name;
    EXPECT_EQ(error.cell, c.cell) << c.name;
    EXPECT_NE(error.message.find(c.message), std::string::npos) << c.name << ": " << error.message;
  }
}

TEST(Csv, SemicolonSeparatedCells) {
  CsvError error;
  const auto rows = ParseCsv("a;\"b;c\";1,5\r\n\"x\"\"y\";;\n", &error, ';');
  ASSERT_TRUE(rows) << error.line << ": " << error.message;
  ASSERT_EQ(rows->size(), 2u);
  EXPECT_EQ((*rows)[0].cells, (Cells{"a", "b;c", "1,5"}));  // a comma is a cell's own
  EXPECT_EQ((*rows)[1].cells, (Cells{"x\"y", "", ""}));
  EXPECT_FALSE(ParseCsv("a;b\n\"x\",y\n", &error, ';'));  // a comma does not end a quoted cell
  EXPECT_EQ(error.line, 2u);
  EXPECT_NE(error.message.find("после закрывающей кавычки"), std::string::npos) << error.message;
}

TEST(Csv, SeparatorFromTheHeaderLine) {
  struct Case {
    const char* name;
    std::string text;
    char separator;
  };
  const Case cases[] = {
      {"commas", "TIP,STEP,MODULN\n1;2;3\n", ','},
      {"semicolons", "TIP;STEP;MODULN\n1,5;2;3\n", ';'},
      {"semicolons after a byte order mark, CR LF", "\xEF\xBB\xBFTIP;STEP\r\n1,5;2\r\n", ';'},
      {"one column does not tell", "DIAM\n1;5;6\n", 0},
      {"a comma in quotes", "\"A,B\";C\n", ';'},
      {"semicolons in quotes", "\"A;B;C\",D\n", ','},
      {"more of one than the other", "A;B;C,D\n", ';'},
      {"empty", "", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(CsvSeparatorOf(c.text), c.separator) << c.name;
}

TEST(Csv, WriterQuotesOnlyWhereNeededAndReadsBack) {
  EXPECT_EQ(CsvLine({"45", "", "закалка ТВЧ", "3.5"}), "45,,закалка ТВЧ,3.5\n");
  EXPECT_EQ(CsvLine({"a,b", "say \"x\"", "c\r\nd"}), "\"a,b\",\"say \"\"x\"\"\",\"c\r\nd\"\n");
  EXPECT_EQ(CsvLine({""}), "\"\"\n");
  const std::vector<Cells> rows = {{"a,b", "\"", "c\r\nd", ""}, {""}, {"x", "y\nz", "", " lead"}};
  std::string text;
  for (const Cells& r : rows) text += CsvLine(r);
  const auto back = ParseCsv(text);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ((*back)[i].cells, rows[i]) << i;
}

TEST(Codepage, Cp866EncoderInvertsTheDecoder) {
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(Utf8ToCp866(Cp866ToUtf8(byte)), byte) << b;
  }
  EXPECT_EQ(Utf8ToCp866("40Х€\xC3"), "40\x95??");
  EXPECT_EQ(Utf8ToCp866("Ω", '_'), "_");
}

TEST(TableCatalog, FindsTablesByNameOrFileName) {
  EXPECT_EQ(ModuleTables().size(), 12u);
  const TableSchema* b06 = FindModuleTable("gear_b06");
  ASSERT_NE(b06, nullptr);
  EXPECT_EQ(b06->fileName, "gear_b06.DBF");
  for (const char* name : {"gear_b06.DBF", "GEAR_B06.dbf", "gear_b06.csv", "Gear_B06.CSV"})
    EXPECT_EQ(FindModuleTable(name), b06) << name;
  for (const char* name : {"", "gear_b10", "gear_b06.txt", "gear_b06.csv.bak", "dir/gear_b06.csv"})
    EXPECT_EQ(FindModuleTable(name), nullptr) << name;
  // Every layout must be one the writer accepts.
  for (const TableSchema& t : ModuleTables()) {
    std::string error;
    EXPECT_TRUE(DbfBytes(t.fields, {}, &error)) << t.name << ": " << error;
  }
}

class TableCsvTest : public ::testing::Test {
 protected:
  // Writes `text` as src/<name> and imports it into the temporary directory.
  std::optional<std::string> import(const std::string& name, const std::string& text) {
    fs::create_directories(dir_.path() / "src");
    const std::string csv = (dir_.path() / "src" / name).string();
    WriteBytes(csv, text);
    return ImportTableCsv(csv, dir_.path().string());
  }
  std::string table(const std::string& stem) const { return dir_.file(stem + ".DBF"); }

  TempDir dir_;
};

const std::string kB06Header = "TIP,STEP,MODULN,D1,D2,D3,D4\n";
const std::string kB06Row = "1,3,3.5,6.3,9.0,11,13\n";
const std::string kB06Semicolons = "TIP;STEP;MODULN;D1;D2;D3;D4\n";
const std::string kB15Header = "MATERIAL,SIGMA_HD,SIGMA_FD,SH,SIGMA_RHD,SIGMA_RFD,SF,HRC_HB,MF,NOTE\n";
const std::string kB15Row = "45,994,0,1.1,450,332.5,1.7,190,6,нормализация\n";

// Each refusal in Russian as written and in English through the shipped dictionary.
TEST_F(TableCsvTest, RefusalsNameFileLineAndColumnAndWriteNothing) {
  struct Case {
    const char* name;
    std::string file, text, russian, english;
  };
  std::string cyrillic31;
  for (int i = 0; i < 31; ++i) cyrillic31 += "ж";
  const std::string row21 = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21\n";
  const Case cases[] = {
      {"wrong header", "gear_b06.csv", "TIP,STEP,MODUL,D1,D2,D3,D4\n" + kB06Row,
       "gear_b06.csv, строка 1, столбец MODULN: заголовок «TIP,STEP,MODUL,D1,D2,D3,D4», а у таблицы gear_b06 — "
       "«TIP,STEP,MODULN,D1,D2,D3,D4,NOTE» (или без «NOTE»)",
       "gear_b06.csv, line 1, column MODULN: the header is \"TIP,STEP,MODUL,D1,D2,D3,D4\" where gear_b06 has "
       "\"TIP,STEP,MODULN,D1,D2,D3,D4,NOTE\" (or without \"NOTE\")"},
      {"note before the values", "gear_b07.csv", "TIP,STEP,MODULN,NOTE,D1,D2,D3,D4,D5,D6\n",
       "строка 1, столбец D1: заголовок", "line 1, column D1: the header is"},
      {"a row without its note", "gear_b06.csv", kB06Header + "1,3,3.5,6.3,9.0,11,13,приближение\n",
       "строка 2: в строке 8 ячеек при 7 столбцах", "line 2: the row has 8 cells for 7 columns"},
      {"twenty-one cells", "gear_b08.csv", "SOPR,STEP,D1,D2,D3,D4,D5,D6,D7,D8,D9,D10,D11,D12\n" + row21,
       "строка 2: в строке 21 ячейка при 14 столбцах", "line 2: the row has 21 cells for 14 columns"},
      {"header with a column too many", "gear_b01.csv", "DIAM,X\n1.5\n", "строка 1, столбец X: заголовок",
       "line 1, column X: the header is"},
      {"empty file", "gear_b01.csv", "", "gear_b01.csv: пустой файл, без строки заголовка",
       "gear_b01.csv: empty, with no header line"},
      {"short row", "gear_b06.csv", kB06Header + kB06Row + "1,3,6.3,6.3,9.0,13\n",
       "gear_b06.csv, строка 3, столбец D4: нет ячейки: в строке 6 ячеек при 7 столбцах",
       "gear_b06.csv, line 3, column D4: missing: the row has 6 cells for 7 columns"},
      {"long row", "gear_b06.csv", kB06Header + kB06Row + kB06Row + "1,3,6.3,6.3,9.0,13,14,15\n",
       "gear_b06.csv, строка 4: в строке 8 ячеек при 7 столбцах",
       "gear_b06.csv, line 4: the row has 8 cells for 7 columns"},
      {"text for a number", "gear_b06.csv", kB06Header + kB06Row + "1,3,abc,6.3,9.0,13,14\n",
       "gear_b06.csv, строка 3, столбец MODULN: «abc» — не число",
       "gear_b06.csv, line 3, column MODULN: \"abc\" is not a number"},
      {"comma decimal", "gear_b06.csv", kB06Header + kB06Row + "1,3,6.3,6.3,\"12,5\",13,14\n",
       "gear_b06.csv, строка 3, столбец D2: «12,5» — не число (дробная часть отделяется точкой)",
       "gear_b06.csv, line 3, column D2: \"12,5\" is not a number (decimals take a full stop)"},
      {"exponent", "gear_b01.csv", "DIAM\n1.5\n2e1\n", "строка 3, столбец DIAM: «2e1» — не число",
       "line 3, column DIAM: \"2e1\" is not a number"},
      {"too many decimals", "gear_b06.csv", kB06Header + "1,3,3.5,6.35,9.0,11,13\n",
       "gear_b06.csv, строка 2, столбец D1: «6.35»: в дробной части 2 знака, а столбец допускает 1",
       "gear_b06.csv, line 2, column D1: \"6.35\" has 2 decimals where the column takes 1"},
      {"decimals in a whole-number column", "gear_b03.csv",
       "ZO,MODUL,DAO,DAOPS,XO,FO,SNO,DELTAS,BON\n75.5,1,77.5,76.9,0,1.25,1.571,0,15\n",
       "строка 2, столбец ZO: «75.5»: в дробной части 1 знак, а столбец — целых чисел",
       "line 2, column ZO: \"75.5\" has 1 decimal where the column takes none"},
      {"code too long for TIP", "gear_b06.csv", kB06Header + "12,3,3.5,6.3,9.0,11,13\n",
       "строка 2, столбец TIP: «12»: длина 2 символа, а столбец вмещает 1",
       "line 2, column TIP: \"12\" is 2 characters long where the column takes 1"},
      {"number too long", "gear_b06.csv", kB06Header + "1,3,12345.25,6.3,9.0,11,13\n",
       "строка 2, столбец MODULN: «12345.25»: длина 8 символов, а столбец вмещает 7",
       "line 2, column MODULN: \"12345.25\" is 8 characters long where the column takes 7"},
      {"character missing from code page 866", "gear_b15.csv", kB15Header + kB15Row + "40Х€,1,1,1,1,1,1,1,1,x\n",
       "gear_b15.csv, строка 3, столбец MATERIAL: «40Х€» содержит «€» (U+20AC), которого нет в кодовой странице 866",
       "gear_b15.csv, line 3, column MATERIAL: \"40Х€\" holds \"€\" (U+20AC), which code page 866 lacks"},
      {"text too long in code page 866", "gear_b15.csv", kB15Header + "45,1,1,1,1,1,1,1,1," + cyrillic31 + "\n",
       "строка 2, столбец NOTE: «" + cyrillic31 + "»: в кодовой странице 866 31 байт, а столбец вмещает 30",
       "line 2, column NOTE: \"" + cyrillic31 + "\" takes 31 bytes in code page 866 where the column takes 30"},
      {"malformed UTF-8", "gear_b15.csv", kB15Header + "4\xC3,1,1,1,1,1,1,1,1,x\n",
       "строка 2, столбец MATERIAL: ячейка — не текст UTF-8", "line 2, column MATERIAL: the cell is not UTF-8 text"},
      {"line count goes on after a quoted line end", "gear_b15.csv",
       kB15Header + "45,1,1,1,1,1,1,1,1,\"two\nlines\"\n45,x,1,1,1,1,1,1,1,y\n",
       "строка 4, столбец SIGMA_HD: «x» — не число", "line 4, column SIGMA_HD: \"x\" is not a number"},
      {"unterminated quote", "gear_b15.csv", kB15Header + kB15Row + "45,1,1,1,1,1,1,1,1,\"open\n",
       "gear_b15.csv, строка 3, столбец NOTE: ячейка в кавычках не закрыта",
       "gear_b15.csv, line 3, column NOTE: a quoted cell is not closed"},
      {"unknown table name", "gear_b10.csv", "DIAM\n1.5\n",
       "gear_b10.csv: у модуля нет таблицы «gear_b10» (таблицу выбирает имя файла)",
       "gear_b10.csv: no module table is named \"gear_b10\" (the file name chooses the table)"},
      {"thousands separator in a semicolon file", "gear_b06.csv", kB06Semicolons + "1;3;1.234,5;6,3;9,0;11;13\n",
       "gear_b06.csv, строка 2, столбец MODULN: «1.234,5» — не число (одна десятичная запятая, без разделителей "
       "разрядов)",
       "gear_b06.csv, line 2, column MODULN: \"1.234,5\" is not a number (one decimal comma, no thousands "
       "separators)"},
      {"two decimal commas", "gear_b06.csv", kB06Semicolons + "1;3;3,5;6,3,0;9,0;11;13\n",
       "строка 2, столбец D1: «6,3,0» — не число", "line 2, column D1: \"6,3,0\" is not a number"},
      {"a decimal comma rounds nothing", "gear_b06.csv", kB06Semicolons + "1;3;3,5;6,35;9,0;11;13\n",
       "строка 2, столбец D1: «6,35»: в дробной части 2 знака, а столбец допускает 1",
       "line 2, column D1: \"6,35\" has 2 decimals where the column takes 1"},
      {"a comma-separated row in a semicolon file", "gear_b06.csv", kB06Semicolons + "1,3,3.5,6.3,9.0,11,13\n",
       "строка 2, столбец STEP: нет ячейки: в строке 1 ячейка при 7 столбцах",
       "line 2, column STEP: missing: the row has 1 cell for 7 columns"},
  };
  for (const Language language : {Language::Russian, Language::English}) {
    ASSERT_TRUE(LoadLanguage(ORTWAL_DATA_DIR "/", language) || language == Language::Russian);
    for (const Case& c : cases) {
      const std::string& message = language == Language::English ? c.english : c.russian;
      const auto error = import(c.file, c.text);
      ASSERT_TRUE(error) << c.name;
      EXPECT_NE(error->find(message), std::string::npos) << c.name << ":\n  " << *error << "\n  " << message;
      EXPECT_FALSE(fs::exists(table(fs::path(c.file).stem().string()))) << c.name;
    }
  }
  LoadLanguage(ORTWAL_DATA_DIR "/", Language::Russian);
}

TEST_F(TableCsvTest, RefusedImportLeavesThePreviousTable) {
  ASSERT_FALSE(import("gear_b01.csv", "DIAM\n1.5\n"));
  const std::string before = ReadBytes(table("gear_b01"));
  EXPECT_TRUE(import("gear_b01.csv", "DIAM\n1.5\n2.5.1\n"));
  EXPECT_EQ(ReadBytes(table("gear_b01")), before);
}

TEST_F(TableCsvTest, CellsAreStoredAsWritten) {
  // BOM, CR LF, blanks around a number, a trailing point-zero, an empty cell
  // and a trailing blank line; a note of 30 Cyrillic letters fits 30 bytes.
  std::string note;
  for (int i = 0; i < 30; ++i) note += "ж";
  ASSERT_FALSE(import("gear_b06.csv", "\xEF\xBB\xBFTIP,STEP,MODULN,D1,D2,D3,D4\r\n2, 12 ,3.50,,9.0,-1,+13\r\n\r\n"));
  ASSERT_FALSE(import("gear_b15.csv", kB15Header + "40ХН2МА,1,1,1,1,1,1,1,1," + note + "\n"));

  DbfTable t;
  ASSERT_TRUE(DbfOpen(t, table("gear_b06")));
  ASSERT_EQ(t.RecordCount(), 1);
  EXPECT_EQ(DbfFieldInteger(t, "TIP"), 2);
  EXPECT_EQ(DbfFieldText(t, "STEP"), "12");
  EXPECT_EQ(DbfFieldText(t, "MODULN"), "   3.50");
  EXPECT_EQ(DbfFieldText(t, "D1"), "       ");
  EXPECT_EQ(DbfFieldReal(t, "D1"), 0.0);
  EXPECT_EQ(DbfFieldText(t, "D2"), "    9.0");
  EXPECT_EQ(DbfFieldReal(t, "D3"), -1.0);
  EXPECT_EQ(DbfFieldReal(t, "D4"), 13.0);

  ASSERT_TRUE(DbfOpen(t, table("gear_b15")));
  EXPECT_EQ(Cp866ToUtf8(DbfFieldText(t, "MATERIAL")), "40ХН2МА   ");
  EXPECT_EQ(Cp866ToUtf8(DbfFieldText(t, "NOTE")), note);
}

TEST_F(TableCsvTest, SemicolonFileOfASpreadsheetMakesTheSameTable) {
  // As a Russian spreadsheet saves: a byte order mark, semicolons, CR LF,
  // decimal commas, a text cell with a comma of its own unquoted.
  ASSERT_FALSE(import("gear_b06.csv", kB06Header + "1,3,3.50,,9.0,-1,+13\n2,12,0.5,6.3,9.0,11,13\n"));
  ASSERT_FALSE(import("gear_b15.csv", kB15Header + "45,994,0,1.1,450,332.5,1.7,190,6,\"закалка, отпуск\"\n"));
  const std::string b06 = ReadBytes(table("gear_b06")), b15 = ReadBytes(table("gear_b15"));
  ASSERT_FALSE(import("gear_b06.csv",
                      "\xEF\xBB\xBFTIP;STEP;MODULN;D1;D2;D3;D4\r\n1;3;3,50;;9,0;-1;+13\r\n"
                      "2;12;0.5;6,3;9,0;11;13\r\n"));
  ASSERT_FALSE(import("gear_b15.csv",
                      "\xEF\xBB\xBFMATERIAL;SIGMA_HD;SIGMA_FD;SH;SIGMA_RHD;SIGMA_RFD;SF;HRC_HB;MF;NOTE\r\n"
                      "45;994;0;1,1;450;332,5;1,7;190;6;закалка, отпуск\r\n"));
  EXPECT_EQ(ReadBytes(table("gear_b06")), b06);
  EXPECT_EQ(ReadBytes(table("gear_b15")), b15);
  DbfTable t;
  ASSERT_TRUE(DbfOpen(t, table("gear_b06")));
  EXPECT_EQ(DbfFieldText(t, "MODULN"), "   3.50");

  // A table of one column: no separator shows in the header, and a comma in a
  // row is a decimal comma, whichever program wrote the file.
  ASSERT_FALSE(import("gear_b01.csv", "DIAM\n1.5\n2.25\n"));
  const std::string b01 = ReadBytes(table("gear_b01"));
  ASSERT_FALSE(import("gear_b01.csv",
                      "\xEF\xBB\xBF"
                      "DIAM\r\n1,5\r\n\"2,25\"\r\n"));
  EXPECT_EQ(ReadBytes(table("gear_b01")), b01);
  const auto refused = import("gear_b01.csv", "DIAM\n1,5;2\n");
  ASSERT_TRUE(refused);
  EXPECT_NE(refused->find("строка 2: в строке 2 ячейки при 1 столбце"), std::string::npos) << *refused;
}

TEST_F(TableCsvTest, HeaderOnlyMakesAnEmptyTableWithItsColumns) {
  const std::string header = "SOPR,STEP,D1,D2,D3,D4,D5,D6,D7,D8,D9,D10,D11,D12\n";
  ASSERT_FALSE(import("gear_b08.csv", header));
  DbfTable t;
  ASSERT_TRUE(DbfOpen(t, table("gear_b08")));
  EXPECT_EQ(t.RecordCount(), 0);
  EXPECT_EQ(t.FieldCount(), 14);
  const std::string csv = dir_.file("gear_b08.csv");
  ASSERT_FALSE(ExportTableCsv(table("gear_b08"), csv));
  EXPECT_EQ(ReadBytes(csv), header);
}

// The NOTE of gear_b06 and gear_b07 came after tables without it were in use:
// a file with or without it is a table, and keeps its columns both ways.
TEST_F(TableCsvTest, ATrailingNoteMayBeLeftOut) {
  for (const std::string& header : {kB06Header, std::string("TIP,STEP,MODULN,D1,D2,D3,D4,NOTE\n")}) {
    SCOPED_TRACE(header);
    const bool noted = header.find("NOTE") != std::string::npos;
    const std::string text = header + (noted ? "1,3,3.5,6.3,9.0,11,13,приближение\n" : kB06Row);
    ASSERT_FALSE(import("gear_b06.csv", text));
    DbfTable t;
    ASSERT_TRUE(DbfOpen(t, table("gear_b06")));
    EXPECT_EQ(t.FieldCount(), noted ? 8 : 7);
    const std::string csv = dir_.file("gear_b06.csv");
    ASSERT_FALSE(ExportTableCsv(table("gear_b06"), csv));
    EXPECT_EQ(ReadBytes(csv), text);
  }
  // A note column of another width is no layout of the table.
  ASSERT_FALSE(WriteDbf(table("gear_b07"),
                        {{"TIP", 'N', 1, 0},
                         {"STEP", 'N', 2, 0},
                         {"MODULN", 'N', 7, 2},
                         {"D1", 'N', 7, 1},
                         {"D2", 'N', 7, 1},
                         {"D3", 'N', 7, 1},
                         {"D4", 'N', 7, 1},
                         {"D5", 'N', 7, 1},
                         {"D6", 'N', 7, 1},
                         {"NOTE", 'C', 10, 0}},
                        {}));
  const auto error = ExportTableCsv(table("gear_b07"), dir_.file("out.csv"));
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("NOTE C 30 (или без «NOTE»)"), std::string::npos) << *error;
}

TEST_F(TableCsvTest, ExportRefusesATableOfAnotherLayout) {
  ASSERT_FALSE(WriteDbf(table("gear_b06"), {{"TIP", 'N', 2, 0}, {"STEP", 'N', 2, 0}}, {{"1", "3"}}));
  const auto error = ExportTableCsv(table("gear_b06"), dir_.file("out.csv"));
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("gear_b06.DBF: поля TIP N 2 0, STEP N 2 0, а у таблицы gear_b06 — TIP N 1 0"),
            std::string::npos)
      << *error;
  EXPECT_FALSE(fs::exists(dir_.file("out.csv")));
  EXPECT_TRUE(ExportTableCsv(dir_.file("gear_b02.DBF"), dir_.file("out.csv")));  // missing
}

// The text with CR LF line ends made LF, the form the export writes.
std::string withLf(std::string text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
  return out;
}

// Reads the cell of `column` in the first record where `match` holds.
template <typename Match>
std::string cellWhere(DbfTable& t, const std::string& column, Match match) {
  for (int32_t r = 1; r <= t.RecordCount(); ++r) {
    DbfGoTo(t, r);
    if (match(t)) return DbfFieldText(t, column);
  }
  return "(no such record)";
}

TEST_F(TableCsvTest, EveryReferenceTableRoundTrips) {
  const fs::path sources = ORTWAL_TABLES_DIR;
  const fs::path once = dir_.path() / "once", csv = dir_.path() / "csv", twice = dir_.path() / "twice";
  for (const fs::path& d : {once, csv, twice}) fs::create_directories(d);
  for (const TableSchema& schema : ModuleTables()) {
    SCOPED_TRACE(schema.name);
    const fs::path source = sources / (schema.name + ".csv");
    ASSERT_TRUE(fs::exists(source));
    ASSERT_FALSE(ImportTableCsv(source.string(), once.string()));
    const std::string exported = (csv / (schema.name + ".csv")).string();
    ASSERT_FALSE(ExportTableCsv((once / schema.fileName).string(), exported));
    EXPECT_EQ(ReadBytes(exported), withLf(ReadBytes(source.string())));
    ASSERT_FALSE(ImportTableCsv(exported, twice.string()));
    EXPECT_EQ(ReadBytes((twice / schema.fileName).string()), ReadBytes((once / schema.fileName).string()));
  }

  DbfTable t;
  ASSERT_TRUE(DbfOpen(t, (once / "gear_b06.DBF").string()));
  EXPECT_EQ(t.RecordCount(), 240);
  const std::string d1 = cellWhere(t, "D1", [](const DbfTable& r) {
    // Only TIP fills its field and reads as an integer; STEP is right-aligned.
    return DbfFieldInteger(r, "TIP") == 1 && DbfFieldReal(r, "STEP") == 7 && DbfFieldReal(r, "MODULN") == 3.5;
  });
  EXPECT_EQ(d1, "     36");

  ASSERT_TRUE(DbfOpen(t, (once / "gear_b15.DBF").string()));
  EXPECT_EQ(DbfFieldText(t, "MATERIAL"), "45        ");
  EXPECT_EQ(Cp866ToUtf8(DbfFieldText(t, "NOTE")), "нормализация" + std::string(18, ' '));
  EXPECT_EQ(DbfFieldReal(t, "SIGMA_RFD"), 332.5);

  ASSERT_TRUE(DbfOpen(t, (once / "gear_b04.DBF").string()));
  EXPECT_EQ(DbfFieldText(t, "BET"), "150000");
  EXPECT_EQ(DbfFieldReal(t, "DAO"), 102.922);
}

}  // namespace
}  // namespace ortwal
