// The size and place of the module's windows, kept in the user's settings
// from one call to the next.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

class QWidget;

namespace ortwal {

/// The settings group of the windows' placements, one subgroup per window's
/// object name holding "geometry" (the frame's top-left corner and the inner
/// size) and "maximized".
inline constexpr const char* kWindowPlacementGroup = "windows";

struct FittedPlacement {
  std::optional<QPoint> position;  ///< none: the window opens where it would without a saved place
  QSize size;
};

/// How a window saved at `saved` (its frame's top-left corner and its inner
/// size) opens now. Its place is kept while its top edge still lies on one of
/// the `screens` (their available areas) over a title's grip, else it is
/// dropped. The size is cut to fit that screen, or `current` (the area the
/// window opens on) when the place is dropped, with `frame` (the frame's
/// width and height beyond the inner size) around it; a kept place then moves
/// as little as brings the whole frame onto the screen.
FittedPlacement FitPlacement(const QRect& saved, const QList<QRect>& screens, const QRect& current, const QSize& frame);

/// The size and place `window` had when it was last hidden, fitted to the
/// screens as they are now (`FitPlacement`), maximised again if it was.
/// Whether its place was taken: if not, the caller places it.
bool RestorePlacement(QWidget* window);
/// Keeps the size and place of `window` (the normal ones, when it is maximised).
void SavePlacement(const QWidget* window);
/// `window` no larger than the screen it opens on, its parent's (where on that
/// screen it opens is left to it).
void FitToScreen(QWidget* window);

/// Restores `window`'s placement each time it is shown (else fits its size to
/// the screen, a dialog then placing itself over its parent) and keeps it each
/// time it is closed; for windows that need nothing else done around it.
void RememberPlacement(QWidget* window);

}  // namespace ortwal
