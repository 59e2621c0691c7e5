// Whole calls of the module as the shaft-design host makes them: the library
// loaded with dlopen, its windows driven only through their named controls,
// then the data file, the path and the two material records the host gets.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/temp_dir.h"
#include "entry/data_file.h"
#include "forms/gear_pair_data.h"
#include "forms/material_record.h"
#include "support/codepage.h"
#include "support/ini_file.h"
#include "ui/modal_driver.h"

namespace ortwal {
namespace {

using testing::WhenModal;

template <class T>
T* named(QWidget* w, const char* name) {
  T* child = w->findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(child, nullptr) << name;
  return child;
}

void clickButton(QWidget* w, const char* name) {
  if (auto* b = named<QAbstractButton>(w, name)) QTest::mouseClick(b, Qt::LeftButton);
}

void trigger(QWidget* w, const char* action) {
  if (auto* a = named<QAction>(w, action)) a->trigger();
}

// Replaces a box's text as typing does.
void retype(QWidget* w, const char* name, const char* text) {
  auto* box = named<QLineEdit>(w, name);
  if (!box) return;
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, QString::fromLatin1(text));
}

std::vector<std::string> fieldsOf(const char* record) {
  std::vector<std::string> fields;
  std::string field;
  for (const char* p = record; *p; ++p) {
    if (*p == '#') {
      fields.push_back(field);
      field.clear();
    } else {
      field += *p;
    }
  }
  return fields;
}

// The geometry window: the second page, "Расчет", then the given command of
// the tool bar ("siGoMain" back to the main window, "siCalcOk" ending the call).
void calculateGeometry(QWidget* geometry, const char* thenCommand, bool& calculated) {
  auto* pages = named<QTabWidget>(geometry, "pcMain");
  QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(1).center());
  clickButton(geometry, "siCalcButton");
  calculated = named<QAction>(geometry, "siCalcOk")->isEnabled();
  trigger(geometry, thenCommand);
}

class HostCall : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = ::dlopen(ORTWAL_MODULE_DIR "libOrtwalW.so", RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module_, nullptr) << ::dlerror();
    run_ = reinterpret_cast<Run>(::dlsym(module_, "AxlonRun_OrtwalCalc"));
    ASSERT_NE(run_, nullptr);
  }
  void TearDown() override {
    if (module_) ::dlclose(module_);
  }
  using Run = bool (*)(uintptr_t, char*, const char**, const char**);
  void* module_ = nullptr;
  Run run_ = nullptr;
};

// Geometry, strength check with gear 1's material from the materials library,
// and endurance, all through the windows of one call on the host's file.
TEST_F(HostCall, GeometryStrengthAndEnduranceWriteTheHostsFile) {
  testing::TempDir dir;
  const std::string file = dir.file("shaft.ortwal_dat");
  std::filesystem::copy_file(std::string(ORTWAL_TEST_DATA_DIR) + "/strength/endurance_planetary.ortwal_dat", file);
  char path[PATH_MAX];
  std::snprintf(path, sizeof path, "%s", file.c_str());

  bool geometry = false, picked = false, strengthReport = false, enduranceReport = false;
  WhenModal("TMainForm", [&](QWidget* main) {
    WhenModal("TFormGeom", [&](QWidget* w) { calculateGeometry(w, "siGoMain", geometry); });
    clickButton(main, "btnGeomCalc");

    WhenModal("TFormStrength", [&](QWidget* w) {
      // The library preselects the material it is offered (40Х, 270 HB).
      WhenModal("LomtexMaterialChoice", [&](QWidget* library) {
        picked = true;
        clickButton(library, "btnOk");
      });
      clickButton(w, "sbMaterial_1_Answer");
      WhenModal("TfrSCalcReport", [&](QWidget* report) {
        strengthReport = true;
        testing::CloseDialog(report);
      });
      trigger(w, "btnCalc");
      trigger(w, "siGoMain");
    });
    clickButton(main, "btnStrCalc");

    WhenModal("TFormResource", [&](QWidget* w) {
      WhenModal("TfrSCalcReport", [&](QWidget* report) {
        enduranceReport = true;
        testing::CloseDialog(report);
      });
      trigger(w, "btnCalc");
      trigger(w, "siGoMain");
    });
    clickButton(main, "btnTimeCalc");
    testing::CloseDialog(main);
  });
  const char* material1 = nullptr;
  const char* material2 = nullptr;
  EXPECT_TRUE(run_(0, path, &material1, &material2));
  EXPECT_TRUE(geometry);
  EXPECT_TRUE(picked);
  EXPECT_TRUE(strengthReport);
  EXPECT_TRUE(enduranceReport);
  EXPECT_EQ(std::string(path), file);

  // The whole data file after the last calculation: inputs, results, regimes.
  const IniFile ini = IniFile::load(file);
  EXPECT_TRUE(ini.hasSection("CalcData"));
  EXPECT_FALSE(ini.read("CalcData", "Da1", "").empty());
  GearPairData d;
  ResetToDefaults(d);
  ASSERT_EQ(ReadDataFile(d, file).status, ReadStatus::Ok);
  EXPECT_EQ(d.Mater_Gears_1, "40Х");
  EXPECT_EQ(d.HRCHB_1, 270);
  EXPECT_EQ(d.Sigma_Hlim_1, 610);  // refilled from the materials table after the pick
  EXPECT_GT(d.Sigma_Hlim_2, 0);
  EXPECT_EQ(d.Regimes.size(), 3u);

  // Gear 1: the library's own answer, heat treatment included; gear 2: built
  // from the gear's fields as stored.
  ASSERT_NE(material1, nullptr);
  ASSERT_NE(material2, nullptr);
  const std::vector<std::string> fields1 = fieldsOf(material1);
  ASSERT_EQ(fields1.size(), 29u);
  EXPECT_EQ(Cp1251ToUtf8(fields1[0]), "40Х");
  EXPECT_EQ(Cp1251ToUtf8(fields1[1]), "улучшение");
  const std::string expected2 =
      MaterialToText(FillMaterial(d.Mater_Gears_2, d.HRCHB_2, 0, d.Sigma_Hd_2, d.Sigma_Fd_2, d.Sigma_Hlim_2,
                                  d.Sigma_Flim_2, d.Sh_2, d.Sf_2, d.Mf_2));
  EXPECT_EQ(Cp1251ToUtf8(material2), expected2);
}

// No file from the host: the first geometric calculation writes the temporary
// data file, and its path comes back in the host's buffer.
TEST_F(HostCall, AnEmptyPathGetsTheTemporaryFile) {
  testing::TempDir dir;
  const char* previous = std::getenv("TEMP");
  const std::string kept = previous ? previous : "";
  ::setenv("TEMP", dir.path().c_str(), 1);

  char path[PATH_MAX] = "";
  bool geometry = false;
  WhenModal("TMainForm", [&](QWidget* main) {
    WhenModal("TFormVariantCalc", [&](QWidget* variant) {
      WhenModal("TFormGeom", [&](QWidget* w) {
        for (const auto& [box, text] : {std::pair{"edtZ1", "20"}, {"edtZ2", "40"}, {"edtB1", "20"},
                                        {"edtB2", "20"}, {"edtDr1", "3.5"}, {"edtDr2", "3.5"}})
          retype(w, box, text);
        calculateGeometry(w, "siCalcOk", geometry);  // ends the call
      });
      clickButton(variant, "btnVarX");
    });
    clickButton(main, "btnGeomCalc");
  });
  const char* material1 = nullptr;
  const char* material2 = nullptr;
  const bool written = run_(0, path, &material1, &material2);
  if (previous)
    ::setenv("TEMP", kept.c_str(), 1);
  else
    ::unsetenv("TEMP");

  EXPECT_TRUE(geometry);
  EXPECT_TRUE(written);
  const std::string expected = dir.file("ortwalw.tas");
  EXPECT_EQ(std::string(path), expected);
  const IniFile ini = IniFile::load(expected);
  EXPECT_TRUE(ini.hasSection("CalcData"));
  EXPECT_TRUE(ini.hasSection("IniData"));  // the whole input, as in every host call
}

}  // namespace
}  // namespace ortwal
