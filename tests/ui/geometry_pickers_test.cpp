// The small windows of the geometry window over the module's tables: the
// spur and helical cutter pickers, the roller picker with its placement, and
// the helix-angle window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>

#include "common/decimal_separator.h"
#include "module/module_entry.h"
#include "ui/cutter_picker.h"
#include "ui/helix_angle_window.h"
#include "ui/modal_driver.h"
#include "ui/num_edit.h"
#include "ui/roller_picker.h"
#include "ui/typing.h"

namespace ortwal {
namespace {

using testing::retype;
using testing::WhenModal;

const QColor kRed(255, 0, 0);

// A click, then the double click: the view takes a double click only on the
// cell the button went down on.
void doubleClickRow(QTableWidget* grid, int row) {
  const QRect cell = grid->visualRect(grid->model()->index(row, 0));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

QColor captionColour(QWidget* w) { return w->palette().color(QPalette::Active, QPalette::WindowText); }

class GeometryPickersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ModuleLoaded(ORTWAL_MODULE_DIR);
    d.ModuleDir = ORTWAL_MODULE_DIR;
    d.Z1 = 20;
    d.Z2 = 40;
    d.Mn = 2;
    d.Alfn = 20;
  }
  GearPairData d;
};

TEST_F(GeometryPickersTest, SpurCutterPicker) {
  const testing::ScopedDecimalSeparator comma(',');  // the comma of a Russian locale
  d.Zo2 = 50;  // the picker opens on the gear's cutter
  TFormChoiceHollow picker(d, 2);
  picker.show();
  QTableWidget* grid = picker.rdgHollow;
  ASSERT_EQ(grid->rowCount(), 3);  // module 2 cutters of 38, 50 and 62 teeth
  ASSERT_EQ(grid->columnCount(), 8);
  EXPECT_EQ(grid->horizontalHeaderItem(2)->text(),
            QString::fromUtf8("Диаметр окружности вершин предельно сточенного долбяка, мм"));
  EXPECT_EQ(grid->horizontalHeaderItem(7)->text(), QString::fromUtf8("Ширина зубчатого венца нового долбяка, мм"));
  EXPECT_EQ(grid->currentRow(), 1);
  EXPECT_EQ(grid->item(1, 0)->text(), "50");
  EXPECT_EQ(picker.lblType->text(), QString::fromUtf8("Тип - прямозубый"));
  EXPECT_EQ(picker.lblModul->text(), QString::fromUtf8("Модуль - 2 мм"));

  // A new cutter: the regrinding group is grey, the width box holds BON.
  EXPECT_FALSE(picker.chbFact->isChecked());
  EXPECT_FALSE(picker.edtB0Fact->isEnabled());
  EXPECT_EQ(picker.edtB0Fact->text(), "20");
  EXPECT_EQ(picker.edtBackAng->text(), "6");
  EXPECT_TRUE(picker.edtBackAng->isReadOnly());

  picker.chbFact->click();
  EXPECT_TRUE(picker.edtB0Fact->isEnabled());
  // B0min = 20 − ((105 − 103.8) / 2) / tan 6°.
  EXPECT_EQ(picker.lblB0min->text(), QString::fromUtf8("Минимально допустимая ширина зубчатого венца, мм - 14,29"));
  EXPECT_EQ(picker.lblDa0Fact->text(), QString::fromUtf8("Фактический диаметр окружности вершин, мм - 105"));
  EXPECT_FALSE(picker.lblDefect->isVisible());

  retype(picker.edtB0Fact, "13");  // below B0min: red, the warning, still acceptable
  EXPECT_EQ(picker.edtB0Fact->palette().color(QPalette::Active, QPalette::Text), kRed);
  EXPECT_TRUE(picker.lblDefect->isVisible());
  EXPECT_EQ(picker.lblDa0Fact->text(), QString::fromUtf8("Фактический диаметр окружности вершин, мм - 103,5285"));
  EXPECT_TRUE(picker.btnOk->isEnabled());

  // An edge radius that leaves no tooth at the tip: "ОК" and a double click refuse.
  retype(picker.edtRadius, "3");
  EXPECT_TRUE(picker.lblRadiusMax->text().startsWith(QString::fromUtf8("Толщина зуба на окружности вершин: -")));
  EXPECT_EQ(captionColour(picker.lblRadiusMax), kRed);
  EXPECT_FALSE(picker.btnOk->isEnabled());
  doubleClickRow(grid, 1);
  EXPECT_TRUE(picker.isVisible());
  EXPECT_EQ(d.FactShaper2, 0);

  retype(picker.edtRadius, "0.2");
  EXPECT_TRUE(picker.btnOk->isEnabled());
  EXPECT_NE(captionColour(picker.lblRadiusMax), kRed);
  EXPECT_TRUE(picker.lblRadiusMax->text().endsWith(QString::fromUtf8("мм")));
  picker.btnOk->click();
  EXPECT_EQ(picker.result(), QDialog::Accepted);
  EXPECT_EQ(d.Zo2, 50);
  EXPECT_EQ(d.FactShaper2, 1);
  EXPECT_EQ(d.Bo2, 13);
  EXPECT_DOUBLE_EQ(d.Dao2, 103.5285);
  EXPECT_EQ(d.Roa02, 0.2);
  EXPECT_EQ(d.Sno2, 3.142);
}

TEST_F(GeometryPickersTest, SpurPickerWidthFollowsTheRowOnceUnticked) {
  d.FactShaper1 = 1;
  d.Bo1 = 14.5;  // the reground width of the gear's cutter
  TFormChoiceHollow picker(d, 1);
  picker.show();
  // 20 teeth: 38, 50 and 62 are offered, none equal to Zo = 0, so the first.
  ASSERT_EQ(picker.rdgHollow->rowCount(), 3);
  EXPECT_EQ(picker.rdgHollow->currentRow(), 0);
  EXPECT_TRUE(picker.chbFact->isChecked());
  EXPECT_EQ(picker.edtB0Fact->text(), "14.5");
  picker.chbFact->click();  // unticked: the remembered width is forgotten
  picker.rdgHollow->setCurrentCell(2, 0);
  EXPECT_EQ(picker.edtB0Fact->text(), "22");
  picker.btnCancel->click();
  EXPECT_EQ(d.Zo1, 0);
  EXPECT_EQ(d.Bo1, 14.5);
}

TEST_F(GeometryPickersTest, HelicalCutterPicker) {
  d.Betn = 15;
  d.Zo2 = 60;
  d.Bo2 = 7;
  TFormChoiceHollowSlant picker(d, 2);
  WhenModal("TFormChoiceHollowSlant", [](QWidget* w) {
    auto* grid = w->findChild<QTableWidget*>("rdgHollow");
    EXPECT_EQ(grid->currentRow(), 1);
    doubleClickRow(grid, 0);
  });
  ASSERT_EQ(picker.exec(), QDialog::Accepted);
  QTableWidget* grid = picker.rdgHollow;
  ASSERT_EQ(grid->columnCount(), 5);
  EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), QString::fromUtf8("Угол наклона зубьев"));
  EXPECT_EQ(grid->item(0, 2)->text(), QString::fromUtf8("15°00'00\""));
  EXPECT_EQ(picker.lblType->text(), QString::fromUtf8("Тип - косозубый"));
  EXPECT_EQ(picker.helixAngle(), (HelixAngleDms{15, 0, 0}));
  EXPECT_EQ(d.Zo2, 48);
  EXPECT_DOUBLE_EQ(d.Dao2, 104.387);
  EXPECT_EQ(d.Bo2, 7);  // a helical cutter leaves the regrinding data alone
}

TEST_F(GeometryPickersTest, RollerPicker) {
  const testing::ScopedDecimalSeparator comma(',');  // the comma of a Russian locale
  struct Case {
    const char* name;
    double betn, current;
    const char* opensOn;
    int key;  // Return takes the row, Escape closes without a choice
    bool taken;
  };
  const Case cases[] = {
      {"rollers, no diameter yet: the recommended one", 0, 0, "3,5", Qt::Key_Return, true},
      {"the smallest not below the current one", 0, 3.6, "4", Qt::Key_Return, true},
      {"balls", 12, 0, "3,5", Qt::Key_Escape, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    d.Betn = c.betn;
    TdlgChoiceDr picker(d, c.current);
    EXPECT_EQ(picker.lblRecomDr->text(), QString::fromUtf8("Рекомендуемое значение - 3,5"));
    QString opened;
    WhenModal("TdlgChoiceDr", [&](QWidget* w) {
      auto* grid = w->findChild<QTableWidget*>("dbgDiam");
      opened = grid->currentItem()->text();
      QTest::keyClick(grid, Qt::Key(c.key));
    });
    picker.exec();
    EXPECT_EQ(opened, QString::fromUtf8(c.opensOn));
    EXPECT_EQ(picker.chosen().has_value(), c.taken);
    if (c.taken) {
      EXPECT_EQ(QString::number(*picker.chosen()).replace('.', ','), opened);
    }
  }
  TdlgChoiceDr picker(d, 0);
  // A double click takes its row; the rows just after the recommended one are in view.
  WhenModal("TdlgChoiceDr", [](QWidget* w) { doubleClickRow(w->findChild<QTableWidget*>("dbgDiam"), 9); });
  picker.exec();
  ASSERT_TRUE(picker.chosen());
  EXPECT_EQ(*picker.chosen(), 3.9688);  // the ball after 3.5
}

// The small windows have a title bar, by which they can be moved aside, and
// Esc closes each without a choice.
TEST_F(GeometryPickersTest, EveryPickerHasATitleBarAndEscCancelsIt) {
  d.Betn = 15;
  const std::function<std::unique_ptr<QDialog>()> pickers[] = {
      [&] { return std::make_unique<TdlgChoiceDr>(d, 0.0); },
      [&] { return std::make_unique<TFormCalcBetn>(d); },
      [&] { return std::make_unique<TFormChoiceHollowSlant>(d, 1); },
  };
  for (const auto& make : pickers) {
    const std::unique_ptr<QDialog> picker = make();
    SCOPED_TRACE(picker->objectName().toStdString());
    EXPECT_TRUE(picker->windowFlags() & Qt::WindowTitleHint);
    EXPECT_FALSE(picker->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(picker->windowTitle().isEmpty());
    WhenModal(picker->objectName(), [](QWidget* w) { QTest::keyClick(w->focusWidget(), Qt::Key_Escape); });
    EXPECT_EQ(picker->exec(), QDialog::Rejected);
  }
}

TEST(PlaceBelowPointer, StaysOnTheScreen) {
  struct Case {
    const char* name;
    QPoint pointer, expected;
  };
  const QRect screen(0, 0, 1024, 768);
  const QSize size(200, 100);
  const Case cases[] = {
      {"below the pointer", {100, 100}, {100, 122}},
      {"left of the pointer at the right edge", {900, 100}, {700, 122}},
      {"lifted at the bottom edge", {100, 700}, {100, 646}},
      {"both", {1000, 760}, {800, 646}},
  };
  for (const Case& c : cases) EXPECT_EQ(PlaceBelowPointer(size, c.pointer, screen), c.expected) << c.name;
}

TEST_F(GeometryPickersTest, HelixAngleWindow) {
  d.Aw = 62;
  d.XSumTarget = 0.5;
  TFormCalcBetn window(d);
  WhenModal("TFormCalcBetn", [](QWidget* w) {
    auto* calc = static_cast<TFormCalcBetn*>(w);
    // Computed at once for the wanted sum it opened with.
    EXPECT_EQ(calc->edtXE->text(), "0.5");
    EXPECT_NEAR(calc->result().helixResult, 10.6474, 1e-3);
    EXPECT_EQ(calc->edtBet_Deg->text(), "10");
    retype(calc->edtXE, "0");
    QTest::mouseClick(calc->sbCalcBetn, Qt::LeftButton);
    EXPECT_EQ(calc->edtBet_Deg->text() + " " + calc->edtBet_Min->text() + " " + calc->edtBet_Sec->text(),
              "14 35 33");
    QTest::keyClick(calc->edtXE, Qt::Key_Escape);
  });
  EXPECT_EQ(window.exec(), QDialog::Rejected);
  EXPECT_EQ(d.XSumTarget, 0);  // the last sum typed stays for the next opening
  EXPECT_NEAR(window.result().helixResult, 14.59255 + 0.0001, 1e-4);
}

}  // namespace
}  // namespace ortwal
