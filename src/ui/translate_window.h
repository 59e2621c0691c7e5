// The UI text dictionary applied to Qt windows: every caption, hint, item and
// title of a window passes through Translate when the window is shown.
#pragma once

#include <QString>
#include <string_view>

class QWidget;

namespace ortwal {

/// Translate for Qt texts: a line break ("\n") is looked up as "||", and the
/// translation's line breaks come back as "\n".
QString TranslateText(const QString& text);
QString TranslateText(std::string_view utf8);
inline QString TranslateText(const char* utf8) { return TranslateText(std::string_view(utf8)); }

/// Translates the window's title and tooltip, then its controls by kind:
/// labels, buttons, check and radio boxes, tool buttons and actions (text and
/// tooltip), menus and menu bars, tabs, combo box items (keeping the current
/// index, without change signals), header sections given as text, group box
/// titles, and the whole text of multi-line boxes. A child caption or tooltip
/// that is empty or only blanks stays as it is; the window's own title and
/// tooltip, items, tabs and header texts go through whatever they hold. One-line
/// edit boxes keep their text (the user's input), and child windows other than
/// menus are left to translate themselves when they are shown. Last, the
/// controls' accessible names follow the translated captions (NameControls).
void TranslateWindow(QWidget* window);

}  // namespace ortwal
