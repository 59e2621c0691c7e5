// What the two programs that open the module's windows share: their --help and
// --version, the check for a display, and the entry point of libOrtwalW.so.
#pragma once

#include <cstdio>
#include <optional>

namespace ortwal::launcher {

/// A program's help: its use and what it does, and its exit statuses; the
/// options and the display it needs are the same for both programs.
struct ProgramHelp {
  const char* program;
  const char* usageAndAbout;
  const char* exitStatus;
};

/// Prints the whole help on `out`.
void PrintHelp(std::FILE* out, const ProgramHelp& help);

/// The answer to a lone --help or --version (printed on standard output) as an
/// exit status; nothing for any other command line.
std::optional<int> AnswerInfoOption(int argc, char** argv, const ProgramHelp& help);

/// Whether Qt can open windows here: an X display for the xcb platform, a
/// Wayland display for wayland, or a QT_QPA_PLATFORM that needs neither
/// (offscreen, vnc, ...). Without it Qt aborts the process on its first window.
bool CanOpenWindows();

/// The entry point `symbol` of libOrtwalW.so in the program's own directory,
/// after the display check; null with the reason printed on standard error
/// (no display, library or entry), when the program should exit with 2.
void* ModuleEntry(const char* program, const char* symbol);

}  // namespace ortwal::launcher
