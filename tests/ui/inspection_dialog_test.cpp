// The inspection window driven as a user drives it: sizes typed into the boxes
// of both gears, the verdicts in their colours, a refusal, and the report with
// its inspection block.
#include "ui/inspection_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "common/calculated_pair.h"
#include "forms/record_adapters.h"
#include "module/module_entry.h"
#include "support/text.h"
#include "ui/modal_driver.h"
#include "ui/num_edit.h"
#include "ui/typing.h"

namespace ortwal {
namespace {

using testing::focusAndRetype;

QString number(double x) { return QString::fromStdString(FixedText(x, 0, 5)); }

class InspectionDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { ModuleLoaded(ORTWAL_MODULE_DIR); }

  void open(double beta) {
    d = testing::CalculatedPair(beta);
    d.ModuleDir = ORTWAL_MODULE_DIR;  // the report's template
    dialog = std::make_unique<TdlgInspection>(d);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
  }
  template <class T = QLabel>
  T* find(const char* name) const {
    T* w = dialog->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QString text(const char* name) const { return find(name)->text(); }
  bool green(const char* name) const { return find(name)->styleSheet().contains("rgb(0, 128, 0)"); }
  void calculate() const { QTest::mouseClick(find<QPushButton>("btnCalc"), Qt::LeftButton); }

  GearPairData d;
  std::unique_ptr<TdlgInspection> dialog;
};

TEST_F(InspectionDialogTest, VerdictsOfBothGearsAndTheBacklash) {
  for (double beta : {0.0, 15.0}) {
    SCOPED_TRACE(beta);
    open(beta);
    EXPECT_EQ(find<NumEdit>("edtZn1")->text(), QString::number(d.Zn1));
    EXPECT_FALSE(find<QPushButton>("btnReport")->isEnabled());
    // Entering a size not measured leaves it blank.
    find<NumEdit>("edtM1")->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(find<NumEdit>("edtM1")->hasFocus());
    EXPECT_EQ(find<NumEdit>("edtM1")->text(), "");
    const Deviations dev = RecordDeviations(d);
    // Gear 1 a thousandth below its lowest W, gear 2 in the middle of its M limits.
    focusAndRetype(find<NumEdit>("edtW1"), number(d.W1 + dev.gear[0].W_DopuskDown - 0.001));
    focusAndRetype(find<NumEdit>("edtM2"), number(d.Mr2 + 0.5 * (dev.gear[1].Mr_DopuskUp + dev.gear[1].Mr_DopuskDown)));
    calculate();
    EXPECT_TRUE(text("lblWVerdict1").startsWith(QString::fromUtf8("не годен:")));
    EXPECT_TRUE(text("lblWVerdict1").contains(QString::fromUtf8("W меньше наименьшего предельного размера")));
    EXPECT_FALSE(green("lblWVerdict1"));
    EXPECT_EQ(text("lblMVerdict2"), QString::fromUtf8("годен"));
    EXPECT_TRUE(green("lblMVerdict2"));
    EXPECT_TRUE(text("lblWShift1").startsWith("x = "));
    EXPECT_TRUE(text("lblWEquivalent1").contains(QString::fromUtf8(beta > 0 ? "по шарикам" : "по роликам")));
    EXPECT_TRUE(text("lblMVerdict1").isEmpty());
    EXPECT_TRUE(text("lblBacklash").startsWith("jn = "));
    EXPECT_EQ(text("lblBacklashVerdict"), QString::fromUtf8("годен"));
    EXPECT_TRUE(text("lblLog").isEmpty());
    EXPECT_TRUE(find<QPushButton>("btnReport")->isEnabled());
    EXPECT_FALSE(d.Inspection.empty());

    auto viewed = testing::WhenModal("TfrSCalcReport", testing::CloseDialog);
    QTest::mouseClick(find<QPushButton>("btnReport"), Qt::LeftButton);
    EXPECT_TRUE(*viewed);

    // A size that does not belong to the gear: the reason in red, no results.
    focusAndRetype(find<NumEdit>("edtW1"), "5");
    calculate();
    EXPECT_TRUE(text("lblLog").contains("(W1)"));
    EXPECT_TRUE(text("lblWVerdict1").isEmpty());
    EXPECT_TRUE(text("lblBacklash").isEmpty());
    EXPECT_TRUE(d.Inspection.empty());
    dialog.reset();
    QApplication::processEvents();
  }
}

}  // namespace
}  // namespace ortwal
