// A call of the module: its windows, the main window's states, and the
// exported entry points of the library a host loads, driven by timers.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QDate>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QApplication>
#include <QLineEdit>
#include <climits>
#include <cstring>
#include <filesystem>

#include "common/temp_dir.h"
#include "support/codepage.h"
#include "support/dictionary.h"
#include "support/product.h"
#include "support/ini_file.h"
#include "ui/file_dialogs.h"
#include "ui/message_box.h"
#include "ui/typing.h"
#include "ui/module_call.h"
#include "module/module_entry.h"
#include "forms/material_record.h"
#include "ui/arrangement_dialog.h"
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

  // "Новый расчет" whose variant dialog is closed is cancelled: nothing changes.
  WhenModal("TFormVariantCalc", testing::CloseDialog);
  call.files.ResultsWritten = true;
  d.Mn = 3;
  main.miNewClick();
  EXPECT_TRUE(call.files.ResultsWritten);
  EXPECT_EQ(d.Mn, 3);
  EXPECT_EQ(d.CalcStage, 2);
  EXPECT_TRUE(main.btnTimeCalc->isEnabled());

  // With a variant: the reset, the geometry window; both buttons off when
  // nothing was calculated there.
  WhenModal("TFormVariantCalc", [&](QWidget* w) {
    WhenModal("TFormGeom", testing::CloseDialog);
    w->findChild<QPushButton*>("btnVarX")->click();
  });
  main.miNewClick();
  EXPECT_EQ(d.VariantCalc, vcX);
  EXPECT_EQ(d.Mn, 2);
  EXPECT_FALSE(call.files.ResultsWritten);
  EXPECT_FALSE(main.btnStrCalc->isEnabled());
  EXPECT_FALSE(main.btnTimeCalc->isEnabled());
  EXPECT_EQ(d.CalcStage, 0);
  EXPECT_FALSE(d.AskVariant);

  // Esc in the variant dialog of the geometry button cancels it too: the
  // geometry window does not open.
  d.AskVariant = true;
  bool geometryOpened = false;
  WhenModal("TFormVariantCalc", [](QWidget* w) { QTest::keyClick(w->focusWidget(), Qt::Key_Escape); });
  WhenModal("TFormGeom", [&](QWidget* w) {
    geometryOpened = true;
    testing::CloseDialog(w);
  }, 500);
  main.btnGeomCalcClick();
  QTest::qWait(600);  // the watcher's time runs out within this test
  EXPECT_FALSE(geometryOpened);
  EXPECT_TRUE(d.AskVariant);
}

// The boxes of the geometry window, as a user fills them.
void typeInto(QWidget* window, std::initializer_list<std::pair<const char*, const char*>> boxes) {
  for (const auto& [name, text] : boxes) testing::focusAndRetype(window->findChild<QLineEdit*>(name), text);
}

// A calculation made in the geometry window that "Новый расчет" opens enables
// the strength check, as one made through "Геометрический расчет" does; the
// window is driven by its keys alone.
TEST_F(ModuleCallTest, ANewCalculationCalculatedEnablesTheStrengthCheck) {
  testing::TempDir dir;
  GearPairData& d = ModuleData();
  ModuleCall call(d, CallFiles{dir.file("call.tas"), false, false, false});
  call.ResetToDefaults();
  bool calculated = false;
  WhenModal("TFormVariantCalc", [&](QWidget* variant) {
    WhenModal("TFormGeom", [&](QWidget* w) {
      ASSERT_TRUE(testing::Activate(w));  // its keys reach its commands
      typeInto(w, {{"edtZ1", "20"}, {"edtZ2", "40"}, {"edtB1", "20"}, {"edtB2", "20"}, {"edtDr1", "3.5"},
                   {"edtDr2", "3.5"}});
      QTest::keyClick(w->focusWidget(), Qt::Key_Tab, Qt::ControlModifier);  // to the second page
      QTest::keyClick(w->focusWidget(), Qt::Key_F9);
      calculated = w->findChild<QAction*>("siCalcOk")->isEnabled();
      QTest::keyClick(w->focusWidget(), Qt::Key_Escape);
    });
    ASSERT_TRUE(testing::Activate(variant));
    QTest::keyClick(variant->focusWidget(), Qt::Key_Return);  // by shifts, the default
  });
  ScopedMessageBoxHook unasked([](const MessageBoxShown& box) -> QMessageBox::StandardButton {
    ADD_FAILURE() << box.text.toStdString();
    return QMessageBox::Cancel;
  });
  call.main->miNewClick();
  EXPECT_TRUE(calculated);
  EXPECT_EQ(d.CalcStage, 1);
  EXPECT_TRUE(call.main->btnStrCalc->isEnabled());
  EXPECT_FALSE(call.main->btnTimeCalc->isEnabled());
}

// "Новый расчет" after inputs typed in the windows: every input of the new
// calculation's defaults is on screen and in the file written next, ρf* too.
TEST_F(ModuleCallTest, ANewCalculationResetsEveryInputOfTheDefaults) {
  testing::TempDir dir;
  GearPairData& d = ModuleData();
  ModuleCall call(d, CallFiles{dir.file("call.tas"), false, false, false});
  call.ResetToDefaults();
  d.AskVariant = false;
  d.VariantCalc = vcX;
  struct Box {
    const char* name;
    const char* typed;
    const char* shownAfterNew;
  };
  const Box boxes[] = {{"edtZ1", "17", "0"},        {"edtZ2", "53", "0"},        {"edtBet_Deg", "12", "0"},
                       {"edtBet_Min", "30", "0"},   {"edtAlf_Deg", "25", "20"},  {"edtHa", "0.8", "1"},
                       {"edtC", "0.3", "0.25"},     {"edtRof", "0.25", "0.38"},  {"edtB1", "30", "0"},
                       {"edtB2", "28", "0"},        {"edtX_1", "0.3", "0"},      {"edtX_2", "-0.2", "0"},
                       {"edtDr1", "4", "0"},        {"edtDr2", "4.5", "0"}};
  WhenModal("TFormGeom", [&](QWidget* w) {
    for (const Box& b : boxes) testing::focusAndRetype(w->findChild<QLineEdit*>(b.name), b.typed);
    testing::CloseDialog(w);
  });
  call.main->btnGeomCalcClick();
  EXPECT_EQ(d.Rof, 0.25) << "a typed value reaches the record";
  EXPECT_EQ(d.Ha, 0.8);

  WhenModal("TFormVariantCalc", [&](QWidget* variant) {
    WhenModal("TFormGeom", [&](QWidget* w) {
      for (const Box& b : boxes) EXPECT_EQ(w->findChild<QLineEdit*>(b.name)->text(), b.shownAfterNew) << b.name;
      testing::CloseDialog(w);
    });
    variant->findChild<QPushButton*>("btnVarX")->click();
  });
  ScopedMessageBoxHook notSaved([](const MessageBoxShown&) { return QMessageBox::No; });
  call.main->miNewClick();

  const std::string path = dir.file("new.ortwal_dat");
  SetFileDialogHook([&](const FileDialogRequest&) { return std::optional<QString>(QString::fromStdString(path)); });
  call.main->miWriteClick();
  SetFileDialogHook({});
  const IniFile written = IniFile::load(path);
  const std::pair<const char*, const char*> keys[] = {{"Z1", "0"},         {"Betn", "0.000000"}, {"Alfn", "20.000000"},
                                                      {"Ha", "1.000"},     {"C", "0.250"},       {"Rof", "0.380"},
                                                      {"B2", "0.000"},     {"X1", "0.00000"},    {"Dr2", "0.000"}};
  for (const auto& [key, value] : keys) EXPECT_EQ(written.read("IniData", key, "<none>"), value) << key;

  // ρf* typed last, the window then closed: the file gets what the screen showed.
  WhenModal("TFormGeom", [&](QWidget* w) {
    testing::focusAndRetype(w->findChild<QLineEdit*>("edtRof"), "0.3");
    testing::CloseDialog(w);
  });
  call.main->btnGeomCalcClick();
  SetFileDialogHook([&](const FileDialogRequest&) { return std::optional<QString>(QString::fromStdString(path)); });
  call.main->miWriteClick();
  SetFileDialogHook({});
  EXPECT_EQ(IniFile::load(path).read("IniData", "Rof", "<none>"), "0.300");
}

// Closing the main window (Alt+X, the close box, "Закончить расчеты") asks to
// save inputs changed in a window since the last read or write: "Отмена" keeps
// the call, "Нет" ends it, "Да" writes first. Showing and closing the windows
// without a change, or after writing, asks nothing.
TEST_F(ModuleCallTest, LeavingAsksToSaveChangedInputs) {
  testing::TempDir dir;
  const std::string file = dir.file("pair.ortwal_dat");
  std::filesystem::copy_file(std::string(ORTWAL_TEST_DATA_DIR) + "/geometry/helical_shaper.ortwal_dat", file);
  GearPairData& d = ModuleData();
  ModuleCall call(d, CallFiles{dir.file("call.tas"), false, false, false});
  call.ResetToDefaults();
  call.ReadDataFile(file);
  TMainForm& main = *call.main;
  QStringList asked;
  QMessageBox::StandardButton answer = QMessageBox::Cancel;
  ScopedMessageBoxHook hook([&](const MessageBoxShown& box) {
    asked << box.text;
    EXPECT_EQ(box.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    return answer;
  });
  SetFileDialogHook([&](const FileDialogRequest&) { return std::optional<QString>(QString::fromStdString(file)); });
  const auto leave = [&] {
    ASSERT_TRUE(testing::Activate(&main));
    QTest::keyClick(&main, Qt::Key_X, Qt::AltModifier);
    QApplication::processEvents();
  };

  bool left = false;
  WhenModal("TMainForm", [&](QWidget*) {
    // Every window shown and closed as it came: no question.
    for (QDialog* w : std::initializer_list<QDialog*>{call.geometry.get(), call.strength.get(),
                                                      call.resource.get(), call.design.get()}) {
      WhenModal(w->objectName(), testing::CloseDialog);
      w->exec();
    }
    main.close();
    EXPECT_FALSE(main.isVisible()) << "left without a question";
    left = true;
  });
  call.exec();
  ASSERT_TRUE(left);
  EXPECT_TRUE(asked.isEmpty()) << asked.join(" ").toStdString();

  WhenModal("TMainForm", [&](QWidget*) {
    WhenModal("TFormGeom", [&](QWidget* w) {
      testing::focusAndRetype(w->findChild<QLineEdit*>("edtRof"), "0.3");
      testing::CloseDialog(w);
    });
    call.geometry->exec();
    leave();  // "Отмена"
    EXPECT_TRUE(main.isVisible());
    answer = QMessageBox::Yes;  // written, then left
    leave();
    EXPECT_FALSE(main.isVisible());
  });
  call.exec();
  ASSERT_EQ(asked.size(), 2);
  EXPECT_EQ(asked[0], QString::fromUtf8("Исходные данные изменены после последней записи.\nСохранить изменения?"));
  GearPairData reread;
  ResetToDefaults(reread);
  ReadDataFile(reread, file);
  EXPECT_EQ(reread.Rof, 0.3);

  // Written: nothing to ask; changed again and "Нет": left unwritten.
  WhenModal("TMainForm", [&](QWidget*) {
    WhenModal("TFormStrength", [&](QWidget* w) {
      testing::focusAndRetype(w->findChild<QLineEdit*>("edtTh"), "777");
      testing::CloseDialog(w);
    });
    call.strength->exec();
    answer = QMessageBox::No;
    leave();
    EXPECT_FALSE(main.isVisible());
  });
  call.exec();
  EXPECT_EQ(asked.size(), 3);
  ResetToDefaults(reread);
  ReadDataFile(reread, file);
  EXPECT_NE(reread.Th, 777);
  SetFileDialogHook({});
}

// The main window's keys: Ctrl+N a new calculation, Ctrl+O reading, Ctrl+S
// writing, Alt+X the end, each named in its menu; Esc cancels the dialogs they
// open, and closes the main window itself as its close box does.
TEST_F(ModuleCallTest, KeysAndEscOfTheMainWindow) {
  testing::TempDir dir;
  GearPairData& d = ModuleData();
  ModuleCall call(d, CallFiles{dir.file("call.tas"), false, false, false});
  call.ResetToDefaults();
  TMainForm& main = *call.main;
  const std::pair<QAction*, const char*> keys[] = {
      {main.miNew, "Ctrl+N"}, {main.miRead, "Ctrl+O"}, {main.miWrite, "Ctrl+S"}, {main.miExit, "Alt+X"}};
  for (const auto& [action, key] : keys)
    EXPECT_EQ(action->shortcut().toString(QKeySequence::PortableText), key) << action->objectName().toStdString();

  const auto escape = [](QWidget* w) { QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Escape); };
  int fileDialogs = 0;
  SetFileDialogHook([&](const FileDialogRequest& request) {
    EXPECT_TRUE(request.save);
    ++fileDialogs;
    return std::optional<QString>();
  });
  bool ended = false;
  d.Mn = 3;
  WhenModal("TMainForm", [&](QWidget*) {
    ASSERT_TRUE(testing::Activate(&main));
    auto variant = WhenModal("TFormVariantCalc", escape);
    QTest::keyClick(&main, Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(*variant);
    EXPECT_EQ(d.Mn, 3) << "the new calculation was cancelled";
    ASSERT_TRUE(testing::Activate(&main));
    auto preview = WhenModal("TFormReadData", escape);
    QTest::keyClick(&main, Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(*preview);
    EXPECT_EQ(d.Mn, 3) << "nothing read";
    ASSERT_TRUE(testing::Activate(&main));
    main.miWrite->setEnabled(true);
    QTest::keyClick(&main, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(fileDialogs, 1);
    auto arrangement = WhenModal("TdlgChoiceTypGear", escape);
    EXPECT_EQ(ChooseArrangement(&main, 3), std::nullopt);
    EXPECT_TRUE(*arrangement);
    ASSERT_TRUE(testing::Activate(&main));
    QTest::keyClick(&main, Qt::Key_Escape);
    ended = !main.isVisible();
  });
  call.exec();
  EXPECT_TRUE(ended);
  SetFileDialogHook({});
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
