// The windows as assistive technology and automation see them: every window
// and dialog opened in turn and its visible controls walked through their
// accessible interfaces; names from the captions and the dictionary, the
// commands' keys, the results as text, and the captions' mnemonics.
#include "ui/accessible_names.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/fixture_call.h"
#include "entry/tooth_form_record.h"
#include "forms/material_library.h"
#include "module/module_entry.h"
#include "support/codepage.h"
#include "support/dictionary.h"
#include "ui/arrangement_dialog.h"
#include "ui/calc_windows.h"
#include "ui/cutter_picker.h"
#include "ui/helix_angle_window.h"
#include "ui/help.h"
#include "ui/inspection_dialog.h"
#include "ui/main_window.h"
#include "ui/modal_driver.h"
#include "ui/module_call.h"
#include "ui/read_data_dialog.h"
#include "ui/report_viewer.h"
#include "ui/results_panel.h"
#include "ui/roller_picker.h"
#include "ui/shift_map_window.h"
#include "ui/tooth_form_window.h"

// A failed comparison shows the texts.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace ortwal {
namespace {

using testing::WhenModal;

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// A box, list, grid, slider or button as a user meets it (a list's or spin
// box's own line is part of it).
bool isControl(const QWidget* w) {
  if (qobject_cast<const QAbstractButton*>(w)) return true;
  if (qobject_cast<const QHeaderView*>(w) || qobject_cast<const QScrollBar*>(w)) return false;
  if (qobject_cast<const QLineEdit*>(w))
    return !qobject_cast<const QComboBox*>(w->parentWidget()) &&
           !qobject_cast<const QAbstractSpinBox*>(w->parentWidget());
  return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
         qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QAbstractSlider*>(w);
}

// What the control shows as its value; a button has none.
QString shownValue(const QWidget* w) {
  if (const auto* edit = qobject_cast<const QLineEdit*>(w)) return edit->text();
  if (const auto* list = qobject_cast<const QComboBox*>(w)) return list->currentText();
  if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(w)) return spin->text();
  if (const auto* slider = qobject_cast<const QAbstractSlider*>(w)) return QString::number(slider->value());
  if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w)) return plain->toPlainText();
  if (const auto* view = qobject_cast<const QAbstractItemView*>(w)) return view->currentIndex().data().toString();
  return {};
}

// The visible controls of `window` whose accessible name is empty, is their
// value or repeats another control's, one line each.
std::vector<std::string> badlyNamed(QWidget* window) {
  std::vector<std::string> faults;
  QHash<QString, QString> named;  // name -> the control that has it
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (w->window() != window || !w->isVisibleTo(window) || !isControl(w)) continue;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    const QString name = a ? a->text(QAccessible::Name).trimmed() : QString();
    const QString control =
        w->objectName() + QStringLiteral(" (") + QLatin1String(w->metaObject()->className()) + QStringLiteral(")");
    const QString value = shownValue(w).trimmed();
    if (name.isEmpty())
      faults.push_back((control + QStringLiteral(": no name")).toStdString());
    else if (!value.isEmpty() && name == value)
      faults.push_back((control + QStringLiteral(": named by its value \"") + value + QChar('"')).toStdString());
    else if (named.contains(name))
      faults.push_back(
          (control + QStringLiteral(": the name \"") + name + QStringLiteral("\" of ") + named[name]).toStdString());
    else
      named.insert(name, control);
  }
  return faults;
}

// A call of the module on a copy of a fixture of tests/data, read as "Чтение" reads it.
struct Session : testing::FixtureCall {
  explicit Session(const char* fixture)
      : FixtureCall(std::string(ORTWAL_TEST_DATA_DIR) + "/" + fixture + ".ortwal_dat", ORTWAL_MODULE_DIR) {}
};

using Check = std::function<void(QWidget*)>;

// Shown as a window of its own, checked, closed.
void checkShown(QWidget* window, const Check& check) {
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  check(window);
  window->close();
}

// A page of a window's page control, after `before` (a calculation) when given.
void checkPage(QDialog* window, const char* pagesName, int page, const Check& check,
               const std::function<void()>& before = {}) {
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  if (before) before();
  window->findChild<QTabWidget*>(QLatin1String(pagesName))->setCurrentIndex(page);
  check(window);
  window->close();
}

// The window's calculation as a user starts it, its report closed.
std::function<void()> calculation(QDialog* window, const char* command) {
  return [window, command] {
    auto report = WhenModal("TfrSCalcReport", testing::CloseDialog);
    window->findChild<QAction*>(QLatin1String(command))->trigger();
    EXPECT_TRUE(*report);
  };
}

std::function<void()> geometryCalculation(TFormGeom* window) {
  return [window] {
    window->findChild<QTabWidget*>("pcMain")->setCurrentIndex(1);
    window->findChild<QAction*>("siCalc")->trigger();
  };
}

// A modal window the module opens itself: checked once it is shown, then closed.
void checkModal(const char* name, const Check& check, const std::function<void()>& open) {
  auto seen = WhenModal(QLatin1String(name), [&](QWidget* w) {
    check(w);
    testing::CloseDialog(w);
  });
  open();
  EXPECT_TRUE(*seen) << name << " did not open";
}

MaterialEntry materialsLibrary() {
  static void* library = ::dlopen((std::string(ORTWAL_MODULE_DIR) + kMaterialsLibraryFile).c_str(), RTLD_NOW);
  EXPECT_NE(library, nullptr) << ::dlerror();
  return library ? reinterpret_cast<MaterialEntry>(::dlsym(library, "EXP_material")) : nullptr;
}

class AccessibleNames : public ::testing::Test {
 protected:
  void SetUp() override { ModuleLoaded(ORTWAL_MODULE_DIR); }
  void TearDown() override { FreeDictionary(); }
};

TEST_F(AccessibleNames, EveryVisibleControlOfEveryWindowHasAName) {
  constexpr const char* kPlanetary = "strength/endurance_planetary";
  constexpr const char* kHelicalShaper = "geometry/helical_shaper";
  enum { kPage1, kPage2, kGeometryResults, kGeometrySubject };
  struct Case {
    const char* window;
    const char* fixture;
    std::function<void(Session&, const Check&)> open;
  };
  const Case cases[] = {
      {"main", kPlanetary, [](Session& s, const Check& c) { checkShown(s.call->main.get(), c); }},
      {"variant", kPlanetary, [](Session& s, const Check& c) { checkShown(s.call->variant.get(), c); }},
      {"geometry, page 1 by the shifts", kPlanetary,
       [](Session& s, const Check& c) { checkPage(s.call->geometry.get(), "pcMain", kPage1, c); }},
      {"geometry, page 1 by the centre distance", "geometry/centre_distance",
       [](Session& s, const Check& c) { checkPage(s.call->geometry.get(), "pcMain", kPage1, c); }},
      {"geometry, page 1 by the tip diameters", "geometry/given_tips",
       [](Session& s, const Check& c) { checkPage(s.call->geometry.get(), "pcMain", kPage1, c); }},
      {"geometry, page 1 of a helical pair with a shaper cutter", kHelicalShaper,
       [](Session& s, const Check& c) { checkPage(s.call->geometry.get(), "pcMain", kPage1, c); }},
      {"geometry, page 2", kHelicalShaper,
       [](Session& s, const Check& c) { checkPage(s.call->geometry.get(), "pcMain", kPage2, c); }},
      {"geometry, page 2 by the centre distance", "geometry/centre_distance",
       [](Session& s, const Check& c) { checkPage(s.call->geometry.get(), "pcMain", kPage2, c); }},
      {"geometry, results", kHelicalShaper,
       [](Session& s, const Check& c) {
         checkPage(s.call->geometry.get(), "pcMain", kGeometryResults, c, geometryCalculation(s.call->geometry.get()));
       }},
      {"geometry, subject", kHelicalShaper,
       [](Session& s, const Check& c) { checkPage(s.call->geometry.get(), "pcMain", kGeometrySubject, c); }},
      {"strength, page 1", kPlanetary,
       [](Session& s, const Check& c) {
         s.geometryDone();
         checkPage(s.call->strength.get(), "PageControl1", 0, c);
       }},
      {"strength, results", kPlanetary,
       [](Session& s, const Check& c) {
         s.geometryDone();
         checkPage(s.call->strength.get(), "PageControl1", 1, c, calculation(s.call->strength.get(), "btnCalc"));
       }},
      {"strength, subject", kPlanetary,
       [](Session& s, const Check& c) { checkPage(s.call->strength.get(), "PageControl1", 2, c); }},
      {"endurance, page 1", kPlanetary,
       [](Session& s, const Check& c) { checkPage(s.call->resource.get(), "PageControl1", 0, c); }},
      {"endurance, regimes", kPlanetary,
       [](Session& s, const Check& c) { checkPage(s.call->resource.get(), "PageControl1", 1, c); }},
      {"endurance, results", kPlanetary,
       [](Session& s, const Check& c) {
         s.strengthDone();
         checkPage(s.call->resource.get(), "PageControl1", 2, c, calculation(s.call->resource.get(), "btnCalc"));
       }},
      {"endurance, subject", kPlanetary,
       [](Session& s, const Check& c) { checkPage(s.call->resource.get(), "PageControl1", 3, c); }},
      {"design, page 1", "strength/design_helical",
       [](Session& s, const Check& c) { checkPage(s.call->design.get(), "PageControl1", 0, c); }},
      {"design, results", "strength/design_helical",
       [](Session& s, const Check& c) {
         checkPage(s.call->design.get(), "PageControl1", 1, c, calculation(s.call->design.get(), "siCalc"));
       }},
      {"design, subject", "strength/design_helical",
       [](Session& s, const Check& c) { checkPage(s.call->design.get(), "PageControl1", 2, c); }},
      {"arrangement", kPlanetary,
       [](Session&, const Check& c) {
         TdlgChoiceTypGear w;
         checkShown(&w, c);
       }},
      {"roller picker", kPlanetary,
       [](Session& s, const Check& c) {
         TdlgChoiceDr w(s.d, s.d.Dr1);
         checkShown(&w, c);
       }},
      {"spur shaper cutter picker", kPlanetary,
       [](Session& s, const Check& c) {
         TFormChoiceHollow w(s.d, 2);
         w.chbFact->setChecked(true);  // the reground cutter's boxes too
         checkShown(&w, c);
       }},
      {"helical shaper cutter picker", kHelicalShaper,
       [](Session& s, const Check& c) {
         TFormChoiceHollowSlant w(s.d, 2);
         checkShown(&w, c);
       }},
      {"helix angle", "geometry/centre_distance",
       [](Session& s, const Check& c) {
         TFormCalcBetn w(s.d);
         checkShown(&w, c);
       }},
      {"materials library", kPlanetary,
       [](Session&, const Check& c) {
         const MaterialEntry entry = materialsLibrary();
         ASSERT_NE(entry, nullptr);
         unsigned char result = 0;
         checkModal("LomtexMaterialChoice", c, [&] { entry(0, 0, 1, "", &result); });
       }},
      {"tooth form", kHelicalShaper,
       [](Session& s, const Check& c) {
         s.geometryDone();
         ToothFormWindow w(MeshInputFromRecord(s.d));
         checkShown(&w, c);
       }},
      {"shift map", kPlanetary,
       [](Session& s, const Check& c) {
         s.geometryDone();
         ShiftMapWindow w(s.call->geometry->logic().shiftMapInput());
         checkShown(&w, c);
       }},
      {"inspection", kHelicalShaper,
       [](Session& s, const Check& c) {
         s.geometryDone();
         TdlgInspection w(s.d);
         checkShown(&w, c);
       }},
      {"data file preview", kPlanetary,
       [](Session& s, const Check& c) {
         TFormReadData w(s.d);
         checkShown(&w, c);
       }},
      {"help", kPlanetary,
       [](Session&, const Check& c) {
         ShowHelp(112, nullptr);
         for (QWidget* w : QApplication::topLevelWidgets())
           if (w->objectName() == QLatin1String("helpWindow") && w->isVisible()) c(w);
         CloseHelp();
       }},
      {"report", kPlanetary,
       [](Session& s, const Check& c) {
         s.geometryDone();
         checkModal("TfrSCalcReport", c, [&] { ShowReport(nullptr, ReportKind::Geometry, s.d); });
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.window);
    Session session(k.fixture);
    bool checked = false;
    k.open(session, [&](QWidget* window) {
      checked = true;
      const std::vector<std::string> faults = badlyNamed(window);
      std::string list;
      for (const std::string& fault : faults) list += "\n  " + fault;
      EXPECT_TRUE(faults.empty()) << k.window << ":" << list;
    });
    EXPECT_TRUE(checked);
    QApplication::processEvents();
  }
}

TEST(NameFromCaption, DropsTheRowNumberAndTakesTheUnitApart) {
  struct Case {
    const char* caption;
    QStringList parts;
    const char *name, *unit;
  };
  const Case cases[] = {
      {"1. Число зубьев", {u("Ведущее колесо")}, "Число зубьев, ведущее колесо", ""},
      {"3. Угол наклона зубьев, °", {u("минуты")}, "Угол наклона зубьев, минуты", "°"},
      {"7. Коэффициент радиуса кривизны переходной\n    кривой в граничной точке профиля зуба",
       {},
       "Коэффициент радиуса кривизны переходной кривой в граничной точке профиля зуба",
       ""},
      {"5. Твердость активных поверхностей\nзубьев колес, HRC или HB",
       {},
       "Твердость активных поверхностей зубьев колес",
       "HRC или HB"},
      {"12. Базовое число циклов при изгибе, млн. циклов", {}, "Базовое число циклов при изгибе", "млн. циклов"},
      {"Радиус скругления кромки зуба, мм.", {}, "Радиус скругления кромки зуба", "мм"},
      {"11. Коэффициент, учитывающий шероховатость", {}, "Коэффициент, учитывающий шероховатость", ""},
      {"Коэффициенты смещения x1, x2: от", {}, "Коэффициенты смещения x1, x2: от", ""},
      {"&9. Межосевое расстояние, мм", {}, "Межосевое расстояние", "мм"},
      {"&Поиск:", {}, "Поиск", ""},
      {"Твердость", {u("HRC")}, "Твердость, HRC", ""},
      {"2. Module, mm", {u("Driving gear")}, "Module, driving gear", "mm"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NameFromCaption(u(c.caption), c.parts), u(c.name)) << c.caption;
    EXPECT_EQ(UnitOfCaption(u(c.caption)), u(c.unit)) << c.caption;
  }
}

QWidget* childOf(const QWidget* window, const char* name) {
  QWidget* w = window->findChild<QWidget*>(QLatin1String(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

QString nameOf(QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); }

// A renamed caption renames its controls, and the dictionary translates the
// captions and the parts alike, except in the design window, whose captions stay as written.
TEST_F(AccessibleNames, NamesFollowTheCaptionsAndTheDictionary) {
  const std::string english = Utf8ToCp1251(
      "\"1. Число зубьев\"=\"1. Number of teeth\"\r\n"
      "\"3. Угол наклона зубьев, °\"=\"3. Helix angle, °\"\r\n"
      "\"минуты\"=\"minutes\"\r\n"
      "\"Ведущее колесо\"=\"Driving gear\"\r\n"
      "\"Наименьший коэффициент смещения\"=\"Least shift coefficient\"\r\n"
      "\"3. Допускаемые напряжения по контакту, МПа\"=\"3. Allowable contact stress, MPa\"\r\n");
  enum Window { kGeometry, kStrength, kDesign };
  struct Case {
    const char* what;
    const char* fixture;
    bool translated;
    Window window;
    std::function<void(QWidget*)> change;
    const char *control, *name, *description;
  };
  const auto shaperCut = [](QWidget* w) {
    auto* kind = static_cast<QComboBox*>(childOf(w, "cbKindOfProcess_1"));
    kind->setCurrentIndex(kind->findText(u("долбяк")));
  };
  const Case cases[] = {
      {"spur: rollers",
       "strength/endurance_planetary",
       false,
       kGeometry,
       {},
       "edtDr1",
       "Диаметр ролика, ведущее колесо",
       "мм"},
      {"helical: balls",
       "geometry/helical_shaper",
       false,
       kGeometry,
       {},
       "edtDr1",
       "Диаметр шарика, ведущее колесо",
       "мм"},
      {"a gear made shaper-cut", "strength/endurance_planetary", false, kGeometry, shaperCut, "viewZo1",
       "Характеристика инструмента (число зубьев), ведущее колесо", ""},
      {"a caption and a gear translated",
       "strength/endurance_planetary",
       true,
       kGeometry,
       {},
       "edtZ1",
       "Number of teeth, driving gear",
       ""},
      {"the minutes of an angle",
       "strength/endurance_planetary",
       true,
       kGeometry,
       {},
       "edtBet_Min",
       "Helix angle, minutes",
       "°"},
      {"a button's name translated",
       "strength/endurance_planetary",
       true,
       kGeometry,
       {},
       "sbCalcX1",
       "Least shift coefficient, driving gear",
       "Рассчитать наименьший коэффициент смещения (F3)"},
      {"a row of the ruled table",
       "strength/endurance_planetary",
       true,
       kStrength,
       {},
       "edtSigmaHd_1",
       "Allowable contact stress, driving gear",
       "MPa"},
      {"the design window as written",
       "strength/design_helical",
       true,
       kDesign,
       {},
       "edtSigmaHd_1",
       "Предел выносливости по контакту, ведущее колесо",
       "МПа"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.translated)
      ModuleDictionary().loadFromBytes(english);
    else
      FreeDictionary();
    Session s(c.fixture);
    QDialog* window = c.window == kGeometry   ? static_cast<QDialog*>(s.call->geometry.get())
                      : c.window == kStrength ? static_cast<QDialog*>(s.call->strength.get())
                                              : static_cast<QDialog*>(s.call->design.get());
    window->show();
    if (c.change) c.change(window);
    QWidget* control = childOf(window, c.control);
    EXPECT_EQ(nameOf(control), u(c.name));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(control)->text(QAccessible::Description), u(c.description));
    window->close();
  }
}

// A command's tool button says its hint and reports its key; a tool button
// of no such command says its caption.
TEST_F(AccessibleNames, CommandButtonsSayTheirHintsAndKeys) {
  struct Case {
    const char *command, *name, *key;
  };
  const Case cases[] = {
      {"siCalc", "Расчет", "F9"},
      {"siWriteData", "Записать данные и результаты расчета в файл", "Ctrl+S"},
      {"siGoMain", "Возврат в главное окно", "Esc"},  // the window's key, no shortcut of its own
  };
  Session s("geometry/helical_shaper");
  TFormGeom& window = *s.call->geometry;
  window.show();
  window.findChild<QTabWidget*>("pcMain")->setCurrentIndex(1);
  auto* bar = window.findChild<QToolBar*>("tbCalc");
  for (const Case& c : cases) {
    QWidget* button = bar->widgetForAction(window.findChild<QAction*>(QLatin1String(c.command)));
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(button);
    EXPECT_EQ(a->text(QAccessible::Name), u(c.name));
    EXPECT_EQ(a->text(QAccessible::Accelerator), u(c.key));
    EXPECT_EQ(a->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
              QStringList{u(c.key)});
  }
  window.close();

  s.geometryDone();
  ToothFormWindow form(MeshInputFromRecord(s.d));
  form.show();
  QWidget* fit = form.findChild<QToolBar*>("tbToothForm")->widgetForAction(form.findChild<QAction*>("actFit"));
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(fit);
  EXPECT_EQ(a->text(QAccessible::Name), u("По размеру окна"));
  EXPECT_EQ(a->text(QAccessible::Accelerator), QString());
}

// A value on a results page reads with its quantity, unit and gear; a result
// label says which size of which gear it is; a regime column its whole title.
TEST_F(AccessibleNames, ResultsReadAsTextWithTheirCaptions) {
  Session s("geometry/helical_shaper");
  TFormGeom& window = *s.call->geometry;
  window.show();
  geometryCalculation (&window)();
  ResultsPanel* panel = window.findChild<ResultsPanel*>("pnlResults");
  ASSERT_TRUE(panel->hasResults());
  QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(panel->view())->tableInterface();
  ASSERT_NE(table, nullptr);
  int line = 0;
  while (!panel->model()->rowAt(line) || panel->model()->rowAt(line)->ofPair()) ++line;
  const ResultRow& row = *panel->model()->rowAt(line);
  QAccessibleTableCellInterface* cell = table->cellAt(line, ResultsTableModel::kGear2)->tableCellInterface();
  // Qt makes the header cells anew for each question and leaves them to the asker.
  const QList<QAccessibleInterface*> rowHeaders = cell->rowHeaderCells(), columnHeaders = cell->columnHeaderCells();
  const auto release = qScopeGuard([&] {
    for (QAccessibleInterface* header : rowHeaders + columnHeaders)
      QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(header));
  });
  ASSERT_EQ(rowHeaders.size(), 1);
  ASSERT_EQ(columnHeaders.size(), 1);
  QString caption = QString::fromStdString(row.caption);
  if (!row.unit.empty()) caption += QStringLiteral(", ") + QString::fromStdString(row.unit);
  EXPECT_EQ(rowHeaders[0]->text(QAccessible::Name), caption);
  EXPECT_EQ(columnHeaders[0]->text(QAccessible::Name), u("Колесо"));
  EXPECT_EQ(table->cellAt(line, ResultsTableModel::kGear2)->text(QAccessible::Name),
            QString::fromStdString(row.values[1].shown()));
  window.close();

  s.geometryDone();
  TdlgInspection inspection(s.d);
  inspection.show();
  EXPECT_EQ(QAccessible::queryAccessibleInterface(childOf(&inspection, "lblWVerdict2"))->text(QAccessible::Description),
            u("Длина общей нормали, ведомое колесо"));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(childOf(&inspection, "lblBacklash"))->text(QAccessible::Description),
            u("Боковой зазор передачи"));

  auto* grid = static_cast<QAbstractItemView*>(childOf(s.call->resource.get(), "DBGridEH"));
  EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal, Qt::AccessibleTextRole).toString(),
            u("Исходная нагрузка, Н·м, контакт"));
}

// A caption's mnemonic (here its row number) moves the focus to the first box
// of its row a user can reach.
TEST_F(AccessibleNames, ACaptionsMnemonicFocusesItsFirstBox) {
  enum Window { kGeometry, kStrength, kEndurance };
  struct Case {
    const char* fixture;
    Window window;
    const char* caption;  ///< its object name or text
    Qt::Key key;
    const char* focus;
  };
  const Case cases[] = {
      {"strength/endurance_planetary", kGeometry, "lblRow1", Qt::Key_1, "edtZ1"},
      {"strength/endurance_planetary", kGeometry, "lblRow9", Qt::Key_9, "edtX_1"},
      {"geometry/centre_distance", kGeometry, "lblRow9", Qt::Key_9, "edtAw"},
      {"geometry/given_tips", kGeometry, "lblRow9", Qt::Key_9, "edtDa_1"},
      {"strength/endurance_planetary", kStrength, "3. Допускаемые напряжения по контакту, МПа", Qt::Key_3,
       "edtSigmaHd_1"},
      {"strength/endurance_planetary", kEndurance, "9. Коэффициент безопасности", Qt::Key_9, "edtSh_1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    Session s(c.fixture);
    QDialog* window = c.window == kGeometry   ? static_cast<QDialog*>(s.call->geometry.get())
                      : c.window == kStrength ? static_cast<QDialog*>(s.call->strength.get())
                                              : static_cast<QDialog*>(s.call->resource.get());
    window->show();
    ASSERT_TRUE(testing::Activate(window));
    QLabel* caption = window->findChild<QLabel*>(QLatin1String(c.caption));
    for (QLabel* label : window->findChildren<QLabel*>())
      if (!caption && label->text() == u(c.caption)) caption = label;
    ASSERT_NE(caption, nullptr);
    caption->setText(QChar('&') + caption->text());
    if (QWidget* focus = window->focusWidget()) focus->clearFocus();  // the key, not the window's start, sets it
    QTest::keyClick(window, c.key, Qt::AltModifier);
    ASSERT_NE(window->focusWidget(), nullptr);
    EXPECT_EQ(window->focusWidget()->objectName(), QLatin1String(c.focus));
    window->close();
  }
}

}  // namespace
}  // namespace ortwal
