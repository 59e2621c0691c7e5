// What the strength, endurance and design windows share: the frame of a
// calculation window with its three commands and first page, and the layout
// pieces of their pages (the ruled input table, command bars, subject page).
#pragma once

#include <QAction>
#include <QDialog>
#include <QFrame>
#include <QIcon>
#include <QList>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

#include "model/refusal.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace ortwal {

class NumBox;
class NumEdit;
struct CallFiles;
struct GearPairData;
enum class ReportKind;

namespace calc_window {

/// The stretch of the empty room right of a form's columns against 1 for each
/// gear's column: on a wide window the boxes grow, but far less than the window.
inline constexpr int kSpareRoomStretch = 4;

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
  /// The controls of the rows in their order, row by row and gear 1 before gear 2.
  const QList<QWidget*>& controls() const { return controls_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* cell(int row, int column, int rowSpan, int columnSpan, QWidget* content, bool centred);
  QLabel* labelCell(int row, int column, int rowSpan, int columnSpan, const QString& text);
  int rows_ = 1;
  QList<QWidget*> controls_;
};

/// The Tab order through the controls in `containers`, in that order, each
/// container's own controls in the order they were added to it.
void ChainTabOrder(const QList<QWidget*>& containers);

/// The narrow command bar on the left of a page.
QToolBar* SideToolBar(QWidget* page);
/// A window command shown as a tool button with `caption` under its icon:
/// `name` the control's name, `hint` its hint.
QAction* Command(QWidget* window, const char* name, const char* caption, const char* hint, const QIcon& icon);
/// The small icons of the commands.
enum class CommandIcon { Calculate, Write, GoMain, AddRow, DeleteRow };
QIcon Icon(CommandIcon icon);

/// The commands every calculation window has: "Расчет", "Записать данные" and
/// "Возврат в главное окно" (`siGoMain`).
struct Commands {
  QAction* calc;
  QAction* write;
  QAction* goMain;
  QList<QAction*> all() const { return {calc, write, goMain}; }
};
/// The keys of the three commands: F9, Ctrl+S, Esc.
void SetKeys(const Commands& commands);
/// The three commands of `window`, named `calcName` and `writeName`, each
/// connected to its slot.
template <class Window>
Commands MainCommands(Window* window, const char* calcName, void (Window::*calc)(), const char* writeName,
                      void (Window::*write)(), void (Window::*goMain)()) {
  const Commands commands{Command(window, calcName, "Расчет", "Расчет", Icon(CommandIcon::Calculate)),
                          Command(window, writeName, "Записать", "Записать данные", Icon(CommandIcon::Write)),
                          Command(window, "siGoMain", "Возврат", "Возврат в главное окно", Icon(CommandIcon::GoMain))};
  SetKeys(commands);
  QObject::connect(commands.calc, &QAction::triggered, window, calc);
  QObject::connect(commands.write, &QAction::triggered, window, write);
  QObject::connect(commands.goMain, &QAction::triggered, window, goMain);
  return commands;
}

/// A box bound to the logic's `box`, named `name`.
NumEdit* NumberBox(NumBox& box, const char* name);
/// A plain text box named `name`.
QLineEdit* TextBox(const char* name);
/// Each box's change runs its own handler (the logic's) and then `then`.
void AfterEachChange(std::initializer_list<NumBox*> boxes, const std::function<void()>& then);
/// The "..." button beside a box that opens a choice.
QToolButton* ChoiceButton(QWidget* parent, const char* name);
/// A box with its choice button beside it, as one cell.
QWidget* WithChoice(QWidget* box, QToolButton* button);
/// The scheme box "edtTypGear" with its choice button "sbTypGear_Answer",
/// which runs `choose` in `window`, as one cell. The box is read-only: only the
/// arrangement dialog sets it.
QWidget* SchemeChoice(QWidget* window, QWidget* page, NumBox& box, std::function<void()> choose);
/// The page "Предмет расчета" holding the subject memo `memoSubjectCalc`.
QPlainTextEdit* SubjectPage(QTabWidget* pages, QToolBar* toolBar = nullptr);
/// The caption over a subject memo, which says what the subject is for; the
/// memo gets an example as its placeholder text.
QLabel* SubjectCaption(QPlainTextEdit* memo);
/// The memo's text as the record keeps it.
std::string MemoText(const QPlainTextEdit* memo);
/// Shows `text` unless the memo holds it already (its undo history stays).
void ShowMemo(QPlainTextEdit* memo, const std::string& text);
/// A plain text box showing `text` (UTF-8) unless it holds it already.
void ShowText(QLineEdit* box, const std::string& text);
/// Why a calculation was refused, in one message box.
void ShowRefusal(QWidget* window, const Refusals& refusals);
/// The end of a check or calculation the window has run: its refusal shown,
/// or the call's file written (when the call writes it automatically) and the
/// report shown. It counts as done only once its report has been shown: else
/// the record's stage goes back to `stageBefore`.
void ReportOutcome(QWidget* window, const Refusals& refusals, ReportKind report, GearPairData& d, CallFiles& files,
                   std::uint8_t stageBefore);
/// The window centred on its screen, as the calculation windows open.
void CentreOnScreen(QWidget* window);
/// A box's number as a whole number (nearest, ties to even), within int range.
int WholeNumber(double value);

/// The frame of a calculation window: a modal dialog with a close box and a
/// maximise box, its captions passed through the dictionary (unless kept as
/// written) and its logic shown each time it is shown, with the size and place
/// it was last closed with, or centred on the screen. The page control
/// "PageControl1" starts with the input page and ends with the subject page.
class Window : public QDialog {
  Q_OBJECT
 public:
  /// The main window's write command, run by "Записать данные" after the
  /// window has put its data into the record.
  void setWriteCommand(std::function<void()> command) { writeCommand_ = std::move(command); }
  /// Runs each time the window has been shown, once its controls show its logic.
  void setShownHandler(std::function<void()> handler) { shownHandler_ = std::move(handler); }

 protected:
  enum class Captions { Translated, AsWritten };
  Window(QWidget* parent, const char* name, const char* title, Captions captions = Captions::Translated);

  /// The logic's state into the controls, each time the window is shown.
  virtual void showLogic() = 0;
  void showEvent(QShowEvent* event) override;
  /// Keeps the size and place for the next time the window opens.
  void hideEvent(QHideEvent* event) override;
  /// Esc closes the window as its close box does (a control that takes Esc,
  /// an open list or a row being edited, has it first). Enter in a box moves
  /// to the next box of the page, and from the page's last box on (`moveOn`);
  /// on a command's button it runs the command.
  void keyPressEvent(QKeyEvent* event) override;
  /// Enter in the last box of the current page: the next page, unless that is
  /// the results or the subject page; then the focus goes to "Расчет" of the page.
  virtual void moveOn();
  /// The page after or before the current one (Ctrl+Tab, Ctrl+Shift+Tab),
  /// passing the pages that cannot be entered.
  void turnPage(int step);

  /// The page control `pages_` with its first page "TabSheet1": the commands'
  /// side bar beside a ruled table, which the window fills before `addInputPage`.
  struct InputPage {
    QWidget* page;
    QToolBar* bar;
    RuledTable* table;
  };
  InputPage startInputPage(const Commands& commands);
  /// The input page laid out, as "Страница 1".
  void addInputPage(const InputPage& input);
  /// The subject page last, then the window sized to its pages. Returns the memo.
  QPlainTextEdit* endWithSubjectPage(QToolBar* toolBar = nullptr);

  /// The main window's write command, when one is set.
  void runWriteCommand() const;
  /// Closes once the command that asks for it has returned.
  void closeLater();

  QTabWidget* pages_ = nullptr;
  QAction* calcCommand_ = nullptr;  ///< "Расчет", which Enter reaches from a page's last box

 private:
  Captions captions_;
  std::function<void()> writeCommand_;
  std::function<void()> shownHandler_;
};

}  // namespace calc_window
}  // namespace ortwal
