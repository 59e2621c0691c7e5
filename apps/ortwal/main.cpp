// ortwal: the plain launcher — loads the module from its own directory and calls it.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

std::string ownDirectory() {
  char path[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "./";
  const std::string s(path, static_cast<std::size_t>(n));
  return s.substr(0, s.find_last_of('/') + 1);
}

}  // namespace

int main() {
  const std::string library = ownDirectory() + "libOrtwalW.so";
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
