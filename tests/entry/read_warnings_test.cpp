// What reading a data file says about what it could not take as written: one
// row per small file and the warning it must give; the encodings; a file that
// is no data file; the record's values the windows cannot show; the module directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/temp_dir.h"
#include "entry/data_file.h"
#include "support/codepage.h"

namespace ortwal {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;
using enum InputWarningCode;

InputWarnings warningsOf(const std::string& utf8) {
  GearPairData d;
  ResetToDefaults(d);
  return ReadDataSections(d, IniFile::fromBytes(Utf8ToCp1251(utf8)));
}

TEST(ReadWarnings, EachMisreadValueIsSaid) {
  struct Case {
    const char* name;
    const char* file;
    InputWarning expected;
    const char* message;
  };
  const Case cases[] = {
      {"unknown key with a near one", "[IniData]\nModule=3\n", {unknownKey, "IniData", "Module", "", "", "Mn"},
       "Module: неизвестный ключ (может быть, Mn?), не прочитан"},
      {"misspelt key", "[IniData]\nBetta=15\n", {unknownKey, "IniData", "Betta", "", "", "Betn"}, nullptr},
      {"unknown key with nothing near", "[IniData]\nQwertyuiop=1\n",
       {unknownKey, "IniData", "Qwertyuiop", "", "", ""}, nullptr},
      {"key of another section", "[IniData]\nSigma_Hd_1=500\n",
       {keyInOtherSection, "IniData", "Sigma_Hd_1", "", "", "IniStrengthData"},
       "Sigma_Hd_1: ключ раздела [IniStrengthData], а не [IniData], не прочитан"},
      {"unknown section", "[Main]\nZ1=20\n", {unknownSection, "Main", "", "", "", ""}, nullptr},
      {"not a regime key", "[IniRegimeData]\nTh_k_x=5\n", {unknownKey, "IniRegimeData", "Th_k_x", "", "", ""}, nullptr},
      {"angle in degrees and minutes", "[IniData]\nBetn=12°30'\n", {notANumber, "IniData", "Betn", "12°30'", "0", ""},
       "Betn = «12°30'»: не число, принято 0"},
      {"shift with a comment", "[IniData]\nVariantCalc=vcX\nX1=0.3 ;\n", {notANumber, "IniData", "X1", "0.3 ;", "0", ""},
       nullptr},
      {"fractional tooth number", "[IniData]\nZ1=20.7\n", {notAWholeNumber, "IniData", "Z1", "20.7", "0", ""},
       "Z1 = «20.7»: не целое число, принято 0"},
      {"tooth number beyond a word", "[IniData]\nZ2=70000\n", {outOfRange, "IniData", "Z2", "70000", "0", "0..65535"},
       nullptr},
      {"fractional scheme", "[IniStrengthData]\nTyp_Gear=3.5\n",
       {notAWholeNumber, "IniStrengthData", "Typ_Gear", "3.5", "5", ""}, nullptr},
      {"unknown variant", "[IniData]\nVariantCalc=vcQ\n",
       {unknownName, "IniData", "VariantCalc", "vcQ", "vcAw", "vcAw, vcX, vcDa"},
       "VariantCalc = «vcQ»: допустимые значения vcAw, vcX, vcDa, принято vcAw"},
      {"unknown hand", "[IniData]\nDirection_Spiral=right\n",
       {unknownName, "IniData", "Direction_Spiral", "right", "dsCentr", "dsRight, dsLeft, dsCentr"}, nullptr},
      {"too many regimes", "[IniResourceData]\nQuanRegime=2000000000\n",
       {regimesCapped, "IniResourceData", "QuanRegime", "2000000000", "10000", ""}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const InputWarnings w = warningsOf(c.file);
    ASSERT_EQ(w.size(), 1u) << (w.empty() ? "" : InputWarningText(w[0]));
    EXPECT_EQ(w[0], c.expected);
    if (c.message) {
      EXPECT_EQ(InputWarningText(w[0]), c.message);
    }
  }
  // Keys in any letter case, the subject's lines, the results section and the
  // cutter keys of a rack-cut gear say nothing.
  EXPECT_TRUE(warningsOf("[SubjectCalc]\nS1=a\nzz=b\n[iniDATA]\nz1=20\nZo1=31\n[CalcData]\nW1=1\n").empty());
}

// A file of many strange names lists the first hundred of each kind and
// counts the rest, per section for the keys.
TEST(ReadWarnings, ManyStrangeNamesAreCountedBeyondAHundred) {
  std::string file = "[IniData]\n";
  for (int k = 0; k < 130; ++k) file += "k" + std::to_string(k) + "=1\n";
  file += "[IniRegimeData]\nTh_k_x=1\n";
  for (int k = 0; k < 105; ++k) file += "[s" + std::to_string(k) + "]\n";
  const InputWarnings w = warningsOf(file);
  const auto count = [&](InputWarningCode code) {
    return std::count_if(w.begin(), w.end(), [&](auto& x) { return x.code == code; });
  };
  EXPECT_EQ(count(unknownKey), 101);  // 100 of [IniData], 1 of the regimes
  EXPECT_EQ(count(unknownSection), 100);
  const auto more = [&](InputWarningCode code) {
    return *std::find_if(w.begin(), w.end(), [&](auto& x) { return x.code == code; });
  };
  EXPECT_EQ(InputWarningText(more(moreUnknownKeys)), "[IniData]: еще неизвестных ключей: 30, не прочитаны");
  EXPECT_EQ(InputWarningText(more(moreUnknownSections)), "еще неизвестных разделов: 5, не прочитаны");
}

TEST(ReadWarnings, Utf8FilesAreReadAsSuchAndWrittenInWindows1251) {
  TempDir dir;
  const std::string subject =
      "[SubjectCalc]\r\nS1=Привод, шестерня из 40Х\r\n[IniStrengthData]\r\nMater_Gears_1=40Х\r\n"
      "[Заметки]\r\nN=Проверить зазор\r\n";
  for (const bool bom : {true, false}) {
    SCOPED_TRACE(bom ? "with the byte-order mark" : "without it");
    const std::string path = dir.file(bom ? "bom.ortwal_dat" : "plain.ortwal_dat");
    WriteBytes(path, (bom ? std::string(kUtf8Bom) : std::string()) + subject);
    GearPairData d;
    ResetToDefaults(d);
    const ReadDataResult r = ReadDataFile(d, path);
    ASSERT_EQ(r.status, ReadStatus::Ok);
    EXPECT_EQ(d.Mater_Gears_1, "40Х");
    EXPECT_EQ(d.S, "Привод, шестерня из 40Х\n");  // the first section is read, the mark skipped
    ASSERT_FALSE(r.warnings.empty());
    EXPECT_EQ(r.warnings[0].code, utf8);
    EXPECT_EQ(InputWarningText(r.warnings[0]), "файл прочитан в кодировке UTF-8");
    ASSERT_EQ(WriteDataFile(d, path), std::nullopt);
    // The whole file in one code page: a section the module does not know is converted too.
    const std::string written = ReadBytes(path);
    EXPECT_NE(written.find(Utf8ToCp1251("Mater_Gears_1=40Х\r\n")), std::string::npos);
    EXPECT_NE(written.find(Utf8ToCp1251("[Заметки]\r\nN=Проверить зазор\r\n")), std::string::npos);
    EXPECT_FALSE(IsUtf8Text(written));
  }
}

TEST(ReadWarnings, RussianTextInWindows1251IsNeverTakenForUtf8) {
  for (const char* text : {"Редуктор цилиндрический", "вариант «Б»", "Сталь 40Х, улучшение", "я", "Ё", "№ 5 — ось",
                           "ДОЛБЯК", "з/к 5 ступени", "Привод ленточного конвейера; шестерня 40ХН"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(IsUtf8Text(Utf8ToCp1251(text)));
    EXPECT_TRUE(IsUtf8Text(text));
  }
  EXPECT_FALSE(IsUtf8Text("[IniData]\r\nZ1=20\r\n"));  // plain ASCII needs no decision
  EXPECT_FALSE(IsUtf8Text("\xC0\x80"));                // an overlong form is no UTF-8
}

TEST(ReadWarnings, AFileWithoutADataSectionIsRefusedAndChangesNothing) {
  TempDir dir;
  GearPairData d;
  ResetToDefaults(d);
  d.Z1 = 33;
  for (const std::string& bytes : {std::string("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n"), std::string("\x01\x02\x03garbage", 10),
                                   std::string("[Settings]\nx=1\n")}) {
    const std::string path = dir.file("not.ortwal_dat");
    WriteBytes(path, bytes);
    const ReadDataResult r = ReadDataFile(d, path);
    EXPECT_EQ(r.status, ReadStatus::Unreadable);
    EXPECT_EQ(r.error, "не является файлом данных (нет ни одной известной секции)");
    EXPECT_EQ(d.Z1, 33);
  }
  WriteBytes(dir.file("empty.ortwal_dat"), "\r\n");  // an empty file is a new one: its defaults
  EXPECT_EQ(ReadDataFile(d, dir.file("empty.ortwal_dat")).status, ReadStatus::Ok);
}

TEST(ReadWarnings, ValuesTheWindowsCannotShowAndAnInvalidDesignation) {
  GearPairData d;
  ResetToDefaults(d);
  d.Alfn = 60;
  d.Betn = -2;
  d.Irn = irPlanetar;
  d.N_Sat = 20;
  d.DegreeOfAccuracy_2 = "7-Q";
  const InputWarnings w = RecordWarnings(d);
  ASSERT_EQ(w.size(), 4u);
  EXPECT_EQ(w[0], (InputWarning{boxLimit, "IniData", "Betn", "-2", "0°00'00\"", "0°..71°01'00\""}));
  EXPECT_EQ(w[1], (InputWarning{boxLimit, "IniData", "Alfn", "60", "41°01'00\"", "10°..41°01'00\""}));
  EXPECT_EQ(w[2], (InputWarning{boxLimit, "IniResourceData", "N_Sat", "20", "12", "1..12"}));
  EXPECT_EQ(w[3], (InputWarning{accuracyInvalid, "IniData", "DegreeOfAccuracy_2", "7-Q", "7-C", ""}));
  EXPECT_EQ(InputWarningText(w[3]),
            "DegreeOfAccuracy_2 = «7-Q»: неверное обозначение степени точности, расчет выполнен по «7-C»");
  d.Alfn = 20;
  d.Betn = 71;
  d.N_Sat = 3;
  d.DegreeOfAccuracy_2 = "8-7-6-Ba";
  EXPECT_TRUE(RecordWarnings(d).empty());
}

TEST(ReadWarnings, AMissingModuleDirectoryOrTable) {
  TempDir dir;
  const InputWarnings none = ModuleDirectoryWarnings(dir.path().string() + "/absent/");
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(none[0].code, moduleDirectory);
  const InputWarnings tables = ModuleDirectoryWarnings(dir.path().string() + "/");
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(tables[0].code, tablesMissing);
  EXPECT_NE(tables[0].text.find("gear_b06.DBF"), std::string::npos);
}

}  // namespace
}  // namespace ortwal
