// Message boxes with the module's caption and translated texts.
#include "ui/message_box.h"

#include <QAbstractButton>

#include <QApplication>

#include "support/dictionary.h"
#include "ui/translate_window.h"

namespace ortwal {
namespace {

std::string& caption() {
  static std::string title;
  return title;
}

MessageBoxHook& hook() {
  static MessageBoxHook installed;
  return installed;
}

}  // namespace

void SetMessageCaption(std::string moduleTitle) { caption() = std::move(moduleTitle); }

MessageBoxHook SetMessageBoxHook(MessageBoxHook replacement) {
  MessageBoxHook previous = std::move(hook());
  hook() = std::move(replacement);
  return previous;
}

void NameAcceptButton(QMessageBox& box) {
  // Qt's own Russian leaves the acceptance in Latin letters.
  if (QAbstractButton* ok = box.button(QMessageBox::Ok)) ok->setText(QString::fromStdString(Translate("ОК")));
}

namespace {

// The box shown, or answered by the hook: the button pressed.
QMessageBox::StandardButton ask(QWidget* parent, const MessageBoxShown& box, QMessageBox::StandardButton preferred) {
  if (hook()) return hook()(box);
  QMessageBox shown(box.icon, box.caption, box.text, box.buttons, parent ? parent : QApplication::activeWindow());
  shown.setObjectName(QStringLiteral("messageBox"));
  shown.setTextFormat(Qt::PlainText);  // log texts such as "ROM < ROA" are not markup
  shown.setDefaultButton(preferred);
  NameAcceptButton(shown);
  return static_cast<QMessageBox::StandardButton>(shown.exec());
}

}  // namespace

Answer AskYesNoCancel(QWidget* parent, std::string_view text) {
  MessageBoxShown box;
  box.caption = TranslateText(std::string_view(caption()));
  box.text = TranslateText(text);
  box.icon = QMessageBox::Question;
  box.buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  switch (ask(parent, box, QMessageBox::Yes)) {
    case QMessageBox::Yes:
      return Answer::yes;
    case QMessageBox::No:
      return Answer::no;
    default:
      return Answer::cancel;
  }
}

bool ShowMessage(QWidget* parent, MessageKind kind, std::string_view text) {
  MessageBoxShown box;
  box.caption = TranslateText(std::string_view(caption()));
  box.text = TranslateText(text);
  switch (kind) {
    case MessageKind::Error:
      box.icon = QMessageBox::Critical;
      break;
    case MessageKind::Warning:
      box.icon = QMessageBox::Warning;
      break;
    case MessageKind::Information:
      box.icon = QMessageBox::Information;
      break;
    case MessageKind::Question:
      box.icon = QMessageBox::Question;
      break;
  }
  const bool question = kind == MessageKind::Question;
  box.buttons = question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok;
  const QMessageBox::StandardButton yes = question ? QMessageBox::Yes : QMessageBox::Ok;

  return ask(parent, box, yes) == yes;
}

}  // namespace ortwal
