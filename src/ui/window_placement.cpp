// The windows' size and place in the module's settings, fitted to the screens.
#include "ui/window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "ui/module_settings.h"

namespace ortwal {
namespace {

// Of a window's top edge, this much on a screen lets the user take it by its title.
constexpr int kGrip = 48;

QString groupOf(const QWidget* window) {
  return QString::fromLatin1(kWindowPlacementGroup) + QChar('/') + window->objectName();
}

QList<QRect> availableScreens() {
  QList<QRect> screens;
  for (const QScreen* screen : QGuiApplication::screens()) screens << screen->availableGeometry();
  return screens;
}

// `saved` fitted to the screens and applied; whether its place was kept.
bool place(QWidget* window, const QRect& saved) {
  const QRect current = window->screen() ? window->screen()->availableGeometry() : QRect();
  if (window->layout()) window->layout()->activate();  // its least size from its contents
  const FittedPlacement fitted =
      FitPlacement(saved, availableScreens(), current, window->frameGeometry().size() - window->size());
  window->resize(fitted.size);
  if (fitted.position) window->move(*fitted.position);
  return fitted.position.has_value();
}

// Shown: the placement restored, or the size fitted and the place left to the
// dialog (centred over its parent); closed (not minimised): kept.
class PlacementKeeper : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::Show && !event->spontaneous()) {
      if (!RestorePlacement(window)) FitToScreen(window);
    } else if (event->type() == QEvent::Hide && !event->spontaneous()) {
      SavePlacement(window);
    }
    return false;
  }
};

}  // namespace

FittedPlacement FitPlacement(const QRect& saved, const QList<QRect>& screens, const QRect& current,
                             const QSize& frame) {
  const QRect topEdge(saved.topLeft(), QSize(saved.width(), 1));
  const QRect* home = nullptr;
  int onScreen = 0;
  for (const QRect& screen : screens) {
    const int width = (topEdge & screen).width();
    if (width > onScreen) {
      onScreen = width;
      home = &screen;
    }
  }
  const bool kept = home && onScreen >= std::min(kGrip, saved.width());
  const QRect area = kept ? *home : current;
  FittedPlacement fitted;
  fitted.size = area.isValid() ? saved.size().boundedTo(area.size() - frame) : saved.size();
  if (kept) {
    const QSize outer = fitted.size + frame;
    const auto within = [](int at, int start, int room, int length) {
      return std::clamp(at, start, std::max(start, start + room - length));
    };
    fitted.position = QPoint(within(saved.x(), area.left(), area.width(), outer.width()),
                             within(saved.y(), area.top(), area.height(), outer.height()));
  }
  return fitted;
}

bool RestorePlacement(QWidget* window) {
  ModuleSettings settings;
  settings.beginGroup(groupOf(window));
  const QRect saved = settings.value(QStringLiteral("geometry")).toRect();
  if (saved.isEmpty()) return false;
  const bool kept = place(window, saved);
  if (settings.value(QStringLiteral("maximized")).toBool())
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
  return kept;
}

void SavePlacement(const QWidget* window) {
  const bool maximised = window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
  QRect shown(window->pos(), window->size());
  if (maximised) {  // the normal size, at its frame's corner
    const QRect normal = window->normalGeometry();
    shown = QRect(normal.topLeft() - (window->geometry().topLeft() - window->pos()), normal.size());
  }
  shown.setSize(shown.size().expandedTo(window->minimumSize()));  // as a window system may not hold it
  ModuleSettings settings;
  settings.beginGroup(groupOf(window));
  if (shown.isValid()) settings.setValue(QStringLiteral("geometry"), shown);
  settings.setValue(QStringLiteral("maximized"), maximised);
}

void FitToScreen(QWidget* window) {
  // A dialog opens over the window that opened it: on that one's screen.
  const QWidget* over = window->parentWidget() ? window->parentWidget()->window() : window;
  if (const QScreen* screen = over->screen())
    window->resize(window->size().boundedTo(screen->availableGeometry().size() -
                                            (window->frameGeometry().size() - window->size())));
}

void RememberPlacement(QWidget* window) { window->installEventFilter(new PlacementKeeper(window)); }

}  // namespace ortwal
