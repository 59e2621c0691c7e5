// The module's message boxes: the module's title as caption, every text through
// the UI text dictionary ("||" a line break). Tests answer them through a hook.
#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>
#include <string>
#include <string_view>

class QWidget;

namespace ortwal {

enum class MessageKind { Error, Warning, Information, Question };

/// Sets the caption of every message box: the module's title (`ModuleTitle`),
/// set when the library is loaded.
void SetMessageCaption(std::string moduleTitle);

/// The box's acceptance button (Qt's Ok) named as the module's other acceptance buttons: "ОК"
/// in Cyrillic letters, through the dictionary.
void NameAcceptButton(QMessageBox& box);

/// Shows `text` modally over `parent` (the active window when null): an error,
/// warning or information with an OK button, or a question with Yes and No
/// (Yes the default). Returns true for OK or Yes.
bool ShowMessage(QWidget* parent, MessageKind kind, std::string_view text);
/// The Yes/No question: true when the user answered Yes.
inline bool AskYesNo(QWidget* parent, std::string_view text) {
  return ShowMessage(parent, MessageKind::Question, text);
}

/// The answer to a question with "Да", "Нет" and "Отмена" (Esc and the close box cancel).
enum class Answer { yes, no, cancel };
/// Asks `text` with Yes, No and Cancel (Yes the default).
Answer AskYesNoCancel(QWidget* parent, std::string_view text);

/// A message box as it would be shown.
struct MessageBoxShown {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString caption;
  QString text;  ///< translated, line breaks as "\n"
  QMessageBox::StandardButtons buttons;
};
/// Answers a box in place of the user (tests): returns the button pressed.
using MessageBoxHook = std::function<QMessageBox::StandardButton(const MessageBoxShown&)>;

/// Installs `hook` for every following box (empty: real boxes again); returns
/// the hook it replaces.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);

/// A hook installed while it lives, the previous one restored afterwards.
class ScopedMessageBoxHook {
 public:
  explicit ScopedMessageBoxHook(MessageBoxHook hook) : previous_(SetMessageBoxHook(std::move(hook))) {}
  ~ScopedMessageBoxHook() { SetMessageBoxHook(std::move(previous_)); }
  ScopedMessageBoxHook(const ScopedMessageBoxHook&) = delete;
  ScopedMessageBoxHook& operator=(const ScopedMessageBoxHook&) = delete;

 private:
  MessageBoxHook previous_;
};

}  // namespace ortwal
