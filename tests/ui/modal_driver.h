// Drives nested modal windows from a test: a polling timer armed before the
// call that opens a window acts on it once it is the active modal window, and
// closes every modal window instead of hanging when it never appears.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>

namespace ortwal::testing {

/// Arms a poll (every 10 ms, for at most `timeoutMs`) for the modal window named
/// `objectName`; `act` runs on it once. Returns a flag set when it ran.
inline std::shared_ptr<bool> WhenModal(const QString& objectName, std::function<void(QWidget*)> act,
                                       int timeoutMs = 5000) {
  auto done = std::make_shared<bool>(false);
  auto* timer = new QTimer;
  auto waited = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [=] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->objectName() == objectName) {
      timer->stop();
      timer->deleteLater();
      *done = true;
      act(modal);
      return;
    }
    if ((*waited += 10) >= timeoutMs) {
      timer->stop();
      timer->deleteLater();
      while (QWidget* w = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(w))
          dialog->reject();
        else
          w->close();
        QApplication::processEvents();
      }
    }
  });
  timer->start(10);
  return done;
}

/// Makes `w` the active window again, as a user's click does (a closed dialog
/// does not hand the activation back on every platform): its keys then reach
/// its shortcuts. Returns whether it became active.
inline bool Activate(QWidget* w) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    w->activateWindow();
    // Events of a window just closed may still take the activation away.
    if (QTest::qWaitForWindowActive(w)) QTest::qWait(20);
    if (w->isActiveWindow()) return true;
  }
  return false;
}

/// Closes a modal dialog as the close box does.
inline void CloseDialog(QWidget* w) {
  if (auto* dialog = qobject_cast<QDialog*>(w)) dialog->reject();
}

}  // namespace ortwal::testing
