// Report variables: the names each report answers and their exact text forms.
#include "report/report_variables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "common/calculated_pair.h"
#include "common/sample_record.h"
#include "forms/record_adapters.h"
#include "support/text.h"
#include "support/codepage.h"
#include "support/dictionary.h"

namespace ortwal {
namespace {

using Names = std::vector<std::string>;

Names concat(std::initializer_list<Names> parts) {
  Names all;
  for (const Names& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

const Names kGeometryNames = {
    "KindOfProcess_1", "KindOfProcess_2", "Z1", "Z2", "Mn", "Ha", "C", "Rof", "B1", "B2", "X1", "X2", "Betn",
    "Betn_Value", "Alfn", "Gear_Step_1", "Gear_Step_2", "Zo1", "Xo1", "Zo2", "Xo2", "U", "Aw", "D1", "D2", "Da1",
    "Da2", "Df1", "Df2", "Dw1", "Dw2", "Alftw", "S_c1", "S_c2", "H_c1", "H_c2", "Ros1", "Ros2", "Rop1", "Rop2",
    "Flag_1", "Flag_2", "Flag_3", "Flag_4", "Flag_5", "Flag_6", "Flag_7", "Flag_8", "Flag_9", "Flag_10", "Flag_11",
    "Flag_12", "Flag_13", "Flag_14", "Flag_15", "Flag_16", "Flag_18", "Flag_19", "Zn1", "Zn2", "W1", "W2",
    "W1_DopuskUp", "W2_DopuskUp", "W1_DopuskDown", "W2_DopuskDown", "Row1", "Row2", "Roa1", "Roa2", "Wb1", "Wb2",
    "Dr1", "Dr2", "AlfD1", "AlfD2", "Dd1", "Dd2", "Rolikam", "Rolika", "Rom1", "Rom2", "Mr1", "Mr2", "Sn1", "Sn2",
    "Xmin1", "Xmin2", "Rol1", "Rol2", "Sna1", "Sna2", "Epsv"};
const Names kInspectionNames = {
    "InspectionTitle", "InspectionNormalTitle", "InspZn1", "InspZn2", "InspW1", "InspW2", "InspWNominal1",
    "InspWNominal2", "InspWLimits1", "InspWLimits2", "InspWX1", "InspWX2", "InspWDeltaSn1", "InspWDeltaSn2",
    "InspWM1", "InspWM2", "InspWChord1", "InspWChord2", "InspWVerdict1", "InspWVerdict2", "InspectionRollersTitle",
    "InspDr1", "InspDr2", "InspM1", "InspM2", "InspMNominal1", "InspMNominal2", "InspMLimits1", "InspMLimits2",
    "InspMX1", "InspMX2", "InspMDeltaSn1", "InspMDeltaSn2", "InspMW1", "InspMW2", "InspMChord1", "InspMChord2",
    "InspMVerdict1", "InspMVerdict2", "InspectionBacklashTitle", "InspAw", "InspJnThickness", "InspJnCentre",
    "InspJn", "InspJnVerdict"};
const Names kStrengthAndEnduranceNames = {
    "KindOfProcess_1", "KindOfProcess_2", "Z1", "Z2", "Mn", "Betn", "Betn_Value", "Alfn", "Ha", "C", "Rof", "B1", "B2",
    "X1", "X2", "Gear_Step_1", "Gear_Step_2", "Zo1", "Xo1", "Zo2", "Xo2", "Typ_Gear", "Mater_Gears_1",
    "Mater_Gears_2", "HRC_1", "HRC_2", "ShaperCut"};
const Names kStrengthNames = {
    "Th", "NVed", "V", "Akhb", "Whv", "Akhv", "Fht", "Wht", "Sighr", "Sigma_Hd1", "Sigma_Hd2", "Akhp1", "Akhp2",
    "Akfb", "Wfv", "Akfv", "Fft", "Wfpt", "Sigfp1", "Sigfp2", "Sigma_Fd1", "Sigma_Fd2", "Akfp1", "Akfp2"};
const Names kEnduranceNames = {
    "N_Sat", "ANho_1", "ANho_2", "Nfo_1", "Nfo_2", "Sigma_Hlim_1", "Sigma_Hlim_2", "Sh_1", "Sh_2", "Sigma_Flim_1",
    "Sigma_Flim_2", "Sf_1", "Sf_2", "Zr_1", "Zr_2", "Measure_Res", "Base_Res", "Lh_1", "Lh_2", "Lf_1", "Lf_2",
    "FunVedGear", "Planetary", "UnlimitedLife"};
const Names kDesignNames = {
    "KsiA", "TimeWork", "Z1", "Z2", "Mn", "Betn", "B1", "B2", "X1", "X2", "Gear_Step_1", "Gear_Step_2", "U", "Aw",
    "Typ_Gear", "Mater_Gears_1", "Mater_Gears_2", "HRC_1", "HRC_2", "Th", "Tpic", "NVed", "Sighr", "Sigma_Hd1",
    "Sigma_Hd2", "Sigfp1", "Sigfp2", "Sigma_Fd1", "Sigma_Fd2", "Akhp1", "Akhp2", "Akfp1", "Akfp2"};

TEST(ReportVariables, EachReportAnswersExactlyItsNames) {
  ASSERT_EQ(kGeometryNames.size(), 93u);
  struct Case { ReportKind kind; Names expected; };
  const Case cases[] = {
      {ReportKind::Geometry,
       concat({kGeometryNames,
               {"MissingTolerances", "ApproximateTolerances", "Aw_DopuskUp", "Aw_DopuskDown", "EWmsI1", "EWmsI2",
                "EWmsII1", "EWmsII2", "EWms1", "EWms2", "TWm1", "TWm2", "Subject", "Epsa", "Db1", "Db2", "Pbt",
                "LineOfAction", "ActiveLine", "Dl1", "Dl2", "Epsb", "Aref", "ShaperCut"}, kInspectionNames})},
      {ReportKind::Strength, concat({kStrengthAndEnduranceNames, kStrengthNames,
                                     {"VerdictH1", "VerdictH2", "VerdictF1", "VerdictF2", "Subject"}})},
      {ReportKind::Endurance, concat({kStrengthAndEnduranceNames, kEnduranceNames,
                                      {"VerdictH1", "VerdictH2", "VerdictF1", "VerdictF2", "Subject"}})},
      {ReportKind::Design, concat({kDesignNames, {"VerdictH1", "VerdictF1", "VerdictF2", "Subject"}})},
  };
  const GearPairData d = testing::CompleteRecord();
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    const auto listed = ReportVariableNames(c.kind);
    const std::set<std::string> actual(listed.begin(), listed.end());
    EXPECT_EQ(actual.size(), listed.size()) << "a name is listed twice; the later entry is never reached";
    EXPECT_EQ(actual, std::set<std::string>(c.expected.begin(), c.expected.end()));
    for (const auto& name : c.expected) EXPECT_TRUE(ReportVariable(c.kind, d, name)) << name;
  }
}

TEST(ReportVariables, NamesAreComparedExactlyAndBelongToTheirReport) {
  struct Case { ReportKind kind; const char* name; };
  const Case cases[] = {
      {ReportKind::Geometry, "z1"},          {ReportKind::Geometry, "MN"},
      {ReportKind::Geometry, "Z1 "},         {ReportKind::Geometry, "flag_1"},
      {ReportKind::Geometry, "Flag_17"},     {ReportKind::Geometry, "Flag_20"},
      {ReportKind::Geometry, "Fr1"},         {ReportKind::Geometry, "Mr1_DopuskUp"},
      {ReportKind::Geometry, "Th"},          {ReportKind::Geometry, "ModuleTitle"},
      {ReportKind::Strength, "Alftw"},       {ReportKind::Strength, "MissingTolerances"},
      {ReportKind::Strength, "Lh_1"},        {ReportKind::Endurance, "Sighr"},
      {ReportKind::Endurance, "TH_K"},       {ReportKind::Design, "Alfn"},
      {ReportKind::Design, "KindOfProcess_1"}, {ReportKind::Design, "Ksia"},
      {ReportKind::Design, ""},
  };
  const GearPairData d = testing::CompleteRecord();
  for (const auto& c : cases) EXPECT_FALSE(ReportVariable(c.kind, d, c.name)) << static_cast<int>(c.kind) << " " << c.name;
}

constexpr double kRadiansPerDegree = std::numbers::pi / 180;

TEST(ReportVariables, ValuesTakeTheirForms) {
  using K = ReportKind;
  using Set = void (*)(GearPairData&);
  struct Case { const char* what; K kind; Set set; const char* name; ReportValue expected; };
  const Case cases[] = {
      // Angles: input angles get 0.0001° before the cut, computed ones nothing.
      {"spur helix angle", K::Geometry, [](GearPairData& d) { d.Betn = 0; }, "Betn", "  0°00'00\""},
      {"helix angle", K::Geometry, [](GearPairData& d) { d.Betn = 8.25; }, "Betn", "  8°15'00\""},
      {"typed angle a hair low", K::Strength, [](GearPairData& d) { d.Betn = 8.2499999; }, "Betn", "  8°15'00\""},
      {"helix angle, design", K::Design, [](GearPairData& d) { d.Betn = 8.5; }, "Betn", "  8°30'00\""},
      {"profile angle", K::Geometry, [](GearPairData& d) { d.Alfn = 20; }, "Alfn", " 20°00'00\""},
      {"profile angle, endurance", K::Endurance, [](GearPairData& d) { d.Alfn = 20; }, "Alfn", " 20°00'00\""},
      {"computed angle a hair low", K::Geometry, [](GearPairData& d) { d.Alftw = 19.9999999 * kRadiansPerDegree; },
       "Alftw", " 19°59'59\""},
      {"angle at the roller centre", K::Geometry, [](GearPairData& d) { d.AlfD2 = 0.41; }, "AlfD2", " 23°29'28\""},
      {"helix angle as a number", K::Geometry, [](GearPairData& d) { d.Betn = 8.25; }, "Betn_Value", 8.25},
      // Decimals.
      {"three decimals", K::Geometry, [](GearPairData& d) { d.Mn = 2.5; }, "Mn", "2.500"},
      {"three decimals, negative", K::Geometry, [](GearPairData& d) { d.X2 = -0.25; }, "X2", "-0.250"},
      {"five decimals", K::Geometry, [](GearPairData& d) { d.U = 64.0 / 21; }, "U", "3.04762"},
      {"roller diameter", K::Geometry, [](GearPairData& d) { d.Dr1 = 4.5; }, "Dr1", "4.50000"},
      {"spanned teeth", K::Geometry, [](GearPairData& d) { d.Zn2 = 7; }, "Zn2", "7"},
      {"tooth number", K::Geometry, [](GearPairData& d) { d.Z1 = 21; }, "Z1", 21LL},
      {"accuracy trimmed", K::Geometry, [](GearPairData& d) { d.DegreeOfAccuracy_1 = " 8-7-6-Ba "; },
       "Gear_Step_1", "8-7-6-Ba"},
      // Deviations of the common normal: up −EWms, down −(EWms + TWm).
      {"positive deviation", K::Geometry, [](GearPairData& d) { d.EWms1 = -0.012; }, "W1_DopuskUp", "+0.0120"},
      {"zero deviation", K::Geometry, [](GearPairData& d) { d.EWms1 = 0; }, "W1_DopuskUp", "0.0000"},
      {"deviation rounding to zero", K::Geometry, [](GearPairData& d) { d.EWms1 = -0.00001; }, "W1_DopuskUp",
       "0.0000"},
      {"negative deviation", K::Geometry, [](GearPairData& d) { d.EWms1 = 0.12; }, "W1_DopuskUp", "-0.1200"},
      {"upper deviation", K::Geometry, [](GearPairData& d) { d.EWms1 = 0.1, d.TWm1 = 0.05; }, "W1_DopuskUp",
       "-0.1000"},
      {"lower deviation", K::Geometry, [](GearPairData& d) { d.EWms1 = 0.1, d.TWm1 = 0.05; }, "W1_DopuskDown",
       "-0.1500"},
      {"lower deviation, gear 2", K::Geometry, [](GearPairData& d) { d.EWms2 = 0.03, d.TWm2 = 0.02; },
       "W2_DopuskDown", "-0.0500"},
      // Checks and measuring elements.
      {"check holds", K::Geometry, [](GearPairData& d) { d.Flag_9 = true; }, "Flag_9", "  выполнено"},
      {"check fails", K::Geometry, [](GearPairData& d) { d.Flag_19 = false; }, "Flag_19", "невыполнено"},
      {"rollers of a spur pair", K::Geometry, [](GearPairData& d) { d.Betn = 0; }, "Rolikam", "роликам"},
      {"roller of a spur pair", K::Geometry, [](GearPairData& d) { d.Betn = 0; }, "Rolika", "ролика"},
      {"balls of a helical pair", K::Geometry, [](GearPairData& d) { d.Betn = 8.5; }, "Rolikam", "шарикам"},
      {"ball of a helical pair", K::Geometry, [](GearPairData& d) { d.Betn = 8.5; }, "Rolika", "шарика"},
      // Generating tools: a hob prints as a rack, only a shaper cutter has teeth and a shift.
      {"rack", K::Geometry, [](GearPairData& d) { d.KindOfProcess_1 = kpRack; }, "KindOfProcess_1", "рейка"},
      {"hob", K::Strength, [](GearPairData& d) { d.KindOfProcess_1 = kpFrez; }, "KindOfProcess_1", "червячная фреза"},
      {"hob: no cutter teeth", K::Geometry, [](GearPairData& d) { d.KindOfProcess_1 = kpFrez, d.Zo1 = 30; }, "Zo1",
       "--"},
      {"rack: no cutter shift", K::Endurance, [](GearPairData& d) { d.KindOfProcess_1 = kpRack, d.Xo1 = 0.1; },
       "Xo1", "--"},
      {"shaper", K::Geometry, [](GearPairData& d) { d.KindOfProcess_2 = kpGearShaperCutter; }, "KindOfProcess_2",
       "долбяк"},
      {"shaper teeth", K::Strength, [](GearPairData& d) { d.KindOfProcess_2 = kpGearShaperCutter, d.Zo2 = 31; },
       "Zo2", 31LL},
      {"shaper shift", K::Geometry, [](GearPairData& d) { d.KindOfProcess_2 = kpGearShaperCutter, d.Xo2 = -0.0123; },
       "Xo2", "-0.012"},
      // Strength: F forms keep their leading blanks.
      {"torque", K::Strength, [](GearPairData& d) { d.Th = 1500; }, "Th", "  1500.000"},
      {"force", K::Strength, [](GearPairData& d) { d.Fht = 12345.6789; }, "Fht", " 12345.679"},
      {"factor", K::Strength, [](GearPairData& d) { d.Akhb = 1.05; }, "Akhb", "   1.050"},
      {"wider than its field", K::Strength, [](GearPairData& d) { d.Sighr = 123456.5; }, "Sighr", "123456.500"},
      {"allowable stress, strength", K::Strength, [](GearPairData& d) { d.Sigma_Hd_1 = 1100, d.SigmaHP = 700; },
       "Sigma_Hd1", "1100.000"},
      {"allowable stress, design", K::Design, [](GearPairData& d) { d.Sigma_Hd_1 = 1100, d.SigmaHP = 700; },
       "Sigma_Hd1", " 700.000"},
      {"allowable bending, strength", K::Strength, [](GearPairData& d) { d.Sigma_Fd_2 = 300, d.SigmaFP = 250; },
       "Sigma_Fd2", " 300.000"},
      {"allowable bending, design", K::Design, [](GearPairData& d) { d.Sigma_Fd_2 = 300, d.SigmaFP = 250; },
       "Sigma_Fd2", " 250.000"},
      // The hardness as entered, with its scale, as the window shows it.
      {"hardness in HB", K::Strength, [](GearPairData& d) { d.HRCHB_1 = 270; }, "HRC_1", "270 HB"},
      {"hardness in HRC", K::Strength, [](GearPairData& d) { d.HRCHB_2 = 45; }, "HRC_2", "45 HRC"},
      {"none entered: the HRC", K::Design, [](GearPairData& d) { d.HRCHB_1 = 0; d.HRC_1 = 52; }, "HRC_1", "52 HRC"},
      {"scheme", K::Design, [](GearPairData& d) { d.Typ_Gear = 3; }, "Typ_Gear", 3LL},
      {"material unchanged", K::Endurance, [](GearPairData& d) { d.Mater_Gears_1 = " 40Х "; }, "Mater_Gears_1",
       " 40Х "},
      // Endurance.
      {"life without damaging regime", K::Endurance, [](GearPairData& d) { d.Lh_1 = 999999; }, "Lh_1", "не ограничена"},
      {"life rounded", K::Endurance, [](GearPairData& d) { d.Lf_2 = 12345.5; }, "Lf_2", "12346"},
      {"base life", K::Endurance, [](GearPairData& d) { d.Base_Res = 10000; }, "Base_Res", "10000"},
      {"base cycles", K::Endurance, [](GearPairData& d) { d.ANho_1 = 87.25; }, "ANho_1", "87.250"},
      {"unit trimmed", K::Endurance, [](GearPairData& d) { d.Measur_Res = " час "; }, "Measure_Res", "час"},
      {"satellites", K::Endurance, [](GearPairData& d) { d.N_Sat = 3; }, "N_Sat", 3LL},
      {"satellite", K::Endurance, [](GearPairData& d) { d.FunVedGear = fvgSatellite; }, "FunVedGear", "Сателлит"},
      {"sun gear", K::Endurance, [](GearPairData& d) { d.FunVedGear = fvgSun; }, "FunVedGear",
       "Солнечная шестерня"},
      // Design.
      {"no peak torque", K::Design, [](GearPairData& d) { d.Th_pic = 0; }, "Tpic", "---"},
      {"peak torque", K::Design, [](GearPairData& d) { d.Th_pic = 2200; }, "Tpic", "  2200.000"},
      {"gear ratio", K::Design, [](GearPairData& d) { d.U = 3.15; }, "U", "3.15000"},
      {"face-width ratio", K::Design, [](GearPairData& d) { d.Ksia = 0.315; }, "KsiA", "0.315"},
      {"service time", K::Design, [](GearPairData& d) { d.TimWork = 10000; }, "TimeWork", "10000.000"},
  };
  for (const auto& c : cases) {
    GearPairData d = testing::CompleteRecord();
    c.set(d);
    EXPECT_EQ(ReportVariable(c.kind, d, c.name), std::optional<ReportValue>(c.expected)) << c.what;
  }
}

TEST(ReportVariables, CheckWordsAndMeasuringElementsPassThroughTheDictionary) {
  ModuleDictionary().loadFromBytes(Utf8ToCp1251(
      "\"выполнено\"=\"done\"\r\"не\"=\"not \"\r\"роликам\"=\"rollers\"\r\"шарика\"=\"ball\"\r"
      "\"Сателлит\"=\"Planet\"\r\"рейка\"=\"rack\"\r"));
  GearPairData d = testing::CompleteRecord();
  d.Flag_1 = true;
  d.Flag_2 = false;
  d.Betn = 0;
  d.FunVedGear = fvgSatellite;
  EXPECT_EQ(ReportVariable(ReportKind::Geometry, d, "Flag_1"), ReportValue("  done"));
  EXPECT_EQ(ReportVariable(ReportKind::Geometry, d, "Flag_2"), ReportValue("not done"));
  EXPECT_EQ(ReportVariable(ReportKind::Geometry, d, "Rolikam"), ReportValue("rollers"));
  d.Betn = 8.5;
  EXPECT_EQ(ReportVariable(ReportKind::Geometry, d, "Rolika"), ReportValue("ball"));
  // The tool and the satellite's role in words through the dictionary.
  EXPECT_EQ(ReportVariable(ReportKind::Endurance, d, "FunVedGear"), ReportValue("Planet"));
  EXPECT_EQ(ReportVariable(ReportKind::Strength, d, "KindOfProcess_1"), ReportValue("rack"));
  FreeDictionary();
}

TEST(ReportVariables, SubjectAndMissingTolerances) {
  GearPairData d = testing::CompleteRecord();
  d.S = "Редуктор\nПервая ступень\n\n";
  for (ReportKind kind : {ReportKind::Geometry, ReportKind::Strength, ReportKind::Endurance, ReportKind::Design})
    EXPECT_EQ(ReportVariable(kind, d, "Subject"), ReportValue("Редуктор\nПервая ступень"));
  d.MissingTolerances.clear();
  EXPECT_EQ(ReportVariable(ReportKind::Geometry, d, "MissingTolerances"), ReportValue(""));
  d.MissingTolerances = {"Fr1", "EWms1", "EWmsII2", "TWm2", "Fr2"};
  EXPECT_EQ(ReportVariable(ReportKind::Geometry, d, "MissingTolerances"),
            ReportValue("Нет данных в таблицах допусков: Fr (радиальное биение зубчатого венца) шестерни и колеса, "
                        "EWms, слагаемое I (наименьшее отклонение средней длины общей нормали) шестерни, EWms, "
                        "слагаемое II (по радиальному биению) колеса, TWm (допуск на среднюю длину общей нормали) "
                        "колеса; отклонения, зависящие от них, не определены"));
  // A deviation that rests on a missing tolerance says so; the others keep their numbers.
  d.MissingTolerances = {"Fr1", "EWms1", "TWm2", "Fr2"};
  d.EWms1 = 0;
  d.EWms2 = 0.05;
  d.TWm1 = 0.03;
  EXPECT_EQ(ReportVariable(ReportKind::Geometry, d, "W1_DopuskUp"), ReportValue("нет данных"));
  EXPECT_EQ(ReportVariable(ReportKind::Geometry, d, "W2_DopuskUp"), ReportValue("-0.0500"));
  EXPECT_EQ(ReportVariable(ReportKind::Geometry, d, "W2_DopuskDown"), ReportValue("нет данных"));
  d.MissingTolerances = {"EWmsII2"};  // EWms is the sum of both terms
  EXPECT_EQ(ReportVariable(ReportKind::Geometry, d, "W2_DopuskUp"), ReportValue("нет данных"));
  EXPECT_EQ(ReportVariable(ReportKind::Geometry, d, "EWms2"), ReportValue("нет данных"));
  d.EWmsI2 = 0.05;
  EXPECT_EQ(ReportVariable(ReportKind::Geometry, d, "EWmsI2"), ReportValue("0.0500"));
}

std::string lines(int from, int to) {
  std::string s;
  for (int i = from; i <= to; ++i) s += (i > from ? "\n" : "") + std::to_string(i);
  return s;
}

// A word with a zero-width space after each of its characters but the last.
std::string breakable(const std::string& word) {
  std::string out;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (i > 0 && (static_cast<unsigned char>(word[i]) & 0xC0) != 0x80) out += "\u200B";
    out += word[i];
  }
  return out;
}

// What a report lays out of a subject stays within 1000 report lines of 90
// characters, however long the file's subject; a word longer than a line can
// break after each of its characters, nowhere else.
TEST(ReportVariables, SubjectIsBoundedAndLongWordsCanBreak) {
  const std::string longWord = std::string(45, 'x') + "Ж" + std::string(45, 'y');  // 91 characters
  const std::string line90(90, 'a');
  std::string spaced;  // a line of 999 report lines and one character, in one-letter words
  while (spaced.size() < 90 * 999 + 1) spaced += spaced.size() % 2 ? " " : "a";
  const std::string huge(1 << 20, 'w');  // 11 651 report lines
  const struct {
    const char* name;
    std::string subject, shown;
  } cases[] = {
      {"1000 lines are shown whole", lines(1, 1000), lines(1, 1000)},
      {"one more is counted", lines(1, 1001), lines(1, 1000) + "\n… (ещё 1 строка)"},
      {"and more still", lines(1, 1003), lines(1, 1000) + "\n… (ещё 3 строки)"},
      {"twelve", lines(1, 1012), lines(1, 1000) + "\n… (ещё 12 строк)"},
      {"line breaks as written", "a\r\nb\rc\n\nd\n", "a\r\nb\rc\n\nd"},
      {"a word of a line's length stays whole", line90 + " z", line90 + " z"},
      {"a longer word may break after each character", "до " + longWord + " после",
       "до " + breakable(longWord) + " после"},
      {"a long line takes lines of its own", spaced + "\nlast\nmore", spaced + "\n… (ещё 2 строки)"},
      {"a huge word is cut at the last line", huge, breakable(huge.substr(0, 90000)) + "\n… (ещё 10651 строка)"},
  };
  GearPairData d = testing::CompleteRecord();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    d.S = c.subject;
    const auto value = ReportVariable(ReportKind::Geometry, d, "Subject");
    ASSERT_TRUE(value);
    const std::string& shown = std::get<std::string>(*value);
    EXPECT_EQ(shown.size(), c.shown.size());
    EXPECT_TRUE(shown == c.shown) << "differs from byte " << std::mismatch(shown.begin(), shown.end(), c.shown.begin(), c.shown.end()).first - shown.begin();
  }
}

// The inspection block of the geometry report: dashes and empty titles until
// the inspection window measured something, then the measured gears' cells.
TEST(ReportVariables, InspectionBlockFromTheMeasuredSizes) {
  GearPairData d = testing::CalculatedPair();
  const auto value = [&](const char* name) {
    return std::get<std::string>(*ReportVariable(ReportKind::Geometry, d, name));
  };
  for (const char* title :
       {"InspectionTitle", "InspectionNormalTitle", "InspectionRollersTitle", "InspectionBacklashTitle"})
    EXPECT_EQ(value(title), "") << title;
  EXPECT_EQ(value("InspW1"), "—");
  EXPECT_EQ(value("InspJn"), "—");

  // Gear 1 by its common normal within the limits, gear 2 over rollers at its
  // nominal size, which is too thick.
  d.Inspection.gears[0].W = d.W1 - 0.12;
  d.Inspection.gears[1].M = d.Mr2;
  const Deviations dev = RecordDeviations(d);
  const std::string m2 = FixedText(d.Mr2, 0, 4);
  struct Case { const char* name; std::string expected; };
  const Case cases[] = {
      {"InspectionTitle", "Контроль размеров изготовленных колес"},
      {"InspectionNormalTitle", "По длине общей нормали"},
      {"InspectionRollersTitle", "По размеру по роликам"},
      {"InspectionBacklashTitle", "Боковой зазор передачи"},
      {"InspZn1", FixedText(d.Zn1, 0, 0)},
      {"InspW1", FixedText(d.W1 - 0.12, 0, 4)},
      {"InspW2", "—"},
      {"InspWNominal1", FixedText(d.W1, 0, 4)},
      {"InspWLimits1", FixedText(d.W1 - 0.15, 0, 4) + " … " + FixedText(d.W1 - 0.1, 0, 4)},
      {"InspWX1", FixedText(0.3 - 0.12 / (4 * std::sin(20 * std::numbers::pi / 180)), 0, 4)},
      {"InspWDeltaSn1", FixedText(-0.12 / std::cos(20 * std::numbers::pi / 180), 0, 4)},
      {"InspWVerdict1", "годен"},
      {"InspDr2", "3.50000"},
      {"InspM2", m2},
      {"InspMNominal2", m2},
      {"InspMX2", "-0.2000"},
      {"InspMDeltaSn2", "0.0000"},
      {"InspMW2", FixedText(d.W2, 0, 4)},
      {"InspMChord2", FixedText(d.S_c2, 0, 4) + " / " + FixedText(d.H_c2, 0, 4)},
      {"InspMVerdict2", "не годен: M больше наибольшего предельного размера " +
                            FixedText(d.Mr2 + dev.gear[1].Mr_DopuskUp, 0, 4) + " мм"},
      {"InspMVerdict1", "—"},
      {"InspAw", FixedText(d.Aw, 0, 4)},
      {"InspJnThickness", "0.1200"},
      {"InspJnCentre", "0.0000"},
      {"InspJn", "0.1200"},
      {"InspJnVerdict", "годен"},
  };
  for (const Case& c : cases) EXPECT_EQ(value(c.name), c.expected) << c.name;

  // A helical pair is measured over balls; a refused inspection prints nothing.
  d.Betn = 8.5;
  EXPECT_EQ(value("InspectionRollersTitle"), "По размеру по шарикам");
  d.Inspection.gears[1].M = 1.0;
  EXPECT_EQ(value("InspectionTitle"), "");
  EXPECT_EQ(value("InspW1"), "—");
}

TEST(ReportVariables, RegimeRowCells) {
  LoadRegime row;
  row.TH_K = 1500;
  row.NVED = 960;
  row.SIGFR_2 = 312.3456;
  EXPECT_EQ(ReportRegimeVariable(row, 2, "N"), ReportValue(2LL));
  EXPECT_EQ(ReportRegimeVariable(row, 2, "TH_K"), ReportValue(" 1500.000"));
  EXPECT_EQ(ReportRegimeVariable(row, 2, "NVED"), ReportValue("  960.000"));
  EXPECT_EQ(ReportRegimeVariable(row, 2, "SIGFR_2"), ReportValue("  312.346"));
  EXPECT_EQ(ReportRegimeVariable(row, 2, "TH_I"), ReportValue(""));  // blank cell
  EXPECT_FALSE(ReportRegimeVariable(row, 2, "Th_k"));
  EXPECT_FALSE(ReportRegimeVariable(row, 2, "Z1"));
}

TEST(ReportValueText, PrintsEachKindOfValue) {
  EXPECT_EQ(ReportValueText(ReportValue("  8°15'00\"")), "  8°15'00\"");
  EXPECT_EQ(ReportValueText(ReportValue(-42LL)), "-42");
  EXPECT_EQ(ReportValueText(ReportValue(8.25)), "8.25");
  EXPECT_EQ(ReportValueText(ReportValue(0.1)), "0.1");
  EXPECT_EQ(ReportValueText(ReportValue(0.0)), "0");
}

}  // namespace
}  // namespace ortwal
