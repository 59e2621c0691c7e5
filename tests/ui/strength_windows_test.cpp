// The strength, endurance and design windows over their logic, in a call of
// the module: enabling rules, the regime grid, the material and scheme
// buttons, writing and closing, and the calculations up to their reports.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <vector>

#include "common/decimal_separator.h"
#include "common/sample_record.h"
#include "common/temp_dir.h"
#include "ui/module_call.h"
#include "module/module_entry.h"
#include "forms/geometry_form.h"
#include "support/codepage.h"
#include "support/dictionary.h"
#include "ui/arrangement_dialog.h"
#include "ui/calc_windows.h"
#include "ui/file_dialogs.h"
#include "ui/message_box.h"
#include "ui/modal_driver.h"
#include "ui/report_viewer.h"

namespace ortwal {
namespace {

using testing::WhenModal;

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

template <class T = QWidget>
T* child(const QWidget* window, const char* name) {
  T* found = window->findChild<T*>(u(name));
  EXPECT_NE(found, nullptr) << name;
  return found;
}

QAction* command(const QWidget* window, const char* name) { return child<QAction>(window, name); }

// Typing replaces the box's text, key by key through its own key filter.
void typeInto(const QWidget* window, const char* name, const char* text) {
  auto* box = child<QLineEdit>(window, name);
  box->selectAll();
  QTest::keyClicks(box, QString::fromLatin1(text));
}

// A call of the module over a helical 23/57 pair whose geometry has been
// calculated, with valid strength, endurance and design inputs.
struct Call {
  testing::TempDir dir;
  GearPairData d;
  ModuleCall call;

  explicit Call(bool autoWrite = false)
      : call(moduleDir(d), CallFiles{dir.file("call.ortwal_dat"), autoWrite, false, false}) {
    call.ResetToDefaults();
    d.ModuleDir = ORTWAL_MODULE_DIR;
    testing::HelicalPairByShifts(d);
    d.S = "Редуктор\n";
    testing::StrengthInputs(d);
    testing::EnduranceInputs(d);
    GeometryForm& geometry = call.geometry->logic();
    geometry.reflectDataFile();
    geometry.show();
    const bool calculated = geometry.enterSecondPage().empty() && geometry.calculate().empty();
    EXPECT_TRUE(calculated);
    EXPECT_EQ(d.CalcStage, 1);
  }

  static GearPairData& moduleDir(GearPairData& d) {
    d.ModuleDir = ORTWAL_MODULE_DIR;
    return d;
  }
};

// The report a calculation opens: what the viewer was given, then closed.
struct ReportSeen {
  std::shared_ptr<bool> shown;
  QString title, html;

  ReportSeen()
      : shown(WhenModal("TfrSCalcReport", [this](QWidget* w) {
          auto* viewer = static_cast<TfrSCalcReport*>(w);
          title = viewer->document().report().title;
          html = viewer->document().report().html;
          viewer->reject();
        })) {}
};

// Message boxes answered in place of the user, every one recorded.
struct Messages {
  std::vector<MessageBoxShown> shown;
  QMessageBox::StandardButton answer = QMessageBox::Yes;
  ScopedMessageBoxHook hook{[this](const MessageBoxShown& box) {
    shown.push_back(box);
    return box.buttons & QMessageBox::Yes ? answer : QMessageBox::Ok;
  }};
};

class StrengthWindows : public ::testing::Test {
 protected:
  void SetUp() override { ModuleLoaded(ORTWAL_MODULE_DIR); }
  void TearDown() override {
    SetFileDialogHook({});
    FreeDictionary();
  }
};

TEST_F(StrengthWindows, ControlsCarryTheirNames) {
  Call c;
  struct Case {
    QWidget* window;
    std::vector<const char*> controls;
    std::vector<const char*> commands;
    QStringList pages;
  };
  const Case cases[] = {
      {c.call.strength.get(),
       {"edtTypGear", "sbTypGear_Answer", "edtMaterial_1", "edtMaterial_2", "sbMaterial_1_Answer",
        "sbMaterial_2_Answer", "edtSigmaHd_1", "edtSigmaHd_2", "edtSigmaFd_1", "edtSigmaFd_2", "edtHRCHB_1",
        "edtHRCHB_2", "edtTh", "edtNved", "memoSubjectCalc"},
       {"btnCalc", "btnWriteData", "siGoMain"},
       {u("Страница 1"), u("Результаты"), u("Предмет расчета")}},
      {c.call.resource.get(),
       {"edtMaterial_1", "edtMaterial_2", "edtSigmaHd_1", "edtSigmaHd_2", "edtSigmaFd_1", "edtSigmaFd_2",
        "edtBase_Res", "cbMeasur_Res", "cbIrn", "edtN_Sat", "lblN_Sat", "cbFunVedGear", "lblFunVedGear", "edtKkh",
        "edtKkf", "edtSh_1", "edtSh_2", "edtSf_1", "edtSf_2", "edtMh_1", "edtMh_2", "edtMf_1", "edtMf_2", "edtZr_1",
        "edtZr_2", "edtNfo_1", "edtNfo_2", "DBGridEH", "memoSubjectCalc"},
       {"btnCalc", "btnWriteData", "siGoMain", "siAddRegime", "siDeleteRegime", "miAddRegime", "miDeleteRegime"},
       {u("Страница 1"), u("Режимы нагружения"), u("Результаты"), u("Предмет расчета")}},
      {c.call.design.get(),
       {"edtU", "cbBentGear", "edtKsiA", "lblEqual", "lblKsiaRecom", "edtTmax", "chbTpic", "edtTpic", "edtNved",
        "edtTime", "edtTypGear", "sbTypGear_Answer", "edtMaterial_1", "edtMaterial_2", "sbMaterial_1_Answer",
        "sbMaterial_2_Answer", "edtSigmaHd_1", "edtSigmaHd_2", "edtSigmaFd_1", "edtSigmaFd_2", "edtHRCHB_1",
        "edtHRCHB_2", "EditGearStep_1", "EditGearStep_2", "memoSubjectCalc", "tvResults", "btnProposalToGeometry"},
       {"siCalc", "siWriteData", "siGoMain"},
       {u("Страница 1"), u("Результаты"), u("Предмет расчета")}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.window->objectName().toStdString());
    for (const char* name : k.controls) child(k.window, name);
    for (const char* name : k.commands) command(k.window, name);
    auto* pages = child<QTabWidget>(k.window, "PageControl1");
    ASSERT_EQ(pages->count(), k.pages.size());
    for (int i = 0; i < pages->count(); ++i) EXPECT_EQ(pages->tabText(i), k.pages[i]);
  }
  EXPECT_EQ(command(c.call.strength.get(), "btnWriteData")->toolTip(), u("Записать данные (Ctrl+S)"));
  EXPECT_EQ(command(c.call.resource.get(), "miDeleteRegime")->text(), u("Удалить режим нагружения"));
}

// Only the design window shows its captions as written.
TEST_F(StrengthWindows, CaptionsPassTheDictionaryExceptInTheDesignWindow) {
  ModuleDictionary().loadFromBytes(Utf8ToCp1251("\"Страница 1\"=\"Page 1\"\r\n\"Расчет\"=\"Calculate\"\r\n"));
  Call c;
  for (QDialog* window : std::initializer_list<QDialog*>{c.call.strength.get(), c.call.resource.get(),
                                                         c.call.design.get()}) {
    window->show();
    const bool translated = window != c.call.design.get();
    EXPECT_EQ(child<QTabWidget>(window, "PageControl1")->tabText(0), translated ? u("Page 1") : u("Страница 1"));
    EXPECT_EQ(command(window, translated ? "btnCalc" : "siCalc")->toolTip(),
              translated ? u("Calculate (F9)") : u("Расчет (F9)"));
    window->close();
  }
}

TEST_F(StrengthWindows, StrengthCalculateFollowsItsEnablingRule) {
  struct Case {
    const char* name;
    const char* box;
    const char* text;
    bool enabled;
  };
  const Case cases[] = {
      {"contact stress of the driven gear 0", "edtSigmaHd_2", "0", false},
      {"bending stress of the driving gear 0", "edtSigmaFd_1", "0", false},
      {"hardness of the driven gear 0", "edtHRCHB_2", "0", false},
      {"torque 0", "edtTh", "0", false},
      {"negative speed", "edtNved", "-1", false},
      {"standing pair", "edtNved", "0", true},
  };
  Call c;
  TFormStrength& w = *c.call.strength;
  w.show();
  QAction* calc = command(&w, "btnCalc");
  ASSERT_TRUE(calc->isEnabled());
  for (const Case& k : cases) {
    const std::string before = child<QLineEdit>(&w, k.box)->text().toStdString();
    typeInto(&w, k.box, k.text);
    EXPECT_EQ(calc->isEnabled(), k.enabled) << k.name;
    typeInto(&w, k.box, before.c_str());
    EXPECT_TRUE(calc->isEnabled()) << k.name;
  }
}

TEST_F(StrengthWindows, StrengthCheckWritesTheCallsFileAndShowsItsReport) {
  Call c(/*autoWrite=*/true);
  TFormStrength& w = *c.call.strength;
  w.show();
  child<QLineEdit>(&w, "edtMaterial_1")->setText(u("40ХН"));
  typeInto(&w, "edtTh", "750");
  ReportSeen report;
  command(&w, "btnCalc")->trigger();
  ASSERT_TRUE(*report.shown);
  EXPECT_EQ(report.title, u("Расчет на прочность при действии максимальной нагрузки"));
  EXPECT_TRUE(report.html.contains(u("40ХН")));  // the window's boxes reached the record before the check
  EXPECT_EQ(c.d.Th, 750);
  EXPECT_EQ(c.d.CalcStage, 2);
  EXPECT_GT(c.d.Sighr, 0);
  const std::string file = testing::ReadBytes(c.call.files.CallDataFile);
  EXPECT_NE(file.find("[IniStrengthData]"), std::string::npos);
  EXPECT_NE(file.find("40\xD5\xCD"), std::string::npos);  // "40ХН" in Windows-1251
}

TEST_F(StrengthWindows, AFailedCheckOrAnUnshownReportLeavesTheStage) {
  Call c;
  TFormStrength& w = *c.call.strength;
  w.show();
  Messages messages;

  // A scheme outside 1..7 (from a data file) is refused with its reason.
  w.logic().edtTypGear.setValue(9);
  command(&w, "btnCalc")->trigger();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].icon, QMessageBox::Warning);
  EXPECT_TRUE(messages.shown[0].text.contains(u("Typ_Gear")));
  EXPECT_EQ(c.d.CalcStage, 1);

  // A check whose report template is missing does not count as done.
  w.logic().edtTypGear.setValue(3);
  testing::TempDir empty;
  c.d.ModuleDir = empty.path().string() + "/";
  command(&w, "btnCalc")->trigger();
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[1].icon, QMessageBox::Critical);
  EXPECT_GT(c.d.Sighr, 0);
  EXPECT_EQ(c.d.CalcStage, 1);
}

TEST_F(StrengthWindows, MaterialButtonsTakeTheLibrarysChoice) {
  Call c;
  TFormStrength& w = *c.call.strength;
  w.show();
  c.d.ModuleDir = ORTWAL_FAKE_LIBRARY_DIR "/";  // the stand-in library echoes the designation it is offered, marked
  auto* material1 = child<QLineEdit>(&w, "edtMaterial_1");
  auto* material2 = child<QLineEdit>(&w, "edtMaterial_2");
  material1->setText(u("40"));
  material2->clear();
  typeInto(&w, "edtSigmaFd_1", "0");
  ASSERT_FALSE(command(&w, "btnCalc")->isEnabled());

  child<QToolButton>(&w, "sbMaterial_1_Answer")->click();
  EXPECT_EQ(material1->text(), u("40Х"));
  EXPECT_EQ(child<QLineEdit>(&w, "edtSigmaFd_1")->text(), u("1002.9"));
  EXPECT_EQ(child<QLineEdit>(&w, "edtHRCHB_1")->text(), u("45"));
  EXPECT_EQ(c.d.Sigma_Fd_1, 1002.9);
  EXPECT_TRUE(command(&w, "btnCalc")->isEnabled());  // the chosen stresses pass the rule again

  // The driven gear without a designation starts from the driving gear's.
  child<QToolButton>(&w, "sbMaterial_2_Answer")->click();
  EXPECT_EQ(material2->text(), u("40ХХ"));

  // A cancelled choice leaves the boxes as they were.
  material2->setText(u("cancel"));
  const QString hardness = child<QLineEdit>(&w, "edtHRCHB_2")->text();
  child<QToolButton>(&w, "sbMaterial_2_Answer")->click();
  EXPECT_EQ(material2->text(), u("cancel"));
  EXPECT_EQ(child<QLineEdit>(&w, "edtHRCHB_2")->text(), hardness);
}

TEST_F(StrengthWindows, SchemeButtonsTakeTheChosenArrangement) {
  const testing::ScopedDecimalSeparator comma(',');  // the comma of a Russian locale
  Call c;
  c.d.U = 3;
  struct Case {
    QDialog* window;
    std::function<void()> check;  // after scheme 6 was chosen
  };
  const Case cases[] = {
      {c.call.strength.get(), [&] { EXPECT_EQ(c.d.Typ_Gear, 6); }},  // its change ran ApplyInput
      // The recommendation follows the scheme: 0,5 for scheme 6 below a ratio of 4.
      {c.call.design.get(), [&] { EXPECT_EQ(child<QLabel>(c.call.design.get(), "lblKsiaRecom")->text(), u("0,5")); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.window->objectName().toStdString());
    c.d.Typ_Gear = 3;
    k.window->show();
    auto* scheme = child<QLineEdit>(k.window, "edtTypGear");
    ASSERT_EQ(scheme->text(), u("3"));
    EXPECT_TRUE(scheme->isReadOnly());

    int offered = 0;
    WhenModal("TdlgChoiceTypGear", [&](QWidget* w) {
      auto* dialog = static_cast<TdlgChoiceTypGear*>(w);
      offered = dialog->edtTypGear->value();
      dialog->edtTypGear->setValue(6);
      dialog->btnOk->click();
    });
    child<QToolButton>(k.window, "sbTypGear_Answer")->click();
    EXPECT_EQ(offered, 3);
    EXPECT_EQ(scheme->text(), u("6"));
    k.check();

    WhenModal("TdlgChoiceTypGear", [](QWidget* w) { static_cast<TdlgChoiceTypGear*>(w)->btnCancel->click(); });
    child<QToolButton>(k.window, "sbTypGear_Answer")->click();
    EXPECT_EQ(scheme->text(), u("6"));
    k.window->close();
  }
}

// Writing runs the main window's write command after the window's own part;
// going back or the close box take the subject, except in the design window.
TEST_F(StrengthWindows, WritingAndClosingTakeTheSubject) {
  Call c;
  const std::string path = c.dir.file("written.ortwal_dat");
  SetFileDialogHook([&](const FileDialogRequest& request) -> std::optional<QString> {
    EXPECT_TRUE(request.save);
    return QString::fromStdString(path);
  });
  struct Case {
    QDialog* window;
    const char* write;
    bool closeTakesSubject;
  };
  const Case cases[] = {
      {c.call.strength.get(), "btnWriteData", true},
      {c.call.resource.get(), "btnWriteData", true},
      {c.call.design.get(), "siWriteData", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.window->objectName().toStdString());
    c.d.S = "Редуктор\n";
    std::filesystem::remove(path);

    k.window->show();
    auto* memo = child<QPlainTextEdit>(k.window, "memoSubjectCalc");
    EXPECT_EQ(memo->toPlainText(), u("Редуктор\n"));
    memo->setPlainText(u("Редуктор\nвторая ступень\n"));
    command(k.window, k.write)->trigger();
    EXPECT_EQ(c.d.S, "Редуктор\nвторая ступень\n");
    EXPECT_TRUE(std::filesystem::exists(path));
    k.window->close();

    // "Возврат в главное окно" posts the close; the modal loop then ends.
    c.d.S = "Редуктор\n";
    auto back = WhenModal(k.window->objectName(), [](QWidget* w) {
      w->findChild<QPlainTextEdit*>("memoSubjectCalc")->setPlainText(u("Привод\n"));
      w->findChild<QAction*>("siGoMain")->trigger();
      EXPECT_TRUE(w->isVisible());
    });
    k.window->exec();
    EXPECT_TRUE(*back);
    EXPECT_EQ(c.d.S, k.closeTakesSubject ? "Привод\n" : "Редуктор\n");
  }
}

TEST_F(StrengthWindows, EnduranceCalculateNeedsLimitsBaseLifeAndARegime) {
  Call c;
  TFormResource& w = *c.call.resource;
  w.show();
  QAction* calc = command(&w, "btnCalc");
  EXPECT_FALSE(calc->isEnabled());  // no regime yet
  command(&w, "siAddRegime")->trigger();
  EXPECT_TRUE(calc->isEnabled());  // the regime's values are checked by the calculation
  typeInto(&w, "edtBase_Res", "0");
  EXPECT_FALSE(calc->isEnabled());
  typeInto(&w, "edtBase_Res", "10000");
  typeInto(&w, "edtSigmaFd_2", "0");
  EXPECT_FALSE(calc->isEnabled());
  typeInto(&w, "edtSigmaFd_2", "430");
  EXPECT_TRUE(calc->isEnabled());

  // A planetary stage opens the satellite boxes; a simple pair resets the count to 1.
  auto* kind = child<QComboBox>(&w, "cbIrn");
  auto* satellites = child<QLineEdit>(&w, "edtN_Sat");
  EXPECT_FALSE(satellites->isEnabled());
  kind->setCurrentIndex(1);
  EXPECT_TRUE(satellites->isEnabled());
  EXPECT_TRUE(child<QComboBox>(&w, "cbFunVedGear")->isEnabled());
  EXPECT_TRUE(child<QLabel>(&w, "lblN_Sat")->isEnabled());
  typeInto(&w, "edtN_Sat", "3");
  child<QComboBox>(&w, "cbFunVedGear")->setCurrentIndex(1);
  EXPECT_EQ(c.d.N_Sat, 3);
  EXPECT_EQ(c.d.FunVedGear, fvgSatellite);
  kind->setCurrentIndex(0);
  EXPECT_EQ(satellites->text(), u("1"));
  EXPECT_FALSE(satellites->isEnabled());
  EXPECT_FALSE(child<QLabel>(&w, "lblFunVedGear")->isEnabled());
  EXPECT_EQ(c.d.N_Sat, 1);
  EXPECT_EQ(c.d.Irn, irSimple);
}

// The regime grid of an endurance window shown on its regime page.
struct Grid {
  TFormResource& window;
  QTableView* view;
  QAbstractItemModel* model;

  explicit Grid(TFormResource& w)
      : window(w), view(child<QTableView>(&w, "DBGridEH")), model(view ? view->model() : nullptr) {
    w.show();
    child<QTabWidget>(&w, "PageControl1")->setCurrentIndex(1);
  }
  QString cell(int row, int column) const { return model->index(row, column).data().toString(); }
  void keys(const char* text) const { QTest::keyClicks(view, QString::fromLatin1(text)); }
  void key(Qt::Key k) const { QTest::keyClick(view, k); }
  void add() const { command(&window, "siAddRegime")->trigger(); }
};

TEST_F(StrengthWindows, RegimeRowsComeOnlyFromTheAddCommand) {
  Call c;
  Grid g(*c.call.resource);
  ASSERT_EQ(g.model->rowCount(), 0);
  EXPECT_FALSE(command(&g.window, "siDeleteRegime")->isEnabled());
  EXPECT_FALSE(command(&g.window, "miDeleteRegime")->isEnabled());
  // Without rows the grid is read-only: typing, Insert and Down append nothing.
  g.keys("5");
  g.key(Qt::Key_Insert);
  g.key(Qt::Key_Down);
  EXPECT_EQ(g.model->rowCount(), 0);
  EXPECT_TRUE(c.d.Regimes.empty());

  g.add();
  ASSERT_EQ(g.model->rowCount(), 1);
  for (int column = 0; column < 4; ++column) EXPECT_EQ(g.cell(0, column), QString()) << column;
  EXPECT_EQ(g.view->currentIndex(), g.model->index(0, 0));
  EXPECT_TRUE(command(&g.window, "siDeleteRegime")->isEnabled());
  EXPECT_EQ(c.d.QuanRegime, 1);

  command(&g.window, "miAddRegime")->trigger();  // the grid's context menu
  ASSERT_EQ(g.model->rowCount(), 2);
  EXPECT_EQ(g.view->currentIndex(), g.model->index(1, 0));
  g.key(Qt::Key_Down);  // past the last row: no append
  EXPECT_EQ(g.model->rowCount(), 2);
  EXPECT_EQ(c.d.QuanRegime, 2);
}

TEST_F(StrengthWindows, RegimeCellsTakeACommaAndTheContactTorque) {
  const testing::ScopedDecimalSeparator comma(',');  // the comma of a Russian locale
  Call c;
  Grid g(*c.call.resource);
  g.add();
  g.keys("1.5");
  EXPECT_EQ(g.cell(0, colTH_K), u("1,5"));
  EXPECT_TRUE(g.model->headerData(0, Qt::Vertical).toString().startsWith(u("✎")));  // pending edits
  EXPECT_FALSE(c.d.Regimes[0].TH_K.has_value());

  // Entering the blank bending torque gives it the contact torque's text.
  g.key(Qt::Key_Right);
  EXPECT_EQ(g.cell(0, colTH_I), u("1,5"));
  g.key(Qt::Key_Right);
  g.keys("960");
  g.key(Qt::Key_Escape);  // drops the row's pending edits
  EXPECT_EQ(g.cell(0, colTH_K), QString());
  EXPECT_EQ(g.cell(0, colNVED), QString());

  // A typed bending torque is kept; Enter commits the row.
  g.view->setCurrentIndex(g.model->index(0, colTH_K));
  g.keys("1500");
  g.key(Qt::Key_Right);
  g.keys("1200");
  g.key(Qt::Key_Left);
  g.key(Qt::Key_Return);
  EXPECT_EQ(c.d.Regimes[0].TH_K, 1500);
  EXPECT_EQ(c.d.Regimes[0].TH_I, 1200);
  EXPECT_EQ(g.model->headerData(0, Qt::Vertical).toString(), u("1"));

  // Leaving the row commits it. Within the contact column the blank bending
  // torque stays blank; leaving for another column of another row fills it first.
  g.add();
  g.keys("700");
  g.view->setCurrentIndex(g.model->index(0, colTH_K));
  EXPECT_EQ(c.d.Regimes[1].TH_K, 700);
  EXPECT_FALSE(c.d.Regimes[1].TH_I.has_value());
  g.add();
  g.keys("800");
  g.view->setCurrentIndex(g.model->index(0, colNVED));
  EXPECT_EQ(c.d.Regimes[2].TH_K, 800);
  EXPECT_EQ(c.d.Regimes[2].TH_I, 800);
}

TEST_F(StrengthWindows, DeletingARegimeAsksFirst) {
  Call c;
  Grid g(*c.call.resource);
  g.add();
  g.add();
  Messages messages;
  messages.answer = QMessageBox::No;
  command(&g.window, "siDeleteRegime")->trigger();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, u("Удалять текущий режим нагружения ?"));
  EXPECT_EQ(messages.shown[0].icon, QMessageBox::Question);
  EXPECT_EQ(messages.shown[0].buttons, QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(g.model->rowCount(), 2);

  // Not while the current row is being edited.
  g.keys("5");
  command(&g.window, "miDeleteRegime")->trigger();
  EXPECT_EQ(messages.shown.size(), 1u);
  g.key(Qt::Key_Escape);

  messages.answer = QMessageBox::Yes;
  command(&g.window, "miDeleteRegime")->trigger();
  EXPECT_EQ(g.model->rowCount(), 1);
  command(&g.window, "siDeleteRegime")->trigger();
  EXPECT_EQ(g.model->rowCount(), 0);
  EXPECT_FALSE(command(&g.window, "siDeleteRegime")->isEnabled());
  EXPECT_FALSE(command(&g.window, "btnCalc")->isEnabled());  // no regime left
}

// The strength check, then the endurance calculation, both through their windows.
TEST_F(StrengthWindows, EnduranceCalculationShowsItsResultsAndReport) {
  Call c;
  {
    ReportSeen strength;
    c.call.strength->show();
    command(c.call.strength.get(), "btnCalc")->trigger();
    ASSERT_TRUE(*strength.shown);
    c.call.strength->close();
    ASSERT_EQ(c.d.CalcStage, 2);
  }
  Grid g(*c.call.resource);
  ASSERT_EQ(g.model->columnCount(), 7);
  EXPECT_EQ(g.model->headerData(colTH_K, Qt::Horizontal).toString(), u("Исходная нагрузка, Н·м|контакт"));
  EXPECT_EQ(g.model->headerData(colTH_I, Qt::Horizontal).toString(), u("Исходная нагрузка, Н·м|изгиб"));
  EXPECT_EQ(g.model->headerData(colQUANCYCLE, Qt::Horizontal).toString(), u("Число циклов, млн. циклов"));

  // A new regime's empty cells are refused by the calculation.
  g.add();
  EXPECT_EQ(g.model->index(0, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
  Messages messages;
  command(&g.window, "btnCalc")->trigger();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, u("Режим нагружения № 1 задан некорректно: значение «Крутящий момент для расчета "
                                      "по контакту» должно быть задано и больше нуля (Th_k_1)"));
  EXPECT_EQ(messages.shown[0].icon, QMessageBox::Warning);
  EXPECT_EQ(c.d.CalcStage, 2);

  for (const char* value : {"500", "500", "1450", "100"}) {
    g.keys(value);
    g.key(Qt::Key_Right);
  }
  g.add();
  for (const char* value : {"250", "", "1450", "400.5"}) {
    g.keys(value);
    g.key(Qt::Key_Right);
  }
  EXPECT_EQ(g.cell(1, colTH_I), u("250"));
  EXPECT_EQ(g.cell(1, colQUANCYCLE), u("400,5"));
  EXPECT_EQ(g.cell(0, RegimeTableModel::kSighr), QString());  // nothing calculated yet

  ReportSeen endurance;
  command(&g.window, "btnCalc")->trigger();
  ASSERT_TRUE(*endurance.shown);
  EXPECT_EQ(endurance.title, u("Расчет на выносливость"));
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(c.d.CalcStage, 3);
  ASSERT_EQ(c.d.Regimes.size(), 2u);
  EXPECT_EQ(c.d.Regimes[1].QUANCYCLE, 400.5);
  for (int row = 0; row < 2; ++row)
    for (int column : {RegimeTableModel::kSighr, RegimeTableModel::kSigfr1, RegimeTableModel::kSigfr2}) {
      EXPECT_FALSE(g.cell(row, column).isEmpty()) << row << ' ' << column;
      EXPECT_FALSE(g.model->flags(g.model->index(row, column)) & Qt::ItemIsSelectable);  // read-only
    }
  EXPECT_EQ(g.view->currentIndex().row(), 0);  // back on the first row
  EXPECT_GT(c.d.Regimes[0].SIGHR.value_or(0), c.d.Regimes[1].SIGHR.value_or(0));
}

TEST_F(StrengthWindows, DesignWindowShowsTheRecommendationAndItsReport) {
  const testing::ScopedDecimalSeparator comma(',');  // the comma of a Russian locale
  Call c;
  c.d.U = 3.15;
  TFormProj& w = *c.call.design;
  w.show();
  auto* equal = child<QLabel>(&w, "lblEqual");
  auto* recommended = child<QLabel>(&w, "lblKsiaRecom");
  EXPECT_TRUE(equal->isVisible());
  EXPECT_EQ(recommended->text(), u("0,4"));  // scheme 3, driven gear 250 HB, ratio below 4
  typeInto(&w, "edtHRCHB_2", "0");
  EXPECT_FALSE(equal->isVisible());
  EXPECT_FALSE(recommended->isVisible());
  typeInto(&w, "edtHRCHB_2", "400");
  EXPECT_TRUE(recommended->isVisible());
  EXPECT_EQ(recommended->text(), u("0,315"));

  auto* peak = child<QCheckBox>(&w, "chbTpic");
  auto* peakTorque = child<QLineEdit>(&w, "edtTpic");
  peak->setChecked(false);
  EXPECT_FALSE(peakTorque->isVisible());
  peak->setChecked(true);
  EXPECT_TRUE(peakTorque->isVisible());

  child<QLineEdit>(&w, "EditGearStep_1")->setText(u("abc"));
  Messages messages;
  command(&w, "siCalc")->trigger();
  ASSERT_EQ(messages.shown.size(), 1u);  // an invalid accuracy of the driving gear
  EXPECT_TRUE(messages.shown[0].text.contains(u("DegreeOfAccuracy_1")));

  child<QLineEdit>(&w, "EditGearStep_1")->setText(u("7-C"));
  ReportSeen report;
  command(&w, "siCalc")->trigger();
  ASSERT_TRUE(*report.shown);
  EXPECT_EQ(report.title, u("Проектный расчет"));
  EXPECT_EQ(c.d.U, 3.15);
  EXPECT_EQ(c.d.HRCHB_2, 400);
  EXPECT_GT(c.d.Aw, 0);
}

// The name of what has the focus: a control's own, a command button's action's.
QString focusName(const QWidget* window) {
  const QWidget* w = window->focusWidget();
  if (!w) return {};
  if (auto* tool = qobject_cast<const QToolButton*>(w); tool && tool->defaultAction())
    return tool->defaultAction()->objectName();
  return w->objectName();
}

void showActive(QDialog* window) {
  window->show();
  ASSERT_TRUE(testing::Activate(window));
}

// One scheme of keys in every calculation window, named in the hints: F9
// "Расчет", Ctrl+S "Записать данные"; Esc closes the window as its close box
// does, also from the regime grid when no row is being edited. The commands
// show their captions and are reached by Tab.
TEST_F(StrengthWindows, KeysOfTheCommands) {
  Call c;
  Messages messages;
  SetFileDialogHook([](const FileDialogRequest&) { return std::optional<QString>(); });  // the save dialog cancelled
  struct Case {
    QDialog* window;
    const char *calc, *write, *escapeFrom;
  };
  const Case cases[] = {
      {c.call.strength.get(), "btnCalc", "btnWriteData", "edtTh"},
      {c.call.resource.get(), "btnCalc", "btnWriteData", "DBGridEH"},
      {c.call.design.get(), "siCalc", "siWriteData", "edtU"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.window->objectName().toStdString());
    showActive(k.window);
    QAction* calc = command(k.window, k.calc);
    QAction* write = command(k.window, k.write);
    EXPECT_EQ(calc->toolTip(), u("Расчет (F9)"));
    EXPECT_EQ(command(k.window, "siGoMain")->toolTip(), u("Возврат в главное окно (Esc)"));
    EXPECT_EQ(calc->text(), u("Расчет"));
    int calculated = 0, written = 0;
    QObject::connect(calc, &QAction::triggered, k.window, [&] { ++calculated; });
    QObject::connect(write, &QAction::triggered, k.window, [&] { ++written; });
    if (calc->isEnabled()) {
      ReportSeen report;
      QTest::keyClick(k.window, Qt::Key_F9);
      EXPECT_EQ(calculated, 1);
      EXPECT_TRUE(*report.shown);
      showActive(k.window);  // back from the report
    }
    QTest::keyClick(k.window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(written, 1);
    for (QToolButton* button : k.window->findChildren<QToolButton*>())
      if (button->defaultAction() == calc) {
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        EXPECT_TRUE(button->focusPolicy() & Qt::TabFocus);
      }

    QWidget* from = child(k.window, k.escapeFrom);
    auto* pages = child<QTabWidget>(k.window, "PageControl1");
    pages->setCurrentIndex(pages->indexOf(from->parentWidget()->objectName() == "TabSheet2"
                                              ? from->parentWidget()
                                              : pages->widget(0)));
    from->setFocus();
    QTest::keyClick(from, Qt::Key_Escape);
    EXPECT_FALSE(k.window->isVisible());
  }
}

// Tab goes row by row, gear 1 before gear 2, then to the commands; Enter moves
// from box to box and, from the page's last box, on: to the regimes' page in
// the endurance window, to "Расчет" where only the subject page follows;
// Enter there runs it. Ctrl+Tab and Ctrl+Shift+Tab change pages from any control.
TEST_F(StrengthWindows, TabEnterAndPageKeys) {
  Call c;
  TFormStrength& w = *c.call.strength;
  showActive(&w);
  child(&w, "edtTypGear")->setFocus();
  QStringList order{focusName(&w)};
  for (int i = 0; i < 16; ++i) {
    QTest::keyClick(w.focusWidget(), Qt::Key_Tab);
    order << focusName(&w);
  }
  EXPECT_EQ(order, QStringList({"edtTypGear", "sbTypGear_Answer", "edtMaterial_1", "sbMaterial_1_Answer",
                                "edtMaterial_2", "sbMaterial_2_Answer", "edtSigmaHd_1", "edtSigmaHd_2",
                                "edtSigmaFd_1", "edtSigmaFd_2", "edtHRCHB_1", "edtHRCHB_2", "edtTh", "edtNved",
                                "btnCalc", "btnWriteData", "siGoMain"}));

  child(&w, "edtHRCHB_2")->setFocus();
  QTest::keyClick(w.focusWidget(), Qt::Key_Return);
  EXPECT_EQ(focusName(&w), "edtTh");
  QTest::keyClick(w.focusWidget(), Qt::Key_Enter);
  QTest::keyClick(w.focusWidget(), Qt::Key_Return);
  EXPECT_EQ(focusName(&w), "btnCalc") << "the last box moves on to the calculation";
  ReportSeen report;
  QTest::keyClick(w.focusWidget(), Qt::Key_Return);
  QTRY_VERIFY(*report.shown);
  showActive(&w);

  auto* pages = child<QTabWidget>(&w, "PageControl1");
  EXPECT_EQ(pages->currentIndex(), 1) << "a calculation shows its results";
  pages->setCurrentIndex(0);
  child(&w, "edtTh")->setFocus();
  QTest::keyClick(w.focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(pages->currentIndex(), 1) << "the results";
  QTest::keyClick(w.focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(pages->currentIndex(), 2);
  EXPECT_EQ(focusName(&w), "memoSubjectCalc");
  QTest::keyClick(w.focusWidget(), Qt::Key_Tab, Qt::ControlModifier);  // the memo keeps no Ctrl+Tab for itself
  EXPECT_EQ(pages->currentIndex(), 0);
  QTest::keyClick(w.focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(pages->currentIndex(), 2);
  w.close();

  TFormResource& r = *c.call.resource;
  showActive(&r);
  child(&r, "edtNfo_2")->setFocus();
  QTest::keyClick(r.focusWidget(), Qt::Key_Return);
  EXPECT_EQ(child<QTabWidget>(&r, "PageControl1")->currentIndex(), 1) << "on to the regimes";
  const std::size_t regimes = c.d.Regimes.size();
  QTest::keyClick(r.focusWidget(), Qt::Key_Insert, Qt::ControlModifier);
  EXPECT_EQ(c.d.Regimes.size(), regimes + 1);
  r.close();
}

}  // namespace
}  // namespace ortwal
