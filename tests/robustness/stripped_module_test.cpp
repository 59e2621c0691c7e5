// The module's windows over a module directory holding nothing: a report whose
// template is missing is a message naming the template, with no viewer behind
// it; the material buttons without the materials library leave the record and
// the boxes as they were.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/sample_record.h"
#include "forms/gear_view.h"
#include "forms/material_library.h"
#include "forms/strength_form.h"
#include "ui/message_box.h"
#include "ui/report_viewer.h"

namespace ortwal {
namespace {

std::string emptyModuleDir(const QTemporaryDir& dir) { return QDir(dir.path()).filesystemAbsolutePath().string() + "/"; }

TEST(StrippedModule, ReportWithoutItsTemplateIsAMessageAndNoViewer) {
  QTemporaryDir dir;
  GearPairData data = testing::CompleteRecord();
  data.ModuleDir = emptyModuleDir(dir);
  const struct {
    ReportKind kind;
    const char* templateFile;
  } reports[] = {{ReportKind::Geometry, "Ortwal_GM.html"},
                 {ReportKind::Strength, "Ortwal_ST.html"},
                 {ReportKind::Endurance, "Ortwal_RS.html"},
                 {ReportKind::Design, "Ortwal_PR.html"}};
  for (const auto& report : reports) {
    SCOPED_TRACE(report.templateFile);
    std::vector<MessageBoxShown> boxes;
    bool windowBehind = false;
    ScopedMessageBoxHook answer([&](const MessageBoxShown& box) {
      boxes.push_back(box);
      for (const QWidget* w : QApplication::topLevelWidgets()) windowBehind |= w->isVisible();
      return QMessageBox::Ok;
    });
    EXPECT_EQ(ShowReport(nullptr, report.kind, data), -1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(boxes[0].text.contains(report.templateFile)) << boxes[0].text.toStdString();
    EXPECT_FALSE(windowBehind);
    for (const QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
  }
}

TEST(StrippedModule, MaterialButtonsWithoutTheLibraryChangeNothing) {
  QTemporaryDir dir;
  GearPairData data = testing::CompleteRecord();
  data.ModuleDir = emptyModuleDir(dir);
  data.Pick = {"40Х", 2100, 1002.9, 610, 472.5, 270, 1.2, 1.55, 9, 0};
  data.MaterialText_1 = "40Х#_#_#270#";
  data.MaterialFromLibrary_1 = true;
  const GearPairData before = data;
  const auto unchanged = [&before](const GearPairData& d) {
    for (int gear = 1; gear <= 2; ++gear) {
      const auto now = Gear(d, gear);
      const auto was = Gear(before, gear);
      EXPECT_EQ(now.MaterialText, was.MaterialText) << gear;
      EXPECT_EQ(now.MaterialFromLibrary, was.MaterialFromLibrary) << gear;
      EXPECT_EQ(now.Mater_Gears, was.Mater_Gears) << gear;
      EXPECT_EQ(now.Sigma_Hd, was.Sigma_Hd) << gear;
      EXPECT_EQ(now.Sigma_Hlim, was.Sigma_Hlim) << gear;
      EXPECT_EQ(now.Sigma_Flim, was.Sigma_Flim) << gear;
      EXPECT_EQ(now.HRCHB, was.HRCHB) << gear;
    }
  };

  // The call itself: no library, no entry, result 0.
  for (int gear = 1; gear <= 2; ++gear) {
    EXPECT_EQ(PickMaterialFromLibrary(data, gear), 0);
    EXPECT_EQ(data.Pick, before.Pick);
    unchanged(data);
  }

  // The strength window's buttons: nothing taken, the boxes as shown.
  StrengthForm form(data);
  form.show();
  const std::string material1 = form.edtMaterial_1, material2 = form.edtMaterial_2;
  const double hd1 = form.edtSigmaHd_1.value(), hardness2 = form.edtHRCHB_2.value();
  for (int gear = 1; gear <= 2; ++gear) EXPECT_FALSE(form.sbMaterial_AnswerClick(gear));
  EXPECT_EQ(form.edtMaterial_1, material1);
  EXPECT_EQ(form.edtMaterial_2, material2);
  EXPECT_EQ(form.edtSigmaHd_1.value(), hd1);
  EXPECT_EQ(form.edtHRCHB_2.value(), hardness2);
  unchanged(data);
}

}  // namespace
}  // namespace ortwal
