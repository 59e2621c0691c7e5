// What the two programs that open the module's windows share: their --help and
// --version, the check for a display, and the entry point of libOrtwalW.so.
#pragma once

#include <optional>

namespace ortwal::launcher {

/// The answer to a lone --help or --version (printed on standard output) as an
/// exit status; nothing for any other command line.
std::optional<int> AnswerInfoOption(int argc, char** argv, const char* program, const char* usage);

/// Whether Qt can open windows here: an X display for the xcb platform, a
/// Wayland display for wayland, or a QT_QPA_PLATFORM that needs neither
/// (offscreen, vnc, ...). Without it Qt aborts the process on its first window.
bool CanOpenWindows();

/// The entry point `symbol` of libOrtwalW.so in the program's own directory,
/// after the display check; null with the reason printed on standard error
/// (no display, library or entry), when the program should exit with 2.
void* ModuleEntry(const char* program, const char* symbol);

}  // namespace ortwal::launcher
