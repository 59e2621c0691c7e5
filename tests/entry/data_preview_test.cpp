// The data file preview: the results section left out, captions put in by
// replacement, lines split into name and value.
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

const std::string kR1 = "Исходная нагрузка (контакт),Н*м          | режим №";
const std::string kR2 = "Исходная нагрузка (изгиб),Н*м            | режим №";
const std::string kR3 = "Частота вращения ведущего колеса, об/мин | режим №";
const std::string kR4 = "Число циклов, млн                        | режим №";

// Rows of a file given as UTF-8 text (written to the file in Windows-1251).
std::vector<PreviewRow> rowsOf(const std::string& utf8) { return PreviewRows(Utf8ToCp1251(utf8)); }

PreviewRow heading(const std::string& name) { return {kPreviewHeading, name, ""}; }
PreviewRow key(const std::string& name, const std::string& value = "") { return {kPreviewKeyLine, name, value}; }

std::size_t characters(const std::string& utf8) {
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

TEST(DataPreview, FileWrittenByTheModuleShowsItsInputsAndNoResults) {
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
  EXPECT_EQ(rows.back(), key("CalcTpic", "ctpYes"));

  std::vector<std::string> headings;
  for (const PreviewRow& r : rows)
    if (r.type == kPreviewHeading) headings.push_back(r.name);
  EXPECT_EQ(headings, (std::vector<std::string>{
                          "[---Предмет расчета---]",
                          "[---Исходные данные для проектного расчета---]",
                          "[---Исходные данные для расчета на прочность---]",
                          "[---Исходные данные для расчета на выносливость---]",
                          "[---Режимы нагружения для расчета на выносливость---]",
                          "[IniProjectData]",
                      }));

  const std::vector<PreviewRow> head(rows.begin(), rows.begin() + 7);
  EXPECT_EQ(head, (std::vector<PreviewRow>{
                      heading("[---Предмет расчета---]"),
                      key("Редуктор цилиндрический"),
                      key("Первая ступень"),
                      key("вариант «Б»"),
                      heading("[---Исходные данные для проектного расчета---]"),
                      key("Вариант расчета", "По межосевому расстоянию"),
                      key("Число зубьев ведущего колеса", "21"),
                  }));
  const auto has = [&](const PreviewRow& row) { return std::find(rows.begin(), rows.end(), row) != rows.end(); };
  EXPECT_TRUE(has(key("Число зубьев ведомого колеса", "64")));
  EXPECT_TRUE(has(key("Метод обработки ведомого колеса", "Долбяк")));
  EXPECT_TRUE(has(key("DeltaНормальная толщина зуба долбяка для обработки ведомого колеса", "0.020")));
  EXPECT_TRUE(has(key("Материал ведущего колеса", "40Х")));
  EXPECT_TRUE(has(key("Тип передачи", "Планетарная")));
  EXPECT_TRUE(has(key("Функциональное назначение ведущего колеса", "Сателлит")));
  EXPECT_TRUE(has(key(kR1 + " 2", "750.250")));
  EXPECT_TRUE(has(key("Direction_Spiral", "dsLeft")));
  // Keys the results section alone holds never appear.
  for (const PreviewRow& r : rows) EXPECT_EQ(r.name.find("Dopusk"), std::string::npos) << r.name;
}

TEST(DataPreview, ResultsSectionIsDroppedUpToTheNextSectionOrTheEnd) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<PreviewRow> rows;
  };
  const Case cases[] = {
      {"at the end, last line without a break",
       "[A]\r\nk=1\r\n[CalcData]\r\nZ1=5\r\nlast=9",
       {heading("[A]"), key("k", "1")}},
      {"at the end, last line with a break", "[A]\r\n[CalcData]\r\nlast=9\r\n", {heading("[A]")}},
      {"heading alone at the end", "k=1\r\n[CalcData]", {key("k", "1")}},
      {"in the middle", "[CalcData]\r\nx=1\r\n[B]\r\ny=2\r\n", {heading("[B]"), key("y", "2")}},
      {"twice", "[CalcData]\r\nx=1\r\n[B]\r\n[CalcData]\r\nx=2\r\n", {heading("[B]")}},
      {"a line beginning with [ ends it", "[CalcData]\r\nx=1\r\n[\r\ny=2\r\n", {heading("["), key("y", "2")}},
      {"a blank before [ does not", "[CalcData]\r\nx=1\r\n [B]\r\n", {}},
      {"heading must match exactly",
       "[CalcData] \r\nx=1\r\n[calcdata]\r\ny=2\r\n",
       {heading("[CalcData] "), key("x", "1"), heading("[calcdata]"), key("y", "2")}},
      {"lines before any section are kept", "free text\r\n[CalcData]\r\nx=1\r\n", {key("free text")}},
      {"LF and CR line ends", "[A]\nk=1\r[CalcData]\nx=1\r", {heading("[A]"), key("k", "1")}},
      {"empty file", "", {}},
      {"one line", "один", {key("один")}},
      {"one line break", "\r\n", {key("")}},
      {"empty lines are rows", "[A]\r\n\r\nk=1\r\n", {heading("[A]"), key(""), key("k", "1")}},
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
      {"[x=y]", heading("[x=y]")},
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

TEST(DataPreview, SubjectLinesShowWithoutTheirKeysUpToTheHundredth) {
  EXPECT_EQ(rowsOf("[SubjectCalc]\r\nS1=Редуктор\r\nS2=шаг=2,5\r\nS3=Третья строка\r\n"),
            (std::vector<PreviewRow>{heading("[---Предмет расчета---]"), key("Редуктор"), key("шаг", "2,5"),
                                     key("Третья строка")}));

  std::string text = "[SubjectCalc]\r\n";
  for (int n = 1; n <= 102; ++n) text += "S" + std::to_string(n) + "=строка " + std::to_string(n) + "\r\n";
  const std::vector<PreviewRow> rows = rowsOf(text);
  ASSERT_EQ(rows.size(), 103u);
  EXPECT_EQ(rows[1], key("строка 1"));
  EXPECT_EQ(rows[10], key("строка 10"));
  EXPECT_EQ(rows[11], key("строка 11"));
  EXPECT_EQ(rows[100], key("строка 100"));
  EXPECT_EQ(rows[101], key("S101", "строка 101"));
  EXPECT_EQ(rows[102], key("S102", "строка 102"));
}

// Every search text of the caption table, each on a line of its own.
TEST(DataPreview, EveryKeyAndValueOfTheTableTakesItsCaption) {
  struct Case {
    const char* line;
    PreviewRow row;
  };
  const Case cases[] = {
      {"[IniData]", heading("[---Исходные данные для проектного расчета---]")},
      {"VariantCalc=vcDa", key("Вариант расчета", "vcDa")},
      {"k=vcX", key("k", "По коэффициентам смещения")},
      {"k=vcAw", key("k", "По межосевому расстоянию")},
      {"Z1=17", key("Число зубьев ведущего колеса", "17")},
      {"Z2=31", key("Число зубьев ведомого колеса", "31")},
      {"Mn=2.500", key("Модуль", "2.500")},
      {"Betn=0", key("Угол наклона зубьев", "0")},
      {"Alfn=20", key("Угол профиля исходного контура", "20")},
      {"Ha=1", key("Коэффициент высоты головки зуба", "1")},
      {"C=0.25", key("Коэффициент радиального зазора", "0.25")},
      {"Rof=0.38", key("Коэффициент радиуса кривизны переходной кривой", "0.38")},
      {"B1=40", key("Ширина зубчатого венца ведущего колеса", "40")},
      {"B2=36", key("Ширина зубчатого венца ведомого колеса", "36")},
      {"X1=0.1", key("Коэффициент смещения исходного контура ведущего колеса", "0.1")},
      {"X2=-0.1", key("Коэффициент смещения исходного контура ведомого колеса", "-0.1")},
      {"KindOfProcess_1=kpRack", key("Метод обработки ведущего колеса", "Рейка(червячная фреза)")},
      {"KindOfProcess_2=kpGearShaperCutter", key("Метод обработки ведомого колеса", "Долбяк")},
      {"Zo1=25", key("Число зубьев долбяка для обработки ведущего колеса", "25")},
      {"Zo2=31", key("Число зубьев долбяка для обработки ведомого колеса", "31")},
      {"Dao1=1", key("Диаметр вершин долбяка для обработки ведущего колеса", "1")},
      {"Dao2=2", key("Диаметр вершин долбяка для обработки ведомого колеса", "2")},
      {"Fo1=1", key("Коэффициент высоты головки зуба долбяка для обработки ведущего колеса", "1")},
      {"Fo2=2", key("Коэффициент высоты головки зуба долбяка для обработки ведомого колеса", "2")},
      {"Sno1=1", key("Нормальная толщина зуба долбяка для обработки ведущего колеса", "1")},
      {"Sno2=2", key("Нормальная толщина зуба долбяка для обработки ведомого колеса", "2")},
      {"DegreeOfAccuracy_1=8-B", key("Степень точности ведущего колеса", "8-B")},
      {"DegreeOfAccuracy_2=7-C", key("Степень точности ведомого колеса", "7-C")},
      {"Aw=108.000", key("Межосевое расстояние", "108.000")},
      {"Dr1=4.5", key("Диаметр ролика(шарика) для контроля ведущего колеса", "4.5")},
      {"Dr2=5", key("Диаметр ролика(шарика) для контроля ведомого колеса", "5")},
      {"Da1=59.7", key("Диаметр вершин ведущего колеса", "59.7")},
      {"Da2=165.2", key("Диаметр вершин ведомого колеса", "165.2")},
      {"[IniStrengthData]", heading("[---Исходные данные для расчета на прочность---]")},
      {"Typ_Gear=3", key("Вариант схемы расположения передачи", "3")},
      {"Mater_Gears_1=40Х", key("Материал ведущего колеса", "40Х")},
      {"Mater_Gears_2=45", key("Материал ведомого колеса", "45")},
      {"Sigma_Hd_1=1", key("Допускаемое контактное напряжение ведущего колеса, МПа", "1")},
      {"Sigma_Hd_2=2", key("Допускаемое контактное напряжение ведомого колеса, МПа", "2")},
      {"Sigma_Fd_1=1", key("Допускаемое напряжение изгиба ведущего колеса, МПа", "1")},
      {"Sigma_Fd_2=2", key("Допускаемое напряжение изгиба ведомого колеса, МПа", "2")},
      {"HRCHB_1=270", key("Твердость активных поверхностей зубьев ведущего колеса", "270")},
      {"HRCHB_2=240", key("Твердость активных поверхностей зубьев ведомого колеса", "240")},
      {"Th=1500", key("Расчетная нагрузка, Н*м", "1500")},
      {"NVed=960", key("Число оборотов на ведущем колесе, об/мин", "960")},
      {"N_Sat=3", key("Число сателлитов", "3")},
      {"[IniResourceData]", heading("[---Исходные данные для расчета на выносливость---]")},
      {"Sigma_Hlim_1=1", key("Предел выносливости по контакту ведущего колеса, МПа", "1")},
      {"Sigma_Hlim_2=2", key("Предел выносливости по контакту ведомого колеса, МПа", "2")},
      {"Sigma_Flim_1=1", key("Предел выносливости по изгибу ведущего колеса, МПа", "1")},
      {"Sigma_Flim_2=2", key("Предел выносливости по изгибу ведомого колеса, МПа", "2")},
      {"Base_Res=1.00", key("Базовый ресурс", "1.00")},
      {"Measur_Res=час", key("Размерность базового ресурса", "час")},
      {"Kkh=0.6", key("Коэффициент ограничения усталостных повреждений по контакту", "0.6")},
      {"Kkf=0.6", key("Коэффициент ограничения усталостных повреждений по изгибу", "0.6")},
      {"Sh_1=1.2", key("Коэффициент безопасности по контакту ведущего колеса", "1.2")},
      {"Sh_2=1.2", key("Коэффициент безопасности по контакту ведомого колеса", "1.2")},
      {"Sf_1=1.55", key("Коэффициент безопасности по изгибу ведущего колеса", "1.55")},
      {"Sf_2=1.55", key("Коэффициент безопасности по изгибу ведомого колеса", "1.55")},
      {"Mh_1=6", key("Показатель кривой выносливости по контакту ведущего колеса", "6")},
      {"Mh_2=6", key("Показатель кривой выносливости по контакту ведомого колеса", "6")},
      {"Mf_1=9", key("Показатель кривой выносливости по изгибу ведущего колеса", "9")},
      {"Mf_2=9", key("Показатель кривой выносливости по изгибу ведомого колеса", "9")},
      {"Zr_1=1", key("Коэффициент учитывающий шероховатость ведущего колеса", "1")},
      {"Zr_2=1", key("Коэффициент учитывающий шероховатость ведомого колеса", "1")},
      {"Nfo_1=4", key("Базовое число циклов при изгибе ведущего колеса, млн. циклов", "4")},
      {"Nfo_2=4", key("Базовое число циклов при изгибе ведомого колеса, млн. циклов", "4")},
      {"QuanRegime=2", key("Количество режимов нагружения", "2")},
      {"Irn=irSimple", key("Тип передачи", "Обычная")},
      {"k=irPlanetar", key("k", "Планетарная")},
      {"FunVedGear=fvgSun", key("Функциональное назначение ведущего колеса", "Солнечная шестерня")},
      {"k=fvgSatellite", key("k", "Сателлит")},
      {"[SubjectCalc]", heading("[---Предмет расчета---]")},
      {"S1=первая", key("первая")},
      {"S57=пятьдесят седьмая", key("пятьдесят седьмая")},
      {"S100=сотая", key("сотая")},
      {"[IniRegimeData]", heading("[---Режимы нагружения для расчета на выносливость---]")},
      {"Th_k_2=150.000", key(kR1 + " 2", "150.000")},
      {"Th_i_1=0.000", key(kR2 + " 1", "0.000")},
      {"Nved_12=960.000", key(kR3 + " 12", "960.000")},
      {"QuanCycle_3=12.500", key(kR4 + " 3", "12.500")},
      // Left as written.
      {"[IniProjectData]", heading("[IniProjectData]")},
      {"KindOfProcess_1=kpFrez", key("Метод обработки ведущего колеса", "kpFrez")},
      {"Direction_Spiral=dsCentr", key("Direction_Spiral", "dsCentr")},
      {"Dw1=53.365", key("Dw1", "53.365")},
      {"FactShaper2=1", key("FactShaper2", "1")},
      {"Bo1=17.5", key("Bo1", "17.5")},
      {"Roa02=0.2", key("Roa02", "0.2")},
      {"z1=1", key("z1", "1")},  // letter case counts
      // A search text inside a longer key.
      {"DeltaSno1=0.02", key("DeltaНормальная толщина зуба долбяка для обработки ведущего колеса", "0.02")},
  };
  for (const Case& c : cases) EXPECT_EQ(rowsOf(std::string(c.line) + "\r\n"), std::vector<PreviewRow>{c.row}) << c.line;
  for (const std::string& caption : {kR1, kR2, kR3, kR4}) {
    EXPECT_EQ(characters(caption), 50u);
    EXPECT_EQ(characters(caption.substr(0, caption.find('|'))), 41u) << caption;
  }
}

TEST(DataPreview, CaptionsPassThroughTheDictionary) {
  ModuleDictionary().loadFromBytes(
      Utf8ToCp1251("\"Модуль\"=\"Module\"\r\n"
                   "\"Число зубьев ведомого колеса\"=\"Wheel teeth\"\r\n"
                   "\"Предмет расчета\"=\"Subject\"\r\n"
                   "\"Исходная нагрузка (контакт),Н*м          | режим №\"=\"Load | regime\"\r\n"));
  const std::vector<PreviewRow> rows = rowsOf("[SubjectCalc]\r\nMn=2\r\nZ1=17\r\nZ2=31\r\nTh_k_1=5\r\n");
  FreeDictionary();
  EXPECT_EQ(rows, (std::vector<PreviewRow>{heading("[---Subject---]"), key("Module", "2"),
                                           key("Число зубьев ведущего колеса", "17"), key("Wheel teeth", "31"),
                                           key("Load | regime 1", "5")}));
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
