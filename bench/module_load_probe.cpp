// Loads the module in a process without Qt, as a plain host would, and prints
// the milliseconds dlopen took (the module's benchmark runs it).
#include <dlfcn.h>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const auto start = std::chrono::steady_clock::now();
  void* module = ::dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  const auto end = std::chrono::steady_clock::now();
  if (!module) {
    std::fprintf(stderr, "%s\n", ::dlerror());
    return 1;
  }
  std::printf("%.3f\n", std::chrono::duration<double, std::milli>(end - start).count());
  return 0;
}
