// The main window's language menu.
#pragma once

class QMenuBar;
class QWidget;

namespace ortwal {

/// Adds the menu "Язык / Language" to `bar`: Russian and English, the current
/// language ticked. A choice is kept and applies from the next call of the
/// module; `window` says so in a message box.
void AddLanguageMenu(QMenuBar* bar, QWidget* window);

}  // namespace ortwal
