// ortwal: the plain launcher — loads the module from its own directory and calls it.
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "support/own_path.h"

int main() {
  const std::string library = ortwal::ExecutableDirectory() + "libOrtwalW.so";
  void* module = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    std::fprintf(stderr, "ortwal: cannot load %s: %s\n", library.c_str(), ::dlerror());
    return 2;
  }
  using Run = void (*)(uintptr_t);
  auto run = reinterpret_cast<Run>(::dlsym(module, "Run_OrtwalCalc"));
  if (!run) {
    std::fprintf(stderr, "ortwal: %s has no entry Run_OrtwalCalc\n", library.c_str());
    return 2;
  }
  run(0);
  ::dlclose(module);
  return 0;
}
