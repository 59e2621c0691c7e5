// ortwal: the plain launcher — loads the module from its own directory and calls it.
#include <cstdint>
#include <cstdio>

#include "common/launcher.h"

namespace {

constexpr const char* kUsage = R"(Usage: ortwal
  or:  ortwal --version

Opens the windows of the Ortwal module: the calculation of a cylindrical
involute gear pair with external meshing, spur or helical (geometry,
measurement sizes, tolerances, strength, endurance, design), in Russian, until
its main window is closed.

Options:
  -h, --help     show this text
      --version  print the version and the build date

The windows need a graphical display (DISPLAY or WAYLAND_DISPLAY, or a
QT_QPA_PLATFORM such as offscreen); the same calculations without windows are
made by ortwal-calc.

Exit status: 0 when the main window is closed, 2 for a usage error, without a
display, or when the module cannot be loaded.
)";

}  // namespace

int main(int argc, char** argv) {
  if (const auto status = ortwal::launcher::AnswerInfoOption(argc, argv, "ortwal", kUsage)) return *status;
  if (argc > 1) {
    std::fprintf(stderr, "ortwal: unexpected argument '%s'\n\n%s", argv[1], kUsage);
    return 2;
  }
  using Run = void (*)(uintptr_t);
  const auto run = reinterpret_cast<Run>(ortwal::launcher::ModuleEntry("ortwal", "Run_OrtwalCalc"));
  if (!run) return 2;
  run(0);
  return 0;
}
