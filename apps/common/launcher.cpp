#include "common/launcher.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "common/version_line.h"
#include "support/dictionary.h"
#include "support/language.h"
#include "support/own_path.h"

namespace ortwal::launcher {
namespace {

bool isSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// The dictionary beside the program, before the module is loaded: only
// ORTWAL_LANG chooses the language here, not the main window's setting.
void loadLanguage() { LoadLanguage(ExecutableDirectory(), VariableLanguage().value_or(Language::Russian)); }

// A platform of QT_QPA_PLATFORM ("xcb", "wayland-egl", "offscreen:size=..."):
// whether it can start here.
bool platformUsable(std::string_view platform) {
  platform = platform.substr(0, platform.find(':'));
  if (platform == "xcb") return isSet("DISPLAY");
  if (platform.substr(0, 7) == "wayland") return isSet("WAYLAND_DISPLAY");
  return !platform.empty();
}

}  // namespace

void PrintHelp(std::FILE* out, const ProgramHelp& help) {
  std::fputs(help.usageAndAbout, out);
  std::fputs(R"(
Options:
  -h, --help     show this text
      --version  print the version and the build date

The windows need a graphical display (DISPLAY or WAYLAND_DISPLAY, or a
QT_QPA_PLATFORM such as offscreen); the same calculations without windows are
made by ortwal-calc.

)",
             out);
  std::fputs(help.exitStatus, out);
}

std::optional<int> AnswerInfoOption(int argc, char** argv, const ProgramHelp& help) {
  if (argc != 2) return std::nullopt;
  if (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0) {
    PrintHelp(stdout, help);
    return 0;
  }
  if (std::strcmp(argv[1], "--version") == 0) {
    loadLanguage();
    std::printf("%s\n", VersionLine(help.program).c_str());
    return 0;
  }
  return std::nullopt;
}

bool CanOpenWindows() {
  const char* platforms = std::getenv("QT_QPA_PLATFORM");
  if (!platforms || !*platforms) return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
  // A list "wayland;xcb" is tried in order; one that can start is enough.
  std::string_view list = platforms;
  while (!list.empty()) {
    const std::size_t semicolon = list.find(';');
    if (platformUsable(list.substr(0, semicolon))) return true;
    list = semicolon == std::string_view::npos ? std::string_view{} : list.substr(semicolon + 1);
  }
  return false;
}

void* ModuleEntry(const char* program, const char* symbol) {
  if (!CanOpenWindows()) {
    loadLanguage();
    const std::string message =
        Translate("нет графического дисплея (DISPLAY/WAYLAND_DISPLAY); для расчетов без окон — ortwal-calc");
    std::fprintf(stderr, "%s: %s\n", program, message.c_str());
    return nullptr;
  }
  const std::string library = ExecutableDirectory() + "libOrtwalW.so";
  void* module = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    std::fprintf(stderr, "%s: cannot load %s: %s\n", program, library.c_str(), ::dlerror());
    return nullptr;
  }
  void* entry = ::dlsym(module, symbol);
  if (!entry) std::fprintf(stderr, "%s: %s has no entry %s\n", program, library.c_str(), symbol);
  return entry;
}

}  // namespace ortwal::launcher
