// The geometry window driven as a user drives it: the first page's enabling
// rules, typing, the page changes, the second page's shift boxes, the
// helix-angle window, the commands of the tool bar, and one calculation of a
// fixture file compared with the batch tool's.
#include "ui/geometry_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <memory>

#include "common/sample_record.h"
#include "common/temp_dir.h"
#include "entry/call_files.h"
#include "entry/geometry_json.h"
#include "forms/record_adapters.h"
#include "geometry/geometry_engine.h"
#include "tables/reference_tables_file.h"
#include "ui/module_call.h"
#include "module/module_entry.h"
#include "support/ini_file.h"
#include "ui/calc_windows.h"
#include "ui/main_window.h"
#include "ui/message_box.h"
#include "ui/modal_driver.h"
#include "ui/num_edit.h"
#include "ui/typing.h"

namespace ortwal {
namespace {

using testing::focusAndRetype;
using testing::WhenModal;

const QColor kRed(255, 0, 0);

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

QColor textColour(QWidget* w) { return w->palette().color(QPalette::Active, QPalette::Text); }

// The 20/40 spur pair of the examples: m = 2, α = 20°, b = 20, rollers 3.5 mm.
void pair2040(GearPairData& d) {
  testing::SpurPair2040(d);
  d.VariantCalc = vcX;
}

class GeometryWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ModuleLoaded(ORTWAL_MODULE_DIR); }
  void TearDown() override {
    window.reset();
    QApplication::processEvents();
  }

  // Creates the window as a call does, gives the record its data as a data file
  // would, and shows the window (not modally: the test goes on meanwhile).
  void open(const std::function<void(GearPairData&)>& setup) {
    d.ModuleDir = ORTWAL_MODULE_DIR;
    files.CallDataFile = dir.file("call.tas");
    window = std::make_unique<TFormGeom>(d, files);
    window->logic().resetControls();
    ResetToDefaults(d);
    setup(d);
    window->logic().reflectDataFile();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  template <class T = QWidget>
  T* find(const char* name) const {
    T* w = window->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  NumEdit* box(const char* name) const { return find<NumEdit>(name); }
  QTabWidget* pages() const { return find<QTabWidget>("pcMain"); }
  bool secondPageOpen() const { return pages()->isTabVisible(1) && pages()->isTabEnabled(1); }
  void clickTab(int index) const {
    QTabBar* bar = pages()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
  }
  void click(const char* name) const { QTest::mouseClick(find<QToolButton>(name), Qt::LeftButton); }

  testing::TempDir dir;
  GearPairData d;
  CallFiles files;
  std::unique_ptr<TFormGeom> window;
};

TEST_F(GeometryWindowTest, ShowingFillsTheFirstPage) {
  struct Case {
    const char* name;
    double betn;
    const char *deg, *min, *sec, *row10;
  };
  const Case cases[] = {
      {"helical", 15.5, "15", "30", "0", "10. Диаметр шарика, мм"},
      {"spur", 0, "0", "0", "0", "10. Диаметр ролика, мм"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open([&](GearPairData& r) {
      pair2040(r);
      r.Betn = c.betn;
      r.Direction_Spiral = c.betn > 0 ? dsRight : dsCentr;
    });
    EXPECT_EQ(box("edtBet_Deg")->text(), c.deg);
    EXPECT_EQ(box("edtBet_Min")->text(), c.min);
    EXPECT_EQ(box("edtBet_Sec")->text(), c.sec);
    EXPECT_EQ(find<QLabel>("lblRow10")->text(), QString::fromUtf8(c.row10));
    EXPECT_EQ(find<QComboBox>("cbMn")->currentText(), "2.000");
    EXPECT_EQ(find<QComboBox>("cbMn")->count(), 70);
    EXPECT_EQ(pages()->currentIndex(), 0);
    EXPECT_EQ(window->focusWidget(), box("edtZ1"));
    EXPECT_FALSE(find<QAction>("siViewResult")->isEnabled());
    EXPECT_FALSE(find<QAction>("siToothForm")->isEnabled());
    EXPECT_FALSE(find<QAction>("siInspection")->isEnabled());
    EXPECT_TRUE(secondPageOpen());
  }
}

TEST_F(GeometryWindowTest, RowNineByVariant) {
  struct Case {
    const char* name;
    TVariantCalc variant;
    const char* caption;
    std::vector<const char*> shown, hidden;
  };
  const Case cases[] = {
      {"centre distance", vcAw, "9. Межосевое расстояние, мм", {"edtAw", "sbCalcAw", "sbCalcBetn"},
       {"edtX_1", "sbCalcX1", "edtDa_1", "edtDa_2"}},
      {"shifts", vcX, "9. Коэффициент смещения исходного контура", {"edtX_1", "edtX_2", "sbCalcX1", "sbCalcX2"},
       {"edtAw", "sbCalcBetn", "edtDa_1"}},
      {"tip diameters", vcDa, "9. Диаметры вершин колес, мм", {"edtDa_1", "edtDa_2"},
       {"edtAw", "edtX_2", "sbCalcX2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open([&](GearPairData& r) {
      pair2040(r);
      r.VariantCalc = c.variant;
    });
    EXPECT_EQ(find<QLabel>("lblRow9")->text(), QString::fromUtf8(c.caption));
    for (const char* name : c.shown) EXPECT_TRUE(find(name)->isVisible()) << name;
    for (const char* name : c.hidden) EXPECT_FALSE(find(name)->isVisible()) << name;
  }
}

TEST_F(GeometryWindowTest, SecondPageOpensOnlyWithRollerDiameters) {
  open([](GearPairData& r) {
    pair2040(r);
    r.Dr1 = 0;
  });
  EXPECT_FALSE(secondPageOpen());
  focusAndRetype(box("edtDr1"), "3.5");
  EXPECT_TRUE(secondPageOpen());
  EXPECT_EQ(d.Dr1, 3.5);
  EXPECT_EQ(pages()->currentIndex(), 0);
  EXPECT_EQ(window->focusWidget(), box("edtDr1")) << "the focus stays where the user types";
  focusAndRetype(box("edtBet_Min"), "75");  // out of range: red, and the page closes again
  EXPECT_EQ(textColour(box("edtBet_Min")), kRed);
  EXPECT_FALSE(secondPageOpen());
}

// The line under the rows and the second page's hint say what the page waits
// for, from the rule that opens it; the tab stays in sight, disabled.
TEST_F(GeometryWindowTest, TheFirstPageSaysWhatIsMissing) {
  struct Case {
    const char* name;
    std::function<void(GearPairData&)> setup;
    const char* line;
    QStringList hint;
    const char *typedBox, *typed;  // what completes the page
  };
  const Case cases[] = {
      {"a new calculation", [](GearPairData& r) { r.VariantCalc = vcX; },
       "Не задано число зубьев ведущего и ведомого колес. Не задана ширина зубчатого венца ведущего и ведомого "
       "колес. Не задан диаметр ролика ведущего и ведомого колес.",
       {u("Не задано число зубьев ведущего и ведомого колес"), u("Не задана ширина зубчатого венца ведущего и "
          "ведомого колес"), u("Не задан диаметр ролика ведущего и ведомого колес")},
       nullptr, nullptr},
      {"a helical pair without its second ball",
       [](GearPairData& r) {
         pair2040(r);
         r.Betn = 10;
         r.Direction_Spiral = dsRight;
         r.Dr2 = 0;
       },
       "Не задан диаметр шарика ведомого колеса.", {u("Не задан диаметр шарика ведомого колеса")}, "edtDr2", "4"},
      {"by centre distance, gear 2 by a shaper cutter",
       [](GearPairData& r) {
         pair2040(r);
         r.VariantCalc = vcAw;
         r.Aw = 0;
         r.KindOfProcess_2 = kpGearShaperCutter;
       },
       "Не задано межосевое расстояние. Не выбран долбяк для ведомого колеса.",
       {u("Не задано межосевое расстояние"), u("Не выбран долбяк для ведомого колеса")}, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.setup);
    auto* line = find<QLabel>("lblMissingInputs");
    EXPECT_EQ(line->text(), QString::fromUtf8(c.line));
    EXPECT_TRUE(line->isVisible());
    EXPECT_TRUE(pages()->isTabVisible(1));
    EXPECT_FALSE(pages()->isTabEnabled(1));
    EXPECT_EQ(pages()->tabToolTip(1), c.hint.join(QChar('\n')));
    if (!c.typedBox) continue;
    focusAndRetype(box(c.typedBox), c.typed);
    EXPECT_TRUE(secondPageOpen());
    EXPECT_FALSE(line->isVisible());
    EXPECT_EQ(pages()->tabToolTip(1), QString());
  }
}

// The keys of the window's commands, named in their hints; Alt+X ends the
// call as "Закончить расчеты" does, Esc leaves the window as its close box.
TEST_F(GeometryWindowTest, KeysOfTheCommands) {
  open(pair2040);
  const std::pair<const char*, const char*> hints[] = {
      {"siCalc", "Расчет (F9)"},
      {"siWriteData", "Записать данные и результаты расчета в файл (Ctrl+S)"},
      {"siViewResult", "Просмотр результата расчета (F5)"},
      {"siToothForm", "Профиль зуба и зацепление (F6)"},
      {"siGoMain", "Возврат в главное окно (Esc)"},
      {"siCalcOk", "Закончить расчеты (Alt+X)"},
  };
  for (const auto& [name, hint] : hints) EXPECT_EQ(find<QAction>(name)->toolTip(), QString::fromUtf8(hint)) << name;
  EXPECT_EQ(find<QToolButton>("siCalcButton")->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
  ASSERT_TRUE(testing::Activate(window.get()));

  QTest::keyClick(box("edtZ1"), Qt::Key_Tab, Qt::ControlModifier);
  ASSERT_EQ(pages()->currentIndex(), 1);
  QTest::keyClick(window->focusWidget(), Qt::Key_F9);
  EXPECT_EQ(d.CalcStage, 1);
  auto viewed = WhenModal("TfrSCalcReport", testing::CloseDialog);
  QTest::keyClick(window->focusWidget(), Qt::Key_F5);
  EXPECT_TRUE(*viewed);
  ASSERT_TRUE(testing::Activate(window.get()));
  auto drawn = WhenModal("ToothFormWindow", testing::CloseDialog);
  QTest::keyClick(window.get(), Qt::Key_F6);
  EXPECT_TRUE(*drawn);
  ASSERT_TRUE(testing::Activate(window.get()));
  int written = 0;
  window->setWriteCommand([&] { ++written; });
  QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(written, 1);

  QTest::keyClick(window.get(), Qt::Key_X, Qt::AltModifier);
  QApplication::processEvents();
  EXPECT_FALSE(window->isVisible());

  window->show();
  ASSERT_TRUE(testing::Activate(window.get()));
  QTest::keyClick(box("edtZ1"), Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible());
}

// Tab goes row by row and gear by gear, the speed buttons included, whose
// captions say what they give; Enter moves box by box and from the last on to
// the second page; Ctrl+Tab passes the second page while it cannot be entered.
TEST_F(GeometryWindowTest, TabEnterAndPageKeys) {
  open(pair2040);
  const std::pair<const char*, const char*> captions[] = {
      {"sbCalcX1", "xmin"}, {"sbCalcAw", "= a"}, {"sbCalcBetn", "β по xΣ"}, {"sbCalcX1forX2", "по x2"},
      {"sbCalcX2forX1", "по x1"}};
  for (const auto& [name, caption] : captions) EXPECT_EQ(find<QToolButton>(name)->text(), QString::fromUtf8(caption));

  box("edtZ1")->setFocus();
  QStringList order{window->focusWidget()->objectName()};
  for (int i = 0; i < 26; ++i) {
    QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
    order << window->focusWidget()->objectName();
  }
  EXPECT_EQ(order, QStringList({"edtZ1", "edtZ2", "cbMn", "edtBet_Deg", "edtBet_Min", "edtBet_Sec", "edtAlf_Deg",
                                "edtAlf_Min", "edtAlf_Sec", "edtHa", "edtC", "edtRof", "edtB1", "edtB2", "edtX_1",
                                "sbCalcX1", "edtX_2", "sbCalcX2", "sbShiftMap", "edtDr1", "sbCalcDr1", "edtDr2",
                                "sbCalcDr2", "cbKindOfProcess_1", "cbKindOfProcess_2", "cbDirectSpiral",
                                "qt_tabwidget_tabbar"}));

  box("edtB2")->setFocus();
  QTest::keyClick(window->focusWidget(), Qt::Key_Return);
  EXPECT_EQ(window->focusWidget(), box("edtX_1"));
  QTest::keyClick(window->focusWidget(), Qt::Key_Return);
  EXPECT_EQ(window->focusWidget(), box("edtX_2")) << "past the speed button";
  find<QComboBox>("cbDirectSpiral")->setFocus();
  QTest::keyClick(window->focusWidget(), Qt::Key_Return);
  EXPECT_EQ(pages()->currentIndex(), 1);

  clickTab(0);
  focusAndRetype(box("edtDr1"), "0");
  ASSERT_FALSE(secondPageOpen());
  find<QComboBox>("cbDirectSpiral")->setFocus();
  QTest::keyClick(window->focusWidget(), Qt::Key_Return);
  EXPECT_EQ(pages()->currentIndex(), 0) << "nowhere to move on to";
  ASSERT_TRUE(testing::Activate(window.get()));
  QTest::keyClick(window->focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(pages()->currentIndex(), 2) << "the results, not calculated yet";
  QTest::keyClick(window->focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(pages()->currentIndex(), 3);
  EXPECT_EQ(window->focusWidget()->objectName(), "memoSubjectCalc");
  EXPECT_EQ(find<QLabel>("lblSubjectCalc")->text(),
            QString::fromUtf8("Предмет расчета: изделие, узел, назначение передачи (печатается в отчетах как объект "
                              "расчета)"));
  EXPECT_FALSE(find<QPlainTextEdit>("memoSubjectCalc")->placeholderText().isEmpty());
  QTest::keyClick(window->focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(pages()->currentIndex(), 2);
}

TEST_F(GeometryWindowTest, HelixAngleButtonNeedsACentreDistanceAboveTheReference) {
  open([](GearPairData& r) {
    pair2040(r);
    r.VariantCalc = vcAw;
    r.Aw = 60;
  });
  EXPECT_FALSE(find("sbCalcBetn")->isEnabled());
  focusAndRetype(box("edtAw"), "61");
  EXPECT_TRUE(find("sbCalcBetn")->isEnabled());
  click("sbCalcAw");  // the reference centre distance, (20 + 40) · 2 / 2
  EXPECT_EQ(box("edtAw")->text(), "60");
  EXPECT_FALSE(find("sbCalcBetn")->isEnabled());
}

TEST_F(GeometryWindowTest, TypingIntoTheFirstPage) {
  open(pair2040);
  // A module typed with a decimal comma.
  QLineEdit* module = find<QComboBox>("cbMn")->lineEdit();
  focusAndRetype(module, QString::fromUtf8("2,5"));
  EXPECT_EQ(d.Mn, 2.5);

  // A typed value is what entering the box again shows.
  focusAndRetype(box("edtHa"), "0.8");
  box("edtC")->setFocus();
  box("edtHa")->setFocus();
  EXPECT_EQ(box("edtHa")->text(), "0.8");

  // The minus key is refused where a value cannot be negative, and taken by
  // the shift boxes of row 9.
  struct Case {
    const char* name;
    bool minusTaken;
  };
  const Case cases[] = {{"edtZ1", false}, {"edtB2", false}, {"edtDr1", false},
                        {"edtAlf_Deg", false}, {"edtRof", false}, {"edtX_1", true}};
  for (const Case& c : cases) {
    focusAndRetype(box(c.name), "-1");
    EXPECT_EQ(box(c.name)->text(), c.minusTaken ? "-1" : "1") << c.name;
  }
  focusAndRetype(module, "-3");
  EXPECT_EQ(module->text(), "3") << "taken as typed, without completion";
}

TEST_F(GeometryWindowTest, ShaperCutterHidesTheSecondPageUntilACutterIsPicked) {
  open(pair2040);
  QComboBox* kind = find<QComboBox>("cbKindOfProcess_2");
  kind->setFocus();
  QTest::keyClick(kind, Qt::Key_Down);  // "червячная фреза"
  EXPECT_EQ(d.KindOfProcess_2, kpFrez);
  QTest::keyClick(kind, Qt::Key_Down);  // "долбяк"
  EXPECT_EQ(d.KindOfProcess_2, kpGearShaperCutter);
  EXPECT_FALSE(secondPageOpen());
  EXPECT_TRUE(find("sbChoiceHollow2")->isVisible());
  EXPECT_FALSE(find("sbChoiceHollow1")->isVisible());
  EXPECT_EQ(find<QLabel>("lblRow12")->text(), QString::fromUtf8("12. Характеристика инструмента (число зубьев)"));

  // Cancelled, nothing changes; accepted, the cutter's teeth open the page.
  WhenModal("TFormChoiceHollow", testing::CloseDialog);
  click("sbChoiceHollow2");
  EXPECT_FALSE(secondPageOpen());
  WhenModal("TFormChoiceHollow", [](QWidget* w) { w->findChild<QPushButton*>("btnOk")->click(); });
  click("sbChoiceHollow2");
  EXPECT_EQ(d.Zo2, 38);  // the first cutter of module 2 for 40 teeth
  EXPECT_EQ(box("viewZo2")->text(), "38");
  EXPECT_TRUE(secondPageOpen());

  QTest::keyClick(kind, Qt::Key_Up);  // back to the rack
  EXPECT_FALSE(find("sbChoiceHollow2")->isVisible());
  EXPECT_EQ(find<QLabel>("lblRow12")->text(), QString::fromUtf8("12. Характеристика инструмента"));
}

// A helical cutter generates its own helix angle: one of another angle than
// the pair's is taken, with its angle, only when the user agrees; "Нет" keeps
// the pair's angle and the picker open, with no cutter taken.
TEST_F(GeometryWindowTest, HelicalCutterOfAnotherAngleAsksFirst) {
  open([](GearPairData& r) {
    pair2040(r);
    r.Betn = 12;
    r.Direction_Spiral = dsLeft;
    r.KindOfProcess_1 = kpGearShaperCutter;
  });
  QStringList asked;
  QMessageBox::StandardButton answer = QMessageBox::No;
  ScopedMessageBoxHook hook([&](const MessageBoxShown& box) {
    asked << box.text;
    return answer;
  });
  bool stayedOpen = false;
  WhenModal("TFormChoiceHollowSlant", [&](QWidget* w) {
    w->findChild<QPushButton*>("btnOk")->click();
    stayedOpen = w->isVisible();
    testing::CloseDialog(w);
  });
  click("sbChoiceHollow1");
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked[0], QString::fromUtf8("Угол наклона зубьев долбяка 15°00'00\" не равен углу наклона зубьев передачи "
                                        "12°00'00\".\nДолбяк нарезает колесо только со своим углом наклона. Принять "
                                        "долбяк и угол наклона зубьев 15°00'00\"?"));
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(d.Zo1, 0);
  EXPECT_EQ(box("edtBet_Deg")->text(), "12");
  EXPECT_FALSE(secondPageOpen());

  answer = QMessageBox::Yes;
  WhenModal("TFormChoiceHollowSlant", [](QWidget* w) { w->findChild<QPushButton*>("btnOk")->click(); });
  click("sbChoiceHollow1");
  EXPECT_EQ(asked.size(), 2);
  EXPECT_EQ(d.Zo1, 48);
  EXPECT_EQ(box("edtBet_Deg")->text(), "15");
  EXPECT_EQ(d.Betn, 15);
  EXPECT_TRUE(secondPageOpen());

  // A cutter of the pair's own angle is taken without a question.
  WhenModal("TFormChoiceHollowSlant", [](QWidget* w) { w->findChild<QPushButton*>("btnOk")->click(); });
  click("sbChoiceHollow1");
  EXPECT_EQ(asked.size(), 2);
  EXPECT_EQ(d.Zo1, 48);
}

TEST_F(GeometryWindowTest, NoCutterOfTheModule) {
  open([](GearPairData& r) {
    pair2040(r);
    r.Mn = 3.15;  // a standard module without a cutter in the catalogue
    r.KindOfProcess_2 = kpGearShaperCutter;
  });
  QString shown;
  ScopedMessageBoxHook hook([&](const MessageBoxShown& box) {
    shown = box.text;
    return QMessageBox::Ok;
  });
  click("sbChoiceHollow2");
  EXPECT_EQ(shown, QString::fromUtf8("В базе данных нет долбяка с данным модулем!\n"
                                     "Дополните базу данных или измените исходные данные"));
  EXPECT_EQ(d.Zo2, 0);
  EXPECT_FALSE(secondPageOpen());
}

TEST_F(GeometryWindowTest, RefusedSecondPage) {
  struct Case {
    const char* name;
    std::function<void(GearPairData&)> setup;
    const char* message;  // none: refused silently
    const char* focus;
  };
  const Case cases[] = {
      {"helix without a hand",
       [](GearPairData& r) {
         pair2040(r);
         r.Betn = 15;
       },
       nullptr, "cbDirectSpiral"},
      {"tip diameter beyond the shift bounds",
       [](GearPairData& r) {
         pair2040(r);
         r.VariantCalc = vcDa;
         r.Da1 = 58.8;
         r.Da2 = 84;
       },
       "расчетное смещение для ведущего колеса", "edtZ1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.setup);
    ASSERT_TRUE(secondPageOpen());
    QStringList messages;
    ScopedMessageBoxHook hook([&](const MessageBoxShown& box) {
      EXPECT_EQ(box.icon, QMessageBox::Critical);
      messages << box.text;
      return QMessageBox::Ok;
    });
    clickTab(1);
    EXPECT_EQ(pages()->currentIndex(), 0);
    EXPECT_EQ(window->focusWidget()->objectName(), c.focus);
    if (c.message) {
      ASSERT_EQ(messages.size(), 1);
      EXPECT_TRUE(messages[0].contains(QString::fromUtf8(c.message))) << messages[0].toStdString();
      EXPECT_FALSE(secondPageOpen());
    } else {
      EXPECT_TRUE(messages.isEmpty());
    }
  }
}

TEST_F(GeometryWindowTest, CoupledShiftBoxes) {
  open([](GearPairData& r) {
    pair2040(r);
    r.VariantCalc = vcAw;
    r.Aw = 61;  // xΣ = 0.5298
    r.X1 = 0.3;
    r.X2 = 0.2;
  });
  clickTab(1);
  ASSERT_EQ(pages()->currentIndex(), 1);
  EXPECT_TRUE(find<QFrame>("vgPanelX")->isVisible());
  EXPECT_EQ(box("edtXE")->text(), "0.53");
  EXPECT_EQ(window->focusWidget(), box("edtX_1e"));
  // The file's shifts are kept though their sum misses xΣ by 0.03: both red.
  EXPECT_EQ(box("edtX_1e")->text(), "0.3");
  EXPECT_EQ(textColour(box("edtX_1e")), kRed);
  EXPECT_EQ(textColour(box("edtX_2e")), kRed);

  // The coupling keeps the boxes' sum (the file's 0.5), which still misses xΣ.
  focusAndRetype(box("edtX_1e"), "0.2");
  EXPECT_EQ(box("edtX_2e")->text(), "0.3");
  EXPECT_EQ(textColour(box("edtX_2e")), kRed);

  find<QAction>("miCalcXforStrength")->trigger();
  EXPECT_EQ(box("edtX_1e")->text(), "0.327");  // the strength-equal split of 0.5298
  EXPECT_EQ(box("edtX_2e")->text(), "0.202");
  EXPECT_NE(textColour(box("edtX_1e")), kRed);
  EXPECT_NE(textColour(box("edtX_2e")), kRed);

  // Now the other box follows within the tolerance of the sum, both black.
  focusAndRetype(box("edtX_1e"), "0.2");
  EXPECT_EQ(box("edtX_2e")->text(), "0.329");
  EXPECT_NE(textColour(box("edtX_1e")), kRed);
  EXPECT_NE(textColour(box("edtX_2e")), kRed);
  // Tip diameters follow: Δy = xΣ − y with y = (61 − 60) / 2.
  EXPECT_NEAR(d.Da1, 4 * (1 + 0.2 - (0.529 - 0.5)) + 40, 1e-9);
  EXPECT_EQ(box("edtDa1_")->text(), "44.684");

  clickTab(0);  // back: the result items are off until the next calculation
  EXPECT_EQ(window->focusWidget(), box("edtZ1"));
}

TEST_F(GeometryWindowTest, HelixAngleWindow) {
  open([](GearPairData& r) {
    pair2040(r);
    r.VariantCalc = vcAw;
    r.Aw = 62;
    r.Dr1 = r.Dr2 = 0;
  });
  // "Отмена" changes nothing.
  WhenModal("TFormCalcBetn", [](QWidget* w) { w->findChild<QPushButton*>("btnCancel")->click(); });
  click("sbCalcBetn");
  EXPECT_EQ(box("edtBet_Deg")->text(), "0");
  EXPECT_EQ(d.Dr1, 0);

  QString shownInWindow;
  WhenModal("TFormCalcBetn", [&](QWidget* w) {
    shownInWindow = w->findChild<NumEdit*>("edtBet_Deg")->text() + " " +
                    w->findChild<NumEdit*>("edtBet_Min")->text() + " " + w->findChild<NumEdit*>("edtBet_Sec")->text();
    w->findChild<QPushButton*>("btnOk")->click();
  });
  click("sbCalcBetn");
  EXPECT_EQ(shownInWindow, "14 35 33");
  EXPECT_EQ(box("edtBet_Deg")->text() + " " + box("edtBet_Min")->text() + " " + box("edtBet_Sec")->text(),
            "14 35 33");
  EXPECT_NEAR(d.Betn, 14 + 35 / 60.0 + 33 / 3600.0, 1e-12);
  EXPECT_EQ(find<QLabel>("lblRow10")->text(), QString::fromUtf8("10. Диаметр шарика, мм"));
  // Balls now: the smallest listed above 1.7·m = 3.4 mm.
  EXPECT_EQ(box("edtDr1")->text(), "3.5");
  EXPECT_EQ(box("edtDr2")->text(), "3.5");
}

TEST_F(GeometryWindowTest, RowCalculateCommands) {
  open([](GearPairData& r) {
    pair2040(r);
    r.Z1 = 12;
    r.Dr1 = r.Dr2 = 0;
  });
  box("edtDr2")->setFocus();
  QTest::keyClick(box("edtDr2"), Qt::Key_F3);  // "Рассчитать" of the box in focus
  EXPECT_EQ(box("edtDr2")->text(), "3.5");
  EXPECT_EQ(d.Dr1, 0);
  box("edtX_1")->findChild<QAction*>("miCalcAll")->trigger();
  EXPECT_EQ(box("edtX_1")->text(), "0.5");  // 12 teeth
  EXPECT_EQ(d.X2, 0);  // 40 teeth need no shift
  EXPECT_EQ(box("edtDr1")->text(), "3.5");
  EXPECT_TRUE(secondPageOpen());
}

TEST_F(GeometryWindowTest, CalculationAndTheToolBar) {
  open([](GearPairData& r) {
    pair2040(r);
    r.S = "Привод\nвторая строка\n";
  });
  EXPECT_EQ(find<QPlainTextEdit>("memoSubjectCalc")->toPlainText(), QString::fromUtf8("Привод\nвторая строка\n"));
  // An invalid accuracy designation is red and leaves the previous one in force.
  clickTab(1);
  auto* accuracy = find<QLineEdit>("EditGearStep_2");
  focusAndRetype(accuracy, "7-Q");
  EXPECT_EQ(textColour(accuracy), kRed);
  EXPECT_EQ(d.DegreeOfAccuracy_2, "7-C");
  focusAndRetype(accuracy, "8-B");
  EXPECT_NE(textColour(accuracy), kRed);
  EXPECT_EQ(d.DegreeKinematic_2, 8);
  EXPECT_EQ(d.FitType_2, 'B');

  click("siCalcButton");
  auto* log = find<QListWidget>("lbxCourseCalc");
  ASSERT_EQ(log->count(), 1);
  EXPECT_EQ(log->item(0)->text(),
            QString::fromUtf8("Контролируемые, измерительные параметры и параметры качества зацепления в норме"));
  EXPECT_NE(textColour(log), kRed);
  for (const char* item : {"siWriteData", "siViewResult", "siToothForm", "siInspection", "siCalcOk"})
    EXPECT_TRUE(find<QAction>(item)->isEnabled());
  EXPECT_TRUE(files.ResultsWritten);
  EXPECT_TRUE(IniFile::load(files.CallDataFile).hasSection("CalcData"));
  EXPECT_EQ(d.CalcStage, 1);

  auto viewed = WhenModal("TfrSCalcReport", testing::CloseDialog);
  click("siViewResultButton");
  EXPECT_TRUE(*viewed);
  auto drawn = WhenModal("ToothFormWindow", testing::CloseDialog);
  click("siToothFormButton");
  EXPECT_TRUE(*drawn);
  auto inspected = WhenModal("TdlgInspection", testing::CloseDialog);
  click("siInspectionButton");
  EXPECT_TRUE(*inspected);

  // Writing takes the subject first.
  find<QPlainTextEdit>("memoSubjectCalc")->setPlainText(QString::fromUtf8("Редуктор"));
  std::string subjectWhenWritten;
  window->setWriteCommand([&] { subjectWhenWritten = d.S; });
  click("siWriteDataButton");
  EXPECT_EQ(subjectWhenWritten, "Редуктор");

  // Back to the main window: posted, the inputs and subject kept.
  find<QPlainTextEdit>("memoSubjectCalc")->setPlainText(QString::fromUtf8("Редуктор 2"));
  click("siGoMainButton");
  EXPECT_TRUE(window->isVisible()) << "the close request is posted";
  QApplication::processEvents();
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(d.S, "Редуктор 2");

  window->show();
  QApplication::processEvents();
  EXPECT_EQ(pages()->currentIndex(), 0);
  EXPECT_FALSE(find<QAction>("siCalcOk")->isEnabled());
  EXPECT_EQ(box("edtZ1")->text(), "20");
}

// "Допуски на толщину зуба" of the second page: the file's values in their
// boxes, empty boxes meaning the tables; typing goes into the record, a minus
// is refused, and the module's approximate tables are named under the group.
TEST_F(GeometryWindowTest, ToothTolerancesOfTheSecondPage) {
  open([](GearPairData& r) {
    pair2040(r);
    r.EWms1_User = 0.045;
  });
  clickTab(1);
  EXPECT_EQ(box("edtEWms1")->text(), "0.045");
  for (const char* name : {"edtEWms2", "edtTWm1", "edtTWm2", "edtEaLow"}) {
    EXPECT_EQ(box(name)->text(), "") << name;
    EXPECT_EQ(box(name)->placeholderText(), QString::fromUtf8("по таблицам")) << name;
  }
  EXPECT_TRUE(find<QLabel>("lblApproximateTolerances")->isVisible()) << "the module's tables are approximations";
  EXPECT_EQ(find<QLabel>("lblApproximateTolerances")->text(),
            QString::fromUtf8("Допуски по диаметру: расчетные значения (приближение), см. SOURCES.md"));

  focusAndRetype(box("edtTWm2"), "-0,03");
  EXPECT_EQ(box("edtTWm2")->text(), "0.03") << "no minus; a comma is a point";
  EXPECT_EQ(d.TWm2_User, 0.03);
  box("edtEWms1")->setFocus();
  box("edtEWms1")->clear();
  box("edtEaLow")->setFocus();  // leaving and entering boxes keeps the empty one empty
  box("edtEWms1")->setFocus();
  EXPECT_EQ(box("edtEWms1")->text(), "");
  EXPECT_EQ(d.EWms1_User, std::nullopt);

  click("siCalcButton");
  EXPECT_TRUE(d.TWm2_Given);
  EXPECT_EQ(d.TWm2, 0.03);
  EXPECT_FALSE(d.EWms1_Given);
  EXPECT_EQ(IniFile::load(files.CallDataFile).read("CalcData", "W2_DopuskDown"), "-0.030000");
}

// A fixture file read through the call, calculated in the window like a user
// does, then compared with what the batch tool stores for the same file.
TEST_F(GeometryWindowTest, CalculationMatchesTheBatchTool) {
  const std::string fixture = std::string(ORTWAL_TEST_DATA_DIR) + "/geometry/helical_shaper.ortwal_dat";
  const std::string ours = dir.file("ours.ortwal_dat"), batch = dir.file("batch.ortwal_dat");
  std::filesystem::copy_file(fixture, ours);
  std::filesystem::copy_file(fixture, batch);

  GearPairData& data = ModuleData();
  ModuleCall call(data, CallFiles{dir.file("call.tas"), false, false, false});
  call.ResetToDefaults();
  ASSERT_EQ(call.ReadDataFile(ours).status, ReadStatus::Ok);
  data.AskVariant = false;

  bool calculated = false;
  // "Закончить расчеты" after a calculation that was not written asks to save it.
  QStringList questions;
  ScopedMessageBoxHook notSaved([&](const MessageBoxShown& box) {
    questions << box.text;
    return QMessageBox::No;
  });
  WhenModal("TMainForm", [&](QWidget* main) {
    WhenModal("TFormGeom", [&](QWidget* w) {
      auto* tabs = w->findChild<QTabWidget*>("pcMain");
      QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
      QTest::mouseClick(w->findChild<QToolButton*>("siCalcButton"), Qt::LeftButton);
      calculated = w->findChild<QAction*>("siCalcOk")->isEnabled();
      QTest::mouseClick(w->findChild<QToolButton*>("siCalcOkButton"), Qt::LeftButton);  // ends the call
    });
    QTest::mouseClick(main->findChild<QPushButton*>("btnGeomCalc"), Qt::LeftButton);
  });
  call.exec();
  ASSERT_TRUE(calculated);
  EXPECT_FALSE(call.main->isVisible());
  EXPECT_EQ(questions, QStringList{u("Исходные данные изменены после последней записи.\nСохранить изменения?")});

  QProcess tool;
  tool.start(QStringLiteral(ORTWAL_MODULE_DIR "ortwal-calc"),
             {QStringLiteral("geometry"), QString::fromStdString(batch), QStringLiteral("--write")});
  ASSERT_TRUE(tool.waitForFinished(30000));
  ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();

  const IniFile stored = IniFile::load(call.files.CallDataFile);
  const IniFile expected = IniFile::load(batch);
  const std::vector<std::string> keys = expected.keys("CalcData");
  ASSERT_FALSE(keys.empty());
  EXPECT_EQ(stored.keys("CalcData"), keys);
  for (const std::string& key : keys)
    EXPECT_EQ(stored.read("CalcData", key), expected.read("CalcData", key)) << key;

  // The engine on the window's input as the adapter makes it (the final shifts
  // and tip diameters as exact numbers) gives every result the window has.
  const GeometryOutcome engine = CalculateGeometry(GeometryInputFromRecord(data), *ModuleReferenceTables(data.ModuleDir));
  ASSERT_TRUE(engine.calculated());
  GearPairData fromEngine = data;
  StoreGeometry(engine.results, fromEngine);
  const auto results = [](const GearPairData& record) {
    JsonWriter json;
    json.beginObject();
    WriteGeometryResultsJson(json, record);
    json.endObject();
    return json.str();
  };
  EXPECT_EQ(results(fromEngine), results(data));
}

}  // namespace
}  // namespace ortwal
