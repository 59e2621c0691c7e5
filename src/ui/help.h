// The module's help: F1 in a window shows its topic, the page
// help/<topic>.html of the module's directory (help/en/ in English), in one help window.
#pragma once

#include <QString>
#include <string>

class QDialog;
class QWidget;

namespace ortwal {

/// The directory holding help/ (`ModuleDir`, with its final '/'), set when the
/// library is loaded.
void SetHelpDirectory(std::string moduleDir);
/// The file of one topic: <directory>help/<topic>.html, or help/en/<topic>.html
/// in English when that page exists.
QString HelpPagePath(int topic);

/// F1 anywhere in `window` shows help topic `topic`; installing again changes the topic.
void InstallHelp(QWidget* window, int topic);
/// Shows `topic` in the help window, next to `from`'s window (the active window
/// when null). The help window is modeless and stays usable beside a modal
/// calculation window; a missing page is reported in the help window itself.
void ShowHelp(int topic, QWidget* from = nullptr);

/// The help window, or null before the first help request.
QDialog* HelpWindow();
/// Closes and frees the help window (at the end of a call).
void CloseHelp();

}  // namespace ortwal
