// A window's texts through a small dictionary: what is translated by kind of
// control, what is left alone, and how line breaks travel.
#include "ui/translate_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

#include "support/codepage.h"
#include "support/dictionary.h"
#include "ui/num_edit.h"

namespace ortwal {
namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

class TranslateWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ModuleDictionary().loadFromBytes(
        Utf8ToCp1251("\"Окно\"=\"Window\"\r\n"
                     "\"Параметры\"=\"Parameters\"\r\n"
                     "\"Расчет\"=\"Calculate\"\r\n"
                     "\"Подсказка\"=\"Hint\"\r\n"
                     "\"Флажок\"=\"Check\"\r\n"
                     "\"Вариант\"=\"Option\"\r\n"
                     "\"Возврат\"=\"Back\"\r\n"
                     "\"Исходные данные\"=\"Input data\"\r\n"
                     "\"Выход\"=\"Exit\"\r\n"
                     "\"Страница 1\"=\"Page 1\"\r\n"
                     "\"рейка\"=\"rack\"\r\n"
                     "\"долбяк\"=\"shaper cutter\"\r\n"
                     "\"Ведущее колесо\"=\"Driving gear\"\r\n"
                     "\"Группа\"=\"Group\"\r\n"
                     "\"Строка 1||Строка 2\"=\"Line 1||Line 2\"\r\n"
                     "\"Вложенное окно\"=\"Nested window\"\r\n"
                     "\"12.5\"=\"twelve\"\r\n"
                     "\"=\"Empty\"\r\n"));
  }
  void TearDown() override { FreeDictionary(); }
};

TEST_F(TranslateWindowTest, TranslatesEveryKindOfControl) {
  QWidget window;
  window.setWindowTitle(u("Окно"));
  auto* label = new QLabel(u("параметры"), &window);  // looked up without regard to case
  auto* button = new QPushButton(u("Расчет"), &window);
  button->setToolTip(u("Подсказка"));
  auto* check = new QCheckBox(u("Флажок"), &window);
  auto* radio = new QRadioButton(u("Вариант"), &window);
  auto* tool = new QToolButton(&window);
  tool->setText(u("Возврат"));
  auto* calc = new QAction(u("Расчет"), &window);
  calc->setToolTip(u("Подсказка"));
  auto* actionButton = new QToolButton(&window);
  actionButton->setDefaultAction(calc);

  auto* menuBar = new QMenuBar(&window);
  QMenu* menu = menuBar->addMenu(u("Исходные данные"));
  QAction* exit = menu->addAction(u("Выход"));

  auto* tabs = new QTabWidget(&window);
  tabs->addTab(new QWidget, u("Страница 1"));
  auto* group = new QGroupBox(u("Группа"), tabs->widget(0));

  auto* table = new QTableWidget(1, 2, &window);
  table->setHorizontalHeaderLabels({u("Параметры"), u("Ведущее колесо")});
  auto* tree = new QTreeWidget(&window);
  tree->setHeaderLabels({u("Параметры")});

  auto* memo = new QPlainTextEdit(u("Строка 1\nСтрока 2"), &window);
  auto* richMemo = new QTextEdit(&window);
  richMemo->setPlainText(u("Параметры"));

  TranslateWindow(&window);

  EXPECT_EQ(window.windowTitle(), "Window");
  EXPECT_EQ(label->text(), "Parameters");
  EXPECT_EQ(button->text(), "Calculate");
  EXPECT_EQ(button->toolTip(), "Hint");
  EXPECT_EQ(check->text(), "Check");
  EXPECT_EQ(radio->text(), "Option");
  EXPECT_EQ(tool->text(), "Back");
  EXPECT_EQ(calc->text(), "Calculate");
  EXPECT_EQ(calc->toolTip(), "Hint");
  EXPECT_EQ(actionButton->text(), "Calculate");
  EXPECT_EQ(menu->title(), "Input data");
  EXPECT_EQ(exit->text(), "Exit");
  EXPECT_EQ(tabs->tabText(0), "Page 1");
  EXPECT_EQ(group->title(), "Group");
  EXPECT_EQ(table->horizontalHeaderItem(0)->text(), "Parameters");
  EXPECT_EQ(table->horizontalHeaderItem(1)->text(), "Driving gear");
  EXPECT_EQ(table->verticalHeaderItem(0), nullptr) << "numbered rows stay numbered";
  EXPECT_EQ(tree->headerItem()->text(0), "Parameters");
  EXPECT_EQ(memo->toPlainText(), "Line 1\nLine 2") << "the lines go through as one text";
  EXPECT_EQ(richMemo->toPlainText(), "Parameters");
}

TEST_F(TranslateWindowTest, BlankCaptionsStayAndLineBreaksTravel) {
  QWidget window;  // empty title and tooltip: the window's own texts go through whatever they hold
  auto* empty = new QLabel(&window);
  auto* blanks = new QLabel(u("   "), &window);
  auto* noHint = new QPushButton(u("Расчет"), &window);
  auto* emptyMemo = new QPlainTextEdit(&window);
  auto* twoLines = new QLabel(u("Строка 1\nСтрока 2"), &window);
  auto* unknown = new QLabel(u("Дальнейший расчет||не выполняется!"), &window);

  TranslateWindow(&window);

  EXPECT_EQ(window.toolTip(), "Empty");
  EXPECT_EQ(empty->text(), "");
  EXPECT_EQ(blanks->text(), "   ");
  EXPECT_EQ(noHint->toolTip(), "");
  EXPECT_EQ(emptyMemo->toPlainText(), "");
  EXPECT_EQ(twoLines->text(), "Line 1\nLine 2");
  EXPECT_EQ(unknown->text(), u("Дальнейший расчет\nне выполняется!"));
  EXPECT_EQ(TranslateText("a||b"), "a\nb");
}

TEST_F(TranslateWindowTest, UserTextAndOtherWindowsAreLeftAlone) {
  QWidget window;
  auto* number = new NumEdit(&window);
  number->setValue(12.5);
  number->setToolTip(u("Подсказка"));
  auto* line = new QLineEdit(u("Расчет"), &window);
  auto* nested = new QDialog(&window);
  nested->setWindowTitle(u("Вложенное окно"));
  auto* nestedLabel = new QLabel(u("Параметры"), nested);

  TranslateWindow(&window);

  EXPECT_EQ(number->text(), "12.5");
  EXPECT_EQ(number->toolTip(), "Hint") << "a box's hint is a caption like any other";
  EXPECT_EQ(line->text(), u("Расчет"));
  EXPECT_EQ(nested->windowTitle(), u("Вложенное окно")) << "a dialog translates itself when shown";
  EXPECT_EQ(nestedLabel->text(), u("Параметры"));
}

TEST_F(TranslateWindowTest, ComboBoxItemsKeepTheChoiceAndRunNoHandler) {
  QWidget window;
  auto* kind = new QComboBox(&window);
  kind->addItems({u("рейка"), u("долбяк")});
  kind->setCurrentIndex(1);
  auto* editable = new QComboBox(&window);
  editable->setEditable(true);
  editable->addItems({u("рейка"), u("долбяк")});
  editable->setCurrentIndex(0);
  int handlerRuns = 0;
  for (QComboBox* box : {kind, editable}) {
    QObject::connect(box, &QComboBox::currentIndexChanged, [&] { ++handlerRuns; });
    QObject::connect(box, &QComboBox::currentTextChanged, [&] { ++handlerRuns; });
  }

  TranslateWindow(&window);

  EXPECT_EQ(kind->itemText(0), "rack");
  EXPECT_EQ(kind->itemText(1), "shaper cutter");
  EXPECT_EQ(kind->currentIndex(), 1);
  EXPECT_EQ(editable->currentIndex(), 0);
  EXPECT_EQ(editable->currentText(), "rack");
  EXPECT_EQ(handlerRuns, 0);
}

}  // namespace
}  // namespace ortwal
