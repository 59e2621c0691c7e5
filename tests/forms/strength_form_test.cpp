// The strength window over its boxes after a geometric calculation: filling, read-back, enabling, commands.
#include "forms/strength_form.h"

#include <gtest/gtest.h>

#include "forms/messages.h"
#include "forms/record_adapters.h"

#include <functional>
#include <string>

#include "common/sample_record.h"
#include "common/temp_dir.h"
#include "forms/geometry_form.h"
#include "model/numeric.h"
#include "support/codepage.h"
#include "support/dictionary.h"

namespace ortwal {
namespace {

// The two windows of a call over one record: the geometry of a helical 23/57
// pair calculated, then the strength window shown with valid inputs that
// `edit` may change first, as a data file would bring them.
struct Call {
  testing::TempDir moduleDir;  // no tables: every tolerance is 0
  GearPairData d;
  GeometryForm geometry{d};
  StrengthForm form{d};

  explicit Call(const std::function<void(GearPairData&)>& edit = [](GearPairData&) {}) {
    d.ModuleDir = moduleDir.path().string() + "/";
    geometry.resetControls();
    ResetToDefaults(d);
    testing::HelicalPairByShifts(d);
    d.S = "Редуктор\n";
    testing::StrengthInputs(d);
    edit(d);
    geometry.reflectDataFile();
    geometry.show();
    const bool calculated = geometry.enterSecondPage().empty() && geometry.calculate().empty();
    EXPECT_TRUE(calculated);
    EXPECT_EQ(d.CalcStage, 1);
    form.show();
  }
};

TEST(StrengthForm, ShowFillsTheBoxesAndTheCheckReadsTheirText) {
  Call c([](GearPairData& d) {
    d.Th = 1500.1234;
    d.Sigma_Hd_1 = 1234.5678;
    d.NVed = 960.0004;
    d.Mater_Gears_1 = "40Х";
  });
  EXPECT_EQ(c.form.edtTypGear.text(), "3");
  EXPECT_EQ(c.form.edtSigmaHd_1.text(), "1234.568");
  EXPECT_EQ(c.form.edtHRCHB_2.text(), "250");
  EXPECT_EQ(c.form.edtTh.text(), "1500.123");
  EXPECT_EQ(c.form.edtNved.text(), "960");
  EXPECT_EQ(c.form.edtMaterial_1, "40Х");
  EXPECT_EQ(c.form.edtMaterial_2, "");  // materials are not checked
  EXPECT_EQ(c.form.memoSubjectCalc, "Редуктор\n");
  EXPECT_EQ(c.form.page, 1);
  EXPECT_TRUE(c.form.calcEnabled);
  // ApplyInput at the end of showing puts the boxes' values into the record.
  EXPECT_EQ(c.d.Th, 1500.123);
  EXPECT_EQ(c.d.Sigma_Hd_1, 1234.568);
  EXPECT_EQ(c.d.NVed, 960);

  ASSERT_TRUE(c.form.calculate().empty());
  EXPECT_DOUBLE_EQ(c.d.Fht, 2000 * 1500.123 / c.d.D1);
  EXPECT_DOUBLE_EQ(c.d.V, kPi * c.d.D1 * 960 / 60000);
  EXPECT_DOUBLE_EQ(c.d.Akhp1, 1234.568 / c.d.Sighr);
  EXPECT_GT(c.d.Sighr, 0);
  EXPECT_EQ(c.d.HB_1, 423);
  EXPECT_EQ(c.d.CalcStage, 2);
}

TEST(StrengthForm, WholeNumberBoxesRoundHalfToEven) {
  struct Case {
    const char* name;
    NumBox StrengthForm::*box;
    const char* text;
    int32_t GearPairData::*field;
    int32_t expected;
  };
  const Case cases[] = {
      {"hardness 44.6", &StrengthForm::edtHRCHB_1, "44.6", &GearPairData::HRCHB_1, 45},
      {"hardness 250.5", &StrengthForm::edtHRCHB_2, "250.5", &GearPairData::HRCHB_2, 250},
      {"hardness 251.5", &StrengthForm::edtHRCHB_2, "251.5", &GearPairData::HRCHB_2, 252},
      {"scheme 3.4", &StrengthForm::edtTypGear, "3.4", &GearPairData::Typ_Gear, 3},
  };
  Call c;
  for (const Case& k : cases) {
    (c.form.*k.box).setText(k.text);  // its change runs ApplyInput
    EXPECT_EQ(c.d.*k.field, k.expected) << k.name;
  }
}

TEST(StrengthForm, CalculateIsEnabledOnlyForPositiveStressesHardnessesAndTorque) {
  struct Case { const char* name; std::function<void(GearPairData&)> edit; const char* named; };
  const Case cases[] = {
      {"all valid", [](GearPairData&) {}, nullptr},
      {"standing pair", [](GearPairData& d) { d.NVed = 0; }, nullptr},
      {"no contact stress of the wheel", [](GearPairData& d) { d.Sigma_Hd_2 = 0; }, "(Sigma_Hd_2)"},
      {"negative bending stress of the pinion", [](GearPairData& d) { d.Sigma_Fd_1 = -10; }, "(Sigma_Fd_1)"},
      {"no hardness of the wheel", [](GearPairData& d) { d.HRCHB_2 = 0; }, "(HRCHB_2)"},
      {"torque below the box's decimals", [](GearPairData& d) { d.Th = 0.0004; }, "(Th)"},
      {"negative speed", [](GearPairData& d) { d.NVed = -5; }, "(NVed)"},
  };
  for (const Case& k : cases) {
    Call c(k.edit);
    EXPECT_EQ(c.form.calcEnabled, k.named == nullptr) << k.name;
    const Refusals r = c.form.calculate();
    if (k.named == nullptr) {
      EXPECT_TRUE(r.empty()) << k.name;
      EXPECT_TRUE(c.form.disabled.empty()) << k.name;
      continue;
    }
    ASSERT_EQ(c.form.disabled.size(), 1u) << k.name;
    EXPECT_NE(RefusalText(c.form.disabled[0]).find(k.named), std::string::npos) << k.name;
    EXPECT_EQ(r, c.form.disabled) << k.name;
    EXPECT_EQ(c.d.CalcStage, 1) << k.name;
    EXPECT_EQ(c.d.Sighr, 0) << k.name;
  }
}

TEST(StrengthForm, ShowingDoesNotCopyTheHalfFilledWindowBack) {
  Call c;
  // A data file read while the window was away brings other inputs.
  {
    FillGuardScope reading(c.d);
    c.d.Typ_Gear = 6;
    c.d.Sigma_Hd_1 = 900;
    c.d.Sigma_Fd_2 = 250;
    c.d.HRCHB_2 = 300;
    c.d.Th = 700;
    c.d.NVed = 500;
  }
  c.form.show();
  EXPECT_FALSE(c.d.FillGuard);
  EXPECT_EQ(c.d.Typ_Gear, 6);
  EXPECT_EQ(c.d.Sigma_Hd_1, 900);
  EXPECT_EQ(c.d.Sigma_Fd_2, 250);
  EXPECT_EQ(c.d.HRCHB_2, 300);
  EXPECT_EQ(c.d.Th, 700);
  EXPECT_EQ(c.d.NVed, 500);
  EXPECT_EQ(c.form.edtSigmaHd_1.text(), "900");
}

TEST(StrengthForm, NothingReachesTheRecordWhileItIsBeingFilled) {
  Call c;
  {
    FillGuardScope reading(c.d);
    c.form.edtTh.setText("42");
    c.form.edtMaterial_2 = "45";
    EXPECT_EQ(c.d.Th, 500);
    EXPECT_EQ(c.d.Mater_Gears_2, "");
    EXPECT_FALSE(c.form.calculate().empty());
    EXPECT_EQ(c.d.CalcStage, 1);
  }
  c.form.edtTh.setText("43");
  EXPECT_EQ(c.d.Th, 43);
  EXPECT_EQ(c.d.Mater_Gears_2, "45");
}

TEST(StrengthForm, SchemeOfADataFileReachesTheCheckUnclamped) {
  Call c([](GearPairData& d) { d.Typ_Gear = 9; });
  EXPECT_EQ(c.form.edtTypGear.text(), "9");
  EXPECT_TRUE(c.form.calcEnabled);  // the window's rule does not look at the scheme
  const Refusals r = c.form.calculate();
  EXPECT_EQ(RefusalTexts(r),
            std::vector<std::string>{"Вариант схемы расположения передачи должен быть от 1 до 7 (Typ_Gear = 9)"});
  EXPECT_EQ(c.d.CalcStage, 1);

  c.form.edtTypGear.setValue(4);  // the arrangement dialog confirmed scheme 4
  EXPECT_EQ(c.d.Typ_Gear, 4);
  EXPECT_TRUE(c.form.calculate().empty());
  EXPECT_EQ(c.d.CalcStage, 2);
}

TEST(StrengthForm, ReasonsPassThroughTheDictionary) {
  ModuleDictionary().loadFromBytes(Utf8ToCp1251(
      "\"Вариант схемы расположения передачи должен быть от 1 до 7 (Typ_Gear = %s)\"="
      "\"Arrangement scheme must be 1 to 7 (Typ_Gear = %s)\"\r\n"
      "\"Расчетная нагрузка должна быть больше нуля (Th)\"=\"Design torque must be positive (Th)\"\r\n"));
  Call c([](GearPairData& d) { d.Typ_Gear = 8; });
  EXPECT_EQ(RefusalTexts(c.form.calculate()), std::vector<std::string>{"Arrangement scheme must be 1 to 7 (Typ_Gear = 8)"});
  c.form.edtTh.setValue(0);
  EXPECT_EQ(RefusalTexts(c.form.disabled), std::vector<std::string>{"Design torque must be positive (Th)"});
  FreeDictionary();
}

TEST(StrengthForm, ClosingAndWritingTakeTheBoxesAndTheMemo) {
  struct Case { const char* name; void (StrengthForm::*command)(); };
  const Case cases[] = {{"close", &StrengthForm::FormClose}, {"write data", &StrengthForm::btnWriteDataClick}};
  for (const Case& k : cases) {
    Call c;
    c.form.memoSubjectCalc = "Редуктор\nвторая ступень\n";
    c.form.edtMaterial_1 = "40ХН";  // a text box has no change handler: the command copies it
    (c.form.*k.command)();
    EXPECT_EQ(c.d.S, "Редуктор\nвторая ступень\n") << k.name;
    EXPECT_EQ(c.d.Mater_Gears_1, "40ХН") << k.name;
    EXPECT_EQ(c.d.CalcStage, 1) << k.name;  // neither command calculates
  }
}

TEST(StrengthForm, MaterialButtonsTakeTheLibrarysChoice) {
  Call c([](GearPairData& d) {
    d.Mater_Gears_1 = "40";
    d.Sigma_Hlim_1 = d.Sigma_Flim_1 = 500;
  });
  c.d.ModuleDir = ORTWAL_FAKE_LIBRARY_DIR "/";  // the stand-in library echoes what it is offered
  ASSERT_TRUE(c.form.sbMaterial_AnswerClick(1));
  EXPECT_TRUE(c.d.MaterialFromLibrary_1);
  EXPECT_EQ(c.form.edtMaterial_1, "40Х");
  EXPECT_EQ(c.form.edtHRCHB_1.text(), "45");
  EXPECT_EQ(c.form.edtSigmaFd_1.text(), "1002.9");
  EXPECT_EQ(c.d.Sigma_Fd_1, 1002.9);
  EXPECT_EQ(c.d.Sigma_Hlim_1, 0);  // to be filled from the materials table again
  EXPECT_EQ(c.d.Sigma_Flim_1, 0);
  EXPECT_EQ(c.d.MaterialText_1.rfind("40Х#", 0), 0u);

  // Gear 2 without a designation starts from gear 1's boxes.
  c.form.edtMaterial_2.clear();
  ASSERT_TRUE(c.form.sbMaterial_AnswerClick(2));
  EXPECT_EQ(c.form.edtMaterial_2, "40ХХ");
  EXPECT_TRUE(c.d.MaterialFromLibrary_2);

  // A cancelled choice leaves the boxes and the record as they were.
  c.form.edtMaterial_2 = "cancel";
  const double before = c.d.Sigma_Hd_2;
  EXPECT_FALSE(c.form.sbMaterial_AnswerClick(2));
  EXPECT_EQ(c.form.edtMaterial_2, "cancel");
  EXPECT_EQ(c.d.Sigma_Hd_2, before);
}

}  // namespace
}  // namespace ortwal
