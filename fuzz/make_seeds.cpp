// Writes the seed corpus of the fuzz targets from the module's own writers and
// fixtures, plus the odd cases of the unit tests:
//   make_seeds CORPUS_DIR   (run from the top of the tree; writes CORPUS_DIR/<target>/<seed>)
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "common/sample_record.h"
#include "entry/data_file.h"
#include "forms/material_record.h"
#include "support/atomic_file.h"
#include "support/codepage.h"
#include "support/dbf.h"
#include "support/table_catalog.h"
#include "support/table_csv.h"

namespace {

namespace fs = std::filesystem;
using namespace ortwal;

fs::path g_corpus;

void seed(const std::string& target, const std::string& name, const std::string& bytes) {
  fs::create_directories(g_corpus / target);
  std::ofstream(g_corpus / target / name, std::ios::binary) << bytes;
}

std::string fileBytes(const fs::path& path) {
  const FileContents file = ReadWholeFile(path.string(), 1u << 24);
  if (file.status != ReadStatus::Ok) {
    std::cerr << "make_seeds: cannot read " << path << "\n";
    std::exit(1);
  }
  return file.bytes;
}

// A resource entry of a .RES file: sizes, the type as an ordinal, the name as
// UTF-16 text (an ordinal when `ordinal` is set), the fixed fields, the data.
std::string resEntry(uint16_t type, const std::string& name, const std::string& data, bool ordinal = false) {
  const auto put16 = [](std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8 & 0xFF);
  };
  const auto put32 = [&](std::string& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
  };
  std::string names;
  put16(names, 0xFFFF);
  put16(names, type);
  if (ordinal) {
    put16(names, 0xFFFF);
    put16(names, 1);
  } else {
    for (const char c : name) put16(names, static_cast<unsigned char>(c));
    put16(names, 0);
  }
  while (names.size() % 4) names += '\0';
  std::string entry;
  put32(entry, static_cast<uint32_t>(data.size()));
  put32(entry, static_cast<uint32_t>(8 + names.size() + 16));
  entry += names;
  entry += std::string(16, '\0');  // data version, flags, language, version, characteristics
  entry += data;
  while (entry.size() % 4) entry += '\0';
  return entry;
}

std::string tableIndex(const std::string& name) {
  const auto& tables = ModuleTables();
  for (std::size_t i = 0; i < tables.size(); ++i)
    if (tables[i].name == name) return std::string(1, static_cast<char>(i));
  std::cerr << "make_seeds: no table " << name << "\n";
  std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_seeds CORPUS_DIR\n";
    return 2;
  }
  g_corpus = argv[1];

  // The data file of a complete record, as the module writes it, and fixtures.
  GearPairData complete = testing::CompleteRecord();
  IniFile ini;
  WriteDataSections(complete, ini);
  WriteCalcDataSection(complete, ini);
  const std::string dataFile = ini.toBytes();
  seed("data_file", "complete.ortwal_dat", dataFile);
  seed("data_file", "helical_shaper.ortwal_dat", fileBytes("tests/data/geometry/helical_shaper.ortwal_dat"));
  seed("data_file", "odd_values.ortwal_dat", "[IniData]\r\nMn=2,5\r\nZ1=abc\r\nz2 = 70000\n[iniresourcedata]\rQuanRegime=12\r\n");
  seed("data_preview", "complete.ortwal_dat", dataFile);
  seed("data_preview", "endurance_planetary.ortwal_dat", fileBytes("tests/data/strength/endurance_planetary.ortwal_dat"));
  seed("data_preview", "lines.txt", "==a==b=c\r\n[CalcData]\r\nZ1=1\r\n[x\nDeltaSno1=2\rS100=s\nS101=t\n");

  // Tables from the writer: a small one with every field kind, an empty one,
  // and module tables made by the importer's writer.
  const std::vector<DbfField> fields = {{"TIP", 'N', 2, 0}, {"STEP", 'N', 2, 0}, {"MODULN", 'N', 6, 2},
                                        {"D1", 'N', 6, 1},  {"D10", 'N', 6, 1}, {"MATERIAL", 'C', 10, 0}};
  std::vector<std::vector<std::string>> rows;
  for (int i = 0; i < 6; ++i)
    rows.push_back({"1" + std::to_string(i % 6), std::to_string(3 + i), "3.55", "-36", "1,25", "\xA1\xA2"});
  seed("dbf", "rows.DBF", *DbfBytes(fields, rows));
  seed("dbf", "empty.DBF", *DbfBytes(fields, {}));
  const fs::path made = fs::temp_directory_path() / "ortwal_seed_tables";
  fs::create_directories(made);
  for (const char* name : {"gear_b02", "gear_b15"}) {
    const std::string source = std::string("data/tables/") + name + ".csv";
    if (const auto error = ImportTableCsv(source, made.string())) {
      std::cerr << "make_seeds: " << *error << "\n";
      return 1;
    }
    seed("dbf", FindModuleTable(name)->fileName, fileBytes(made / FindModuleTable(name)->fileName));
  }
  fs::remove_all(made);

  // Dictionaries: CR LF lines, LF only, a line without a separator, "||" breaks.
  seed("dictionary", "pairs.Dic",
       Utf8ToCp1251("\"Выход\"=\"Exit\"\r\n\"Расчет||на прочность\"=\"Strength||check\"\r\n\"a\"=\"b\"\r\n"));
  seed("dictionary", "lf_only.Dic", Utf8ToCp1251("\"Выход\"=\"Exit\"\n\"Запись\"=\"Write\"\n"));
  seed("dictionary", "odd_lines.Dic", "\"no separator\"\r\n\"\"=\"\"\r\n\"=\"\r\nx\r\n\r\n");

  // Material texts: one written by the module, the library's form, a refused one.
  seed("material_text", "written.txt",
       MaterialToText(FillMaterial("40Х", 270, 0, 2100, 1002.9, 610, 472.5, 1.2, 1.55, 9)));
  seed("material_text", "library.txt",
       "40X#_#_#50#0.000#0.000#0.000#0.000#0.000#0.000#550.000#0.000#0.000#1050.000#0.000#600.000#0.000#0.000#"
       "0.000#1500.000#1.200#1.550#9.000#0#_#_#0#_#_#");
  seed("material_text", "refused.txt", "45##_#HB250#1#2#3#");

  const std::pair<const char*, const char*> designations[] = {
      {"one_degree", "7-C"},     {"three_degrees", " 8-7-6-Ba "}, {"two_degrees", "9-8-Bx"},
      {"fit_and_type", "7-Eh"},  {"lone_letter", "E"},            {"three_letters", "12-3-Hzy"},
      {"leading_zeros", "0007-C"}};
  for (const auto& [name, text] : designations) seed("accuracy", name, text);
  const std::pair<const char*, const char*> numbers[] = {
      {"exponent", "-1234.5678e-3"}, {"comma", "2,5"},         {"huge", "1e300"},
      {"plus", "+12"},               {"blanks", " 65535\t"},  {"hexadecimal", "0x10"},
      {"largest", "1.7976931348623157e308"}};
  for (const auto& [name, text] : numbers) seed("numbers", name, text);

  // Table sources: the first byte picks the table.
  seed("csv", "gear_b01.csv", tableIndex("gear_b01") + fileBytes("data/tables/gear_b01.csv"));
  seed("csv", "gear_b15.csv", tableIndex("gear_b15") + fileBytes("data/tables/gear_b15.csv"));
  seed("csv", "quoted.csv", tableIndex("gear_b02") + "DIAM\r\n\"1.5\"\r\n\r\n\"\"\n\"a,\"\"b\"\"\r\nc\",d\n");
  seed("csv", "semicolons.csv",
       tableIndex("gear_b06") +
           "\xEF\xBB\xBFTIP;STEP;MODULN;D1;D2;D3;D4\r\n1;3;3,5;6,3;\"9,0\";;13\r\n2;12;1.234,5;6;9;11;13\r\n");

  // Slides: the module's own, and one with every command and the malformed forms.
  const std::string control = {30, 30, 5};  // 120 x 120 pixels, margin 5
  const std::string commands = Utf8ToCp1251(
      "{VEKSLD\r\nGB,0,0,100,100\r\nSC,12\r\nLS,3,2\r\nLN,0,0,100,100\r\nAR1,50,50,20,70,50,50,70\r\n"
      "CR,50,50,-10\r\nMA,10,10\r\nTS,1\r\nTZ,16\r\nTX,\"Шестерня \\0\"\r\nTX,\"open\r\nLN,1,2,x,4\r\n"
      "SC,99\r\nLS,1,-1\r\nGB,5,5,5,5\r\nTZ,-3\r\nlN 1 2 3 4\r\n");
  if (fs::exists("data/slides/ORTWAL.sld")) seed("slide", "ORTWAL.sld", control + fileBytes("data/slides/ORTWAL.sld"));
  seed("slide", "commands.sld", control + commands);

  // .RES files: the slide among other entries, numbered and of another type.
  const std::string empty = resEntry(0, "", "", true).substr(0, 32);
  const std::string res = empty + resEntry(6, "TEXT", "not a slide") + resEntry(10, "OTHER", "{VEKSLD,GB,0,0,1,1") +
                          resEntry(10, "", "{VEKSLD,LN,0,0,9,9", true) + resEntry(10, "ortwal", "{VEKSLD," + commands.substr(9));
  seed("slide_res", "ORTWAL.RES", std::string(1, 6) + "ORTWAL" + res);
  seed("slide_res", "truncated.RES", std::string(1, 5) + "OTHER" + res.substr(0, res.size() - 40));
  seed("slide_res", "mask.RES", std::string(1, 5) + "*.r?s" + empty);
  return 0;
}
