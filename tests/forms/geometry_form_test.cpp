// The geometry window's logic over its boxes: the three variants, the second
// page's boxes, refusals, and values read back from the boxes' text.
#include "forms/geometry_form.h"

#include <gtest/gtest.h>

#include "entry/data_file.h"
#include "forms/messages.h"
#include "forms/record_adapters.h"
#include "report/report_variables.h"
#include "support/dbf.h"
#include "support/table_catalog.h"

#include <cmath>
#include <functional>
#include <memory>

#include "common/decimal_separator.h"
#include "common/sample_record.h"
#include "common/temp_dir.h"
#include "model/numeric.h"
#include "support/table_catalog.h"
#include "support/table_csv.h"

namespace ortwal {
namespace {

// A window with the record as a data file leaves it, shown, second page entered
// and calculated — what the batch tool does.
struct Window {
  testing::TempDir moduleDir;  // no tables: every tolerance is 0
  GearPairData d;
  std::unique_ptr<GeometryForm> form;
  Refusals entered, calculated;

  explicit Window(const std::function<void(GearPairData&)>& setup, bool calculate = true) {
    d.ModuleDir = moduleDir.path().string() + "/";
    form = std::make_unique<GeometryForm>(d);
    form->resetControls();
    ResetToDefaults(d);
    setup(d);
    form->reflectDataFile();
    form->show();
    entered = form->enterSecondPage();
    if (calculate && entered.empty()) calculated = form->calculate();
  }
};

using testing::SpurPair2040;

TEST(GeometryForm, GivenShiftsOfTheStandardPair) {
  Window w([](GearPairData& d) {
    SpurPair2040(d);
    d.VariantCalc = vcX;
  });
  ASSERT_TRUE(w.entered.empty());
  ASSERT_TRUE(w.calculated.empty());
  const GearPairData& d = w.d;
  EXPECT_DOUBLE_EQ(d.Aref, 60);
  EXPECT_NEAR(d.Aw, 60, 1e-8);  // the inverse involute is solved to about 1e-9 rad
  EXPECT_NEAR(d.Alftw, DegToRad(20), 1e-9);
  EXPECT_NEAR(d.Alft, DegToRad(20), 1e-15);
  EXPECT_DOUBLE_EQ(d.D1, 40);
  EXPECT_NEAR(d.Da1, 44, 1e-9);
  EXPECT_NEAR(d.Df1, 35, 1e-9);
  EXPECT_NEAR(d.Dw1, 40, 1e-9);
  EXPECT_NEAR(w.form->Y, 0, 1e-9);
  EXPECT_NEAR(w.form->DeltaY, 0, 1e-9);
  EXPECT_NEAR(d.Epsa, 1.64, 0.01);
  EXPECT_EQ(d.Epsb, 0);
  EXPECT_EQ(d.Zn1, 3);
  EXPECT_EQ(d.CalcStage, 1);
  EXPECT_TRUE(w.form->resultItemsEnabled);
  // Nothing violated: one black entry.
  EXPECT_EQ(w.form->log, std::vector<std::string>{"Контролируемые, измерительные параметры и параметры качества зацепления в норме"});
  EXPECT_FALSE(w.form->logRed);
}

TEST(GeometryForm, GivenCentreDistanceSplitsTheSumIntoTheEmptyShiftBoxes) {
  Window w([](GearPairData& d) {
    SpurPair2040(d);
    d.VariantCalc = vcAw;
    d.Aw = 60;
  });
  ASSERT_TRUE(w.calculated.empty());
  EXPECT_NEAR(w.form->XE, 0, 1e-12);
  EXPECT_EQ(w.form->edtX_1e.text(), "0.148");
  EXPECT_EQ(w.form->edtX_2e.text(), "-0.148");
  EXPECT_EQ(w.d.X1, 0.148);  // read back from the box, as the user sees it
  EXPECT_EQ(w.d.X2, -0.148);
  EXPECT_FALSE(w.form->shiftBoxesRed);
  EXPECT_TRUE(w.form->shiftPanelVisible);
}

TEST(GeometryForm, ShiftsOfTheFileKeepInTheirBoxes) {
  Window w([](GearPairData& d) {
    SpurPair2040(d);
    d.VariantCalc = vcAw;
    d.Aw = 61;
    d.X1 = 0.3;
    d.X2 = 0.2;
  });
  ASSERT_TRUE(w.calculated.empty());
  EXPECT_EQ(w.d.X1, 0.3);
  EXPECT_EQ(w.d.X2, 0.2);
  EXPECT_NEAR(w.form->XE, 0.5, 1e-12);  // after the calculation: the boxes' sum
}

TEST(GeometryForm, ValuesAreReadBackFromTheBoxesText) {
  Window w([](GearPairData& d) {
    SpurPair2040(d);
    d.VariantCalc = vcX;
    d.X1 = 0.12345;
    d.X2 = -0.12345;
    d.B1 = 20.00049;
  });
  EXPECT_EQ(w.d.X1, 0.123);
  EXPECT_EQ(w.d.X2, -0.123);
  EXPECT_EQ(w.d.B1, 20);
}

TEST(GeometryForm, HelicalPair) {
  Window w([](GearPairData& d) {
    SpurPair2040(d);
    d.VariantCalc = vcX;
    d.Betn = 15;
    d.Direction_Spiral = dsRight;
  });
  ASSERT_TRUE(w.calculated.empty());
  EXPECT_EQ(w.d.Betn, 15);
  EXPECT_NEAR(w.d.Alft, std::atan(std::tan(DegToRad(20)) / std::cos(DegToRad(15))), 1e-15);
  EXPECT_NEAR(w.d.Epsb, 20 * std::sin(DegToRad(15)) / (kPi * 2), 1e-12);
  EXPECT_NEAR(w.d.Epsv, w.d.Epsa + w.d.Epsb, 1e-15);
}

TEST(GeometryForm, HelixAngleNeedsAHandOfTheTeeth) {
  Window w([](GearPairData& d) {
    SpurPair2040(d);
    d.VariantCalc = vcX;
    d.Betn = 15;
    d.Direction_Spiral = dsCentr;
  });
  ASSERT_TRUE(!w.entered.empty());
  EXPECT_EQ(w.form->page, 1);
  // A spur pair always takes the straight hand.
  Window spur([](GearPairData& d) {
    SpurPair2040(d);
    d.VariantCalc = vcX;
    d.Direction_Spiral = dsLeft;
  });
  EXPECT_FALSE(!spur.entered.empty());
  EXPECT_EQ(spur.d.Direction_Spiral, dsCentr);
}

TEST(GeometryForm, TipDiametersImplyingShiftsBeyondTheBounds) {
  const testing::ScopedDecimalSeparator comma(',');  // the comma of a Russian locale
  struct Case { const char* name; double da1; bool beyondBounds; };
  const Case cases[] = {{"x1 = 3.6 passes", 58.4, false}, {"x1 = 3.7", 58.8, true}, {"x1 below -1", 35.9, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window w([&](GearPairData& d) {
      SpurPair2040(d);
      d.VariantCalc = vcDa;
      d.Da1 = c.da1;
      d.Da2 = 84;
    });
    ASSERT_TRUE(!w.entered.empty());
    if (!c.beyondBounds) {
      // The bound check passes; the iteration on Δy then runs away for so large
      // a shift and is stopped after its 100 passes.
      EXPECT_NE(RefusalTexts(w.entered)[0].find("не сходится за 100 итераций"), std::string::npos);
    } else {
      ASSERT_EQ(RefusalTexts(w.entered).size(), 1u);
      EXPECT_NE(RefusalTexts(w.entered)[0].find("диаметра вершин = " + std::string(c.da1 == 58.8 ? "58,8" : "35,9")),
                std::string::npos);
      EXPECT_NE(RefusalTexts(w.entered)[0].find("для ведущего колеса"), std::string::npos);
      EXPECT_NE(RefusalTexts(w.entered)[0].find("\r\nДальнейший расчет не выполняется!"), std::string::npos);
      EXPECT_FALSE(w.form->page2Available);
    }
  }
}

TEST(GeometryForm, GivenTipDiametersReproduceThemselves) {
  Window w([](GearPairData& d) {
    SpurPair2040(d);
    d.VariantCalc = vcDa;
    d.Da1 = 45;
    d.Da2 = 85;
  });
  ASSERT_TRUE(w.calculated.empty());
  // The pair's own formula gives them back to the iteration's tolerance.
  EXPECT_NEAR(w.d.Da1, 45, 0.01);
  EXPECT_NEAR(w.d.Da2, 85, 0.01);
  EXPECT_GT(w.d.Aw, 60);
}

TEST(GeometryForm, TruncatedTipDiameterAtItsLowerLimit) {
  Window w(
      [](GearPairData& d) {
        SpurPair2040(d);
        d.VariantCalc = vcX;
      },
      false);
  ASSERT_TRUE(w.entered.empty());
  EXPECT_NEAR(w.form->edtDa1_s.minValue(), (44 + 35) / 2.0, 1e-8);
  EXPECT_DOUBLE_EQ(w.form->edtDa1_s.maxValue(), 44);
  w.form->edtDa1_s.setText("39.5");
  EXPECT_TRUE(w.form->edtDa1_s.inRange());
  ASSERT_TRUE(w.form->calculate().empty());
  EXPECT_EQ(w.d.Da1, 39.5);
  EXPECT_NEAR(w.d.Alfa1, ArcCos(w.d.Db1 / 39.5), 1e-15);
}

TEST(GeometryForm, CoupledShiftBoxesKeepTheSum) {
  Window w(
      [](GearPairData& d) {
        SpurPair2040(d);
        d.VariantCalc = vcAw;
        d.Aw = 61;
      },
      false);
  ASSERT_TRUE(w.entered.empty());
  GeometryForm& f = *w.form;
  f.XE = 0.5;
  f.edtXE.setValue(0.5);
  f.edtX_1e.setText("0.2");
  EXPECT_EQ(f.edtX_2e.text(), "0.3");
  EXPECT_FALSE(f.shiftBoxesRed);
  EXPECT_NEAR(w.d.Da1, 2 * 2 * (1 + 0.2 - (0.5 - f.Y)) + 40, 1e-12);

  w.d.X2 = 0.35;
  f.x1FromX2();  // X1 = 0.5 − 0.35, then the coupling sets X2 = XE − 0.15
  EXPECT_EQ(f.edtX_1e.text(), "0.15");
  EXPECT_EQ(f.edtX_2e.text(), "0.35");
  EXPECT_NEAR(w.d.X1 + w.d.X2, 0.5, 1e-12);
}

TEST(GeometryForm, AvailabilityOfTheSecondPage) {
  struct Case { const char* name; std::function<void(GearPairData&)> spoil; const char* field; };
  const Case cases[] = {
      {"no roller", [](GearPairData& d) { d.Dr1 = 0; }, "(Dr1)"},
      {"no teeth", [](GearPairData& d) { d.Z2 = 0; }, "(Z2)"},
      {"no width", [](GearPairData& d) { d.B1 = 0; }, "(B1)"},
      {"no centre distance", [](GearPairData& d) { d.VariantCalc = vcAw; d.Aw = 0; }, "(Aw)"},
      {"no tip diameter", [](GearPairData& d) { d.VariantCalc = vcDa; d.Da2 = 0; d.Da1 = 44; }, "(Da2)"},
      {"shaper without cutter", [](GearPairData& d) { d.KindOfProcess_2 = kpGearShaperCutter; d.Zo2 = 0; }, "(Zo2)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window w([&](GearPairData& d) {
      SpurPair2040(d);
      d.VariantCalc = vcX;
      c.spoil(d);
    });
    ASSERT_TRUE(!w.entered.empty());
    EXPECT_FALSE(w.form->page2Available);
    EXPECT_NE(RefusalTexts(w.entered)[0].find(c.field), std::string::npos) << RefusalTexts(w.entered)[0];
  }
}

// The first page's line: every missing input at once, both gears in one
// sentence where both lack it, the roller named a ball for a helical pair; the
// second page opens exactly when nothing is missing.
TEST(GeometryForm, WhatTheFirstPageLacks) {
  using Texts = std::vector<std::string>;
  struct Case {
    const char* name;
    std::function<void(GearPairData&)> setup;
    Texts missing;
    Refusals firstGroup;  // what entering the second page refuses with
  };
  const auto geometry = [](RefusalCode code, const char* field) {
    return Refusal{Calculation::geometry, code, field, GearOfField(field), {}, {}};
  };
  const Case cases[] = {
      {"a new calculation", [](GearPairData& d) { d.VariantCalc = vcX; },
       {"Не задано число зубьев ведущего и ведомого колес", "Не задана ширина зубчатого венца ведущего и ведомого колес",
        "Не задан диаметр ролика ведущего и ведомого колес"},
       {geometry(RefusalCode::notGiven, "Z1"), geometry(RefusalCode::notGiven, "Z2"),
        geometry(RefusalCode::notGiven, "B1"), geometry(RefusalCode::notGiven, "B2"),
        geometry(RefusalCode::notGiven, "Dr1"), geometry(RefusalCode::notGiven, "Dr2")}},
      {"a helical pair without its second ball",
       [](GearPairData& d) {
         SpurPair2040(d);
         d.VariantCalc = vcX;
         d.Betn = 12;
         d.Direction_Spiral = dsRight;
         d.Dr2 = 0;
       },
       {"Не задан диаметр шарика ведомого колеса"}, {geometry(RefusalCode::notGiven, "Dr2")}},
      {"every group at once",
       [](GearPairData& d) {
         SpurPair2040(d);
         d.VariantCalc = vcAw;
         d.Aw = 0;
         d.Z1 = 0;
         d.KindOfProcess_1 = kpGearShaperCutter;
       },
       {"Не задано число зубьев ведущего колеса", "Не задано межосевое расстояние", "Не выбран долбяк для ведущего колеса"},
       {geometry(RefusalCode::notGiven, "Z1")}},
      {"nothing missing",
       [](GearPairData& d) {
         SpurPair2040(d);
         d.VariantCalc = vcX;
       },
       {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window w(c.setup, false);
    EXPECT_EQ(w.form->missingInputs, c.missing);
    EXPECT_EQ(w.form->page2Available, c.missing.empty());
    EXPECT_EQ(w.entered, c.firstGroup);
  }

  // A typed angle out of its boxes' limits, and the refusal that closes the
  // page when it is entered, are said in full.
  Window w(
      [](GearPairData& d) {
        SpurPair2040(d);
        d.VariantCalc = vcX;
      },
      false);
  w.form->edtAlf_Deg.setText("45");
  EXPECT_EQ(w.form->missingInputs,
            Texts{"Угол профиля зубьев вне допустимых пределов (градусы 10..40, минуты и секунды 0..60)"});
  Window tips([](GearPairData& d) {
    SpurPair2040(d);
    d.VariantCalc = vcDa;
    d.Da1 = 58.8;
    d.Da2 = 84;
  });
  EXPECT_FALSE(tips.form->page2Available);
  EXPECT_EQ(tips.form->missingInputs, RefusalTexts(tips.entered));
}

TEST(GeometryForm, TypedAngleOutOfRangeKeepsTheSecondPageClosed) {
  Window w(
      [](GearPairData& d) {
        SpurPair2040(d);
        d.VariantCalc = vcX;
      },
      false);
  w.form->edtBet_Min.setText("75");
  EXPECT_FALSE(w.form->edtBet_Min.inRange());
  EXPECT_FALSE(w.form->page2Available);
  w.form->edtBet_Min.setText("30");
  EXPECT_TRUE(w.form->page2Available);
}

TEST(GeometryForm, HelixAngleButtonNeedsACentreDistanceAboveTheReference) {
  for (double aw : {60.0, 61.0}) {
    Window w(
        [&](GearPairData& d) {
          SpurPair2040(d);
          d.VariantCalc = vcAw;
          d.Aw = aw;
        },
        false);
    EXPECT_EQ(w.form->calcBetnEnabled, aw > 60) << aw;
  }
}

TEST(GeometryForm, ShowingSplitsAnglesAndPicksTheModuleItem) {
  Window w(
      [](GearPairData& d) {
        SpurPair2040(d);
        d.Betn = 15.5;
        d.Mn = 10;
        d.Direction_Spiral = dsLeft;
      },
      false);
  const GeometryForm& f = *w.form;
  EXPECT_EQ(f.edtBet_Deg.text(), "15");
  EXPECT_EQ(f.edtBet_Min.text(), "30");
  EXPECT_EQ(f.edtBet_Sec.text(), "0");
  EXPECT_EQ(f.cbMn, "10.00");
  EXPECT_EQ(ModuleListItems().size(), 70u);
  w.form->cbMn = "2,5";
  w.form->ApplyInput();
  EXPECT_EQ(w.d.Mn, 2.5);
}

// The designer's EWms and TWm of a gear and the lower centre-distance deviation:
// a value given is used over the table's and shown as given in [CalcData] and
// the report; an empty box takes the table's.
TEST(GeometryForm, TheDesignersTolerancesOverrideTheTablesAndEmptyMeansTables) {
  Window w(
      [](GearPairData& d) {
        SpurPair2040(d);
        d.VariantCalc = vcX;
        d.EWms1_User = 0.045;
        d.EaLow_User = 0.06;
      },
      false);
  // gear_b08 with 30 µm for fit C up to degree 12 in every column; nothing else.
  const TableSchema& b08 = *FindModuleTable("gear_b08");
  std::vector<std::string> cells = {"C", "12"};
  cells.resize(b08.fields.size(), "30");
  ASSERT_FALSE(WriteDbf(w.moduleDir.file(b08.fileName), b08.fields, {cells}));

  GeometryForm& f = *w.form;
  EXPECT_EQ(f.edtEWms1.text(), "0.045");
  EXPECT_EQ(f.edtEWms2.text(), "") << "not given: the tables' value";
  EXPECT_EQ(f.edtEaLow.text(), "0.06");
  f.edtEWms2.enter();
  EXPECT_EQ(f.edtEWms2.text(), "") << "entering an empty box keeps it empty";
  ASSERT_TRUE(f.calculate().empty());
  const GearPairData& d = w.d;
  EXPECT_EQ(d.EWms1, 0.045);
  EXPECT_TRUE(d.EWms1_Given);
  EXPECT_DOUBLE_EQ(d.EWms2, 0.03);
  EXPECT_FALSE(d.EWms2_Given);
  EXPECT_TRUE(d.EaLow_Given);

  IniFile ini;
  WriteCalcDataSection(d, ini);
  EXPECT_EQ(ini.read("CalcData", "W1_DopuskUp"), "-0.045000");
  EXPECT_EQ(ini.read("CalcData", "W2_DopuskUp"), "-0.030000");
  EXPECT_EQ(ini.read("CalcData", "Aw_DopuskDown"), "-0.060000");
  const auto report = [&](const char* name) { return ReportVariable(ReportKind::Geometry, d, name); };
  EXPECT_EQ(report("EWms1"), ReportValue("0.0450 (задано пользователем)"));
  EXPECT_EQ(report("EWmsI1"), ReportValue("—"));
  // Term II has no table rows: the sum is unknown, though term I is there.
  EXPECT_EQ(report("EWms2"), ReportValue("нет данных"));
  EXPECT_EQ(report("EWmsI2"), ReportValue("0.0300"));
  EXPECT_EQ(report("EWmsII2"), ReportValue("нет данных"));
  EXPECT_EQ(report("W2_DopuskUp"), ReportValue("нет данных"));
  EXPECT_EQ(report("W1_DopuskUp"), ReportValue("-0.0450"));
  EXPECT_EQ(report("Aw_DopuskDown"), ReportValue("-0.0600 (задано пользователем)"));
  EXPECT_EQ(report("ApproximateTolerances"), ReportValue("")) << "the table has no note";

  // Typed into the boxes, a value goes into the record at once; emptied, the tables' again.
  f.edtEWms1.setText("");
  f.edtTWm2.setText("0.02");
  EXPECT_EQ(d.EWms1_User, std::nullopt);
  EXPECT_EQ(d.TWm2_User, 0.02);
  ASSERT_TRUE(f.calculate().empty());
  EXPECT_DOUBLE_EQ(d.EWms1, 0.03);
  EXPECT_FALSE(d.EWms1_Given);
  EXPECT_EQ(d.TWm2, 0.02);
  EXPECT_TRUE(d.TWm2_Given);
  EXPECT_EQ(report("TWm2"), ReportValue("0.0200 (задано пользователем)"));

  // A sign copied from the drawing is refused, with the box's field named.
  f.edtEaLow.setText("-0.06");
  const Refusals refused = f.calculate();
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].field, "EaLow_User");
  EXPECT_TRUE(f.logRed);
  EXPECT_EQ(f.log.back(),
            "Нижнее отклонение межосевого расстояния задается положительным числом, без знака (EaLow_User = -0.06)");
}

TEST(GeometryForm, FirstPageCommands) {
  Window w(
      [](GearPairData& d) {
        SpurPair2040(d);
        d.VariantCalc = vcX;
        d.Z1 = 12;
      },
      false);
  w.form->minShiftCommand(1);
  EXPECT_EQ(w.form->edtX_1.text(), "0.5");
  w.form->minShiftCommand(2);
  EXPECT_EQ(w.form->edtX_2.text(), "0.00");  // 0 again: the box keeps the text it was created with
  w.form->edtZ1.setValue(0);
  w.form->edtX_1.setValue(0.25);
  w.form->minShiftCommand(1);  // no teeth: nothing
  EXPECT_EQ(w.form->edtX_1.text(), "0.25");
}

// The tables stay loaded between calculations; tables imported meanwhile (the
// user's own copies, say) are the ones the next calculation looks up.
TEST(GeometryForm, TablesImportedWhileLoadedServeTheNextCalculation) {
  Window w([](GearPairData& d) {
    for (const TableSchema& table : ModuleTables())
      ASSERT_EQ(ImportTableCsv(std::string(ORTWAL_TABLES_DIR) + "/" + table.name + ".csv", d.ModuleDir), std::nullopt);
    SpurPair2040(d);
    d.VariantCalc = vcX;
  });
  ASSERT_TRUE(w.entered.empty());
  ASSERT_TRUE(w.calculated.empty());
  EXPECT_DOUBLE_EQ(w.d.Fr1, 0.036);  // degree 7, m 2, d 40: 36 µm
  EXPECT_DOUBLE_EQ(w.d.Fr2, 0.036);  // d 80, the same column

  // The same row with 45 µm for diameters up to 125 mm, imported as the
  // import command does; the same window calculates again.
  std::string csv = testing::ReadBytes(std::string(ORTWAL_TABLES_DIR) + "/gear_b06.csv");
  const std::size_t row = csv.find("\n1,7,3.5,36,");
  ASSERT_NE(row, std::string::npos);
  csv.replace(row, 12, "\n1,7,3.5,45,");
  testing::TempDir sources;
  testing::WriteBytes(sources.file("gear_b06.csv"), csv);
  ASSERT_EQ(ImportTableCsv(sources.file("gear_b06.csv"), w.d.ModuleDir), std::nullopt);
  ASSERT_TRUE(w.form->calculate().empty());
  EXPECT_DOUBLE_EQ(w.d.Fr1, 0.045);
  EXPECT_DOUBLE_EQ(w.d.Fr2, 0.045);
}

}  // namespace
}  // namespace ortwal
