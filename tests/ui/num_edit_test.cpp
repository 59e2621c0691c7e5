// The numeric edit box as the user meets it: typing, limits and red text,
// programmatic changes, focus, and binding to a window's box.
#include "ui/num_edit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "common/decimal_separator.h"
#include "ui/typing.h"

namespace ortwal {
namespace {

using testing::typeText;

void sendFocus(QWidget* w, QEvent::Type type, Qt::FocusReason reason) {
  QFocusEvent event(type, reason);
  QApplication::sendEvent(w, &event);
}

QColor textColour(const NumEdit& edit) { return edit.palette().color(QPalette::Active, QPalette::Text); }

const QColor kRed(255, 0, 0);

TEST(NumEdit, TypingLetsOnlyANumberThrough) {
  struct Case {
    const char* name;
    TNumEditValueType type;
    const char* start;  // text before typing, cursor at its end
    QString typed;
    const char* shown;
    char separator = '.';  // the locale's, which the box shows
  };
  const Case cases[] = {
      {"a comma becomes a point", vtNmFloat, "", "1,5", "1.5"},
      {"a second point is refused", vtNmFloat, "", "1.5.2", "1.52"},
      {"a comma after a point is refused", vtNmFloat, "", "1.5,2", "1.52"},
      {"a second minus is refused", vtNmFloat, "", "-1-2", "-12"},
      {"Latin letters and blanks are refused", vtNmFloat, "", "1a e2", "12"},
      {"Cyrillic letters are refused", vtNmFloat, "", QString::fromUtf8("1жЁ,б5"), "1.5"},
      {"other signs are refused", vtNmFloat, "", "+1*2/3=", "123"},
      {"an integer box refuses the point and the comma", vtNmInteger, "", "2.5,1", "251"},
      {"an integer box takes one minus", vtNmInteger, "", "--7", "-7"},
      {"the point already in the text counts", vtNmFloat, "0.25", ".5", "0.255"},
      {"under a comma locale either key types a comma", vtNmFloat, "", "1.5,2", "1,52", ','},
      {"the comma already in the text counts", vtNmFloat, "0,25", ".5", "0,255", ','},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::ScopedDecimalSeparator separator(c.separator);
    NumEdit edit;
    edit.setValueType(c.type);
    edit.setText(QString::fromUtf8(c.start));
    typeText(&edit, c.typed);
    EXPECT_EQ(edit.text(), QString::fromUtf8(c.shown));
    EXPECT_EQ(edit.box().text(), c.shown);
  }
}

TEST(NumEdit, EditingKeysKeepTheirMeaning) {
  NumEdit edit;
  edit.setText("12.5");
  QTest::keyClick(&edit, Qt::Key_Backspace);
  EXPECT_EQ(edit.text(), "12.");
  QTest::keyClick(&edit, Qt::Key_Home);
  QTest::keyClick(&edit, Qt::Key_Delete);
  EXPECT_EQ(edit.text(), "2.");
  // The point sits in the selected text: it still counts, as the filter sees the whole text.
  edit.selectAll();
  typeText(&edit, ".");
  EXPECT_EQ(edit.text(), "2.");
  typeText(&edit, "7");
  EXPECT_EQ(edit.text(), "7");
}

TEST(NumEdit, OutOfRangeTextIsRedUntilTheValueIsClamped) {
  NumEdit edit;
  edit.setMinValue(0);
  edit.setMaxValue(60);
  const QColor normal = edit.normalTextColor();
  ASSERT_NE(normal, kRed);

  edit.clear();
  typeText(&edit, "75");
  EXPECT_EQ(edit.text(), "75");
  EXPECT_FALSE(edit.inRange());
  EXPECT_EQ(textColour(edit), kRed);

  edit.setValue(75);  // from code: stored clamped
  EXPECT_EQ(edit.text(), "60");
  EXPECT_DOUBLE_EQ(edit.value(), 60);
  EXPECT_TRUE(edit.inRange());
  EXPECT_EQ(textColour(edit), normal);

  edit.clear();
  typeText(&edit, "-5");
  EXPECT_EQ(textColour(edit), kRed);
  QTest::keyClick(&edit, Qt::Key_Home);
  QTest::keyClick(&edit, Qt::Key_Delete);
  EXPECT_EQ(edit.text(), "5");
  EXPECT_EQ(textColour(edit), normal);
}

TEST(NumEdit, BoxWithoutLimitsTakesAnyValue) {
  NumEdit edit;
  edit.clear();
  typeText(&edit, "-1250,75");
  EXPECT_TRUE(edit.inRange());
  EXPECT_DOUBLE_EQ(edit.value(), -1250.75);
  edit.setValue(-3.25);
  EXPECT_EQ(edit.text(), "-3.25");
}

TEST(NumEdit, LimitsChangedFromCodeClampTheValue) {
  NumEdit edit;
  edit.setMaxValue(60);
  edit.setValue(50);
  edit.setMaxValue(40);
  EXPECT_EQ(edit.text(), "40");
  EXPECT_DOUBLE_EQ(edit.value(), 40);
  edit.setMaxValue(70);
  edit.setMinValue(45);
  EXPECT_EQ(edit.text(), "45");
}

TEST(NumEdit, PropertiesReachTheBox) {
  NumEdit edit;
  ASSERT_TRUE(edit.setProperty("maxValue", 12.0));
  ASSERT_TRUE(edit.setProperty("minValue", 1.0));
  ASSERT_TRUE(edit.setProperty("valueType", QVariant::fromValue(vtNmInteger)));
  ASSERT_TRUE(edit.setProperty("value", 20.0));
  EXPECT_EQ(edit.text(), "12");
  EXPECT_EQ(edit.box().valueType(), vtNmInteger);
  EXPECT_DOUBLE_EQ(edit.property("value").toDouble(), 12);

  NumEdit real;
  real.setValue(2.125);
  ASSERT_TRUE(real.setProperty("decimals", 2));
  EXPECT_EQ(real.text(), "2.13");
  EXPECT_EQ(real.property("decimals").toInt(), 2);
}

// Entering a box rewrites its text from the value; the same value set again
// from code does not, and neither does coming back from another window.
TEST(NumEdit, EnteringTheBoxRewritesTheText) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* real = new NumEdit(&window);
  auto* whole = new NumEdit(&window);
  whole->setValueType(vtNmInteger);
  layout->addWidget(real);
  layout->addWidget(whole);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  real->setValue(2.5);
  real->setFocus(Qt::TabFocusReason);
  real->clear();
  typeText(real, "2.50");
  EXPECT_DOUBLE_EQ(real->value(), 2.5);
  real->setValue(2.5);
  EXPECT_EQ(real->text(), "2.50");

  sendFocus(real, QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  sendFocus(real, QEvent::FocusIn, Qt::ActiveWindowFocusReason);
  EXPECT_EQ(real->text(), "2.50") << "back from another window";
  sendFocus(real, QEvent::FocusOut, Qt::PopupFocusReason);
  sendFocus(real, QEvent::FocusIn, Qt::PopupFocusReason);
  EXPECT_EQ(real->text(), "2.50") << "back from a context menu";

  whole->setValue(2.6);
  EXPECT_EQ(whole->text(), "2.6");  // written in the real form until entered
  whole->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(whole->text(), "3");
  real->setFocus(Qt::BacktabFocusReason);
  EXPECT_EQ(real->text(), "2.5");

  // A typed number is what entering the box again shows, not the one before it.
  real->selectAll();
  typeText(real, "0.80");
  whole->setFocus(Qt::TabFocusReason);
  real->setFocus(Qt::BacktabFocusReason);
  EXPECT_EQ(real->text(), "0.8");
}

TEST(NumEdit, ViewOfAWindowsBox) {
  NumBox box(vtNmInteger, 0, 70);
  int changes = 0;
  box.onChange = [&] { ++changes; };
  auto edit = std::make_unique<NumEdit>(box);
  EXPECT_EQ(edit->text(), QString::fromStdString(box.text()));

  box.setValue(15);
  EXPECT_EQ(edit->text(), "15");
  typeText(edit.get(), "0");
  EXPECT_EQ(box.text(), "150");
  EXPECT_FALSE(box.inRange());
  EXPECT_EQ(textColour(*edit), kRed);
  EXPECT_EQ(changes, 2) << "one change from code, one typed";

  {  // the window detaches its handler while it fills itself; the view still follows
    const DetachedHandler quiet(box);
    box.setValue(20);
  }
  EXPECT_EQ(edit->text(), "20");
  EXPECT_EQ(textColour(*edit), edit->normalTextColor());
  EXPECT_EQ(changes, 2);

  NumBox other;
  other.setValue(7.25);
  edit->bind(other);
  EXPECT_EQ(edit->text(), "7.25");
  box.setValue(30);
  EXPECT_EQ(edit->text(), "7.25") << "the first box is no longer shown";

  edit.reset();
  other.setValue(1);  // the widget is gone: the box must not call into it
  EXPECT_EQ(other.text(), "1");
}

}  // namespace
}  // namespace ortwal
