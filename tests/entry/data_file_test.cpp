// The data file: every section and key, the reader's defaults and odd rules,
// the results section, and writes that never leave a half-written file.
#include "entry/data_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <cstdlib>
#include <filesystem>

#include "common/sample_record.h"
#include "common/temp_dir.h"
#include "entry/data_keys.h"
#include "entry/record_json.h"
#include "support/codepage.h"

namespace ortwal {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

TEST(DataFile, CompleteFileMatchesTheGoldenCopy) {
  TempDir dir;
  const std::string path = dir.file("complete.ortwal_dat");
  GearPairData d = testing::CompleteRecord();
  ASSERT_EQ(WriteDataFile(d, path), std::nullopt);
  ASSERT_EQ(WriteCalcDataSection(d, path), std::nullopt);
  EXPECT_FALSE(d.FillGuard);
  EXPECT_EQ(d.QuanRegime, 2);
  const std::string golden = std::string(ORTWAL_TEST_DATA_DIR) + "/entry/complete.ortwal_dat";
  if (std::getenv("ORTWAL_UPDATE_GOLDEN")) std::filesystem::copy_file(path, golden, std::filesystem::copy_options::overwrite_existing);
  EXPECT_EQ(ReadBytes(path), ReadBytes(golden)) << "regenerate with ORTWAL_UPDATE_GOLDEN=1 and review the diff";
}

TEST(DataFile, WhatIsWrittenReadsBack) {
  TempDir dir;
  const std::string path = dir.file("round.ortwal_dat");
  GearPairData written = testing::CompleteRecord();
  ASSERT_EQ(WriteDataFile(written, path), std::nullopt);
  GearPairData read;
  ResetToDefaults(read);
  const ReadDataResult result = ReadDataFile(read, path);
  EXPECT_EQ(result.status, ReadStatus::Ok);
  EXPECT_TRUE(result.warnings.empty());
  EXPECT_EQ(read.S, written.S);
  EXPECT_EQ(read.VariantCalc, vcAw);
  EXPECT_EQ(read.Z1, 21);
  EXPECT_EQ(read.Z2, 64);
  EXPECT_EQ(read.Betn, 8.5);  // angles as written
  EXPECT_EQ(read.Alfn, 20);
  EXPECT_EQ(read.X2, -0.25);
  EXPECT_EQ(read.Aw, 108);
  EXPECT_EQ(read.DegreeOfAccuracy_1, "8-7-6-Ba");
  EXPECT_EQ(read.Direction_Spiral, dsLeft);
  EXPECT_EQ(read.KindOfProcess_2, kpGearShaperCutter);
  EXPECT_EQ(read.Zo2, 31);
  EXPECT_EQ(read.Sno2, 3.927);
  EXPECT_EQ(read.FactShaper2, 1);
  EXPECT_EQ(read.Roa02, 0.2);
  EXPECT_EQ(read.Mater_Gears_1, "40Х");
  EXPECT_EQ(read.Sigma_Fd_1, 1002.9);
  EXPECT_EQ(read.HRCHB_2, 240);
  EXPECT_EQ(read.Irn, irPlanetar);
  EXPECT_EQ(read.N_Sat, 3);
  EXPECT_EQ(read.FunVedGear, fvgSatellite);
  EXPECT_EQ(read.Measur_Res, "час");
  ASSERT_EQ(read.Regimes.size(), 2u);
  EXPECT_EQ(read.Regimes[1].TH_K, 750.25);
  EXPECT_EQ(read.Regimes[1].TH_I, 0);  // a blank cell is written as 0
  EXPECT_EQ(read.Regimes[1].QUANCYCLE, 100);
  EXPECT_DOUBLE_EQ(read.U, 3.048);
  EXPECT_EQ(read.TimWork, 10000);
  EXPECT_EQ(read.BentGear, bgBent);
  EXPECT_EQ(read.CalcTpic, ctpYes);
  EXPECT_EQ(read.Th_pic, 2200);
  EXPECT_FALSE(read.AskVariant);
  EXPECT_FALSE(read.FillGuard);
}

GearPairData readText(const std::string& utf8, GearPairData d = GearPairData{}) {
  ReadDataSections(d, IniFile::fromBytes(Utf8ToCp1251(utf8)));
  return d;
}

TEST(DataFile, ReaderDefaultsOfAnEmptyFile) {
  GearPairData before;
  before.Irn = irPlanetar;
  before.Aw = 77;
  before.KindOfProcess_1 = kpFrez;
  const GearPairData d = readText("", before);
  EXPECT_EQ(d.VariantCalc, vcX);
  EXPECT_EQ(d.Mn, 2);
  EXPECT_EQ(d.Betn, 0);
  EXPECT_EQ(d.Alfn, 20);
  EXPECT_EQ(d.Ha, 1);
  EXPECT_EQ(d.C, 0.25);
  EXPECT_EQ(d.Rof, 0.38);
  EXPECT_EQ(d.DegreeOfAccuracy_2, "7-C");
  EXPECT_EQ(d.Direction_Spiral, dsCentr);
  EXPECT_EQ(d.Aw, 77);                  // read in vcAw only
  EXPECT_EQ(d.KindOfProcess_1, kpRack);  // the default text "kpRack"
  EXPECT_EQ(d.Typ_Gear, 5);
  EXPECT_EQ(d.N_Sat, 1);
  EXPECT_EQ(d.Irn, irPlanetar);          // the default "irSun" matches nothing
  EXPECT_EQ(d.FunVedGear, fvgSun);
  EXPECT_EQ(d.Kkh, 0.6);
  EXPECT_EQ(d.Sf_2, 1.55);
  EXPECT_EQ(d.Nfo_1, 4);
  EXPECT_EQ(d.Ksia, 0.3);
  EXPECT_EQ(d.BentGear, bgNone);
  EXPECT_EQ(d.CalcTpic, ctpNo);
  EXPECT_TRUE(d.S.empty());
  EXPECT_TRUE(d.Regimes.empty());
}

TEST(DataFile, ReaderValueRules) {
  struct Case { const char* name; const char* text; std::function<void(const GearPairData&)> check; };
  const Case cases[] = {
      {"comma module", "[IniData]\nMn=2,5\n", [](auto& d) { EXPECT_EQ(d.Mn, 2.5); }},
      {"not a number", "[IniData]\nMn=abc\n", [](auto& d) { EXPECT_EQ(d.Mn, 0); }},
      {"helix angle as written", "[IniData]\nBetn=15.000000\n", [](auto& d) { EXPECT_EQ(d.Betn, 15); }},
      {"bad integer takes the default", "[IniStrengthData]\nTyp_Gear=3.5\n", [](auto& d) { EXPECT_EQ(d.Typ_Gear, 5); }},
      {"tooth number out of range", "[IniData]\nZ1=70000\nZ2=-1\n", [](auto& d) { EXPECT_EQ(d.Z1 + d.Z2, 0); }},
      {"spiral text", "[IniData]\nDirection_Spiral=dsright\n", [](auto& d) { EXPECT_EQ(d.Direction_Spiral, dsCentr); }},
      {"spiral right", "[IniData]\nDirection_Spiral=dsRight\n", [](auto& d) { EXPECT_EQ(d.Direction_Spiral, dsRight); }},
      {"unknown variant kept", "[IniData]\nVariantCalc=vcXX\n", [](auto& d) { EXPECT_EQ(d.VariantCalc, vcDa); }},
      {"unknown kind kept", "[IniData]\nKindOfProcess_2=долбяк\n", [](auto& d) { EXPECT_EQ(d.KindOfProcess_2, kpFrez); }},
      {"hob", "[IniData]\nKindOfProcess_1=kpFrez\n", [](auto& d) { EXPECT_EQ(d.KindOfProcess_1, kpFrez); }},
      {"BentGear yes", "[IniProjectData]\nBentGear=yes\n", [](auto& d) { EXPECT_EQ(d.BentGear, bgBent); }},
      {"CalcTpic other", "[IniProjectData]\nCalcTpic=\n", [](auto& d) { EXPECT_EQ(d.CalcTpic, ctpYes); }},
      {"Irn simple", "[IniResourceData]\nIrn=irSimple\n", [](auto& d) { EXPECT_EQ(d.Irn, irSimple); }},
      {"FunVedGear unknown kept", "[IniResourceData]\nFunVedGear=x\n",
       [](auto& d) { EXPECT_EQ(d.FunVedGear, fvgSatellite); }},
      {"shifts not read in vcDa", "[IniData]\nVariantCalc=vcDa\nX1=0.5\nDa1=44\n",
       [](auto& d) { EXPECT_EQ(d.X1, 0.9); EXPECT_EQ(d.Da1, 44); }},
      {"centre distance read in vcAw", "[IniData]\nVariantCalc=vcAw\nAw=61\nX1=0.5\n",
       [](auto& d) { EXPECT_EQ(d.Aw, 61); EXPECT_EQ(d.X1, 0.5); }},
      {"cutter keys of a rack-cut gear ignored", "[IniData]\nKindOfProcess_1=kpRack\nZo1=25\n",
       [](auto& d) { EXPECT_EQ(d.Zo1, 9); }},
      {"cutter keys of a shaper-cut gear", "[IniData]\nKindOfProcess_1=kpGearShaperCutter\n",
       [](auto& d) { EXPECT_EQ(d.Zo1, 0); EXPECT_EQ(d.Dao1, 0); }},
      {"regimes without their section", "[IniResourceData]\nQuanRegime=2\n",
       [](auto& d) { ASSERT_EQ(d.Regimes.size(), 2u); EXPECT_EQ(d.Regimes[1].TH_K, 0); EXPECT_EQ(d.Regimes[1].NVED, 0); }},
      {"negative regime count", "[IniResourceData]\nQuanRegime=-3\n", [](auto& d) { EXPECT_TRUE(d.Regimes.empty()); }},
      {"subject in file order", "[SubjectCalc]\nS3=первая\nzz=вторая\nS1=третья\n",
       [](auto& d) { EXPECT_EQ(d.S, "первая\nвторая\nтретья\n"); }},
  };
  GearPairData before;
  before.VariantCalc = vcDa;
  before.KindOfProcess_2 = kpFrez;
  before.FunVedGear = fvgSatellite;
  before.X1 = 0.9;
  before.Zo1 = 9;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.check(readText(c.text, before));
  }
}

// Reading and writing again without a calculation in between, as "Чтение"
// then "Запись" or a batch --write of a later calculation do: the file stays
// byte for byte, the angles with it (they used to creep up by 0.0001° a cycle).
TEST(DataFile, ReadWriteCyclesLeaveTheFileAsItWas) {
  TempDir dir;
  const std::string path = dir.file("cycle.ortwal_dat");
  GearPairData first = testing::CompleteRecord();
  first.Betn = 20.0;
  first.Alfn = 20.0;
  ASSERT_EQ(WriteDataFile(first, path), std::nullopt);
  const auto cycle = [&] {
    GearPairData d;
    ResetToDefaults(d);
    ASSERT_EQ(ReadDataFile(d, path).status, ReadStatus::Ok);
    ASSERT_EQ(WriteDataFile(d, path), std::nullopt);
  };
  // The first rewrite of a file moves the subject and the regimes, which are
  // written anew, behind the other sections, and writes the working diameters
  // (results, not read) as the new record has them.
  cycle();
  const std::string original = ReadBytes(path);
  for (int n = 1; n <= 10; ++n) {
    cycle();
    ASSERT_EQ(ReadBytes(path), original) << "after cycle " << n;
  }
  EXPECT_NE(original.find("Betn=20.000000"), std::string::npos);
}

TEST(DataFile, AnAbsurdRegimeCountIsCappedWithAWarning) {
  GearPairData d;
  const auto warnings = ReadDataSections(d, IniFile::fromBytes("[IniResourceData]\nQuanRegime=2000000000\n"));
  EXPECT_EQ(d.Regimes.size(), static_cast<std::size_t>(kMaxRegimesInFile));
  EXPECT_EQ(d.QuanRegime, kMaxRegimesInFile);
  EXPECT_EQ(warnings.size(), 1u);
}

// A regime's key is found in any case; its first line counts; a key the file
// lacks reads 0; a number written with a leading zero, or beyond the count,
// names no regime. A repeated subject line repeats the first one's text.
TEST(DataFile, RegimeAndSubjectKeysAsALookupFindsThem) {
  GearPairData d;
  ReadDataSections(d, IniFile::fromBytes("[SubjectCalc]\nS1=a\nS2=b\nS1=c\n"
                                         "[IniResourceData]\nQuanRegime=2\n"
                                         "[IniRegimeData]\n"
                                         "th_K_1 = 100\nTh_k_2=200\nTh_k_2=999\nTh_k_02=777\nTh_k_3=333\n"
                                         "Nved_1=50\nQuanCycle_2=7.5\n"
                                         "[IniRegimeData]\nTh_i_1=888\n"));
  ASSERT_EQ(d.Regimes.size(), 2u);
  EXPECT_EQ(d.Regimes[0].TH_K, 100);
  EXPECT_EQ(d.Regimes[1].TH_K, 200);
  EXPECT_EQ(d.Regimes[0].TH_I, 0);  // the repeated section is not read
  EXPECT_EQ(d.Regimes[0].NVED, 50);
  EXPECT_EQ(d.Regimes[1].NVED, 0);
  EXPECT_EQ(d.Regimes[1].QUANCYCLE, 7.5);
  EXPECT_EQ(d.S, "a\nb\na\n");
}

// Reading grows with the file and no faster: a cost quadratic in the regimes
// would take a hundred times as long for ten times the regimes. A linear one
// measures 10 to 14 times here, not under 10: the 1000 regimes' file and tables
// (250 KB) stay in a core's 512 KB cache, the 10 000 regimes' (2.5 MB) do not;
// hence the bound of 20. Each size is read several times, taking turns, and
// the fastest read counts, in the processor time of the reading thread.
TEST(DataFile, ReadingIsLinearInTheRegimes) {
  const auto fileOf = [](int regimes) {
    GearPairData d = testing::CompleteRecord();
    d.Regimes.assign(static_cast<std::size_t>(regimes), LoadRegime{1200, 2.5, 960, 0, {}, {}, {}});
    IniFile ini;
    WriteDataSections(d, ini);
    WriteCalcDataSection(d, ini);
    return ini.toBytes();
  };
  const std::string small = fileOf(1000), large = fileOf(10000);
  // The thread's own processor time: a machine busy with other work does not lengthen it.
  const auto cpuSeconds = [] {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  };
  const auto seconds = [&](const std::string& bytes) {
    const double start = cpuSeconds();
    GearPairData d;
    ReadDataSections(d, IniFile::fromBytes(bytes));
    return cpuSeconds() - start;
  };
  double smallBest = 1e9, largeBest = 1e9;
  for (int turn = 0; turn < 12; ++turn) {
    for (int i = 0; i < 5; ++i) smallBest = std::min(smallBest, seconds(small));
    largeBest = std::min(largeBest, seconds(large));
  }
  EXPECT_LT(largeBest, 20 * smallBest) << "1000 regimes " << smallBest * 1e3 << " ms, 10 000 " << largeBest * 1e3 << " ms";
}

TEST(DataFile, WriterConditions) {
  GearPairData d = testing::CompleteRecord();
  d.VariantCalc = vcX;
  d.KindOfProcess_2 = kpRack;
  d.S.clear();
  d.Regimes.clear();
  IniFile ini;
  WriteDataSections(d, ini);
  WriteCalcDataSection(d, ini);
  EXPECT_EQ(ini.read("IniData", "Aw"), std::nullopt);
  EXPECT_EQ(ini.read("CalcData", "Aw"), "108.000");  // written in every variant
  EXPECT_FALSE(ini.hasSection("SubjectCalc"));
  EXPECT_FALSE(ini.hasSection("IniRegimeData"));
  EXPECT_EQ(ini.read("IniResourceData", "QuanRegime"), "0");
  for (const char* key : {"Zo1", "Zo2", "Xo1", "Xo2", "Dao2", "Roa02"}) {
    EXPECT_EQ(ini.read("IniData", key), std::nullopt) << key;
    EXPECT_EQ(ini.read("CalcData", key), std::nullopt) << key;
  }
  EXPECT_EQ(ini.read("IniProjectData", "BentGear"), "bgBent");
  d.CalcTpic = ctpNo;
  WriteDataSections(d, ini);
  EXPECT_EQ(ini.read("IniProjectData", "CalcTpic"), "ctpNo");
}

// The complete file of a new calculation: every input key, in the tables'
// order, whatever the writer's conditions; it reads back without a warning to
// the inputs the usual file gives, the conditional keys unread as their
// conditions say.
TEST(DataFile, EveryInputKeyWrittenWhateverItsCondition) {
  GearPairData d = testing::CompleteRecord();
  d.VariantCalc = vcX;
  d.KindOfProcess_2 = kpRack;
  d.EWms1_User.reset();
  IniFile ini;
  WriteEveryInputKey(d, ini);
  for (const char* section : {kIniDataSection, kStrengthSection, kResourceSection, kProjectSection}) {
    std::vector<std::string> expected;
    for (const DataKey& k : InputKeys())
      if (k.section == section) expected.push_back(k.key);
    EXPECT_EQ(ini.keys(section), expected) << section;
  }
  EXPECT_EQ(ini.read("IniData", "Aw"), "108.000");
  EXPECT_EQ(ini.read("IniData", "Zo2"), "31");
  EXPECT_EQ(ini.read("IniData", "EWms1_User"), "");
  EXPECT_EQ(ini.keys("IniRegimeData").size(), 8u);

  // The keys the writer leaves out change nothing the reader takes.
  IniFile complete, usual;
  WriteEveryInputKey(d, complete);
  WriteDataSections(d, usual);
  const auto readBack = [](const IniFile& file) {
    GearPairData read;
    ResetToDefaults(read);
    read.Aw = 1;
    read.Zo2 = 5;
    EXPECT_TRUE(ReadDataSections(read, file).empty());
    JsonWriter json;
    WriteInputsJson(json.beginObject(), read);
    return json.endObject().str();
  };
  EXPECT_EQ(readBack(complete), readBack(usual));
  EXPECT_NE(readBack(complete).find("\"Aw\": 1,"), std::string::npos) << "Aw is read only by centre distance";
}

// The designer's tolerances are keys of [IniData] only while given: a cleared
// value takes its key out of the file, and an absent or empty key reads as not
// given (the tables' value).
TEST(DataFile, TheDesignersTolerancesAreKeysOnlyWhileGiven) {
  GearPairData d = testing::CompleteRecord();
  d.EWms1_User = 0.045;
  d.EaLow_User = 0.0625;
  IniFile ini = IniFile::fromBytes("[IniData]\nTWm2_User=0.050000\n");  // left from an earlier write
  WriteDataSections(d, ini);
  EXPECT_EQ(ini.read("IniData", "EWms1_User"), "0.045000");
  EXPECT_EQ(ini.read("IniData", "EaLow_User"), "0.062500");
  for (const char* key : {"TWm1_User", "EWms2_User", "TWm2_User"}) EXPECT_EQ(ini.read("IniData", key), std::nullopt) << key;
  d.EWms1_User.reset();
  WriteDataSections(d, ini);
  EXPECT_EQ(ini.read("IniData", "EWms1_User"), std::nullopt);

  GearPairData before;
  before.TWm1_User = 0.02;  // a value of the previous file does not survive reading this one
  InputWarnings warnings;
  const GearPairData read = [&] {
    GearPairData r = before;
    warnings = ReadDataSections(
        r, IniFile::fromBytes("[IniData]\nEWms1_User= 0,045\nEWms2_User=\nTWm2_User=0\nEaLow_User=abc\n"));
    return r;
  }();
  EXPECT_EQ(read.EWms1_User, 0.045);
  EXPECT_EQ(read.EWms2_User, std::nullopt);
  EXPECT_EQ(read.TWm1_User, std::nullopt);
  EXPECT_EQ(read.TWm2_User, 0.0) << "0 is a value given";
  EXPECT_EQ(read.EaLow_User, std::nullopt);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].code, InputWarningCode::notANumber);
  EXPECT_EQ(warnings[0].key, "EaLow_User");
  EXPECT_EQ(warnings[0].used, "значение по таблицам");
}

TEST(DataFile, DeviationsOfAnUncalculatedRollerDimensionAreZero) {
  GearPairData d;  // no calculation: αD = 0
  d.EWms1 = 0.1;
  IniFile ini;
  WriteCalcDataSection(d, ini);
  EXPECT_EQ(ini.read("CalcData", "Mr1_DopuskUp"), "0.000000");
  EXPECT_EQ(ini.read("CalcData", "Mr1_DopuskDown"), "0.000000");
  EXPECT_EQ(ini.read("CalcData", "W1_DopuskUp"), "-0.100000");
}

TEST(DataFile, UpdatesInPlaceAndKeepsOtherSections) {
  TempDir dir;
  const std::string path = dir.file("menu.ortwal_dat");
  WriteBytes(path, "[CalcData]\r\nZ1=1\r\n[SubjectCalc]\r\nS1=a\r\nS2=b\r\nS3=c\r\n[IniData]\r\nAw=99.000\r\nZo1=17\r\n"
                   "[Foreign]\r\nkey=kept\r\n");
  GearPairData d = testing::CompleteRecord();
  d.S = "одна строка\n";
  d.VariantCalc = vcX;
  ASSERT_EQ(WriteDataFile(d, path), std::nullopt);
  const IniFile ini = IniFile::load(path);
  EXPECT_EQ(ini.read("CalcData", "Z1"), "1");
  EXPECT_EQ(ini.keys("SubjectCalc"), (std::vector<std::string>{"S1"}));
  EXPECT_EQ(ini.read("IniData", "Aw"), "99.000");  // an earlier variant's key stays
  EXPECT_EQ(ini.read("IniData", "Zo1"), "17");
  EXPECT_EQ(ini.read("Foreign", "key"), "kept");
}

TEST(DataFile, FailedWritesKeepTheFileAndReportThePath) {
  TempDir dir;
  GearPairData d = testing::CompleteRecord();
  const std::string directory = dir.file("is_a_directory");
  std::filesystem::create_directory(directory);
  const auto failure = WriteDataFile(d, directory);
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->message, "Не удалось записать файл " + directory);
  EXPECT_FALSE(failure->reason.empty());
  EXPECT_FALSE(d.FillGuard);

  // An existing file that cannot be read is not replaced by our sections alone.
  const std::string huge = dir.file("huge.ortwal_dat");
  WriteBytes(huge, "[Mine]\r\nk=v\r\n");
  std::filesystem::resize_file(huge, IniFile::kMaxBytes + 1);
  ASSERT_TRUE(WriteDataFile(d, huge).has_value());
  EXPECT_EQ(std::filesystem::file_size(huge), IniFile::kMaxBytes + 1);
  ASSERT_TRUE(WriteCalcDataSection(d, huge).has_value());
}

TEST(DataFile, UnableToWriteTakesThePathLiterally) {
  EXPECT_EQ(UnableToWriteMessage("/tmp/%s %d.ortwal_dat"), "Не удалось записать файл /tmp/%s %d.ortwal_dat");
}

TEST(DataFile, MissingAndUnreadableFiles) {
  TempDir dir;
  GearPairData d;
  d.Mn = 7;
  EXPECT_EQ(ReadDataFile(d, dir.file("none.ortwal_dat")).status, ReadStatus::Missing);
  EXPECT_EQ(d.Mn, 2);  // a missing file gives the reader's defaults
  d.Mn = 7;
  const ReadDataResult r = ReadDataFile(d, dir.path().string());
  EXPECT_EQ(r.status, ReadStatus::Unreadable);
  EXPECT_FALSE(r.error.empty());
  EXPECT_EQ(d.Mn, 7);  // an unreadable one changes nothing
}

}  // namespace
}  // namespace ortwal
