// Cutter catalogues, the spur and helical cutter pickers and the roller/ball recommendation.
#include "forms/catalogues.h"

#include <gtest/gtest.h>

#include "common/decimal_separator.h"
#include "common/temp_dir.h"
#include "support/codepage.h"
#include "support/dbf.h"
#include "support/dictionary.h"

namespace ortwal {
namespace {

using testing::TempDir;

// Tables as the module's directory holds them, written through the module's writer.
void writeSpurCatalogue(const TempDir& dir, const std::vector<std::vector<std::string>>& rows) {
  ASSERT_FALSE(WriteDbf(dir.file("gear_b03.DBF"),
                        {{"ZO", 'N', 4, 0}, {"MODUL", 'N', 8, 3}, {"DAO", 'N', 9, 3}, {"DAOPS", 'N', 9, 3},
                         {"XO", 'N', 7, 3}, {"FO", 'N', 6, 3}, {"SNO", 'N', 8, 3}, {"DELTAS", 'N', 7, 3},
                         {"BON", 'N', 7, 2}},
                        rows));
}

void writeHelicalCatalogue(const TempDir& dir, const std::string& file,
                           const std::vector<std::vector<std::string>>& rows) {
  ASSERT_FALSE(WriteDbf(dir.file(file),
                        {{"ZO", 'N', 4, 0}, {"MODUL", 'N', 8, 3}, {"DAO", 'N', 9, 3}, {"BET", 'C', 6, 0},
                         {"FO", 'N', 6, 3}, {"SNO", 'N', 8, 3}},
                        rows));
}

void writeDiameters(const TempDir& dir, const std::string& file, const std::vector<std::string>& diameters) {
  std::vector<std::vector<std::string>> rows;
  for (const auto& d : diameters) rows.push_back({d});
  ASSERT_FALSE(WriteDbf(dir.file(file), {{"DIAM", 'N', 10, 4}}, rows));
}

CutterRow cutter(int zo, double modul) { return {.zo = zo, .modul = modul}; }

// A new spur cutter, m = 2.5, d0 = 100: regrind limit 1.5 mm off the tip diameter.
const CutterRow kSpur40{.zo = 40, .modul = 2.5, .dao = 106.25, .daops = 104.75, .xo = 0, .fo = 1.25,
                        .sno = 3.927, .deltas = 0.05, .bon = 20, .bet = ""};

// --- Catalogue choice and captions -------------------------------------------

TEST(CutterCatalogue, ChosenByHelixAngle) {
  struct Case { double betn; const char* file; bool helical; const char* caption; };
  const Case cases[] = {
      {0, "gear_b03.DBF", false, "Тип - прямозубый"},   {0.0003, "gear_b04.DBF", true, "Тип - косозубый"},
      {15, "gear_b04.DBF", true, "Тип - косозубый"},    {19.9997, "gear_b04.DBF", true, "Тип - косозубый"},
      {20, "gear_b05.DBF", true, "Тип - косозубый"},    {25, "gear_b05.DBF", true, "Тип - косозубый"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.betn);
    const CutterCatalogue cat = ChooseCutterCatalogue(c.betn);
    EXPECT_EQ(cat.file, c.file);
    EXPECT_EQ(cat.helical, c.helical);
    EXPECT_EQ(cat.typeCaption, c.caption);
  }
}

TEST(CutterCatalogue, ModuleCaptionThreeDecimalsTrimmed) {
  const testing::ScopedDecimalSeparator comma(',');  // the comma of a Russian locale
  EXPECT_EQ(ModuleCaption(2.5), "Модуль - 2,5 мм");
  EXPECT_EQ(ModuleCaption(3), "Модуль - 3 мм");
  EXPECT_EQ(ModuleCaption(1.125), "Модуль - 1,125 мм");
  EXPECT_EQ(ModuleCaption(0.05), "Модуль - 0,05 мм");
  EXPECT_EQ(ModuleCaption(2.0004), "Модуль - 2 мм");
}

TEST(CutterCatalogue, TextsPassThroughTheDictionary) {
  const testing::ScopedDecimalSeparator comma(',');  // the comma of a Russian locale
  ModuleDictionary().loadFromBytes(Utf8ToCp1251(
      "\"Модуль - %s мм\"=\"Module - %s mm\"\r\n"
      "\"Тип - косозубый\"=\"Type - helical\"\r\n"
      "\"В базе данных нет долбяка с данным модулем!\"=\"No cutter of this module!\"\r\n"
      "\"Рекомендуемое значение - %s\"=\"Recommended - %s\"\r\n"
      "\"мм\"=\"mm\"\r\n"));
  EXPECT_EQ(ModuleCaption(2.5), "Module - 2,5 mm");
  EXPECT_EQ(ChooseCutterCatalogue(15).typeCaption, "Type - helical");
  EXPECT_EQ(NoCutterMessage(), "No cutter of this module!\rДополните базу данных или измените исходные данные");
  EXPECT_EQ(ChooseRoller({3.5}, 2, 0).caption, "Recommended - 3,5");
  EXPECT_EQ(EvaluateSpurCutter({.row = kSpur40, .mn = 2.5, .alfn = 20, .width = 20}).tipThicknessCaption,
            "Толщина зуба на окружности вершин: 1,279 mm");
  FreeDictionary();
}

// --- Row filter and initial row ----------------------------------------------

TEST(CutterFilter, ModuleExactAndNoToothNumberAMultipleOfTheOther) {
  struct Case { const char* name; CutterRow row; double mn; int z; bool offered; };
  const Case cases[] = {
      {"z 40, ZO 25", cutter(25, 2.5), 2.5, 40, true},
      {"z 40, ZO 20: z a multiple of ZO", cutter(20, 2.5), 2.5, 40, false},
      {"z 40, ZO 40: equal", cutter(40, 2.5), 2.5, 40, false},
      {"z 40, ZO 80: ZO a multiple of z", cutter(80, 2.5), 2.5, 40, false},
      {"MODUL 2.5 for Mn 2.75", cutter(25, 2.5), 2.75, 40, false},
      {"ZO 0 is no cutter", cutter(0, 2.5), 2.5, 40, false},
      {"z 0 is a multiple of any ZO", cutter(25, 2.5), 2.5, 0, false},
      {"ZO 1 divides every z", cutter(1, 2.5), 2.5, 41, false},
  };
  for (const auto& c : cases) EXPECT_EQ(CutterOffered(c.row, c.mn, c.z), c.offered) << c.name;

  const std::vector<CutterRow> rows{cutter(20, 2.5), cutter(25, 2.5), cutter(40, 2.5), cutter(31, 2.5)};
  EXPECT_EQ(OfferedRows(rows, 2.5, 40), (std::vector<std::size_t>{1, 3}));
  EXPECT_TRUE(OfferedRows(rows, 2.75, 40).empty());
}

TEST(CutterFilter, InitialRow) {
  const std::vector<CutterRow> offered{cutter(25, 2), cutter(31, 2), cutter(31, 2), cutter(34, 2)};
  struct Case { const char* name; int zo; std::size_t row; };
  const Case cases[] = {
      {"current Zo found: first of equal ones", 31, 1},
      {"current Zo not offered: last row", 40, 3},
      {"no cutter yet: first row", 0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(InitialRow(offered, c.zo), c.row) << c.name;
  EXPECT_EQ(InitialRow({}, 31), 0u);
}

// --- Loading and opening -----------------------------------------------------

TEST(CutterCatalogueFile, ReadsRowsInFileOrderAndMissingTableIsEmpty) {
  TempDir dir;
  writeSpurCatalogue(dir, {{"40", "2.500", "106.250", "104.750", "0.000", "1.250", "3.927", "0.050", "20.00"},
                           {"24.6", "1,25", "33.4", "32.65", "-0.1", "1.25", "1.963", "0", "12.5"}});
  const std::string moduleDir = dir.path().string() + "/";
  const auto rows = LoadCutterRows(moduleDir, "gear_b03.DBF");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], kSpur40);
  EXPECT_EQ(rows[1].zo, 25);  // a count stored with decimals is rounded
  EXPECT_EQ(rows[1].modul, 1.25);
  EXPECT_EQ(rows[1].xo, -0.1);

  writeHelicalCatalogue(dir, "gear_b04.DBF", {{"25", "2.5", "71.42", "150000", "1.25", "3.927"}});
  const auto helical = LoadCutterRows(moduleDir, "gear_b04.DBF");
  ASSERT_EQ(helical.size(), 1u);
  EXPECT_EQ(helical[0], (CutterRow{.zo = 25, .modul = 2.5, .dao = 71.42, .fo = 1.25, .sno = 3.927, .bet = "150000"}));

  EXPECT_TRUE(LoadCutterRows(moduleDir, "gear_b05.DBF").empty());
}

TEST(CutterPicker, OpensOnTheGearsOwnToothNumbersOrWarns) {
  const testing::ScopedDecimalSeparator comma(',');  // the comma of a Russian locale
  TempDir dir;
  writeSpurCatalogue(dir, {{"20", "2.5", "56.25", "54.75", "0", "1.25", "3.927", "0", "15"},
                           {"25", "2.5", "68.75", "67.25", "0", "1.25", "3.927", "0", "15"},
                           {"40", "2.5", "106.25", "104.75", "0", "1.25", "3.927", "0.05", "20"},
                           {"30", "2.5", "81.25", "79.75", "0", "1.25", "3.927", "0", "20"},
                           {"50", "3", "157.5", "155.7", "0", "1.25", "4.712", "0", "20"}});
  GearPairData data;
  data.ModuleDir = dir.path().string() + "/";
  data.Mn = 2.5;
  data.Z1 = 30;
  data.Z2 = 40;
  data.Zo2 = 30;

  const CutterPickerList two = OpenCutterPicker(data, 2);
  EXPECT_EQ(two.catalogue.file, "gear_b03.DBF");
  EXPECT_EQ(two.moduleCaption, "Модуль - 2,5 мм");
  ASSERT_EQ(two.rows.size(), 2u);  // 25 and 30 of the 2.5 mm cutters
  EXPECT_EQ(two.rows[0].zo, 25);
  EXPECT_EQ(two.rows[1].zo, 30);
  EXPECT_EQ(two.initialRow, 1u);
  EXPECT_FALSE(two.noCutterMessage);

  const CutterPickerList one = OpenCutterPicker(data, 1);  // z 30 rules out 30 itself
  ASSERT_EQ(one.rows.size(), 3u);
  EXPECT_EQ(one.rows[2].zo, 40);
  EXPECT_EQ(one.initialRow, 0u);

  data.Mn = 2.75;
  const CutterPickerList none = OpenCutterPicker(data, 2);
  EXPECT_TRUE(none.rows.empty());
  EXPECT_EQ(none.noCutterMessage,
            "В базе данных нет долбяка с данным модулем!\rДополните базу данных или измените исходные данные");

  data.Mn = 2.5;
  data.Betn = 15;  // helical: gear_b04 is missing, which warns alike
  EXPECT_TRUE(OpenCutterPicker(data, 2).noCutterMessage);
}

// --- Helical picker ----------------------------------------------------------

TEST(HelicalCutter, BetShownAsDegreesMinutesSecondsAndTakenFromThatForm) {
  struct Case { const char* bet; const char* display; HelixAngleDms dms; };
  const Case cases[] = {
      {"150000", "15°00'00\"", {15, 0, 0}},
      {"231530", "23°15'30\"", {23, 15, 30}},
      {" 83000", "08°30'00\"", {8, 30, 0}},  // a number that lost its leading zero
      {"1500001", "15°00'00\"", {15, 0, 0}},
      {"", "°'\"", {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bet);
    EXPECT_EQ(HelixAngleDisplay(c.bet), c.display);
    EXPECT_EQ(HelixAngleOf(c.bet), c.dms);
  }
}

TEST(HelicalCutter, AcceptanceWritesTheFourCutterFieldsOfThatGearOnly) {
  GearPairData data;
  data.Betn = 15;
  data.Zo2 = 31;
  data.DeltaSno2 = 0.04;
  data.Bo2 = 18;
  data.Roa02 = 0.2;
  data.FactShaper2 = 1;

  const CutterRow row{.zo = 25, .modul = 2.5, .dao = 71.42, .fo = 1.25, .sno = 3.927, .bet = "231530"};
  EXPECT_EQ(AcceptHelicalCutter(data, 2, row), (HelixAngleDms{23, 15, 30}));
  EXPECT_EQ(data.Zo2, 25);
  EXPECT_EQ(data.Dao2, 71.42);
  EXPECT_EQ(data.Fo2, 1.25);
  EXPECT_EQ(data.Sno2, 3.927);
  EXPECT_EQ(data.DeltaSno2, 0.04);
  EXPECT_EQ(data.Bo2, 18);
  EXPECT_EQ(data.Roa02, 0.2);
  EXPECT_EQ(data.FactShaper2, 1);
  EXPECT_EQ(data.Betn, 15);  // follows once the geometry window reads its boxes back
  EXPECT_EQ(data.Zo1, 0);
  EXPECT_EQ(data.Dao1, 0);
}

// --- Spur picker -------------------------------------------------------------

TEST(SpurCutter, WidthLimitsAndActualTipDiameterRounded) {
  const testing::ScopedDecimalSeparator comma(',');  // the comma of a Russian locale
  // B0min = 20 − 0.75 / tan 6° = 12.8642…; Da0f at 16 mm = 106.25 − 8 tan 6° = 105.40917…
  EXPECT_EQ(MinimumCutterWidth(kSpur40, 6), 12.86);
  EXPECT_EQ(ActualCutterTipDiameter(kSpur40, 16, 6), 105.4092);
  EXPECT_EQ(ActualCutterTipDiameter(kSpur40, 20, 6), 106.25);

  const SpurCutterState st = EvaluateSpurCutter({.row = kSpur40, .mn = 2.5, .alfn = 20, .reground = true, .width = 16});
  EXPECT_EQ(st.b0Min, 12.86);
  EXPECT_EQ(st.b0Max, 20);
  EXPECT_EQ(st.da0Fact, 105.4092);
  EXPECT_EQ(st.b0MinCaption, "Минимально допустимая ширина зубчатого венца, мм - 12,86");
  EXPECT_EQ(st.da0FactCaption, "Фактический диаметр окружности вершин, мм - 105,4092");
}

TEST(SpurCutter, RejectedBelowMinimumWidthOutOfRangeAboveNew) {
  struct Case { double width; bool defect; bool inRange; };
  const Case cases[] = {{12.85, true, false}, {12.86, false, true}, {20, false, true}, {20.5, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    const SpurCutterState st =
        EvaluateSpurCutter({.row = kSpur40, .mn = 2.5, .alfn = 20, .reground = true, .width = c.width});
    EXPECT_EQ(st.defect, c.defect);
    EXPECT_EQ(st.widthInRange, c.inRange);
    EXPECT_TRUE(st.acceptEnabled);  // the width never blocks acceptance
  }
}

TEST(SpurCutter, TipThicknessWithAndWithoutEdgeRadius) {
  const testing::ScopedDecimalSeparator comma(',');  // the comma of a Russian locale
  // Reference values from an independent evaluation of the involute relations.
  struct Case { const char* name; bool reground; double radius; double sa; const char* caption; };
  const Case cases[] = {
      {"new cutter, sharp edge", false, 0, 1.2789951922327427, "Толщина зуба на окружности вершин: 1,279 мм"},
      {"new cutter, r 0.2", false, 0.2, 1.0363570666001158, "Толщина зуба на окружности вершин: 1,036 мм"},
      {"negative radius is a sharp edge", false, -0.2, 1.2789951922327427, "Толщина зуба на окружности вершин: 1,279 мм"},
      {"reground to 16 mm: Da0f", true, 0, 1.702679073039538, "Толщина зуба на окружности вершин: 1,703 мм"},
      {"reground, r 0.2", true, 0.2, 1.4557703843988559, "Толщина зуба на окружности вершин: 1,456 мм"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SpurCutterState st = EvaluateSpurCutter(
        {.row = kSpur40, .mn = 2.5, .alfn = 20, .reground = c.reground, .width = 16, .edgeRadius = c.radius});
    EXPECT_NEAR(st.tipThickness, c.sa, 1e-12);
    EXPECT_EQ(st.tipThicknessCaption, c.caption);
    EXPECT_TRUE(st.acceptEnabled);
    EXPECT_EQ(st.tipThicknessColour, CaptionColour::Black);
  }
  CutterRow shifted = kSpur40;
  shifted.xo = 0.2;
  EXPECT_NEAR(CutterTipThickness(shifted, 2.5, 20, 106.25, 0), 1.6657135661405822, 1e-12);
}

TEST(SpurCutter, PointedToothDisablesAcceptanceAndLeavesTheRecord) {
  const testing::ScopedDecimalSeparator comma(',');  // the comma of a Russian locale
  // 12 teeth, x0 = 0.5, tip diameter m (z0 + 2.5 + 2 x0): the tip runs past the point.
  const CutterRow pointed{.zo = 12, .modul = 2, .dao = 31, .daops = 30, .xo = 0.5, .fo = 1.25, .sno = 3.5, .bon = 15};
  const SpurCutterInput in{.row = pointed, .mn = 2, .alfn = 20, .width = 15};
  const SpurCutterState st = EvaluateSpurCutter(in);
  EXPECT_NEAR(st.tipThickness, -0.33598042468006917, 1e-12);
  EXPECT_FALSE(st.acceptEnabled);
  EXPECT_EQ(st.tipThicknessColour, CaptionColour::Red);
  EXPECT_EQ(st.tipThicknessCaption, "Толщина зуба на окружности вершин: -0,336 мм");

  GearPairData data;
  data.Zo1 = 31;
  EXPECT_FALSE(AcceptSpurCutter(data, 1, in));
  EXPECT_EQ(data.Zo1, 31);
  EXPECT_EQ(data.Dao1, 0);
}

TEST(SpurCutter, OpeningTakesTheGearsToolAndTheWidthBoxFallsBackToBon) {
  GearPairData data;
  data.Mn = 2.5;
  data.Alfn = 20;
  data.FactShaper2 = 1;
  data.Bo2 = 17;
  data.Roa02 = 0.3;
  const SpurCutterInput in = StartSpurCutter(data, 2, kSpur40);
  EXPECT_TRUE(in.reground);
  EXPECT_EQ(in.width, 17);
  EXPECT_EQ(in.edgeRadius, 0.3);
  EXPECT_EQ(in.backAngle, 6);
  EXPECT_EQ(in.mn, 2.5);
  EXPECT_EQ(in.alfn, 20);

  const SpurCutterInput first = StartSpurCutter(data, 1, kSpur40);
  EXPECT_FALSE(first.reground);
  EXPECT_EQ(first.width, 20);  // no width remembered: the new cutter's BON
  EXPECT_EQ(CutterWidthBoxValue(0, kSpur40), 20);
  EXPECT_EQ(CutterWidthBoxValue(14.5, kSpur40), 14.5);
}

TEST(SpurCutter, AcceptanceWritesNewOrRegroundCutter) {
  struct Case { const char* name; bool reground; double dao, bo; uint16_t fact; };
  const Case cases[] = {
      {"new cutter: catalogue diameter and width", false, 106.25, 20, 0},
      {"reground: actual diameter and width", true, 105.4092, 16, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GearPairData data;
    data.FactShaper1 = 1;
    data.Bo1 = 9;
    const SpurCutterInput in{.row = kSpur40, .mn = 2.5, .alfn = 20, .reground = c.reground, .width = 16,
                             .edgeRadius = 0.25};
    ASSERT_TRUE(AcceptSpurCutter(data, 2, in));
    EXPECT_EQ(data.Zo2, 40);
    EXPECT_EQ(data.Dao2, c.dao);
    EXPECT_EQ(data.Bo2, c.bo);
    EXPECT_EQ(data.Fo2, 1.25);
    EXPECT_EQ(data.Sno2, 3.927);
    EXPECT_EQ(data.DeltaSno2, 0.05);
    EXPECT_EQ(data.Roa02, 0.25);
    EXPECT_EQ(data.FactShaper2, c.fact);
    EXPECT_EQ(data.FactShaper1, 1);  // gear 1 untouched
    EXPECT_EQ(data.Bo1, 9);
    EXPECT_EQ(data.Zo1, 0);
  }
}

// --- Rollers and balls -------------------------------------------------------

TEST(RollerRecommendation, SmallestDiameterStrictlyAboveSevenTenthsOverModule) {
  struct Case { const char* name; std::vector<double> list; double mn; double recommended; };
  const Case cases[] = {
      {"Mn 2: threshold 3.4", {3.0, 3.5, 4.0}, 2, 3.5},
      {"file order does not matter", {4.0, 3.5, 3.0}, 2, 3.5},
      {"equality is not enough", {4.25}, 2.5, 0},
      {"next one above", {4.25, 4.5}, 2.5, 4.5},
      {"all below", {1.0, 2.0}, 2, 0},
      {"empty list", {}, 2, 0},
      {"1000 mm or more away is never taken", {1002}, 1, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(RecommendedDiameter(c.list, c.mn), c.recommended) << c.name;
}

TEST(RollerPicker, OpeningRowAndCaption) {
  const testing::ScopedDecimalSeparator comma(',');  // the comma of a Russian locale
  const std::vector<double> list{3.0, 3.5, 3.5, 4.0};
  struct Case { const char* name; double currentDr; std::size_t selected; };
  const Case cases[] = {
      {"no diameter yet: the recommended row, first of equal ones", 0, 1},
      {"3.6: the smallest not below it", 3.6, 3},
      {"exactly listed", 3.5, 1},
      {"above every row: the first", 5, 0},
      {"negative: the first", -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RollerChoice choice = ChooseRoller(list, 2, c.currentDr);
    EXPECT_EQ(choice.recommended, 3.5);
    EXPECT_EQ(choice.selected, c.selected);
    EXPECT_EQ(choice.caption, "Рекомендуемое значение - 3,5");
  }
  const RollerChoice empty = ChooseRoller({}, 2, 3.6);
  EXPECT_FALSE(empty.selected);
  EXPECT_EQ(empty.recommended, 0);
  EXPECT_EQ(empty.caption, "Рекомендуемое значение - 0");
  EXPECT_EQ(ChooseRoller({3.9688}, 2, 0).caption, "Рекомендуемое значение - 3,969");
}

TEST(RollerPicker, RollersForSpurBallsForHelicalMissingListGivesZero) {
  TempDir dir;
  writeDiameters(dir, "gear_b02.DBF", {"3", "3.5", "4"});
  writeDiameters(dir, "gear_b01.DBF", {"3.175", "3.9688", "4"});
  GearPairData data;
  data.ModuleDir = dir.path().string() + "/";
  data.Mn = 2;

  const RollerList rollers = LoadRollerList(data.ModuleDir, 0);
  EXPECT_EQ(rollers.file, "gear_b02.DBF");
  EXPECT_EQ(rollers.diameters, (std::vector<double>{3, 3.5, 4}));
  EXPECT_EQ(RecommendedRollerDiameter(data), 3.5);
  data.Betn = 15;
  EXPECT_EQ(LoadRollerList(data.ModuleDir, 15).file, "gear_b01.DBF");
  EXPECT_EQ(RecommendedRollerDiameter(data), 3.9688);

  data.ModuleDir = dir.file("none") + "/";
  EXPECT_TRUE(LoadRollerList(data.ModuleDir, 15).diameters.empty());
  EXPECT_EQ(RecommendedRollerDiameter(data), 0);
}

}  // namespace
}  // namespace ortwal
