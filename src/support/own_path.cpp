#include "support/own_path.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <cstdlib>

namespace ortwal {
namespace {

std::string directoryOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

}  // namespace

std::string ExecutableDirectory() {
  char path[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "./";
  return directoryOf(std::string(path, static_cast<std::size_t>(n)));
}

std::string DirectoryOfCode(const void* address) {
  Dl_info info{};
  if (::dladdr(address, &info) == 0 || !info.dli_fname) return "./";
  char resolved[PATH_MAX];
  return directoryOf(::realpath(info.dli_fname, resolved) ? resolved : info.dli_fname);
}

}  // namespace ortwal
