// The keys of the windows' commands: one scheme for every window, and the
// commands' hints that name their keys.
#pragma once

#include <QKeySequence>
#include <QString>

class QAction;
class QToolBar;

namespace ortwal {

/// The commands that have a key, whichever window holds them.
enum class CommandKey {
  calculate,        ///< "Расчет": F9
  write,            ///< "Записать данные", "Запись": Ctrl+S
  viewReport,       ///< "Просмотр результата расчета": F5
  toothForm,        ///< "Профиль зуба и зацепление": F6
  inspection,       ///< "Контроль размеров": F7
  goMain,           ///< "Возврат в главное окно": Esc, which closes every window
  finish,           ///< "Закончить расчеты", "Выход": Alt+X
  newCalculation,   ///< "Новый расчет": Ctrl+N
  read,             ///< "Чтение": Ctrl+O
  addRegime,        ///< "Добавить режим": Ctrl+Ins
  deleteRegime,     ///< "Удалить режим": Ctrl+Del
  rowCalculate,     ///< "Рассчитать" of the box in focus: F3
  rowCalculateAll,  ///< "Рассчитать все": F10
  nextPage,         ///< the next page of a window: Ctrl+Tab
  previousPage,     ///< the previous page: Ctrl+Shift+Tab
  print,            ///< a report's "Печать": Ctrl+P
  wholePage,        ///< a report's "Страница целиком": Ctrl+1
  pageWidth,        ///< "По ширине страницы": Ctrl+2
  actualSize,       ///< "100%": Ctrl+3
  firstSheet,       ///< a report's first page: Ctrl+Home
  priorSheet,       ///< its previous page: Ctrl+PgUp
  nextSheet,        ///< its next page: Ctrl+PgDown
  lastSheet,        ///< its last page: Ctrl+End
};

/// The key of a command.
QKeySequence KeyOf(CommandKey command);

/// Gives `action` the key of `command` (Esc only in the hint: the window takes
/// it) and keeps `hint` as its hint, shown with the key: "Расчет (F9)".
/// Translating the window translates the hint and keeps the key.
void SetCommandKey(QAction* action, CommandKey command, const QString& hint);

/// The hint of an action given a key by SetCommandKey, for a translated hint.
QString HintWithKey(const QAction* action, const QString& hint);
/// The untranslated hint an action keeps for its key, empty for other actions.
QString KeyedHint(const QAction* action);

/// The commands of a tool bar are reached by Tab as well as by their keys.
void CommandsTakeFocus(QToolBar* bar);

}  // namespace ortwal
