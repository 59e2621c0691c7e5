// Numeric edit box: key filter, text hand-over to the box, red out-of-range text.
#include "ui/num_edit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPalette>
#include <QPointer>

namespace ortwal {
namespace {

const QColor kOutOfRange(255, 0, 0);

// Keys that edit or command rather than type: shortcuts (copy, paste, undo,
// select all), navigation, and control characters such as backspace, Enter
// and Escape. They keep their line-edit meaning; only typed characters are
// filtered, as a number's characters.
bool isCommandKey(const QKeyEvent& event) {
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return true;
  const QString typed = event.text();
  if (typed.isEmpty()) return true;
  return typed.size() == 1 && (typed[0].unicode() < 0x20 || typed[0].unicode() == 0x7f);
}

}  // namespace

NumEdit::NumEdit(QWidget* parent) : QLineEdit(parent), own_(std::make_unique<NumBox>()), box_(own_.get()) { setUp(); }

NumEdit::NumEdit(NumBox& box, QWidget* parent) : QLineEdit(parent), box_(&box) { setUp(); }

// The observer holds a guarded pointer, so a box that outlives the widget
// calls into nothing; a box destroyed first (a window's logic members go
// before its child widgets) is never touched here, and no late text change
// reaches it.
NumEdit::~NumEdit() { disconnect(this, &QLineEdit::textChanged, this, nullptr); }

void NumEdit::setUp() {
  normalText_ = palette().color(QPalette::Active, QPalette::Text);
  // A number needs no input method: composed text would bypass the key filter.
  setAttribute(Qt::WA_InputMethodEnabled, false);
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { box_->setText(text.toStdString()); });
  // What the user types becomes the stored value at once: entering the box
  // again must rewrite the typed number, not bring back the one before it.
  // (Qt may tell of the edit before the change, so the box takes the text first.)
  connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
    box_->setText(text.toStdString());
    box_->value();
  });
  observe();
}

void NumEdit::observe() {
  box_->onShownChange = [self = QPointer<NumEdit>(this)] {
    if (self) self->showBox();
  };
  showBox();
}

void NumEdit::bind(NumBox& box) {
  if (&box == box_) return;
  box_->onShownChange = nullptr;
  box_ = &box;
  own_.reset();
  observe();
}

void NumEdit::showBox() {
  const QString shown = QString::fromStdString(box_->text());
  if (text() != shown) setText(shown);  // the box already holds it: the hand-back returns at once

  const QColor colour = box_->inRange() ? normalText_ : kOutOfRange;
  QPalette p = palette();
  if (p.color(QPalette::Active, QPalette::Text) == colour && p.color(QPalette::Inactive, QPalette::Text) == colour)
    return;
  p.setColor(QPalette::Active, QPalette::Text, colour);
  p.setColor(QPalette::Inactive, QPalette::Text, colour);  // a disabled box keeps its grey
  setPalette(p);
}

void NumEdit::keyPressEvent(QKeyEvent* event) {
  if (isCommandKey(*event)) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  // Each typed character passes the box's filter, which sees the text as it
  // stands after the characters before it (one point, one minus).
  for (const QChar c : event->text()) {
    const std::optional<char> accepted =
        c.unicode() < 0x80 ? box_->filterKey(static_cast<char>(c.unicode())) : std::nullopt;
    if (!accepted) continue;
    QKeyEvent one(QEvent::KeyPress, static_cast<int>(static_cast<unsigned char>(*accepted)), event->modifiers(),
                  QString(QChar::fromLatin1(*accepted)), event->isAutoRepeat());
    QLineEdit::keyPressEvent(&one);
  }
  event->accept();  // a refused character is swallowed, not passed to the window
}

// Entering the box rewrites its text from the stored value. Coming back from
// another window or from a context menu is not entering: the focus never left
// the box for another control, and a half-typed text must stay.
void NumEdit::focusInEvent(QFocusEvent* event) {
  if (!focusSuspended_) box_->enter();
  focusSuspended_ = false;
  QLineEdit::focusInEvent(event);
}

void NumEdit::focusOutEvent(QFocusEvent* event) {
  focusSuspended_ = event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
  QLineEdit::focusOutEvent(event);
}

}  // namespace ortwal
