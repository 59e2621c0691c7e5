// ortwal-host: a shaft-design host for demonstrations and end-to-end tests. It
// calls the module with a data file, then prints the result, the path handed
// back and both material records.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>

#include "common/launcher.h"
#include "support/codepage.h"

namespace {

const ortwal::launcher::ProgramHelp kHelp = {
    "ortwal-host", R"(Usage: ortwal-host [DATAFILE]
  or:  ortwal-host --version

Calls the Ortwal module as a shaft-design host does: the module's windows open
on DATAFILE (an *.ortwal_dat data file), or without it on the temporary data
file ortwalw.tas in $TEMP, $TMPDIR or /tmp, and run until the main window is
closed. Then prints the call's result (whether a geometric calculation wrote
its results), the data file's path handed back and both material records.
)",
    R"(Exit status: 0 after the call, 2 for a usage error, without a display, or when
the module cannot be loaded.
)"};

}  // namespace

int main(int argc, char** argv) {
  if (const auto status = ortwal::launcher::AnswerInfoOption(argc, argv, kHelp)) return *status;
  if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
    std::fprintf(stderr, "ortwal-host: unexpected argument '%s'\n\n", argv[argc > 2 ? 2 : 1]);
    ortwal::launcher::PrintHelp(stderr, kHelp);
    return 2;
  }
  using Run = bool (*)(uintptr_t, char*, const char**, const char**);
  const auto run = reinterpret_cast<Run>(ortwal::launcher::ModuleEntry(kHelp.program, "AxlonRun_OrtwalCalc"));
  if (!run) return 2;
  static char dataPath[PATH_MAX] = {};
  if (argc == 2) std::snprintf(dataPath, sizeof dataPath, "%s", argv[1]);
  const char* material1 = nullptr;
  const char* material2 = nullptr;
  const bool written = run(0, dataPath, &material1, &material2);
  // The records are Windows-1251; shown here in the terminal's UTF-8.
  std::printf("result: %s\npath: %s\nmaterial 1: %s\nmaterial 2: %s\n", written ? "true" : "false", dataPath,
              material1 ? ortwal::Cp1251ToUtf8(material1).c_str() : "(none)",
              material2 ? ortwal::Cp1251ToUtf8(material2).c_str() : "(none)");
  return 0;
}
