// The strength window of a call: a modal dialog over its logic object (the boxes
// and commands live in core). Created once per call, shown any number of times.
// Also the layout pieces the strength, endurance and design windows share.
#pragma once

#include <QDialog>
#include <QFrame>
#include <QIcon>
#include <functional>
#include <initializer_list>
#include <string>

#include "model/refusal.h"
#include "strength/strength_form.h"

class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace ortwal {

struct CallFiles;

namespace calc_window {

/// A ruled table of input rows: a header row "Параметры", "Ведущее колесо",
/// "Ведомое колесо", then one row per parameter with its label and the
/// controls of each gear. A row of one control (a value of the pair) spans
/// both gear columns; a parameter with sub-rows ("контакт", "изгиб") shows the
/// sub-row labels beside its own.
class RuledTable : public QFrame {
 public:
  explicit RuledTable(QWidget* parent);

  /// One row; `gear2` null: `gear1` alone, centred across both gear columns.
  /// Returns the row's label.
  QLabel* addRow(const QString& label, QWidget* gear1, QWidget* gear2 = nullptr);
  struct SubRow {
    const char* label;
    QWidget* gear1;
    QWidget* gear2;
  };
  /// A parameter over several sub-rows, the label spanning them.
  QLabel* addRows(const QString& label, std::initializer_list<SubRow> subRows);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* cell(int row, int column, int rowSpan, int columnSpan, QWidget* content, bool centred);
  QLabel* labelCell(int row, int column, int rowSpan, int columnSpan, const QString& text);
  int rows_ = 1;
};

/// The narrow command bar on the left of a page.
QToolBar* SideToolBar(QWidget* page);
/// A window command shown as a tool button: `name` the control's name, `hint`
/// its caption and hint.
QAction* Command(QWidget* window, const char* name, const char* hint, const QIcon& icon);
/// The small icons of the commands.
enum class CommandIcon { Calculate, Write, GoMain, AddRow, DeleteRow };
QIcon Icon(CommandIcon icon);
/// The "..." button beside a box that opens a choice.
QToolButton* ChoiceButton(QWidget* parent, const char* name);
/// A box with its choice button beside it, as one cell.
QWidget* WithChoice(QWidget* box, QToolButton* button);
/// The page "Предмет расчета" holding the subject memo `memoSubjectCalc`.
QPlainTextEdit* SubjectPage(QTabWidget* pages, QToolBar* toolBar = nullptr);
/// The memo's text as the record keeps it.
std::string MemoText(const QPlainTextEdit* memo);
/// Shows `text` unless the memo holds it already (its undo history stays).
void ShowMemo(QPlainTextEdit* memo, const std::string& text);
/// A plain text box showing `text` (UTF-8) unless it holds it already.
void ShowText(QLineEdit* box, const std::string& text);
/// Why a calculation was refused, in one message box.
void ShowRefusal(QWidget* window, const Refusal& refusal);
/// The window centred on its screen, as the calculation windows open.
void CentreOnScreen(QWidget* window);
/// A box's number as a whole number (nearest, ties to even), within int range.
int WholeNumber(double value);

}  // namespace calc_window

/// "Расчет на прочность при действии максимальной нагрузки".
class TFormStrength : public QDialog {
  Q_OBJECT
 public:
  TFormStrength(GearPairData& record, CallFiles& files, QWidget* parent = nullptr);
  ~TFormStrength() override;
  StrengthForm& logic() { return form_; }
  /// The main window's write command, run by "Записать данные" after the
  /// window has put its data into the record.
  void setWriteCommand(std::function<void()> command) { writeCommand_ = std::move(command); }

  /// Closing by any way (close box, "Возврат в главное окно"): the window's
  /// data and the subject go into the record first.
  void done(int result) override;

 public slots:
  void btnCalcClick();
  void btnWriteDataClick();
  void siGoMainClick();
  void sbTypGear_AnswerClick();
  void sbMaterial_1_AnswerClick();
  void sbMaterial_2_AnswerClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void showLogic();
  void updateCommands();

  StrengthForm form_;
  GearPairData& d_;
  CallFiles& files_;
  std::function<void()> writeCommand_;
  QTabWidget* pages_ = nullptr;
  QAction* btnCalc_ = nullptr;
  QLineEdit* edtMaterial_1_ = nullptr;
  QLineEdit* edtMaterial_2_ = nullptr;
  QPlainTextEdit* memo_ = nullptr;
};

}  // namespace ortwal
