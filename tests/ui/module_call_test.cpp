// A call of the module: its windows, the main window's states, and the
// exported entry points of the library a host loads, driven by timers.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QDate>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <climits>
#include <cstring>

#include "common/temp_dir.h"
#include "support/codepage.h"
#include "support/dictionary.h"
#include "support/product.h"
#include "ui/module_call.h"
#include "module/module_entry.h"
#include "forms/material_record.h"
#include "ui/calc_windows.h"
#include "ui/main_window.h"
#include "ui/modal_driver.h"

namespace ortwal {
namespace {

using testing::WhenModal;

class ModuleCallTest : public ::testing::Test {
 protected:
  void SetUp() override { ModuleLoaded(ORTWAL_MODULE_DIR); }
};

TEST_F(ModuleCallTest, WindowsOfACallAndTheReset) {
  GearPairData& d = ModuleData();
  ModuleCall call(d, CallFiles{TemporaryDataFilePath(), false, false, true});
  EXPECT_EQ(call.main->objectName(), "TMainForm");
  EXPECT_EQ(call.geometry->windowTitle(), QString::fromUtf8("Геометрический расчет"));
  EXPECT_EQ(d.VariantCalc, vcX);
  EXPECT_TRUE(d.AskVariant);
  EXPECT_EQ(d.LastFileName, "default.ortwal_dat");
  EXPECT_FALSE(call.main->miWrite->isEnabled());
  EXPECT_FALSE(call.main->btnStrCalc->isEnabled());
  // The design needs no geometry: its button is there from the start.
  EXPECT_TRUE(call.main->btnProjCalc->isVisibleTo(call.main.get()));
  EXPECT_TRUE(call.main->btnProjCalc->isEnabled());
  d.Mn = 7;
  d.Regimes.resize(2);
  d.CalcStage = 2;
  call.ResetToDefaults();
  EXPECT_EQ(d.Mn, 2);
  EXPECT_TRUE(d.Regimes.empty());
  EXPECT_EQ(d.CalcStage, 0);
}

TEST_F(ModuleCallTest, AMissingDataFileGivesTheReadersDefaults) {
  testing::TempDir dir;
  GearPairData& d = ModuleData();
  ModuleCall call(d, CallFiles{dir.file("none.ortwal_dat"), true, false, false});
  call.ResetToDefaults();
  EXPECT_EQ(d.Ksia, 0.315);
  call.ReadDataFile(dir.file("none.ortwal_dat"));
  EXPECT_EQ(d.Ksia, 0.3);
  EXPECT_EQ(d.Direction_Spiral, dsCentr);
  EXPECT_FALSE(d.AskVariant);
}

TEST_F(ModuleCallTest, MainWindowStates) {
  GearPairData& d = ModuleData();
  ModuleCall call(d, CallFiles{TemporaryDataFilePath(), false, false, true});
  call.ResetToDefaults();
  TMainForm& main = *call.main;

  // The first press asks for the variant; the geometry window resets the stage.
  d.CalcStage = 1;
  auto asked = WhenModal("TFormVariantCalc", [&](QWidget* w) {
    WhenModal("TFormGeom", testing::CloseDialog);
    w->findChild<QPushButton*>("btnVarAw")->click();
  });
  main.btnGeomCalcClick();
  EXPECT_TRUE(*asked);
  EXPECT_EQ(d.VariantCalc, vcAw);
  EXPECT_EQ(d.CalcStage, 0);
  EXPECT_FALSE(d.AskVariant);
  EXPECT_TRUE(main.miWrite->isEnabled());
  EXPECT_FALSE(main.btnStrCalc->isEnabled());

  // The second press opens the geometry window directly; a calculation made
  // there enables the strength button.
  auto geometry = WhenModal("TFormGeom", [&](QWidget* w) {
    d.CalcStage = 1;
    testing::CloseDialog(w);
  });
  main.btnGeomCalcClick();
  EXPECT_TRUE(*geometry);
  EXPECT_TRUE(main.btnStrCalc->isEnabled());

  // A strength window closed after a check enables the endurance button.
  WhenModal("TFormStrength", [&](QWidget* w) {
    d.CalcStage = 2;
    testing::CloseDialog(w);
  });
  main.btnStrCalcClick();
  EXPECT_TRUE(main.btnTimeCalc->isEnabled());
  EXPECT_TRUE(main.btnStrCalc->isEnabled());

  // "Новый расчет": the variant, the reset, the geometry window; both buttons off.
  WhenModal("TFormVariantCalc", [&](QWidget* w) {
    WhenModal("TFormGeom", testing::CloseDialog);
    testing::CloseDialog(w);  // the close box keeps vcX
  });
  call.files.ResultsWritten = true;
  main.miNewClick();
  EXPECT_EQ(d.VariantCalc, vcX);
  EXPECT_FALSE(call.files.ResultsWritten);
  EXPECT_FALSE(main.btnStrCalc->isEnabled());
  EXPECT_FALSE(main.btnTimeCalc->isEnabled());
  EXPECT_EQ(d.CalcStage, 0);
  EXPECT_FALSE(d.AskVariant);
}

// One product name everywhere: the main window's label, message boxes and
// reports carry the title with the release, the date is the build's; an
// existing dictionary still translates the title under its former key.
TEST_F(ModuleCallTest, TheProductIsNamedWithItsReleaseAndBuildDate) {
  GearPairData& d = ModuleData();
  ModuleCall call(d, CallFiles{TemporaryDataFilePath(), false, false, true});
  TMainForm& main = *call.main;
  const std::string title = "Ortwal " + ProductVersion();
  EXPECT_EQ(ProductTitle(), title);
  EXPECT_EQ(d.ModuleTitle, title);
  EXPECT_EQ(main.findChild<QLabel*>("lblProduct")->text().toStdString(), title);
  EXPECT_EQ(main.findChild<QLabel*>("lblDate")->text().toStdString(), BuildDateText());
  EXPECT_TRUE(QDate::fromString(QString::fromStdString(BuildDateText()), QStringLiteral("dd.MM.yyyy")).isValid());

  auto about = WhenModal("AboutBox", [&](QWidget* w) {
    const auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text().toStdString(), title);
    EXPECT_TRUE(box->informativeText().contains(QString::fromStdString(BuildDateText())));
    testing::CloseDialog(w);
  });
  main.miAbout->trigger();
  EXPECT_TRUE(*about);
  EXPECT_EQ(main.miHelpContents->text().toStdString(), "Содержание\tF1");

  ModuleDictionary().loadFromBytes(Utf8ToCp1251("\"VELMAR 5\"=\"Velmar five\"\r\n"));
  EXPECT_EQ(ProductTitle(), "Velmar five");
  FreeDictionary();
}

// The exported entry points, through dlopen as a host would load them.
class ExportedEntries : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = ::dlopen(ORTWAL_MODULE_DIR "libOrtwalW.so", RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module_, nullptr) << ::dlerror();
    run_ = reinterpret_cast<Run>(::dlsym(module_, "AxlonRun_OrtwalCalc"));
    runEx_ = reinterpret_cast<RunEx>(::dlsym(module_, "AxlonRun_OrtwalCalcEx"));
    launch_ = reinterpret_cast<Launch>(::dlsym(module_, "Run_OrtwalCalc"));
    ASSERT_TRUE(run_ && runEx_ && launch_);
  }
  void TearDown() override {
    if (module_) ::dlclose(module_);
  }
  using Run = bool (*)(uintptr_t, char*, const char**, const char**);
  using RunEx = int (*)(uintptr_t, char*, size_t, const char**, const char**);
  using Launch = void (*)(uintptr_t);
  void* module_ = nullptr;
  Run run_ = nullptr;
  RunEx runEx_ = nullptr;
  Launch launch_ = nullptr;
};

TEST_F(ExportedEntries, OnlyTheEntryPointsAreExported) {
  EXPECT_EQ(::dlsym(module_, "_ZN6ortwal10ModuleDataEv"), nullptr);
}

TEST_F(ExportedEntries, ACallWithoutCalculationReturnsFalseAndTheRecords) {
  char path[PATH_MAX] = "";
  const char* material1 = nullptr;
  const char* material2 = nullptr;
  auto closed = WhenModal("TMainForm", testing::CloseDialog);
  EXPECT_FALSE(run_(0, path, &material1, &material2));
  EXPECT_TRUE(*closed);
  EXPECT_STREQ(path, "");  // unchanged
  const std::string defaults = MaterialToText(FillMaterial("", 0, 0, 0, 0, 0, 0, 1.2, 1.55, 9));
  ASSERT_NE(material1, nullptr);
  EXPECT_EQ(std::string(material1), defaults);
  EXPECT_EQ(std::string(material2), defaults);

  // A missing data file is no error; the launcher's call likewise returns.
  testing::TempDir dir;
  std::snprintf(path, sizeof path, "%s", dir.file("none.ortwal_dat").c_str());
  WhenModal("TMainForm", testing::CloseDialog);
  EXPECT_EQ(runEx_(0, path, sizeof path, &material1, &material2), 0);
  WhenModal("TMainForm", testing::CloseDialog);
  launch_(0);
}

}  // namespace
}  // namespace ortwal
