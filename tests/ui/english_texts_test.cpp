// The module in English: with the shipped English dictionary loaded, every
// window, dialog, message box and report is walked and no text it shows holds
// a Cyrillic letter; and every text the windows ask the dictionary for that
// is Russian has its English entry (a text added without one is named).
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextEdit>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "common/sample_record.h"
#include "common/temp_dir.h"
#include "entry/data_file.h"
#include "forms/geometry_form.h"
#include "forms/material_library.h"
#include "forms/material_record.h"
#include "forms/materials.h"
#include "forms/messages.h"
#include "forms/proj_form.h"
#include "forms/resource_form.h"
#include "forms/strength_form.h"
#include "geometry/gear_mesh.h"
#include "module/module_entry.h"
#include "render/report_document.h"
#include "report/report_file.h"
#include "support/codepage.h"
#include "support/dictionary.h"
#include "support/language.h"
#include "support/product.h"
#include "support/text.h"
#include "ui/arrangement_dialog.h"
#include "ui/calc_windows.h"
#include "ui/cutter_picker.h"
#include "ui/file_dialogs.h"
#include "ui/helix_angle_window.h"
#include "ui/help.h"
#include "ui/inspection_dialog.h"
#include "ui/language_setting.h"
#include "ui/main_window.h"
#include "ui/message_box.h"
#include "ui/modal_driver.h"
#include "ui/module_call.h"
#include "ui/read_data_dialog.h"
#include "ui/report_viewer.h"
#include "ui/roller_picker.h"
#include "ui/shift_map_window.h"
#include "ui/tooth_form_window.h"

namespace ortwal {
namespace {

using testing::WhenModal;

const QRegularExpression kCyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));

bool cyrillic(const QString& text) { return text.contains(kCyrillic); }

// What a walk found: "window/control: text" for every Cyrillic text.
using Found = std::vector<std::string>;

// A control whose shown text is the user's data, not the program's: a
// material's designation (40Х is a steel grade), a file's own lines.
using Exempt = std::function<bool(const QObject* control, int column)>;

void note(Found& found, const QObject* where, const QString& text) {
  if (cyrillic(text))
    found.push_back(where->objectName().toStdString() + " (" + where->metaObject()->className() +
                    "): " + text.toStdString());
}

void walkModel(Found& found, const QAbstractItemView* view, const Exempt& exempt) {
  const QAbstractItemModel* model = view->model();
  if (!model || qobject_cast<const QHeaderView*>(view)) return;  // a header's texts are its view's
  for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
    const int n = orientation == Qt::Horizontal ? model->columnCount() : model->rowCount();
    for (int i = 0; i < n; ++i)
      for (int role : {Qt::DisplayRole, Qt::ToolTipRole})
        note(found, view, model->headerData(i, orientation, role).toString());
  }
  for (int row = 0; row < model->rowCount(); ++row)
    for (int column = 0; column < model->columnCount(); ++column) {
      if (exempt && exempt(view, column)) continue;
      const QModelIndex index = model->index(row, column);
      for (int role : {Qt::DisplayRole, Qt::ToolTipRole}) note(found, view, model->data(index, role).toString());
    }
}

void walkAction(Found& found, const QAction* action) {
  note(found, action, action->text());
  note(found, action, action->toolTip());
  if (const QMenu* menu = action->menu()) {
    note(found, menu, menu->title());
    for (const QAction* item : menu->actions()) walkAction(found, item);
  }
}

// The window and its controls; a window it owns (a dialog it opens) is walked
// when it is shown itself, a menu is part of it.
void collect(const QWidget* parent, std::vector<const QWidget*>& widgets) {
  for (const QObject* child : parent->children()) {
    const auto* w = qobject_cast<const QWidget*>(child);
    if (!w || (w->isWindow() && !qobject_cast<const QMenu*>(w))) continue;
    widgets.push_back(w);
    collect(w, widgets);
  }
}

// Every text a window shows or may show: its title, and per control its
// caption, hint, items, tabs, headers and cells, menus and actions.
Found walkWindow(const QWidget* window, const Exempt& exempt = {}) {
  Found found;
  note(found, window, window->windowTitle());
  std::vector<const QWidget*> widgets = {window};
  collect(window, widgets);
  for (const QWidget* w : widgets) {
    if (exempt && exempt(w, -1)) continue;
    note(found, w, w->toolTip());
    if (const auto* label = qobject_cast<const QLabel*>(w)) note(found, w, label->text());
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) note(found, w, button->text());
    if (const auto* group = qobject_cast<const QGroupBox*>(w)) note(found, w, group->title());
    if (const auto* line = qobject_cast<const QLineEdit*>(w)) {
      note(found, w, line->text());
      note(found, w, line->placeholderText());
    }
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w)) note(found, w, plain->toPlainText());
    if (const auto* rich = qobject_cast<const QTextEdit*>(w); rich && !qobject_cast<const QTextBrowser*>(w))
      note(found, w, rich->toPlainText());
    if (const auto* tabs = qobject_cast<const QTabBar*>(w))
      for (int i = 0; i < tabs->count(); ++i) {
        note(found, w, tabs->tabText(i));
        note(found, w, tabs->tabToolTip(i));
      }
    if (const auto* combo = qobject_cast<const QComboBox*>(w))
      for (int i = 0; i < combo->count(); ++i) note(found, w, combo->itemText(i));
    if (const auto* view = qobject_cast<const QAbstractItemView*>(w)) walkModel(found, view, exempt);
    if (const auto* menu = qobject_cast<const QMenu*>(w)) note(found, w, menu->title());
    for (const QAction* action : w->actions()) walkAction(found, action);
    for (const QObject* child : w->children())
      if (const auto* action = qobject_cast<const QAction*>(child)) walkAction(found, action);
  }
  return found;
}

std::string listed(const Found& found) {
  std::string out;
  for (const std::string& f : std::set<std::string>(found.begin(), found.end())) out += "\n  " + f;
  return out;
}

#define EXPECT_ENGLISH(window, ...)                                                               \
  do {                                                                                            \
    const Found found_ = walkWindow(window, ##__VA_ARGS__);                                        \
    EXPECT_TRUE(found_.empty()) << (window)->objectName().toStdString() << " shows" << listed(found_); \
  } while (false)

// A modal window opened by `open`, walked when it appears and closed.
void expectEnglishModal(const char* name, const std::function<void()>& open, const Exempt& exempt = {}) {
  auto walked = WhenModal(QString::fromLatin1(name), [&](QWidget* w) {
    EXPECT_ENGLISH(w, exempt);
    testing::CloseDialog(w);
  });
  open();
  EXPECT_TRUE(*walked) << name << " did not open";
}

// A report as the viewer lays it out, as plain text.
QString reportText(ReportKind kind, const GearPairData& d) {
  const PreparedReport report = PrepareReport(d.ModuleDir, kind, d, CurrentReportContext(d));
  EXPECT_TRUE(report.ready()) << report.error.message.toStdString();
  EXPECT_EQ(report.error.kind, ReportError::Kind::None) << report.error.message.toStdString();
  QTextDocument document;
  document.setHtml(report.html);
  return report.title + QStringLiteral("\n") + document.toPlainText();
}

// The module's windows over an ASCII pair (materials "45", an English
// subject), the English dictionary loaded, message boxes recorded and
// answered, and the dictionary's misses collected.
class EnglishTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    ModuleLoaded(ORTWAL_MODULE_DIR);
    ASSERT_TRUE(LoadLanguage(ORTWAL_MODULE_DIR, Language::English)) << "no Axlonia.en.Dic in the module directory";
    ModuleDictionary().setMissObserver([this](std::string_view key) {
      if (cyrillic(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())))) misses.emplace(key);
    });
    SetMessageCaption(ProductTitle());
  }
  void TearDown() override {
    ModuleDictionary().setMissObserver({});
    std::string missing;
    for (const std::string& text : misses) missing += "\n  \"" + text + "\"";
    EXPECT_TRUE(misses.empty()) << "texts without an English entry in Axlonia.en.Dic:" << missing;
    for (const MessageBoxShown& box : boxes)
      EXPECT_FALSE(cyrillic(box.caption + box.text)) << "message box: " << box.text.toStdString();
    LoadLanguage(ORTWAL_MODULE_DIR, Language::Russian);
  }

  // The pair every window works on.
  static void asciiPair(GearPairData& d) {
    d.ModuleDir = ORTWAL_MODULE_DIR;
    testing::HelicalPairByShifts(d);
    testing::StrengthInputs(d);
    d.S = "Gearbox\nFirst stage\n";
    d.Mater_Gears_1 = d.Mater_Gears_2 = "45";
    testing::EnduranceInputs(d);
    d.Regimes = {LoadRegime{}, LoadRegime{}};
    d.Regimes[0].TH_K = d.Regimes[0].TH_I = 500;
    d.Regimes[0].NVED = 1450;
    d.Regimes[0].QUANCYCLE = 100;
    d.Regimes[1].TH_K = d.Regimes[1].TH_I = 300;
    d.Regimes[1].NVED = 1450;
    d.Regimes[1].QUANCYCLE = 400;
  }

  std::set<std::string> misses;
  std::vector<MessageBoxShown> boxes;
  ScopedMessageBoxHook hook{[this](const MessageBoxShown& box) {
    boxes.push_back(box);
    return box.buttons & QMessageBox::No ? QMessageBox::No : QMessageBox::Ok;
  }};
  testing::TempDir dir;
};

TEST_F(EnglishTexts, MainWindowVariantDialogAboutBoxAndLanguageMenu) {
  QTemporaryDir settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  GearPairData d;
  asciiPair(d);
  ModuleCall call(d, CallFiles{dir.file("call.ortwal_dat"), false, false, false});
  call.ResetToDefaults();
  call.main->show();
  EXPECT_ENGLISH(call.main.get());
  call.variant->show();
  EXPECT_ENGLISH(call.variant.get());
  call.variant->close();
  expectEnglishModal("AboutBox", [&] { call.main->miAbout->trigger(); });
  // The language menu: the English item ticked, Russian chosen for the next call.
  auto* russian = call.main->findChild<QAction*>("miRussian");
  ASSERT_NE(russian, nullptr);
  EXPECT_TRUE(call.main->findChild<QAction*>("miEnglish")->isChecked());
  russian->trigger();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(KeptLanguage(), Language::Russian);
  call.main->close();
}

// Each way of giving the pair, a spur one measured over rollers, one whose
// log has findings (an undercut pinion) and one the calculation refuses.
TEST_F(EnglishTexts, GeometryWindowInEveryVariantWithItsPickersAndTools) {
  struct Case {
    const char* name;
    std::function<void(GearPairData&)> setup;
    bool calculated;
  };
  const Case cases[] = {
      {"helical by shifts", [](GearPairData&) {}, true},
      {"by centre distance", [](GearPairData& d) { d.VariantCalc = vcAw, d.Aw = 124; }, true},
      {"by tip diameters", [](GearPairData& d) { d.VariantCalc = vcDa, d.Da1 = 78.9, d.Da2 = 181.7; }, true},
      {"spur over rollers", [](GearPairData& d) { testing::SpurPair2040(d), d.Betn = 0, d.X1 = d.X2 = 0; }, true},
      {"undercut pinion",
       [](GearPairData& d) {
         testing::SpurPair2040(d);
         d.Z1 = 8, d.Betn = 0, d.X1 = d.X2 = 0;
       },
       true},
      {"refused", [](GearPairData& d) { d.Z1 = 0; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GearPairData d;
    CallFiles files{dir.file("geometry.ortwal_dat"), false, false, false};
    TFormGeom window(d, files);
    window.logic().resetControls();
    ResetToDefaults(d);
    asciiPair(d);
    c.setup(d);
    window.logic().reflectDataFile();
    window.show();
    EXPECT_ENGLISH(&window);
    auto* pages = window.findChild<QTabWidget*>();
    ASSERT_NE(pages, nullptr);
    pages->setCurrentIndex(1);
    EXPECT_ENGLISH(&window);
    window.btnCalcClick();
    EXPECT_EQ(d.CalcStage, c.calculated ? 1 : 0);
    for (int page = 0; page < pages->count(); ++page) {
      pages->setCurrentIndex(page);
      EXPECT_ENGLISH(&window);
    }
    if (&c != &cases[0] && &c != &cases[3]) continue;

    expectEnglishModal("TdlgChoiceDr", [&] { window.sbCalcDr1Click(); });
    expectEnglishModal("TFormCalcBetn", [&] { window.sbCalcBetnClick(); });
    expectEnglishModal("ToothFormWindow", [&] { window.siToothFormClick(); });
    expectEnglishModal("ShiftMapWindow", [&] { window.sbShiftMapClick(); });
    expectEnglishModal("TfrSCalcReport", [&] { window.siViewResultClick(); });
    // The inspection with both gears measured, and the geometry report with its inspection block.
    auto inspected = WhenModal("TdlgInspection", [&](QWidget* w) {
      auto* dialog = static_cast<TdlgInspection*>(w);
      dialog->logic().gears[0].W.setText(ShortestNumber(d.W1 - 0.05));
      dialog->logic().gears[1].M.setText(ShortestNumber(d.Mr2 - 0.1));
      dialog->btnCalcClick();
      EXPECT_ENGLISH(w);
      expectEnglishModal("TfrSCalcReport", [&] { dialog->btnReportClick(); });
      testing::CloseDialog(w);
    });
    window.siInspectionClick();
    EXPECT_TRUE(*inspected);
    window.close();
  }
}

TEST_F(EnglishTexts, CutterPickers) {
  for (const double helix : {0.0, 15.0}) {
    GearPairData d;
    ResetToDefaults(d);
    asciiPair(d);
    d.Betn = helix;
    d.Mn = 2;
    d.KindOfProcess_1 = kpGearShaperCutter;
    if (helix == 0) {
      TFormChoiceHollow picker(d, 1);
      picker.show();
      EXPECT_ENGLISH(&picker);
    } else {
      TFormChoiceHollowSlant picker(d, 1);
      picker.show();
      EXPECT_ENGLISH(&picker);
    }
  }
}

TEST_F(EnglishTexts, StrengthEnduranceAndDesignWindowsWithTheirDialogsAndReports) {
  GearPairData d;
  asciiPair(d);
  ModuleCall call(d, CallFiles{dir.file("call.ortwal_dat"), false, false, false});
  call.ResetToDefaults();
  asciiPair(d);
  GeometryForm& geometry = call.geometry->logic();
  geometry.reflectDataFile();
  geometry.show();
  ASSERT_TRUE(geometry.enterSecondPage().empty() && geometry.calculate().empty());
  call.resource->logic().regimesReplaced();

  for (QDialog* window : std::initializer_list<QDialog*>{call.strength.get(), call.resource.get(), call.design.get()}) {
    SCOPED_TRACE(window->objectName().toStdString());
    window->show();
    auto* pages = window->findChild<QTabWidget*>("PageControl1");
    ASSERT_NE(pages, nullptr);
    EXPECT_ENGLISH(window);
    // The calculation opens the report; then every page is walked with the results.
    auto* calc = window->findChild<QAction*>(window == call.design.get() ? "siCalc" : "btnCalc");
    ASSERT_NE(calc, nullptr);
    expectEnglishModal("TfrSCalcReport", [&] { calc->trigger(); });
    for (int page = 0; page < pages->count(); ++page) {
      pages->setCurrentIndex(page);
      EXPECT_ENGLISH(window);
    }
    window->close();
  }
  expectEnglishModal("TdlgChoiceTypGear", [&] { call.strength->sbTypGear_AnswerClick(); });
  TdlgChoiceMaterial material;
  material.show();
  EXPECT_ENGLISH(&material);
}

TEST_F(EnglishTexts, ReadDataDialogAndHelpWindow) {
  GearPairData d = testing::CompleteRecord();
  asciiPair(d);
  const std::string path = dir.file("complete.ortwal_dat");
  ASSERT_FALSE(WriteDataFile(d, path, kInputsAndResults));
  d.LastFileName = path;
  TFormReadData dialog(d);
  dialog.show();
  // The file's own lines (its keys and values) are data; the captions beside them are the program's.
  EXPECT_ENGLISH(&dialog);

  ShowHelp(101);
  ASSERT_NE(HelpWindow(), nullptr);
  EXPECT_FALSE(cyrillic(HelpWindow()->windowTitle())) << HelpWindow()->windowTitle().toStdString();
  CloseHelp();
}

// The materials library speaks the module's language: its captions, hints and
// the heat treatments; the designations of the steels are data.
TEST_F(EnglishTexts, MaterialsLibraryWindow) {
  qputenv(kLanguageVariable, "en");
  void* library = ::dlopen((std::string(ORTWAL_MODULE_DIR) + kMaterialsLibraryFile).c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << ::dlerror();
  const auto entry = reinterpret_cast<MaterialEntry>(::dlsym(library, "EXP_material"));
  ASSERT_NE(entry, nullptr);
  const std::string offered = Utf8ToCp1251(MaterialToText(FillMaterial("45", 240, 0, 1512, 891.4, 0, 0, 0, 0, 0)));
  unsigned char result = 0;
  auto walked = WhenModal("LomtexMaterialChoice", [](QWidget* w) {
    EXPECT_ENGLISH(w, [](const QObject* control, int column) {
      return control->objectName() == "grdMaterials" && column == 0;
    });
    testing::CloseDialog(w);
  });
  entry(0, 0, 1, offered.c_str(), &result);
  EXPECT_TRUE(*walked);
  qunsetenv(kLanguageVariable);
}

// The four reports with the English templates, laid out and read as text.
TEST_F(EnglishTexts, Reports) {
  GearPairData d;
  ResetToDefaults(d);
  asciiPair(d);
  d.Irn = irPlanetar;
  d.N_Sat = 3;
  GeometryForm geometry(d);
  geometry.show();
  ASSERT_TRUE(geometry.enterSecondPage().empty() && geometry.calculate().empty());
  StrengthForm strength(d);
  strength.show();
  ASSERT_TRUE(strength.calculate().empty());
  MaterialTable materials = LoadMaterialTable(d.ModuleDir);
  ResourceForm resource(d, materials);
  resource.regimesReplaced();
  resource.show();
  ASSERT_TRUE(resource.calculate().empty());
  for (const ReportKind kind : {ReportKind::Geometry, ReportKind::Strength, ReportKind::Endurance}) {
    const QString text = reportText(kind, d);
    EXPECT_FALSE(cyrillic(text)) << text.toStdString();
  }
  // The design report of its own calculation.
  GearPairData proposal;
  ResetToDefaults(proposal);
  asciiPair(proposal);
  proposal.U = 2.5;
  ProjForm design(proposal);
  design.show();
  const Refusals refused = design.calculate();
  ASSERT_TRUE(refused.empty()) << RefusalTexts(refused).front();
  const QString text = reportText(ReportKind::Design, proposal);
  EXPECT_FALSE(cyrillic(text)) << text.toStdString();
}

}  // namespace
}  // namespace ortwal
