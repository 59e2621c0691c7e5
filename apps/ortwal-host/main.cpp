// ortwal-host: a shaft-design host for demonstrations and end-to-end tests. It
// calls the module with a data file, then prints the result, the path handed
// back and both material records.
#include <dlfcn.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "support/codepage.h"
#include "support/own_path.h"

int main(int argc, char** argv) {
  if (argc > 2 || (argc == 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0))) {
    std::fprintf(stderr, "Usage: ortwal-host [DATAFILE]\n");
    return 2;
  }
  const std::string library = ortwal::ExecutableDirectory() + "libOrtwalW.so";
  void* module = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    std::fprintf(stderr, "ortwal-host: cannot load %s: %s\n", library.c_str(), ::dlerror());
    return 2;
  }
  using Run = bool (*)(uintptr_t, char*, const char**, const char**);
  auto run = reinterpret_cast<Run>(::dlsym(module, "AxlonRun_OrtwalCalc"));
  if (!run) {
    std::fprintf(stderr, "ortwal-host: %s has no entry AxlonRun_OrtwalCalc\n", library.c_str());
    return 2;
  }
  static char dataPath[PATH_MAX] = {};
  if (argc == 2) std::snprintf(dataPath, sizeof dataPath, "%s", argv[1]);
  const char* material1 = nullptr;
  const char* material2 = nullptr;
  const bool written = run(0, dataPath, &material1, &material2);
  // The records are Windows-1251; shown here in the terminal's UTF-8.
  std::printf("result: %s\npath: %s\nmaterial 1: %s\nmaterial 2: %s\n", written ? "true" : "false", dataPath,
              material1 ? ortwal::Cp1251ToUtf8(material1).c_str() : "(none)",
              material2 ? ortwal::Cp1251ToUtf8(material2).c_str() : "(none)");
  ::dlclose(module);
  return 0;
}
