// ortwal: the plain launcher — loads the module from its own directory and calls it.
#include <cstdint>
#include <cstdio>

#include "common/launcher.h"

namespace {

const ortwal::launcher::ProgramHelp kHelp = {
    "ortwal", R"(Usage: ortwal
  or:  ortwal --version

Opens the windows of the Ortwal module: the calculation of a cylindrical
involute gear pair with external meshing, spur or helical (geometry,
measurement sizes, tolerances, strength, endurance, design), in Russian (in
English with ORTWAL_LANG=en or the language menu), until its main window is
closed.
)",
    R"(Exit status: 0 when the main window is closed, 2 for a usage error, without a
display, or when the module cannot be loaded.
)"};

}  // namespace

int main(int argc, char** argv) {
  if (const auto status = ortwal::launcher::AnswerInfoOption(argc, argv, kHelp)) return *status;
  if (argc > 1) {
    std::fprintf(stderr, "ortwal: unexpected argument '%s'\n\n", argv[1]);
    ortwal::launcher::PrintHelp(stderr, kHelp);
    return 2;
  }
  using Run = void (*)(uintptr_t);
  const auto run = reinterpret_cast<Run>(ortwal::launcher::ModuleEntry(kHelp.program, "Run_OrtwalCalc"));
  if (!run) return 2;
  run(0);
  return 0;
}
