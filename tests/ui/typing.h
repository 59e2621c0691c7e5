// Typing into a window's boxes as a user does, by key events that carry their
// text, so that each box's own key filter sees every character.
#pragma once

#include <QLineEdit>
#include <QString>
#include <QTest>

namespace ortwal::testing {

/// Key events carrying their text: QTest::keyClicks cannot send Cyrillic.
inline void typeText(QWidget* w, const QString& text) {
  for (const QChar c : text)
    QTest::sendKeyEvent(QTest::Click, w, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

/// Replaces a line edit's text: select all, type.
inline void retype(QLineEdit* w, const QString& text) {
  w->selectAll();
  typeText(w, text);
}

/// Replaces a line edit's text the way a user does: into the box (the box that
/// had the focus loses it), select all, type.
inline void focusAndRetype(QLineEdit* w, const QString& text) {
  w->setFocus();
  retype(w, text);
}

}  // namespace ortwal::testing
